/*
 * Checks that village fighters attack a hero who stands idle in their sight, and that a trapped
 * chest's guardian fights the hero who opened it. FirstWound finds the first verbose hero line
 * whose life is below 300. Each test compares that line, which carries its time and position, and
 * the final kill and death counts.
 */
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace GAME::Test {
namespace {

// Returns the first line holding both "] hero at " and ", life " whose number after ", life " is
// under 300, or "" if there is none. std::stof reads only the leading number and throws if no
// number follows.
std::string FirstWound(const std::string& out)
{
    std::istringstream lines(out);
    const std::string life = ", life ";
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(life);
        if (line.find("] hero at ") != std::string::npos && at != std::string::npos &&
            std::stof(line.substr(at + life.size())) < 300.0f)
            return line;
    }
    return "";
}

TEST(VillageFighters, EachFightsAHeroStandingInItsSightWithinTwentySeconds)
{
    struct Row {
        const char* record;
        const char* distance;
        const char* lifeAtFirstWound;
    };
    // Each fighter is placed at the given distance along x from the hero at the origin; the life
    // at first wound differs per record.
    for (const Row& row :
         {Row{"JackalmanRaider", "5", "295.3"}, Row{"JackalmanWarrior", "5", "295.3"},
          Row{"RaidChieftain", "7", "291.4"}}) {
        SCOPED_TRACE(row.record);
        TempDatabase folder;
        folder.WriteFile("Sight.lvl", std::string("region 1 0 0 0 -30 -10 -30 30 10 30\n"
                                                  "Records/Level/Start.dbr 1 0 0 0 90\n"
                                                  "Records/Creatures/Monster/Village/") +
                                          row.record + ".dbr 1 " + row.distance + " 0 0 270\n");
        // 606 frames of 33 ms make 20 s.
        folder.WriteFile("Sight.route", "606 release\n");
        // --verbose makes the run print the "[m:ss] hero at" lines that FirstWound reads.
        const HostRun run = RunSample({"--level", folder.GetRoot() + "/Sight.lvl", "--verbose"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(FirstWound(run.out),
                  std::string("[0:03] hero at (0.00, 0.00, 0.00) Idle, life ") +
                      row.lifeAtFirstWound)
            << run.out;
        // No kills and no deaths: the hero only stands, and he survives the fighter for the whole
        // route.
        EXPECT_THAT(run.out, HasSubstr("  kills 0, items looted 0, deaths 0\n"));
    }
}

TEST(VillageFighters, TheTrappedChestsGuardianFightsTheHeroWhoOpenedItAndDies)
{
    TempDatabase folder;
    folder.WriteFile("Trap.lvl", "region 1 0 0 0 -30 -10 -30 30 10 30\n"
                                 "Records/Level/Start.dbr 1 0 0 0 90\n"
                                 "Records/Level/FixedItems/TrapChest.dbr 1 2 0 0 0 - -\n");
    // The hero opens the chest at frame 1, clicks the nearest target at frame 200 and holds the
    // attack until frame 500.
    folder.WriteFile("Trap.route",
                     "1 click @TrapChest\n200 click @Nearest\n201 hold\n500 release\n");
    const HostRun run = RunSample({"--level", folder.GetRoot() + "/Trap.lvl", "--verbose"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FirstWound(run.out), "[0:03] hero at (2.00, 0.00, 0.00) Idle, life 293.3") << run.out;
    // The pack is cleared at x = 3.57, past the chest at x = 2, with the guardian as the one kill.
    EXPECT_THAT(run.out, HasSubstr("] pack cleared at (3.57, 0.00, 0.00): 1 kill\n"));
    EXPECT_THAT(run.out, HasSubstr("  kills 1, items looted 0, deaths 0\n"));
}

} // namespace
} // namespace GAME::Test
