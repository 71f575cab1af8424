#include "host/PeopleReport.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "engine/Crc32.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "host/HostSamples.h"
#include "host/LevelPlay.h"
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace GAME::Test {
namespace {

constexpr const char* kTownsman = "Records/Creatures/Npc/Town/Townsman.dbr";

// What a machine shows of the world, and the digest of what the session agrees on.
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

// A machine shows each townsman's place and each hero's purse and level to the metre and the
// coin; the digest covers only who lives, at what level, for honest machines differ on the rest.
TEST(PeopleReport, ShowsEveryDriftAndDigestsOnlyWhoLives)
{
    ASSERT_TRUE(ObjectManager::Instance().GetDatabase().SetRoot(SampleDatabase()));
    std::ostringstream err;
    ASSERT_TRUE(HostSamples::InWorld(err, [&] {
        World& world = *gEngine->GetWorld();
        auto* townsman = HostSamples::Make<Npc>(kTownsman, err);
        auto* hero = HostSamples::Make<Player>(LevelPlay::kPlayer, err);
        if (townsman == nullptr || hero == nullptr)
            return false;
        const auto place = [&](Character& who, float x, float z) {
            world.RemoveEntity(&who);
            HostSamples::EnterWorld(who, WorldCoords(WorldVec3(1, Vec3(x, 0.0f, z))));
        };
        place(*townsman, -14.75f, -4.53f);
        place(*hero, 3.0f, 1.0f);
        const std::string townsmanId = std::to_string(townsman->GetObjectId());
        const std::string heroId = std::to_string(hero->GetObjectId());
        const std::string life = std::to_string(std::lround(hero->GetCurrentLife()));
        const Lines before = LinesOf(world);
        EXPECT_EQ(before.seen, "seen: character Townsman " + townsmanId +
                                   " at (-15, -5) life 100, level 1\n"
                                   "seen: character HeroBrawler " +
                                   heroId + " at (3, 1) life " + life +
                                   ", level 1\n"
                                   "seen: hero " +
                                   heroId + " level 1, experience 0, gold 0, points " +
                                   std::to_string(hero->GetSkillPoints()) + " skill " +
                                   std::to_string(hero->GetModifierPoints()) +
                                   " attribute, bag empty\n");
        EXPECT_EQ(before.agreed, "end: character Townsman " + townsmanId + " alive, level 1\n");
        place(*townsman, -13.2f, -4.53f);
        hero->AddMoney(7);
        hero->IncrementCharLevel();
        const Lines drifted = LinesOf(world);
        EXPECT_EQ(drifted.digest, before.digest);
        EXPECT_NE(drifted.seen.find("Townsman " + townsmanId + " at (-13, -5)"), std::string::npos)
            << drifted.seen;
        EXPECT_NE(drifted.seen.find(" level 2, experience 500, gold 7, "), std::string::npos)
            << drifted.seen;
        // One machine's townsman gone from its world.
        world.RemoveEntity(townsman);
        EXPECT_NE(LinesOf(world).digest, before.digest);
        HostSamples::Destroy(townsman);
        return true;
    })) << err.str();
}

} // namespace
} // namespace GAME::Test
