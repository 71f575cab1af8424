/*
 * Runs the host sample as a separate process and checks the text report of the quest-actions
 * scenario. One run plays the scenario as single player, reloads the saved state into a fresh
 * session, then plays it again as client, and the report must carry the expected fragments in that
 * order. A second test runs the quest-keeping scenarios without --quest-state, each under a
 * temporary-folder setting that points into a scratch database. Each run must leave only the
 * folder another run planted there, with that folder's file unchanged.
 */
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace GAME::Test {
namespace {

TEST(QuestActionsReport, TheShowcaseQuestCommandsTheWorldAgainAfterAReloadAndAsAClient)
{
    // The scratch database gives the state folder a fresh root, so nothing from an earlier run can
    // be reloaded.
    TempDatabase scratch;
    const HostRun run =
        RunSample({"--scenario", "quest-actions", "--quest-state", scratch.GetRoot() + "/state"});
    // A nonzero status stops the test here and shows the host's stderr, because every fragment
    // check below would fail on the missing output anyway.
    ASSERT_EQ(run.status, 0) << run.err;
    // Some fragments end without a newline, such as "  raider: dead", so the rest of that report
    // line is left open.
    ExpectInOrder(
        run.out,
        {"scenario quest-actions as single player, seed 1:\n",
         "  fired Action_OpenDoor: Open door {BNorthGate}\n",
         "    event GameEvent_ScreenFade 1500 ms, 500 ms dark\n",
         "    jukebox EndEventMusic - 2500 ms\n",
         "    time of day 21.5 h, clock stopped\n",
         "  elder announces itself\n  applied Action_DispenseItemFromNpc\n",
         "  raider announces itself\n",
         "  applied Action_DropItemFromNpc\n  applied Action_KillCreature\n",
         "    command FixedItemStateChangeConfigCmd on north gate: state 11, sounds on\n",
         "    command FixedItemStateChangeConfigCmd on south gate: state 9, sounds on\n",
         "  hero: alive, without the charm\n",
         "  elder: keeps Charm for the hero, invincible\n",
         "  raider: dead",
         "  camp: has run or is switched off, 4 objects placed, 1 of them locked\n",
         "  outpost: has run or is switched off, 0 objects placed",
         "  1 quest item dropped\n",
         "scenario quest-actions reloaded into a fresh session:\n",
         "  refired Action_TaskCreatureToLocation, waiting\n",
         "    command FixedItemStateChangeConfigCmd on north gate: state 11, sounds off\n",
         "  raider: alive",
         "scenario quest-actions as client, seed 1:\n",
         "  sent QuestCommandLockFixedItemPacket x1\n  sent QuestCommandMovePacket x1\n"
         "  sent QuestCommandPlayAnimationPacket x1\n  sent QuestCommandUseSkillPacket x1\n"});
    // The reload refires the waiting task action but not the kill, which was already played in the
    // first session.
    EXPECT_THAT(run.out, Not(HasSubstr("refired Action_KillCreature")));
}

// Without --quest-state a run keeps the state in a folder of its own, gone after it: a folder
// of another user or run under a name the run might have chosen is never written into.
TEST(QuestActionsReport, WithoutAStateFolderTheStateLivesInAFolderOfTheRunsOwn)
{
    TempDatabase scratch;
    // This file sits under the very folder name a run might choose for itself and stands for
    // another run's state; it must come through both runs byte for byte.
    scratch.WriteFile("tmp/gamehost-quest-actions/QuestRepository.dat", "another run's");
    const std::string tmp = scratch.GetRoot() + "/tmp";
    // Both scenarios that keep quest state run here without --quest-state, so each must pick a
    // state folder of its own under tmp.
    for (const char* scenario : {"quest-actions", "dialog"}) {
        SCOPED_TRACE(scenario);
        // The setting lives for one iteration only, so it ends before the next run and before the
        // checks below.
        const TemporaryFolderSet set(tmp);
        EXPECT_EQ(RunSample({"--scenario", scenario}).status, 0);
    }
    // Only the planted folder may remain: each run's own folder is gone once that run ends.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp), {}), 1);
    EXPECT_EQ(ReadBytes(tmp + "/gamehost-quest-actions/QuestRepository.dat"), "another run's");
}

} // namespace
} // namespace GAME::Test
