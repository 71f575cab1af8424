/*
 * Checks PeopleReport's two outputs for the same world. The seen text shows each character's
 * rounded place, life and level. The agreed text is reduced to a CRC32 digest and must change only
 * with what the session holds alike. One sample townsman and one hero are placed, then moved,
 * hurt, enriched and levelled in turn, and the digest is compared after each step.
 */
#include "host/route/PeopleReport.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "combat/CombatManager.h"
#include "engine/Crc32.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "host/HostSamples.h"
#include "host/route/LevelPlay.h"
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace GAME::Test {
namespace {

constexpr const char* kTownsman = "Records/Creatures/Npc/Town/Townsman.dbr";

// The seen and agreed texts of one report, and the CRC32 of the agreed text alone.
struct Lines {
    std::string seen;
    std::string agreed;
    uint32_t digest = 0;
};

Lines LinesOf(const World& world)
{
    std::ostringstream seen;
    std::ostringstream agreed;
    PeopleReport::AddLines(world, seen, agreed);
    const std::string text = agreed.str();
    return {seen.str(), text, Crc32(text.data(), text.size())};
}

// A hero's place and life are shown, not digested: his own machine's word on them reaches the
// others late.
TEST(PeopleReport, ShowsEveryDriftAndDigestsWhatTheSessionHoldsAlike)
{
    ASSERT_TRUE(ObjectManager::Instance().GetDatabase().SetRoot(SampleDatabase()));
    std::ostringstream err;
    ASSERT_TRUE(HostSamples::InWorld(err, [&] {
        World& world = *gEngine->GetWorld();
        auto* townsman = HostSamples::Make<Npc>(kTownsman, err);
        auto* hero = HostSamples::Make<Player>(LevelPlay::kPlayer, err);
        if (townsman == nullptr || hero == nullptr)
            return false;
        // Removes the character and re-enters it at (x, z), which moves it to a new place.
        const auto place = [&](Character& who, float x, float z) {
            world.RemoveEntity(&who);
            HostSamples::EnterWorld(who, WorldCoords(WorldVec3(1, Vec3(x, 0.0f, z))));
        };
        place(*townsman, -14.75f, -4.53f);
        place(*hero, 3.0f, 1.0f);
        const std::string townsmanId = std::to_string(townsman->GetObjectId());
        const std::string heroId = std::to_string(hero->GetObjectId());
        const std::string points = std::to_string(hero->GetSkillPoints()) + " skill " +
                                   std::to_string(hero->GetModifierPoints()) + " attribute";
        const Lines before = LinesOf(world);
        // Places are rounded to whole numbers: -14.75 becomes -15 and -4.53 becomes -5.
        EXPECT_EQ(before.seen, "seen: character Townsman " + townsmanId +
                                   " at (-15, -5) life 100, level 1\n"
                                   "seen: character HeroBrawler " +
                                   heroId + " at (3, 1) life 300, level 1\n");
        EXPECT_EQ(before.agreed, "end: character Townsman " + townsmanId +
                                     " at (-15, -5) life 100, level 1\n"
                                     "end: hero " +
                                     heroId + " level 1, experience 0, gold 0, points " + points +
                                     ", bag empty\n");
        // The hero's agreed line carries no place or life, so moving him and taking 300 to 120
        // life leave the digest unchanged.
        place(*hero, 4.2f, 1.0f);
        hero->SubtractLife(180.0f, PlayStatsDamageType());
        const Lines moved = LinesOf(world);
        EXPECT_EQ(moved.digest, before.digest);
        EXPECT_THAT(moved.seen, HasSubstr(" at (4, 1) life 120,"));
        // Gold and level are in the hero's agreed line, so each changes the digest.
        hero->AddMoney(7);
        const Lines richer = LinesOf(world);
        EXPECT_NE(richer.digest, before.digest);
        EXPECT_THAT(richer.agreed, HasSubstr(" level 1, experience 0, gold 7, "));
        hero->IncrementCharLevel();
        EXPECT_NE(LinesOf(world).digest, richer.digest);
        const uint32_t withTownsman = LinesOf(world).digest;
        // A townsman's place and life are in the agreed text, so moving him (-13.2 rounds to -13)
        // or hurting him changes the digest, and so does removing him.
        place(*townsman, -13.2f, -4.53f);
        const Lines apart = LinesOf(world);
        EXPECT_NE(apart.digest, withTownsman);
        EXPECT_THAT(apart.agreed, HasSubstr("Townsman " + townsmanId + " at (-13, -5) life 100"));
        townsman->SubtractLife(60.0f, PlayStatsDamageType());
        EXPECT_NE(LinesOf(world).digest, apart.digest);
        world.RemoveEntity(townsman);
        EXPECT_NE(LinesOf(world).digest, withTownsman);
        HostSamples::Destroy(townsman);
        return true;
    })) << err.str();
}

} // namespace
} // namespace GAME::Test
