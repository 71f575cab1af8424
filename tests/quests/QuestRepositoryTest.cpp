/*
 * Tests QuestRepository on one machine: reward recording and replay, fired-trigger bookkeeping,
 * reset, loading quest files with their faults and limits, condition ids and sets, death-listener
 * dispatch, saving and restoring quest state, quest lifecycle and trigger firing with delayed
 * actions. QuestRepositoryTest destroys the singleton after each test; the QuestFixture suites
 * build designs with Design(name, steps, triggers per step, actions), write them with
 * AddQuestFile, and get a loaded repository from Loaded. Saved state lands in StateFolder as one
 * file per quest plus a repository file, each ending in a CRC-32 trailer. RecordingAction::fired
 * lists each action run as class:target, with :again on a re-fire.
 */
#include "quests/QuestRepository.h"

#include "characters/Monster.h"
#include "core/GameEvents.h"
#include "engine/ByteOrder.h"
#include "engine/Crc32.h"
#include "engine/EventHandler.h"
#include "engine/EventManager.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/ObjectManager.h"
#include "engine/Trigger.h"
#include "engine/World.h"
#include "quests/Quest.h"
#include "quests/QuestConditions.h"
#include "quests/QuestListeners.h"
#include "quests/QuestStep.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/Must.h"
#include "tests/support/QuestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace GAME {
namespace {

// Sends a reward event for the quest file; simulated marks it as a replay.
void Announce(const char* quest, int32_t region, const wchar_t* text, bool simulated = false)
{
    GameEvent_Reward event;
    event.simulated = simulated;
    event.reward.questName = Name::Create(quest);
    event.reward.region = region;
    event.reward.locationTag = "tagLocation";
    event.reward.text = text;
    EventManager::Instance().Send("GameEvent_Reward", event);
}

// Registers a handler under the event's name for its own lifetime, keeps every event heard, then
// runs hook, so a test can act in the middle of a delivery.
template <typename Event> class Listener {
public:
    explicit Listener(const char* name) : handler(name, &Listener::On, this) {}
    void On(const Event& event)
    {
        heard.push_back(event);
        if (hook)
            hook();
    }

    EventHandler<Listener, Event> handler;
    std::vector<Event> heard;
    std::function<void()> hook;
};

class QuestRepositoryTest : public ::testing::Test {
protected:
    // Destroying the singleton after each test gives the next one a fresh repository.
    void TearDown() override { QuestRepository::Destroy(); }
};

TEST_F(QuestRepositoryTest, RecordsRewardsAndReplaysEachOnceAsSimulated)
{
    QuestRepository& quests = QuestRepository::Get();
    Announce("Quests/Q1.qst", 2, L"first");
    // A simulated announcement is not recorded, so three announcements leave two rewards.
    Announce("Quests/Q1.qst", 2, L"replayed", true);
    Announce("Quests/Q2.qst", 5, L"second");
    ASSERT_EQ(quests.GetRewards().size(), 2u);

    Listener<GameEvent_Reward> listener("GameEvent_Reward");
    // A reward announced during the replay is recorded, and not replayed in the same pass.
    listener.hook = [&] {
        if (listener.heard.size() == 1)
            Announce("Quests/Q3.qst", 1, L"during");
    };
    // Replays Q1 and Q2 as simulated events; Q3, announced live inside the first replay, is heard
    // second and recorded but not replayed in this pass.
    quests.SimulateRewards();

    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_TRUE(listener.heard[0].simulated);
    EXPECT_FALSE(listener.heard[1].simulated);
    EXPECT_TRUE(listener.heard[2].simulated);
    EXPECT_EQ(listener.heard[2].reward.questName, Name::Create("Quests/Q2.qst"));
    ASSERT_EQ(quests.GetRewards().size(), 3u);
    EXPECT_EQ(quests.GetRewards()[2].text, L"during");
}

TEST_F(QuestRepositoryTest, AFiredTriggerIsRecordedOncePerTargetAndKeptWhileItsQuestIsNotHeld)
{
    QuestRepository& quests = QuestRepository::Get();
    const Name quest = Name::Create("Quests/Q1.qst");
    // The same quest, step, trigger and target twice is recorded once; another target is a
    // separate entry, kept in first-insertion order.
    quests.AddTrigger(quest, 1, 2, 0);
    quests.AddTrigger(quest, 1, 2, 0);
    quests.AddTrigger(quest, 1, 2, 0x10000005);
    quests.AddTrigger(quest, 2, 2, 0);
    ASSERT_EQ(quests.GetFiredTriggers().size(), 3u);
    EXPECT_EQ(quests.GetFiredTriggers()[1].target, 0x10000005u);
    // The quest is not loaded, so firing cannot reach it and every entry is kept for later.
    quests.FireTriggers();
    EXPECT_EQ(quests.GetFiredTriggers().size(), 3u);
    EXPECT_EQ(quests.GetQuest(quest), nullptr);
}

TEST_F(QuestRepositoryTest, ResetForgetsTheQuestStateButDebuggingAndAnnouncesIt)
{
    QuestRepository& quests = QuestRepository::Get();
    const Name quest = Name::Create("Quests/Q1.qst");
    quests.AddActiveQuest(quest);
    // Adding the same quest twice keeps one entry.
    quests.AddActiveQuest(quest);
    EXPECT_EQ(quests.GetActiveQuestList(), std::vector<Name>{quest});
    quests.AddTrigger(quest, 0, 0, 0);
    Announce("Quests/Q1.qst", 1, L"gold");
    quests.EnableDelayedActions(true);
    quests.EnableDebugging(true);
    quests.Update(16);

    GAME::Test::Heard<GameEvent> reset("GameEvent_QuestReset");
    // Reset announces itself once and clears active quests, fired triggers, rewards and the
    // delayed flag, but keeps debugging on.
    quests.Reset();
    EXPECT_EQ(reset.events.size(), 1u);
    EXPECT_TRUE(quests.GetActiveQuestList().empty());
    EXPECT_TRUE(quests.GetFiredTriggers().empty());
    EXPECT_TRUE(quests.GetRewards().empty());
    EXPECT_FALSE(quests.IsDelayedActionsEnabled());
    EXPECT_TRUE(quests.IsDebuggingEnabled());
}

class QuestRepositoryLoad : public Test::QuestFixture {};

TEST_F(QuestRepositoryLoad, TwoSpellingsOfOneFileLoadOnce)
{
    AddQuestFile("Quests/VillageWatch.qst", *Design("Watch", 1, 1), true);
    // Differs from the file added above only in case and slash direction, so it is the same quest.
    gEngine->GetWorld()->AddQuestFile("quests\\villagewatch.QST");
    QuestRepository& quests = Loaded();
    quests.Load();
    ASSERT_EQ(quests.GetNumQuests(), 1u);
    const Quest* quest = quests.GetQuestByIndex(0);
    // The state file name follows from the quest; this exact string pins it so saves stay
    // readable.
    EXPECT_EQ(QuestRepository::StateFileName(*quest), "ecc5552bb0bc1eadae279b46e03535f1.que");
    // Its trigger is armed even though no state was ever loaded.
    EXPECT_EQ(quests.GetActiveTriggers().size(), 1u); // armed without any saved state
}

TEST_F(QuestRepositoryLoad, DamagedOrMissingFilesAreSkippedWithALine)
{
    auto good = Design("Good", 1, 1);
    database.WriteFile("Quests/Cut.qst", "{\n  string title = \"Cut\"\n");
    gEngine->GetWorld()->AddQuestFile("Quests/Cut.qst");
    gEngine->GetWorld()->AddQuestFile("Quests/Absent.qst");
    AddQuestFile("Quests/Good.qst", *good);
    QuestRepository& quests = Loaded();
    ASSERT_EQ(quests.GetNumQuests(), 1u);
    // The good file is third in the list but gets id 0, since ids count only quests that loaded.
    EXPECT_EQ(quests.GetQuestByIndex(0)->GetId(), 0u); // indices follow what loaded
    const std::string cut = "is damaged: it ends at line 2, inside the block opened at line 1";
    EXPECT_EQ(log.Count(1, "Quest file Quests/Cut.qst " + cut + "; it was skipped"), 1u);
    EXPECT_EQ(log.Count(1, "Quest file Quests/Absent.qst could not be opened"), 1u);

    // Asked for why, the loader says so itself, of the first file only, and logs nothing.
    log.Clear();
    QuestRepository::Destroy();
    std::string why;
    // Given a place for the reason, Load returns false, describes the first damaged file only and
    // logs nothing, yet still loads the good quest.
    EXPECT_FALSE(QuestRepository::Get().Load(&why));
    EXPECT_EQ(why, "quest file 'Quests/Cut.qst' " + cut);
    EXPECT_EQ(QuestRepository::Get().GetNumQuests(), 1u);
    EXPECT_TRUE(log.GetLines().empty());
    gEngine->GetWorld()->ClearQuestFiles();
    AddQuestFile("Quests/Good.qst", *good);
    QuestRepository::Destroy();
    // With only the good file listed, Load succeeds.
    EXPECT_TRUE(QuestRepository::Get().Load(&why));
}

TEST_F(QuestRepositoryLoad, ARefusedTextSaysTheLineAndWhatStandsThere)
{
    IOStreamWrite written;
    Design("Q", 1, 1)->Serialize(&written);
    std::string text;
    // Turns the serialized design into its text form, which the damaged rows below edit.
    IOStreamRead::Describe(written.GetBytes(), text);
    // The count of newlines is the last line's number, where a read runs out when the text ends
    // early.
    const std::string lines = std::to_string(std::count(text.begin(), text.end(), '\n'));
    const size_t rewards = text.find("  string this->");
    // Drops the indexed reward lines, from the first "string this->" up to the header's closing
    // brace.
    const std::string shortHeader = text.substr(0, rewards) + text.substr(text.find('}', rewards));
    // The step's own block, its lines left without it.
    const size_t named = text.rfind("  {\n", text.find("string name"));
    const std::string step = text.substr(named, text.find("  }\n", named) + 4 - named);
    const struct {
        std::string was, is, why;
    } rows[] = {
        {"string name", "string nmae", "at line 18, 'nmae' stands where 'name' belongs"},
        {"int rewardGold = 0", "int rewardGold = lots",
         "at line 4, 'rewardGold' takes an int, not 'lots'"},
        {"int rewardGold = 0", "int rewardGold = 2147483648",
         "at line 4, 'rewardGold' of '2147483648' lies outside int's range, -2147483648 to "
         "2147483647"},
        {text, shortHeader, "at line 8, the block ends where 'this->rewardItemTag[1]' belongs"},
        {"int max = 1", "int max = 2",
         "at line " + lines + ", the block ends where a block belongs"},
        {step, step.substr(4, step.size() - 8), "at line 17, 'name' stands where a block belongs"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.is);
        std::string damaged = text;
        // Only the first occurrence of each pattern is replaced.
        damaged.replace(damaged.find(row.was), row.was.size(), row.is);
        database.WriteFile("Quests/Q.qst", damaged);
        gEngine->GetWorld()->ClearQuestFiles();
        gEngine->GetWorld()->AddQuestFile("Quests/Q.qst");
        // A fresh repository for each row, so each Load reports only that row's fault.
        QuestRepository::Destroy();
        std::string why;
        EXPECT_FALSE(QuestRepository::Get().Load(&why));
        EXPECT_EQ(why, "quest file 'Quests/Q.qst' is damaged: " + row.why);
    }
}

// A townsman's talk begins a conversation, a merchant's too; the quest loads all the same.
TEST_F(QuestRepositoryLoad, AStepWaitingToTalkWithOneWhoseTalkBeginsNoneIsTold)
{
    // Npc and NpcMerchant records begin conversations; NpcSkillReallocator and Monster do not, so
    // only the last two steps are reported.
    const std::vector<std::pair<std::string, std::string>> people = {
        {"Elder", "Npc"},
        {"Trader", "NpcMerchant"},
        {"Teacher", "NpcSkillReallocator"},
        {"Wolf", "Monster"}};
    auto quest = Quest::Spawn(0);
    for (const auto& [name, kind] : people) {
        database.WriteRecord("R/" + name + ".dbr", {"Class = " + kind});
        QuestStep* step = quest->AddNewQuestStep();
        step->SetName(name);
        GAME::Test::Must(dynamic_cast<Condition_ConversationStart*>(
                             step->AddNewTrigger()->AddCondition("Condition_ConversationStart")))
            ->SetPersonRecord(("R/" + name + ".dbr").c_str());
    }
    AddQuestFile("Quests/Talk.qst", *quest);
    EXPECT_EQ(Loaded().GetNumQuests(), 1u);
    // Exactly two log lines, yet the quest still loads.
    EXPECT_EQ(log.GetLines().size(), 2u);
    for (int step = 3; step <= 4; ++step) {
        // Steps are numbered from 1 in the log, so step 3 is people[2].
        const auto& [name, kind] = people[size_t(step - 1)];
        EXPECT_EQ(log.Count(1, "Quest file Quests/Talk.qst step " + std::to_string(step) + " '" +
                                   name + "': personRecord 'R/" + name + ".dbr' is of class " +
                                   kind +
                                   ", whose talk begins no conversation; the step is "
                                   "never done"),
                  1u);
    }
}

TEST_F(QuestRepositoryLoad, QuestFilesPastTheTwoHundredFiftySixthAreRefused)
{
    auto design = Design("Q", 0, 0);
    // 258 files against the 256 limit.
    for (int i = 0; i < 258; ++i)
        AddQuestFile("Quests/Q" + std::to_string(i) + ".qst", *design);
    QuestRepository& quests = Loaded();
    EXPECT_EQ(quests.GetNumQuests(), 256u);
    // The quest index sits in the top byte, so 255, the last one that fits, gives 0xFF000000.
    EXPECT_EQ(quests.GetQuestByIndex(255)->GetId(), 0xFF000000u);
    EXPECT_EQ(log.CountContaining("refused: a world holds at most 256 quests"), 2u);
}

// Writes one trigger with an empty display tag and no conditions or actions.
void EmptyTrigger(IOStreamWrite& out)
{
    std::string tag;
    int32_t none = 0;
    out.StreamString("displayTag", tag);
    out.StreamInt("numConditions", none);
    out.StreamInt("numActions", none);
}

// A design of `steps` empty steps, the first with `triggers` empty triggers.
std::string ManyStepsDesign(int32_t steps, int32_t triggers)
{
    IOStreamWrite out;
    std::string text = "Big";
    int32_t zero = 0;
    // Header block: title, reward keys and the two indexed reward sets, all empty or zero.
    out.BeginBlock();
    out.StreamString("title", text);
    text.clear();
    out.StreamString("rewardItemTag", text);
    for (const char* key : {"rewardGold", "rewardXP", "rewardSkill", "rewardAttr"})
        out.StreamInt(key, zero);
    for (const char* index : {"[1]", "[2]"}) {
        out.StreamString(std::string("this->rewardItemTag") + index, text);
        out.StreamInt(std::string("this->rewardGold") + index, zero);
        out.StreamInt(std::string("this->rewardXP") + index, zero);
    }
    out.EndBlock();
    // Steps block: the step count, then per step a block of strings, a counted block of triggers
    // and one more block holding a single empty trigger.
    out.BeginBlock();
    out.StreamInt("max", steps);
    for (int32_t s = 0; s < steps; ++s) {
        std::string empty;
        int32_t count = s == 0 ? triggers : 0;
        out.BeginBlock();
        for (const char* key : {"name", "enablingTokenFunction", "nextTaskDescription"})
            out.StreamString(key, empty);
        out.EndBlock();
        out.BeginBlock();
        out.StreamInt("max", count);
        for (int32_t t = 0; t < count; ++t)
            EmptyTrigger(out);
        out.EndBlock();
        out.BeginBlock();
        EmptyTrigger(out);
        out.EndBlock();
    }
    out.EndBlock();
    return std::string(out.GetBytes().begin(), out.GetBytes().end());
}

TEST_F(QuestRepositoryLoad, StepsAndTriggersPastTwoHundredFiftySixAreDropped)
{
    // 257 steps with 300 triggers in the first, both past the 256 limit.
    database.WriteFile("Quests/Big.qst", ManyStepsDesign(257, 300));
    gEngine->GetWorld()->AddQuestFile("Quests/Big.qst");
    const Quest* quest = GAME::Test::Must(Loaded().GetQuestByIndex(0));
    EXPECT_EQ(quest->GetStepCount(), 256);
    EXPECT_EQ(quest->GetQuestStepAtIndx(0)->GetTriggerCount(), 256);
    // The trigger index sits in the third byte, so trigger 255 of quest 0, step 0 is 0x0000FF00.
    EXPECT_EQ(quest->GetQuestStepAtIndx(0)->GetTriggerOfIdx(255)->GetId(), 0x0000FF00u);
    EXPECT_EQ(log.Count(1, "Quest \"Big\": steps past 256 dropped"), 1u);
    EXPECT_EQ(log.Count(1, "Quest \"Big\": triggers past 256 of a step dropped"), 1u);
}

TEST_F(QuestRepositoryLoad, CompleteConditionTakesOnlyWholeHexNumbers)
{
    auto design = Design("Q", 1, 1);
    // Exclusive, so completing it by hand marks the quest unsolvable.
    design->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0)->GetConditionAtIdx(0)->SetExclusive(true);
    AddQuestFile("Quests/Q.qst", *design);
    QuestRepository& quests = Loaded();
    // Refused: empty, a 0x prefix, a trailing space, signs, a non-hex digit and nine digits; only
    // exactly eight hex digits parse.
    for (const char* bad : {"", "0x0", "12 ", "-1", "g", "123456789", "+1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(quests.CompleteCondition(bad));
    }
    EXPECT_FALSE(quests.CompleteCondition(nullptr));
    EXPECT_TRUE(quests.GetSatisfiedConditions().empty());
    EXPECT_TRUE(quests.CompleteCondition("00000000"));
    EXPECT_TRUE(quests.GetQuestByIndex(0)->IsUnsolvable());
    // Mixed case parses, but the id names no condition, nor does index 1 of the only trigger.
    EXPECT_FALSE(quests.CompleteCondition("FFffFFff")); // names nothing
    EXPECT_FALSE(quests.CompleteCondition("00000001"));
    EXPECT_EQ(quests.GetSatisfiedConditions().size(), 1u);
}

// So that it never holds more than the quests' conditions, whatever another machine sends.
TEST_F(QuestRepositoryLoad, TheSatisfiedSetTakesOnlyConditionsOfLoadedQuests)
{
    AddQuestFile("Quests/Q.qst", *Design("Q", 2, 2));
    QuestRepository& quests = Loaded();
    // Kept only 0x00010100, step 1 trigger 1; the duplicate of it counts as naming a condition, so
    // four of six words name none: index 1, step 2, quest 1 and all ones.
    quests.RecvConditionSet(std::vector<uint32_t>{0x00010100u, 0x00000001u, 0x00020000u,
                                                  0x01000000u, 0x00010100u, 0xFFFFFFFFu});
    EXPECT_EQ(quests.GetSatisfiedConditions(), (std::set<ConditionId>{{0, 1, 1, 0}}));
    EXPECT_EQ(log.Count(2, "QuestRepository: 4 of a condition set's 6 words name no quest "
                           "condition"),
              1u);
    // Trigger 2 is past the two per step, so registering it is refused.
    EXPECT_FALSE(quests.RegisterConditionSatisfied(ConditionId{0, 0, 2, 0}));
    EXPECT_TRUE(quests.RegisterConditionSatisfied(ConditionId{0, 1, 0, 0}));
    // Returns how many ids were taken: quest 2 is not loaded, so one.
    EXPECT_EQ(quests.RecvConditionSet({ConditionId{0, 0, 0, 0}, ConditionId{2, 0, 0, 0}}), 1u);
    EXPECT_EQ(quests.GetSatisfiedConditions(),
              (std::set<ConditionId>{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}}));
}

TEST_F(QuestRepositoryLoad, WholeSetSparesConditionsMarkedToIgnore)
{
    auto design = Design("Q", 1, 1);
    TriggerCondition* condition =
        design->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0)->GetConditionAtIdx(0);
    condition->SetExclusive(true);
    condition->SetIgnoreInSet(true);
    AddQuestFile("Quests/Q.qst", *design);
    QuestRepository& quests = Loaded();
    // A set naming a condition marked to ignore leaves its quest solvable.
    quests.RecvConditionSet({ConditionId::FromWord(0)});
    EXPECT_FALSE(quests.GetQuestByIndex(0)->IsUnsolvable());
    // A look over the quests' own conditions still finds it met and exclusive, so the quest
    // becomes unsolvable.
    quests.DetectUnsolvableQuests(false);
    EXPECT_TRUE(quests.GetQuestByIndex(0)->IsUnsolvable());
}

// Counts each death it hears.
struct DeathCounter : CreatureDeathListener {
    void OnCreatureDeath(const GameEvent_CreatureDeath&) override { ++deaths; }
    int deaths = 0;
};

TEST_F(QuestRepositoryLoad, DeathReachesRecordListenersBeforeTheProxyParents)
{
    QuestRepository& quests = QuestRepository::Get();
    auto* monster = static_cast<Monster*>(ObjectManager::Instance().CreateObject("Monster"));
    ASSERT_NE(monster, nullptr);
    monster->SetProxyParent("Proxies/Camp01");
    DeathCounter byRecord, byProxy;
    quests.AddCreatureDeath("Records/Creatures/Raider.dbr", &byRecord);
    quests.AddCreatureDeath("PROXIES\\camp01", &byProxy);
    // Same proxy as above in another spelling, so it is not added twice.
    quests.AddCreatureDeath("Proxies/Camp01", &byProxy); // once only
    GameEvent_CreatureDeath event;
    event.victimId = monster->GetObjectId();
    event.name = "records\\creatures\\raider.dbr";
    // Names match ignoring case and slashes; a record listener matched, so the proxy's listeners
    // are not told.
    EventManager::Instance().Send("GameEvent_CreatureDeath", event);
    EXPECT_EQ(byRecord.deaths, 1);
    EXPECT_EQ(byProxy.deaths, 0);
    event.name = "Records/Creatures/Other.dbr";
    // No record listener for this name, so the death goes to the monster's proxy parent instead.
    EventManager::Instance().Send("GameEvent_CreatureDeath", event);
    EXPECT_EQ(byProxy.deaths, 1);
    {
        DeathCounter gone;
        quests.AddCreatureDeath("Records/Creatures/Other.dbr", &gone);
    }
    // The gone one left its list, so the proxy's listeners hear the death.
    EventManager::Instance().Send("GameEvent_CreatureDeath", event);
    EXPECT_EQ(byProxy.deaths, 2);
}

namespace fs = std::filesystem;

// File names in a folder, sorted so comparisons do not depend on directory order.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads a whole file with a read limit of 1 << 20 bytes.
std::vector<uint8_t> Bytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FileSystem::ReadWholeFile(path, 1 << 20, bytes);
    return bytes;
}

class QuestStateSave : public Test::QuestFixture {
protected:
    void SetUp() override
    {
        QuestFixture::SetUp();
        // First has two steps of two triggers, Second one of one: five triggers in all.
        AddQuestFile("Quests/First.qst", *Design("First", 2, 2));
        AddQuestFile("Quests/Second.qst", *Design("Second", 1, 1));
        quests = &Loaded();
        folder = StateFolder();
    }
    Quest* QuestAt(size_t index) { return quests->GetQuestByIndex(index); }
    std::string StatePath(size_t index)
    {
        return folder + "/" + QuestRepository::StateFileName(*QuestAt(index));
    }
    void FireFirstTrigger(uint32_t target)
    {
        // Trigger 0 of step 0 of the first quest, fired with the given instigator as its target.
        Trigger* trigger = QuestAt(0)->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0);
        trigger->SetInstigator(target);
        trigger->Fire(true);
    }
    QuestRepository& Restored()
    {
        // Destroys the repository, reloads the designs, then reads back the state from the folder.
        QuestRepository::Destroy();
        QuestRepository& fresh = Loaded();
        fresh.LoadQuestState(folder, "QuestRepository.dat");
        return fresh;
    }

    QuestRepository* quests = nullptr;
    std::string folder;
};

TEST_F(QuestStateSave, FiredTriggersAndCompletedStepsComeBackWithoutFiringAgain)
{
    FireFirstTrigger(5);
    // Both triggers of step 0 fired, so the step is complete.
    QuestAt(0)->GetQuestStepAtIndx(0)->GetTriggerOfIdx(1)->Fire(true);
    QuestAt(0)->SetComments("kept");
    ASSERT_TRUE(QuestAt(0)->GetQuestStepAtIndx(0)->IsComplete());
    quests->SaveQuestState(folder, "QuestRepository.dat", false);
    GAME::Test::RecordingAction::fired.clear();
    QuestRepository& fresh = Restored();
    const Quest* quest = fresh.GetQuestByIndex(0);
    EXPECT_TRUE(quest->IsActive());
    EXPECT_EQ(quest->GetComments(), "kept");
    EXPECT_TRUE(quest->GetQuestStepAtIndx(0)->IsComplete());
    EXPECT_FALSE(quest->GetQuestStepAtIndx(1)->IsComplete());
    // Only triggers of unfinished steps are armed again.
    EXPECT_EQ(fresh.GetActiveTriggers().size(), 3u); // step 1's two and the second quest's
    // Restored firings mark triggers done without running their actions a second time.
    fresh.FireTriggers();
    EXPECT_TRUE(GAME::Test::RecordingAction::fired.empty()); // "Test_Pay" never pays twice
}

// An id is judged when it comes; a state read may leave its condition unmet again, and then the
// next look judges it once more, as a look at the whole set would.
TEST_F(QuestStateSave, AReadStateHasItsQuestsIdsJudgedAgain)
{
    TriggerCondition* condition =
        QuestAt(1)->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0)->GetConditionAtIdx(0);
    condition->SetExclusive(true);
    // Dirty so the save writes the second quest with this condition unmet.
    QuestAt(1)->SetDirty();
    quests->SaveQuestState(folder, "QuestRepository.dat", false);
    condition->SetSatisfied(true);
    EXPECT_EQ(quests->RecvConditionSet({ConditionId{1, 0, 0, 0}}), 1u);
    // Met here, so the set's report makes nothing unsolvable.
    quests->DetectUnsolvableQuests(false);
    EXPECT_FALSE(QuestAt(1)->IsUnsolvable());
    // Reading the state sets the condition back to unmet, yet the repository does not judge it
    // again until asked.
    quests->LoadQuestState(folder, "QuestRepository.dat");
    ASSERT_FALSE(condition->GetSatisfied());
    EXPECT_FALSE(QuestAt(1)->IsUnsolvable());
    // Asked again, the id still in the set now meets an unmet exclusive condition; the first quest
    // stays solvable.
    quests->DetectUnsolvableQuests(true);
    EXPECT_TRUE(QuestAt(1)->IsUnsolvable());
    EXPECT_FALSE(QuestAt(0)->IsUnsolvable());
}

TEST_F(QuestStateSave, ChangedDesignDropsTheQuestsStateAndEntries)
{
    FireFirstTrigger(5);
    quests->SaveQuestState(folder, "QuestRepository.dat", false);
    QuestRepository::Destroy();
    auto changed = Design("First", 2, 2);
    // Any change to the design, here reward gold, makes the first quest's saved state stale.
    changed->SetRewardGold(0, 10);
    gEngine->GetWorld()->ClearQuestFiles();
    AddQuestFile("Quests/First.qst", *changed);
    gEngine->GetWorld()->AddQuestFile("Quests/Second.qst");
    GAME::Test::Heard<GameEvent_QuestUpdate> updates("GameEvent_QuestUpdate");
    QuestRepository& fresh = Loaded();
    quests = &fresh;
    IOStreamRead stale = IOStreamRead::FromFile(StatePath(0));
    IOStreamRead kept = IOStreamRead::FromFile(StatePath(1));
    // Read one by one: stale for the changed quest, restored for the unchanged one.
    EXPECT_EQ(fresh.ReadQuestState(stale, fresh.GetQuestByIndex(0)),
              QuestRepository::StateRead::Stale);
    EXPECT_EQ(fresh.ReadQuestState(kept, fresh.GetQuestByIndex(1)),
              QuestRepository::StateRead::Restored);
    fresh.LoadQuestState(folder, "QuestRepository.dat");
    EXPECT_EQ(updates.events.size(), 2u);
    // The stale quest starts over inactive and dirty, so the next save rewrites it, and its
    // fired-trigger entries are dropped.
    EXPECT_FALSE(fresh.GetQuestByIndex(0)->IsActive());
    EXPECT_TRUE(fresh.GetQuestByIndex(0)->IsDirty());
    EXPECT_FALSE(fresh.GetQuestByIndex(1)->IsDirty());
    EXPECT_TRUE(fresh.GetFiredTriggers().empty());
}

// Each file ends with "stateCrc", the CRC-32 of the bytes before it. A state written before
// digests were kept still restores.
TEST_F(QuestStateSave, AStateChangedByOneBitIsRefusedAndOneOlderThanItsDigestRestores)
{
    FireFirstTrigger(5);
    quests->SaveQuestState(folder, "QuestRepository.dat", false);
    const std::string questFile = StatePath(0);
    const std::string repositoryFile = folder + "/QuestRepository.dat";
    QuestRepository::Destroy();
    QuestRepository& fresh = Loaded();
    Quest* quest = fresh.GetQuestByIndex(0);
    GAME::Test::Heard<GameEvent_QuestUpdate> refusals("GameEvent_QuestUpdate");
    // The trailer key "stateCrc" as the stream writes it.
    const std::vector<uint8_t> digestKey = {4, 8, 0, 's', 't', 'a', 't', 'e', 'C', 'r', 'c'};
    for (const std::string& path : {questFile, repositoryFile}) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> saved = Bytes(path);
        // Body length is everything before the key bytes and the four CRC bytes.
        const size_t body = saved.size() - digestKey.size() - 4;
        EXPECT_EQ(std::vector<uint8_t>(saved.begin() + body, saved.end() - 4), digestKey);
        // The last four bytes hold the little-endian CRC-32 of the body.
        EXPECT_EQ(LoadLittleEndian32(&saved[body + digestKey.size()]), Crc32(saved.data(), body));
        refusals.events.clear();
        for (size_t at = 0; at < saved.size(); ++at) {
            std::vector<uint8_t> changed = saved;
            // Flips bit at % 8 at each position, so every byte and every bit position is tried.
            changed[at] ^= uint8_t(1u << (at % 8));
            IOStreamRead in(std::move(changed));
            if (path == questFile)
                EXPECT_EQ(fresh.ReadQuestState(in, quest), QuestRepository::StateRead::Damaged)
                    << at;
            else
                EXPECT_FALSE(fresh.ReadProperties(in)) << at;
        }
        // Each refused quest file raises one update event; the repository file raises none.
        EXPECT_EQ(refusals.events.size(), path == questFile ? saved.size() : 0u);
        EXPECT_FALSE(quest->IsActive());
        EXPECT_TRUE(fresh.GetFiredTriggers().empty());
        // Writes each file back without its trailer, as a save from before digests were kept.
        ASSERT_TRUE(IOStreamWrite::SaveBytesToFile(
            path, std::vector<uint8_t>(saved.begin(), saved.begin() + body)));
    }

    // From the files: without their digests they restore; saved again, one changed byte and
    // nothing comes back.
    QuestRepository::Destroy();
    QuestRepository& older = Loaded();
    EXPECT_TRUE(older.LoadQuestState(folder, "QuestRepository.dat"));
    EXPECT_TRUE(older.GetQuestByIndex(0)->IsActive());
    EXPECT_EQ(older.GetFiredTriggers().size(), 1u);
    older.SaveQuestState(folder, "QuestRepository.dat", false);
    std::vector<uint8_t> changed = Bytes(repositoryFile);
    // One flipped bit in the middle of a freshly saved repository file.
    changed[changed.size() / 2] ^= 0x10;
    ASSERT_TRUE(IOStreamWrite::SaveBytesToFile(repositoryFile, changed));
    QuestRepository::Destroy();
    // The whole load fails and no fired triggers come back.
    EXPECT_FALSE(Loaded().LoadQuestState(folder, "QuestRepository.dat"));
    EXPECT_TRUE(QuestRepository::Get().GetFiredTriggers().empty());
}

TEST_F(QuestStateSave, WhatASaveWritesFollowsTheDirtyFlagsFolderAndName)
{
    quests->SaveQuestState(folder, "QuestRepository.dat", false); // both start dirty
    // Two quest files plus the repository file.
    EXPECT_EQ(FilesIn(folder).size(), 3u);
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A background save after the first one writes only the repository file, since both quests are
    // clean now.
    quests->SaveQuestState(folder, "QuestRepository.dat", true);
    quests->WaitDone();
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"QuestRepository.dat"});
    QuestAt(1)->SetDirty();
    // No folder: the quest cannot be written and stays dirty.
    quests->SaveQuestState("", "QuestRepository.dat", true);
    quests->WaitDone();
    EXPECT_TRUE(QuestAt(1)->IsDirty()); // nowhere to go, so still waiting
    // An empty repository name writes only the dirty quest's file.
    quests->SaveQuestState(folder, "", true);
    quests->WaitDone();
    EXPECT_EQ(FilesIn(folder).size(), 2u);
    EXPECT_FALSE(QuestAt(1)->IsDirty());
}

TEST_F(QuestStateSave, RequestsInQuickSuccessionLoseNoQuest)
{
    quests->SaveQuestState(folder, "", true); // both quests, dirty from the start
    quests->WaitDone();
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Fifty background saves queued without waiting, each dirtying one quest; only the last names
    // the repository file.
    for (int round = 0; round < 50; ++round) {
        QuestAt(size_t(round % 2))->SetDirty();
        quests->SaveQuestState(folder, round < 49 ? "" : "QuestRepository.dat", true);
    }
    quests->WaitDone();
    EXPECT_EQ(FilesIn(folder).size(), 3u);
}

TEST_F(QuestStateSave, WithoutAnyStateFilesTheTriggersStillArm)
{
    QuestRepository::Destroy();
    QuestRepository& fresh = Loaded();
    // No state files, yet all five triggers arm.
    fresh.LoadQuestState(folder, "QuestRepository.dat"); // an empty folder
    EXPECT_EQ(fresh.GetActiveTriggers().size(), 5u);
    fresh.GetQuestByIndex(1)
        ->GetQuestStepAtIndx(0)
        ->GetTriggerOfIdx(0)
        ->GetConditionAtIdx(0)
        ->SetSatisfied(true);
    fresh.Update(33);
    // The second quest's action runs with target 0, since no instigator was set.
    EXPECT_EQ(GAME::Test::RecordingAction::fired, std::vector<std::string>{"Test_Pay:0"});
}

TEST_F(QuestStateSave, CountsStopAtTheFirstValueThatFails)
{
    // count is what the stream claims, entries how many are really written, read how many the
    // repository keeps.
    const struct {
        int32_t count;
        int entries;
        size_t read;
    } rows[] = {{2147483647, 2, 2}, {-3, 2, 0}, {1, 2, 1}, {5, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        IOStreamWrite out;
        int32_t count = row.count;
        out.BeginBlock();
        out.StreamInt("numberOfTriggers", count);
        for (int i = 0; i < row.entries; ++i) {
            Name name = QuestAt(0)->GetHandle();
            int32_t index = i;
            uint32_t target = 0;
            out.StreamName("questName", name);
            out.StreamInt("stepIdx", index);
            out.StreamInt("triggerIdx", index);
            out.StreamUInt("target", target);
        }
        out.EndBlock();
        IOStreamRead in(out.GetBytes());
        // The read replaces the fired list each time, so every row's size stands alone.
        quests->StreamProperties(&in);
        EXPECT_EQ(quests->GetFiredTriggers().size(), row.read);
    }
}

TEST_F(QuestStateSave, BackgroundSavesHoldTheStateOfTheirRequest)
{
    Quest* quest = QuestAt(0);
    for (int round = 1; round <= 200; ++round) {
        quest->SetComments("round " + std::to_string(round));
        quest->SetDirty();
        quests->AddTrigger(quest->GetHandle(), 0, 0, uint32_t(round));
        // Queued in the background without waiting; every 25th round waits and checks the files.
        quests->SaveQuestState(folder, "QuestRepository.dat", true);
        if (round % 25 != 0)
            continue;
        quests->WaitDone();
        // Restored destroys the repository the test holds, so quests and quest are repointed at a
        // freshly loaded one below.
        QuestRepository& fresh = Restored();
        EXPECT_EQ(fresh.GetQuestByIndex(0)->GetComments(), "round " + std::to_string(round));
        // The restore holds every firing up to this round, so each save captured the state at its
        // own request.
        ASSERT_EQ(fresh.GetFiredTriggers().size(), size_t(round));
        quests = &Loaded();
        quests->LoadQuestState(folder, "QuestRepository.dat");
        quest = QuestAt(0);
    }
    EXPECT_EQ(FilesIn(folder).size(), 3u);
}

// Makes writing into the folder fail while it lives: a read-only folder, or for root (whom that
// does not stop) a file size limit below any state file.
class WritesRefused {
public:
    explicit WritesRefused(const std::string& folder) : folder(folder)
    {
        // Remembers the file size limit so the destructor can put it back.
        getrlimit(RLIMIT_FSIZE, &previous);
        if (geteuid() != 0) {
            chmod(folder.c_str(), 0555);
            return;
        }
        // Ignores SIGXFSZ so an oversized write fails instead of ending the process.
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // 16 bytes is below any state file.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~WritesRefused()
    {
        // Restores the limit and makes the folder writable again.
        setrlimit(RLIMIT_FSIZE, &previous);
        chmod(folder.c_str(), 0755);
    }

private:
    std::string folder;
    rlimit previous{};
};

TEST_F(QuestStateSave, FailedWriteKeepsTheOldFileAndMarksTheQuestAgain)
{
    quests->SaveQuestState(folder, "QuestRepository.dat", false);
    const std::vector<uint8_t> before = Bytes(StatePath(0));
    FireFirstTrigger(1);
    {
        WritesRefused refused(folder);
        // A background save while every write into the folder fails.
        quests->SaveQuestState(folder, "QuestRepository.dat", true);
        quests->WaitDone();
    }
    EXPECT_EQ(Bytes(StatePath(0)), before);
    EXPECT_EQ(FilesIn(folder).size(), 3u); // no temporary file left
    EXPECT_TRUE(QuestAt(0)->IsDirty());
    // Two write failures are logged.
    EXPECT_EQ(log.CountContaining("could not be written"), 2u);
    // With writes allowed again the quest, still dirty, is saved over the old file.
    quests->SaveQuestState(folder, "QuestRepository.dat", false);
    EXPECT_NE(Bytes(StatePath(0)), before);
}

using Test::Heard;

class QuestLifecycle : public Test::QuestFixture {};

TEST_F(QuestLifecycle, StepEquationThatDoesNotParseNeverArms)
{
    auto design = Design("Q", 2, 1, {"Test_Now"});
    // An equation that ends in an operator does not parse.
    design->GetQuestStepAtIndx(0)->SetEnablingTokensFunction("raiderSlain &&");
    AddQuestFile("Quests/Q.qst", *design);
    QuestRepository& quests = Loaded();
    EXPECT_EQ(
        log.Count(1, "A quest step equation for Quest \"Q\" failed.  Quest will not function."),
        1u);
    const Quest* quest = quests.GetQuestByIndex(0);
    QuestStep* broken = quest->GetQuestStepAtIndx(0);
    QuestStep* plain = quest->GetQuestStepAtIndx(1);
    EXPECT_FALSE(broken->IsEnabled());
    // An empty equation counts as 1, so the plain step arms.
    EXPECT_TRUE(plain->IsEnabled()); // "" arms as "1"
    for (const QuestStep* step : {broken, plain})
        step->GetTriggerOfIdx(0)->GetConditionAtIdx(0)->SetSatisfied(true);
    quests.Update(33);
    // Both conditions are met, but only the plain step's action runs.
    EXPECT_EQ(GAME::Test::RecordingAction::fired, std::vector<std::string>{"Test_Now:0"});
    EXPECT_FALSE(broken->GetTriggerOfIdx(0)->IsDone());
}

TEST_F(QuestLifecycle, CompletesStepByStepAndAnnouncesOnce)
{
    // Two steps of one trigger each, with no actions.
    AddQuestFile("Quests/Q.qst", *Design("Q", 2, 1, {}));
    QuestRepository& quests = Loaded();
    Quest* quest = quests.GetQuestByIndex(0);
    Heard<GameEvent_QuestComplete> complete("GameEvent_QuestComplete");
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(quest->IsComplete());
        quest->GetQuestStepAtIndx(s)->GetTriggerOfIdx(0)->GetConditionAtIdx(0)->SetSatisfied(true);
        quests.Update(33);
        EXPECT_TRUE(quest->GetQuestStepAtIndx(s)->IsComplete());
    }
    EXPECT_TRUE(quest->IsComplete());
    ASSERT_EQ(complete.events.size(), 1u);
    EXPECT_EQ(complete.events[0].handle, quest->GetHandle());
    // The quest completes only once both steps are done and announces it once, with both flags
    // set.
    EXPECT_TRUE(complete.events[0].flagA && complete.events[0].flagB);
}

TEST_F(QuestLifecycle, SetUnsolvableTwiceAnnouncesOnce)
{
    AddQuestFile("Quests/Q.qst", *Design("Q", 2, 2));
    Quest* quest = Loaded().GetQuestByIndex(0);
    Heard<GameEvent> unsolvable("GameEvent_QuestUnsolvable");
    Heard<GameEvent_QuestComplete> complete("GameEvent_QuestComplete");
    // The second call announces nothing more.
    quest->SetUnsolvable();
    quest->SetUnsolvable();
    EXPECT_EQ(unsolvable.events.size(), 1u);
    EXPECT_TRUE(complete.events.empty());
    // An unsolvable quest also counts as complete and stays active, but announces no completion.
    EXPECT_TRUE(quest->IsUnsolvable() && quest->IsComplete() && quest->IsActive());
    // Its triggers are marked done without any action running.
    EXPECT_TRUE(quest->GetQuestStepAtIndx(1)->GetTriggerOfIdx(1)->IsDone());
    EXPECT_TRUE(GAME::Test::RecordingAction::fired.empty());
}

TEST_F(QuestLifecycle, ReorderingKeepsTheEndsInPlace)
{
    auto quest = Design("Q", 3, 3);
    QuestStep* first = quest->GetQuestStepAtIndx(0);
    QuestStep* last = quest->GetQuestStepAtIndx(2);
    // Moving the first step up or the last down does nothing.
    quest->MoveUp(first);
    quest->MoveDown(last);
    EXPECT_EQ(quest->GetIdxOfQuestStep(first), 0);
    EXPECT_EQ(quest->GetIdxOfQuestStep(last), 2);
    last->MoveUpInParent();
    EXPECT_EQ(quest->GetIdxOfQuestStep(last), 1);
    Trigger* trigger = first->GetTriggerOfIdx(2);
    // The last trigger cannot move down; moving it up takes it to 1.
    first->MoveDown(trigger);
    EXPECT_EQ(first->GetIdxOfTrigger(trigger), 2);
    first->MoveUp(trigger);
    EXPECT_EQ(first->GetIdxOfTrigger(trigger), 1);
    // The removed step comes back owned by the caller and is no longer found in the quest.
    std::unique_ptr<QuestStep> removed = last->RemoveFromParent();
    EXPECT_EQ(quest->GetStepCount(), 2);
    EXPECT_EQ(quest->GetIdxOfQuestStep(last), -1);
}

TEST_F(QuestLifecycle, RewardsOutsideTheThreeReadEmptyAndWriteNothing)
{
    Quest quest(0);
    // Reward slots are 0, 1 and 2; slot 1 is left unset.
    for (int index : {0, 2}) {
        quest.SetRewardItemTag(index, "tagSword");
        quest.SetRewardGold(index, 100 + index);
        quest.SetRewardXP(index, 200 + index);
    }
    for (int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        quest.SetRewardItemTag(index, "tagBad");
        quest.SetRewardGold(index, 9);
        quest.SetRewardXP(index, 9);
        // Out-of-range slots ignore sets and read back empty or 0.
        EXPECT_STREQ(quest.GetRewardItemTag(index), "");
        EXPECT_EQ(quest.GetRewardGold(index), 0);
        EXPECT_EQ(quest.GetRewardXP(index), 0);
    }
    EXPECT_STREQ(quest.GetRewardItemTag(2), "tagSword");
    EXPECT_EQ(quest.GetRewardGold(2), 102);
    EXPECT_STREQ(quest.GetRewardItemTag(1), "");
}

TEST_F(QuestLifecycle, CompleteQuestNowReachesTheQuestOfThatFileOnly)
{
    AddQuestFile("Quests/VillageWatch.qst", *Design("Watch", 2, 1));
    AddQuestFile("Quests/Other.qst", *Design("Other", 1, 1));
    QuestRepository& quests = Loaded();
    GameEvent_CompleteQuestNow event;
    // Case and slash direction differ from the file's own name.
    event.questFile = "QUESTS\\villagewatch.qst";
    EventManager::Instance().Send("GameEvent_CompleteQuestNow", event);
    EXPECT_TRUE(quests.GetQuestByIndex(0)->IsComplete());
    EXPECT_FALSE(quests.GetQuestByIndex(1)->IsComplete());
    // Completing the quest at once marks its later steps' triggers done, yet runs no action.
    EXPECT_TRUE(quests.GetQuestByIndex(0)->GetQuestStepAtIndx(1)->GetTriggerOfIdx(0)->IsDone());
    EXPECT_TRUE(GAME::Test::RecordingAction::fired.empty());
}

using Fired = std::vector<std::string>;

class TriggerFiring : public Test::QuestFixture {
protected:
    // Loads one quest with one step of two triggers, each running the given actions, and returns
    // the first.
    Trigger* LoadTrigger(const std::vector<std::string>& actions)
    {
        AddQuestFile("Quests/Q.qst", *Design("Q", 1, 2, actions));
        repository = &Loaded();
        return repository->GetQuestByIndex(0)->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0);
    }
    const Fired& fired() const { return GAME::Test::RecordingAction::fired; }

    QuestRepository* repository = nullptr;
};

TEST_F(TriggerFiring, ChildIdsCarryQuestStepTriggerAndIndex)
{
    AddQuestFile("Quests/A.qst", *Design("A", 1, 1));
    AddQuestFile("Quests/B.qst", *Design("B", 1, 1));
    QuestRepository& quests = Loaded();
    // With only two quests loaded, quest 5 does not exist.
    EXPECT_EQ(quests.FindActionById(0x05000000u), nullptr); // with two quests
    AddQuestFile("Quests/C.qst", *Design("C", 2, 4, {"Test_Now", "Test_Pay"}));
    // Loads again with C added, so C becomes quest 2.
    quests.Load();
    const Trigger* trigger = quests.GetQuestByIndex(2)->GetQuestStepAtIndx(1)->GetTriggerOfIdx(3);
    EXPECT_EQ(trigger->GetId(), 0x02010300u);
    // Byte by byte: quest 2, step 1, trigger 3, then action 1 in the low byte.
    EXPECT_EQ(quests.FindActionById(0x02010301u), trigger->GetActionAtIdx(1));
    // Condition 0 shares its trigger's id.
    EXPECT_EQ(trigger->GetConditionAtIdx(0)->GetId(), 0x02010300u);
    // Each id oversteps one byte: quest 5, step 2, trigger 4, action 2, then quest 3.
    for (uint32_t id : {0x05000000u, 0x02020000u, 0x02010400u, 0x02010302u, 0x03000000u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(quests.FindActionById(id), nullptr);
    }
}

TEST_F(TriggerFiring, FiresOnceAllConditionsHoldAndRecordsTheFiring)
{
    Trigger* trigger = LoadTrigger({"Test_Now", "Test_Pay"});
    Quest* quest = repository->GetQuestByIndex(0);
    // No condition is met, so nothing runs.
    repository->Update(33);
    EXPECT_TRUE(fired().empty());
    trigger->SetInstigator(7);
    trigger->GetConditionAtIdx(0)->SetSatisfied(true);
    // Two updates run the actions once, with instigator 7 as their target.
    repository->Update(33);
    repository->Update(33);
    EXPECT_EQ(fired(), (Fired{"Test_Now:7", "Test_Pay:7"}));
    ASSERT_EQ(repository->GetFiredTriggers().size(), 1u);
    EXPECT_EQ(repository->GetFiredTriggers()[0].target, 7u);
    EXPECT_FALSE(quest->GetQuestStepAtIndx(0)->IsComplete()); // the second trigger waits
}

TEST_F(TriggerFiring, NegatedConditionHoldsWhileUnsatisfied)
{
    Trigger* trigger = LoadTrigger({"Test_Now"});
    // Negated and never satisfied, the condition holds from the start, so the trigger fires with
    // target 0.
    trigger->GetConditionAtIdx(0)->SetNegate(true);
    repository->Update(33);
    EXPECT_EQ(fired(), (Fired{"Test_Now:0"}));
}

// A re-fire runs only what may fire again, even while delaying.
TEST_F(TriggerFiring, ReFireAndFireWithoutActionsMarkDoneWithoutBeingRecorded)
{
    Trigger* trigger = LoadTrigger({"Test_Pay", "Test_Mark", "Test_Now"});
    Trigger* other = repository->GetQuestByIndex(0)->GetQuestStepAtIndx(0)->GetTriggerOfIdx(1);
    // Firing without actions marks the trigger done but runs nothing.
    other->Fire(false);
    EXPECT_TRUE(other->IsDone());
    EXPECT_TRUE(fired().empty());
    repository->EnableDelayedActions(true);
    // Only the action that may fire again runs, at once and marked again, while delaying; nothing
    // is held and the firing is not recorded.
    trigger->ReFire(9);
    EXPECT_EQ(fired(), (Fired{"Test_Mark:9:again"}));
    EXPECT_TRUE(trigger->IsDone());
    EXPECT_EQ(repository->GetNumDelayedActions(), 0u);
    EXPECT_TRUE(repository->GetFiredTriggers().empty());
}

TEST_F(TriggerFiring, DelayedActionsWaitInOrderUntilFlushed)
{
    Trigger* trigger = LoadTrigger({"Test_Pay", "Test_Now", "Test_Mark"});
    repository->EnableDelayedActions(true);
    trigger->SetInstigator(3);
    // Test_Now runs at once while Test_Pay and Test_Mark are held.
    trigger->Fire(true);
    EXPECT_EQ(fired(), (Fired{"Test_Now:3"}));
    // An update does not release held actions.
    repository->Update(33);
    EXPECT_EQ(repository->GetNumDelayedActions(), 2u);
    // Flushing runs them in their order and turns delaying off.
    repository->FlushDelayedActions();
    EXPECT_EQ(fired(), (Fired{"Test_Now:3", "Test_Pay:3", "Test_Mark:3"}));
    EXPECT_FALSE(repository->IsDelayedActionsEnabled());
}

TEST_F(TriggerFiring, ARemovedTriggerLeavesTheHeldActionsAndTheActiveList)
{
    Trigger* trigger = LoadTrigger({"Test_Pay"});
    QuestStep* step = repository->GetQuestByIndex(0)->GetQuestStepAtIndx(0);
    repository->EnableDelayedActions(true);
    trigger->Fire(true);
    ASSERT_EQ(repository->GetNumDelayedActions(), 1u);
    const size_t active = repository->GetActiveTriggers().size();
    // Removing the unfired trigger takes it off the active list.
    step->RemoveTrigger(step->GetTriggerOfIdx(1));
    EXPECT_EQ(repository->GetActiveTriggers().size(), active - 1);
    // Removing the fired trigger drops its held action too.
    step->RemoveTrigger(trigger);
    EXPECT_EQ(repository->GetNumDelayedActions(), 0u);
    repository->FlushDelayedActions(); // nothing freed is fired
    EXPECT_TRUE(fired().empty());
}

TEST_F(TriggerFiring, UnknownClassIsLoggedSkippedAndNeverFires)
{
    AddQuestFile("Quests/Q.qst", *Design("Q", 1, 1, {"Test_Now"}), true);
    const std::vector<uint8_t> bytes = Bytes(database.GetRoot() + "/Quests/Q.qst");
    std::string text(bytes.begin(), bytes.end());
    // Replaces the 14 characters of the condition class name with a class the game lacks.
    text.replace(text.find("Test_Condition"), 14, "Test_Missing");
    database.WriteFile("Quests/Q.qst", text);
    QuestRepository& quests = Loaded();
    EXPECT_EQ(log.Count(1, "Trigger: unknown class (Test_Missing)"), 1u);
    // The fault is reported as a damaged quest file.
    EXPECT_EQ(quests.FindDesignFault(), "quest file 'Quests/Q.qst' is damaged: it names a trigger "
                                        "class the game does not have, 'Test_Missing'");
    Trigger* trigger = quests.GetQuestByIndex(0)->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0);
    ASSERT_NE(trigger, nullptr);
    // The trigger loads with its action but no conditions.
    EXPECT_EQ(trigger->GetNumConditions(), 0);
    EXPECT_EQ(trigger->GetNumActions(), 1);
    // A trigger whose only condition was dropped never fires.
    quests.Update(33);
    EXPECT_TRUE(fired().empty());
}

} // namespace
} // namespace GAME
