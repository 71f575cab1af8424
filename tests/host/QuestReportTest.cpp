/*
 * Runs the host's --quests report, which lists the sample quest, plays it to completion and
 * restores it from the state folder. The test checks both the printed report and the exact set of
 * files written to that folder. A second test checks refusals that must come before any play: a
 * file standing in the state path, a folder where the repository file belongs, and a TMPDIR that
 * names no existing folder when no state folder is given.
 */
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

TEST(QuestReport, SampleQuestCompletesSavesAndComesBack)
{
    TempDatabase scratch;
    const std::string folder = scratch.GetRoot() + "/state";
    const HostRun run = RunSample({"--quests", "--quest-state", folder});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out,
                  {"quest 0: Quests/VillageWatch.qst, 3 steps, state file "
                   "ecc5552bb0bc1eadae279b46e03535f1.que\n",
                   "  step 2 0x00020000 \"Report to the elder\", enabled by \"gateWatched\"\n",
                   "    trigger 0 0x00020000 \"Elder told\"",
                   "  event GameEvent_QuestComplete (flags yes, yes)\n",
                   "restored quest 0: active yes, complete yes, 3 of 3 steps complete\n"});
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Exactly two files: the repository and the one quest's state file, whose name matches the one
    // the report printed.
    EXPECT_EQ(files, (std::vector<std::string>{"QuestRepository.dat",
                                               "ecc5552bb0bc1eadae279b46e03535f1.que"}));
    // Data errors are allowed here, but none of them may be an unknown class.
    EXPECT_THAT(DataErrors(run.err), Not(HasSubstr("unknown class")));
}

TEST(QuestReport, AStateThatCannotBeWrittenIsRefusedBeforeThePlay)
{
    TempDatabase scratch;
    // An empty regular file named file means file/s can never be created as a folder.
    scratch.WriteFile("file", "");
    const HostRun below = RunSample({"--quests", "--quest-state", scratch.GetRoot() + "/file/s"});
    ExpectRefusal(below, 2,
                  "gamehost: --quest-state '" + scratch.GetRoot() +
                      "/file/s': a file stands in its path\n");
    const std::string folder = scratch.GetRoot() + "/state";
    // Writing a file inside state/QuestRepository.dat makes that name a folder, so the repository
    // can no longer be a regular file there.
    scratch.WriteFile("state/QuestRepository.dat/x", "");
    // The --quests report and both quest scenarios must give the same refusal. An entry starting
    // with '-' is a flag on its own, and the others are passed as scenario names.
    for (const char* play : {"--quests", "quest", "quest-actions"}) {
        SCOPED_TRACE(play);
        const HostRun run = RunSample(
            play[0] == '-' ? std::vector<std::string>{play, "--quest-state", folder}
                           : std::vector<std::string>{"--scenario", play, "--quest-state", folder});
        ExpectRefusal(run, 2,
                      "gamehost: --quest-state '" + folder +
                          "' (QuestRepository.dat): it is a folder, not a regular file\n");
    }
    // The lambda keeps the TMPDIR setting to this one run, which has no --quest-state and so needs
    // a scratch folder.
    const HostRun noScratch = [&] {
        const TemporaryFolderSet none(folder + "/none");
        return RunSample({"--quests"});
    }();
    EXPECT_EQ(noScratch.status, 2);
    // Only lines starting with "gamehost: " are compared, so other lines the run writes to stderr
    // do not matter.
    EXPECT_EQ(LinesStarting(noScratch.err, "gamehost: "),
              "gamehost: no scratch folder for the quest state: TMPDIR names '" + folder +
                  "/none', which does not exist\n");
}

} // namespace
} // namespace GAME::Test
