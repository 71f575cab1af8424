#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GAME::Test {
namespace {

TEST(DialogScenario, TheElderTiresTheQuestChangesTheTownsfolkAndTheyConverse)
{
    const HostRun run = RunSample({"--scenario", "dialog", "--seed", "7"});
    ExpectClean(run);
    EXPECT_EQ(LinesStarting(run.out, "  talk 1:"), "  talk 1: tagVillageElderGreeting\n");
    for (const char* irritated : {"  talk 8:", "  talk 9:", "  talk 10:"})
        EXPECT_EQ(LinesStarting(run.out, irritated),
                  std::string(irritated) + " tagVillageElderIrritated (irritated)\n");
    // Talks 2 to 7 say each of the three lines twice.
    for (const char* line :
         {"tagVillageElderLine1", "tagVillageElderLine2", "tagVillageElderLine3"}) {
        EXPECT_EQ(Occurrences(run.out, line), 2u) << line;
    }
    for (const char* change :
         {"    Elder hidden\n", "    Fisherman dialog tagFishermanFerryGreeting\n",
          "    Fisherman ferries the hero\n", "    Elder dialog (none)\n", "    Elder shown\n"})
        EXPECT_THAT(run.out, HasSubstr(change)) << change;
    const std::string conversation = LinesStarting(run.out, "  conversation");
    EXPECT_THAT(conversation, HasSubstr("says tagConversationCatch1\n"));
    EXPECT_THAT(conversation, HasSubstr("says tagConversationCatch4\n  conversation ended"));
    // Restored: the hide that may not fire again stays undone, the show, the cleared dialog,
    // the ferry dialog, the mark and the ferry come back.
    const std::string restored = run.out.substr(run.out.find("quest state saved and restored"));
    EXPECT_THAT(restored, HasSubstr("VillageElder.dbr; dialog (none), mark (none), shown\n"));
    EXPECT_THAT(restored,
                HasSubstr("Fisherman.dbr; dialog tagFishermanFerryGreeting, mark "
                          "Records/Effects/ObjectEffects/Exclaimation02.dbr, shown, ferries\n"));
}

} // namespace
} // namespace GAME::Test
