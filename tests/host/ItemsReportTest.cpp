/*
 * Runs the host's items report on the sample database with seed 7. It checks for twenty items, all
 * agreed by the client, with cost attributes, at least one affix and one price line each.
 */
#include "host/scenarios/ItemsReport.h"

#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <string>

namespace GAME::Test {
namespace {

TEST(ItemsReport, TwentyRolledItemsAreMadeAgainAlikeFromTheirReplicaRecords)
{
    const HostRun run = RunHost({"--db", SampleDatabase(), "--items", "--seed", "7"});
    ExpectClean(run);
    EXPECT_THAT(run.out, HasSubstr("item 20\n"));
    EXPECT_EQ(LinesStarting(run.out, "client agrees"), "client agrees: 20 of 20\n");
    EXPECT_THAT(run.out, HasSubstr("  Character Cost Attributes\n"));
    EXPECT_THAT(run.out, HasSubstr("^bCalculated Cost: "));
    // Some roll carries an affix and every item has its price line.
    EXPECT_THAT(run.out, HasSubstr("Records/Items/Affixes/"));
    EXPECT_EQ(Occurrences(run.out, "  price "), 20u);
    // Seed 8 must print something else, so the rolls follow the seed.
    EXPECT_NE(RunHost({"--db", SampleDatabase(), "--items", "--seed", "8"}).out, run.out);
}

} // namespace
} // namespace GAME::Test
