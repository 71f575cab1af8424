/*
 * Defines three recording trigger actions and a manual condition under test names, with a static
 * producer for each so quests written by the tests can name them. Every firing appends to one
 * static list that SetUp clears. Design builds a quest in memory, AddQuestFile serializes it into
 * the test database and lists the file in the world, and Loaded has the repository load. TearDown
 * destroys the repository and empties the world's quest list so the next test starts with none.
 */
#include "tests/support/QuestFixture.h"

#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/Trigger.h"
#include "engine/TriggerFactory.h"
#include "engine/World.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"

#include <filesystem>

namespace GAME::Test {

// Shared by all recording actions and kept across tests, hence the clearing in SetUp.
std::vector<std::string> RecordingAction::fired;

namespace {

// The name and the two flags are template arguments, so one class body yields each of the three
// action kinds.
template <const char* Name, bool ReFire, bool Delay> class Action : public RecordingAction {
public:
    using RecordingAction::RecordingAction;
    const char* GetName() const override { return Name; }
    bool CanReFire() const override { return ReFire; }
    bool CanDelay() const override { return Delay; }
};

constexpr char kPay[] = "Test_Pay";
constexpr char kMark[] = "Test_Mark";
constexpr char kNow[] = "Test_Now";
TriggerActionProducerT<Action<kPay, false, true>> payProducer(kPay);
TriggerActionProducerT<Action<kMark, true, true>> markProducer(kMark);
TriggerActionProducerT<Action<kNow, false, false>> nowProducer(kNow);
TriggerConditionProducerT<ManualCondition> conditionProducer("Test_Condition");

} // namespace

void RecordingAction::Fire(uint32_t targetId, bool reFire)
{
    // For example Test_Mark fired again on target 7 records "Test_Mark:7:again".
    fired.push_back(std::string(GetName()) + ":" + std::to_string(targetId) +
                    (reFire ? ":again" : ""));
}

void QuestFixture::SetUp()
{
    EngineFixture::SetUp();
    RecordingAction::fired.clear();
    gEngine->GetWorld()->ClearQuestFiles();
}

void QuestFixture::TearDown()
{
    QuestRepository::Destroy();
    gEngine->GetWorld()->ClearQuestFiles();
    EngineFixture::TearDown();
}

std::unique_ptr<Quest> QuestFixture::Design(const std::string& title, int steps, int triggers,
                                            const std::vector<std::string>& actions)
{
    auto quest = Quest::Spawn(0);
    quest->SetName(title);
    // Steps are named "step 0", "step 1" and so on; each trigger gets the condition first, then
    // the actions in the order given.
    for (int s = 0; s < steps; ++s) {
        QuestStep* step = quest->AddNewQuestStep();
        step->SetName("step " + std::to_string(s));
        for (int t = 0; t < triggers; ++t) {
            Trigger* trigger = step->AddNewTrigger();
            trigger->AddCondition("Test_Condition");
            for (const std::string& action : actions)
                trigger->AddAction(action);
        }
    }
    return quest;
}

void QuestFixture::AddQuestFile(const std::string& path, Quest& design, bool asText)
{
    IOStreamWrite stream;
    design.Serialize(&stream);
    std::string text;
    // As text, the serialized bytes go through IOStreamRead::Describe; otherwise the raw bytes are
    // copied unchanged into the string.
    if (asText)
        IOStreamRead::Describe(stream.GetBytes(), text);
    else
        text.assign(stream.GetBytes().begin(), stream.GetBytes().end());
    database.WriteFile(path, text);
    gEngine->GetWorld()->AddQuestFile(path);
}

QuestRepository& QuestFixture::Loaded()
{
    QuestRepository& repository = QuestRepository::Get();
    repository.Load();
    return repository;
}

std::string QuestFixture::StateFolder() const
{
    const std::string folder = database.GetRoot() + "/state";
    // create_directories leaves an existing folder alone, so this may be called more than once in
    // a test.
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace GAME::Test
