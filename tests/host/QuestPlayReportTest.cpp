/*
 * Plays the quest scenario as a server into a state folder, then resumes it in a fresh run and
 * checks that the finished quest and its rewards come back. The test then damages the saved files
 * one at a time: it cuts a file short by a byte, empties it, then removes it. Every resume on the
 * damaged folder must end with status 2, and afterwards the file's bytes are put back. Last, files
 * made read-only must be refused by a run that would write them, yet a resume must still read
 * them. A second test checks that a database holding no quest orders is refused.
 */
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace GAME::Test {
namespace {

// A server alone tells no machine of a kill: there is no player to judge it for.
TEST(QuestPlayReport, ServerPlaysTheQuestThroughAndAFreshSessionResumesIt)
{
    TempDatabase scratch;
    const std::string folder = scratch.GetRoot() + "/state";
    const HostRun play =
        RunSample({"--scenario", "quest", "--quest-state", folder, "--role", "server"});
    ASSERT_EQ(play.status, 0) << play.err;
    ExpectInOrder(
        play.out,
        {": condition 0x00000000 Condition_KillCreature satisfied\n",
         ": quest Quests/VillageWatch.qst: step 1 of 3 complete\n",
         ": quest message 0x00000000 0x00000000 0x00000005", ": token raiderSlain given\n",
         ": condition 0x00010000 Condition_EnterVolume satisfied\n", ": token gateWatched given\n",
         ": quest Quests/VillageWatch.qst: step 3 of 3 complete\n",
         ": quest Quests/VillageWatch.qst: complete\n", ": quest message 0x00000003 0x00020000",
         ": quest state saved in the background\n"});

    // The resume reads the state the server run left in folder; its output is kept for the
    // read-only comparison at the end.
    const HostRun resume = RunSample({"--scenario", "quest", "--quest-state", folder, "--resume"});
    ASSERT_EQ(resume.status, 0) << resume.err;
    ExpectInOrder(resume.out,
                  {"quest Quests/VillageWatch.qst: restored, 3 of 3 steps complete, complete\n",
                   "reward replayed: \"100 Gold\"\n", "reward replayed: \"250 Experience\"\n"});

    // Any of its files cut short, or gone, and nothing is restored.
    const std::string told = "gamehost: the quest state in '" + folder +
                             "' is missing or damaged; nothing was restored\n";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const std::string whole = ReadBytes(path);
        // Each file is cut twice: first to all but its last byte, then to nothing. Both cuts must
        // give the same missing-or-damaged message with status 2.
        for (const size_t kept : {whole.size() - 1, size_t(0)}) {
            // The temporary stream closes at the end of this statement, so the cut bytes are on
            // disk before the run below reads them.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, kept);
            ExpectFailure(RunSample({"--scenario", "quest", "--quest-state", folder, "--resume"}),
                          2, told);
        }
        // Removing the file is the third kind of damage; only the status is checked for it.
        std::filesystem::remove(path);
        EXPECT_EQ(RunSample({"--scenario", "quest", "--quest-state", folder, "--resume"}).status,
                  2);
        // The original bytes go back, so the next file is damaged on its own and the later checks
        // see an intact state.
        std::ofstream(path, std::ios::binary) << whole;
    }

    // Files that cannot be replaced are refused before a frame; a resume only reads them.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::permissions(entry.path(), std::filesystem::perms(0444));
    // Without --resume the run would write the state, so it must refuse read-only files before
    // play. The reason differs when the test runs as root, because root is not stopped by mode
    // bits and the host then reports the mode itself.
    ExpectRefusal(
        RunSample({"--scenario", "quest", "--quest-state", folder}), 2,
        "gamehost: --quest-state '" + folder + "' (QuestRepository.dat): it cannot be written (" +
            (geteuid() == 0 ? "its mode 0444 lets no one write" : "Permission denied") + ")\n");
    // A read-only folder as well shows that a resume needs no write access at all; the folder's
    // mode is restored before any check runs.
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    const HostRun reread = RunSample({"--scenario", "quest", "--quest-state", folder, "--resume"});
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    EXPECT_EQ(reread.status, 0) << reread.err;
    // The read-only resume must print exactly what the first resume printed.
    EXPECT_EQ(reread.out, resume.out);
}

TEST(QuestPlayReport, ADatabaseWithoutTheQuestOrdersIsRefused)
{
    // The orders travel inside the database; a database without them says so.
    TempDatabase bare;
    // The state goes to a scratch root of its own, apart from the bare database.
    TempDatabase state;
    // A settings record alone makes the database usable, yet it carries no quest orders.
    bare.WriteRecord(GameHost::kSettingsRecord, {"meleeRange = 1.5"});
    // With --db the host reads this bare database instead of the sample one, so the route lookup
    // fails with status 2.
    ExpectFailure(
        RunHost({"--db", bare.GetRoot(), "--scenario", "quest", "--quest-state", state.GetRoot()}),
        2,
        "gamehost: the database has no quest orders Quests/VillageWatch.route; give them "
        "with --input FILE\n");
}

} // namespace
} // namespace GAME::Test
