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

// Two machines whose townsman stands apart, or whose hero has other gold, end on other digests;
// a copy a hair from its original ends on the same. A hero's level is shown, not agreed.
TEST(PeopleReport, TheDigestSplitsOnATownsmanApartOrAPurse)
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
        EXPECT_EQ(before.agreed, "end: character Townsman " + townsmanId +
                                     " at (-15, -5) life 100, level 1\nend: hero " + heroId +
                                     " gold 0, bag empty\n");
        place(*townsman, -14.70f, -4.60f);
        EXPECT_EQ(LinesOf(world).digest, before.digest);
        place(*townsman, -13.2f, -4.53f);
        const Lines apart = LinesOf(world);
        EXPECT_NE(apart.digest, before.digest);
        hero->AddMoney(1);
        const Lines richer = LinesOf(world);
        EXPECT_NE(richer.digest, apart.digest);
        hero->IncrementCharLevel();
        const Lines higher = LinesOf(world);
        EXPECT_EQ(higher.digest, richer.digest);
        EXPECT_NE(higher.seen.find(" level 2, experience "), std::string::npos) << higher.seen;
        return true;
    })) << err.str();
}

} // namespace
} // namespace GAME::Test
