/*
 * Runs the level scenario with seed 7 at the default difficulty and at difficulty 2 and compares
 * them: the proxy draws a different pool and level. The normal run must place its chest before its
 * pack, let the ambush release the jackals, take each landmark from state 0 to 3 to 4, and heal at
 * the respawn shrine.
 */
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <string>

namespace GAME::Test {
namespace {

TEST(LevelLandmarks, ThePackDependsOnTheDifficultyAndTheWalkFindsHealsAndFollows)
{
    const HostRun& normal = SharedSample({"--scenario", "level", "--seed", "7"});
    ASSERT_EQ(normal.status, 0) << normal.err;
    const HostRun legendary =
        RunSample({"--scenario", "level", "--seed", "7", "--difficulty", "2"});
    ASSERT_EQ(legendary.status, 0) << legendary.err;

    const std::string& plain = normal.out;
    EXPECT_THAT(
        plain,
        HasSubstr("proxy Records/Level/Proxy.dbr pool Records/Level/Spawn/Pack.dbr level 4"));
    EXPECT_THAT(
        legendary.out,
        HasSubstr("proxy Records/Level/Proxy.dbr pool Records/Level/Spawn/PackLegendary.dbr "
                  "level 12"));
    // The chest first, then the pack, each monster knowing how many came with it.
    const size_t chest = plain.find("placed Records/Level/Spawn/Chest.dbr");
    EXPECT_LT(chest, plain.find("placed Records/Level/Spawn/Jackal.dbr"));
    EXPECT_THAT(plain, HasSubstr("by Records/Level/Proxy.dbr siblings 3"));
    EXPECT_THAT(
        plain,
        HasSubstr("ambush Records/Level/Ambush.dbr releases Records/Level/Spawn/Jackal.dbr"));
    for (const char* landmark : {"Marker", "RespawnShrine", "TeleportShrine"}) {
        SCOPED_TRACE(landmark);
        const std::string name = std::string("found Records/Level/") + landmark + ".dbr state ";
        // A missing "3 -> 4" line makes find return npos, which every position is below, so the
        // next line checks that it is present.
        EXPECT_LT(plain.find(name + "0 -> 3"), plain.find(name + "3 -> 4"));
        EXPECT_THAT(plain, HasSubstr(name + "3 -> 4"));
    }
    EXPECT_THAT(plain, HasSubstr("heal Records/Level/RespawnShrine.dbr -> "));
}

} // namespace
} // namespace GAME::Test
