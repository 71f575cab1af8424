#include "characters/Monster.h"
#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Trigger.h"
#include "engine/TriggerToken.h"
#include "multiplayer/QuestCommandPackets.h"
#include "quests/CreatureCommandActions.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"
#include "tests/support/QuestGameFixture.h"

#include <gtest/gtest.h>

namespace GAME::Test {
namespace {

constexpr const char* kElder = "Records/Test/Elder.dbr";
constexpr const char* kSmith = "Records/Test/Smith.dbr";
constexpr const char* kGuard = "Records/Test/Guard.dbr";
constexpr const char* kNotAStep = "commands what no quest step under way does";

void Animates(Trigger& trigger, const char* npc)
{
    static_cast<Action_NpcPlayAnimation*>(trigger.AddAction("Action_NpcPlayAnimation"))
        ->SetNpc(npc);
}

// The server's copy of a quest of two steps: the first has the elder animated when its
// condition is met and the smith as it completes; the second, opened by the token "firstDone",
// the guard. Host 1 asks the server to animate them.
class QuestCommand : public QuestGameFixture {
protected:
    void SetUp() override
    {
        QuestGameFixture::SetUp();
        BecomeServer();
        player = MakeMainPlayer();
        auto design = Quest::Spawn(0);
        QuestStep* first = design->AddNewQuestStep();
        Trigger* met = first->AddNewTrigger();
        met->AddCondition("Test_Condition");
        Animates(*met, kElder);
        Animates(*first->GetCompletionTrigger(), kSmith);
        QuestStep* second = design->AddNewQuestStep();
        second->SetEnablingTokensFunction("firstDone");
        Animates(*second->AddNewTrigger(), kGuard);
        AddQuestFile("Quests/Test.qst", *design);
        Loaded();
        elder = MakeMonster(kElder);
        smith = MakeMonster(kSmith);
        guard = MakeMonster(kGuard);
    }

    static const char* Animate(const Monster* monster)
    {
        QuestCommandPlayAnimationPacket play;
        play.characterId = monster->GetObjectId();
        const char* why = ConnectionManager::GetPacketRule(58).values(1, play);
        return why != nullptr ? why : "";
    }

    void CompleteTheFirstStep()
    {
        QuestStep* first = QuestRepository::Get().GetQuestByIndex(0)->GetQuestStepAtIndx(0);
        first->GetTriggerOfIdx(0)->GetConditionAtIdx(0)->SetSatisfied(true);
        QuestRepository::Get().Update(33);
        ASSERT_TRUE(first->IsComplete());
        player->BestowToken(TriggerToken("firstDone"));
        player->UpdateSelf(16);
    }

    Player* player = nullptr;
    const Monster* elder = nullptr;
    const Monster* smith = nullptr;
    const Monster* guard = nullptr;
};

// A client's copy may hear of the condition late: it still commands for 45 s after, and later
// is late, dropped without counting its sender.
TEST_F(QuestCommand, OnlyTheStepUnderWayCommandsAndOneCompletedForFortyFiveSecondsThenIsLate)
{
    EXPECT_STREQ(Animate(elder), "");
    EXPECT_STREQ(Animate(smith), "");
    EXPECT_STREQ(Animate(guard), kNotAStep);
    ASSERT_NO_FATAL_FAILURE(CompleteTheFirstStep());
    for (const Monster* monster : {elder, smith, guard})
        EXPECT_STREQ(Animate(monster), "") << monster->GetObjectName();
    gEngine->RunFrame(int(QuestStep::kCommandsAfterCompletionMs));
    EXPECT_STREQ(Animate(elder), "");
    gEngine->RunFrame(1);
    EXPECT_STREQ(Animate(elder), ConnectionManager::kLate);
    EXPECT_STREQ(Animate(smith), ConnectionManager::kLate);
    EXPECT_STREQ(Animate(guard), "");
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    ASSERT_TRUE(link.Listen(0));
    const uint64_t refused = link.GetCounters(1).dropped;
    QuestCommandPlayAnimationPacket late;
    late.characterId = elder->GetObjectId();
    late.PrepareOutBuffer();
    link.Receive(1, late.GetOutBuffer(), late.GetOutBufferSize());
    EXPECT_EQ(link.GetCounters(1).dropped, refused);
    link.Disconnect();
}

// The state file keeps no time: a step read complete from it was completed long ago.
TEST_F(QuestCommand, AStepReadCompleteFromItsStateCommandsNothing)
{
    ASSERT_NO_FATAL_FAILURE(CompleteTheFirstStep());
    ReloadQuestState();
    ASSERT_TRUE(QuestRepository::Get().GetQuestByIndex(0)->GetQuestStepAtIndx(0)->IsComplete());
    EXPECT_STREQ(Animate(elder), kNotAStep);
    EXPECT_STREQ(Animate(guard), "");
}

} // namespace
} // namespace GAME::Test
