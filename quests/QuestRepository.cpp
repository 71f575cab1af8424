/*
 * Owns every loaded quest of the world and the state their triggers share. That state includes the
 * active triggers polled each update, the actions and messages held back for later, the
 * satisfied-condition set that decides which quests become unsolvable, and the per-event listener
 * lists. Load reads each world quest file once and gives each quest an id whose top byte is its
 * index, then rebuilds the active triggers. FindDesignFault checks the loaded quests' records
 * against the database afterwards. Condition and action ids pack quest, step, trigger and index
 * into one byte each, and the lookups answer null at any missing level.
 */
#include "quests/QuestRepository.h"

#include "core/StringHelpers.h"
#include "engine/Crc32.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamRead.h"
#include "engine/ObjectManager.h"
#include "engine/Trigger.h"
#include "engine/TriggerAction.h"
#include "engine/TriggerCondition.h"
#include "engine/World.h"
#include "quests/Quest.h"
#include "quests/QuestConditions.h"
#include "quests/QuestStateSaveThread.h"
#include "quests/QuestStep.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace GAME {

// A plain pointer rather than a static object: the repository's event handlers must unregister
// while the event manager still exists, which only an explicit `Destroy` guarantees.
QuestRepository* QuestRepository::instance = nullptr;

// Created on first use; after Destroy, the next call builds a fresh, empty repository.
QuestRepository& QuestRepository::Get()
{
    if (instance == nullptr)
        instance = new QuestRepository();
    return *instance;
}

void QuestRepository::Destroy()
{
    // Cleared first, so the quests going down do not call back into a half-destroyed object.
    QuestRepository* doomed = instance;
    instance = nullptr;
    delete doomed;
}

// Each handler is bound to this object under its event name; the repository's OnX methods receive
// those events.
QuestRepository::QuestRepository()
    : saveThread(std::make_unique<QuestStateSaveThread>()),
      conversationHandler("GameEvent_ConversationBegin", &QuestRepository::OnConversationBegin,
                          this),
      completeNowHandler("GameEvent_CompleteQuestNow", &QuestRepository::OnCompleteQuestNow, this),
      creatureInitialUpdateHandler("GameEvent_CreatureInitialUpdate",
                                   &QuestRepository::OnCreatureInitialUpdate, this),
      enterVolumeHandler("GameEvent_EnterBoundingVolume", &QuestRepository::OnEnterBoundingVolume,
                         this),
      entityInitialUpdateHandler("GameEvent_GenericEntityInitialUpdate",
                                 &QuestRepository::OnGenericEntityInitialUpdate, this),
      creatureDeathHandler("GameEvent_CreatureDeath", &QuestRepository::OnCreatureDeath, this),
      rewardHandler("GameEvent_Reward", &QuestRepository::OnReward, this)
{}

QuestRepository::~QuestRepository()
{
    saveThread.reset(); // writes what was asked for, then ends
    // Runs in the destructor body, so the quests go down while the member event handlers still
    // exist.
    quests.clear();
}

bool QuestRepository::Load(std::string* why)
{
    const World* world = gEngine->GetWorld();
    // With no world, nothing is loaded, success is reported and the active triggers are not
    // rebuilt.
    if (world == nullptr)
        return true;
    bool all = true;
    std::string later;
    // LoadQuestFile stands left of &&, so every file is tried even after a failure. Once all is
    // false, later reasons go to a scratch string and are dropped, which leaves why holding the
    // first failure. With why null, each failure is logged instead.
    for (int32_t i = 0; i < world->GetNumQuestFiles(); ++i)
        all = LoadQuestFile(world->GetQuestFile(i),
                            why == nullptr ? nullptr : (all ? why : &later)) &&
              all;
    RebuildActiveTriggers();
    return all;
}

namespace {

// A step that waits to talk with someone whose talk begins no conversation is never done; the
// quest still loads, as its designer may mean to mend it.
void TellSilentTalks(const Quest& quest, const std::string& file)
{
    // Steps are logged from 1, so index 0 appears as step 1.
    for (int32_t s = 0; s < quest.GetStepCount(); ++s) {
        const QuestStep* step = quest.GetQuestStepAtIndx(s);
        for (int32_t t = 0; t < step->GetTriggerCount(); ++t) {
            const Trigger* trigger = step->GetTriggerOfIdx(t);
            for (int32_t c = 0; c < trigger->GetNumConditions(); ++c) {
                const auto* talk =
                    dynamic_cast<const Condition_ConversationStart*>(trigger->GetConditionAtIdx(c));
                // Any other condition kind yields an empty string and is passed over.
                const std::string silent = talk != nullptr ? talk->GetSilentClass() : "";
                if (!silent.empty())
                    gEngine->Log(Engine::LogData,
                                 "Quest file %s step %d '%s': personRecord '%s' is of class %s, "
                                 "whose talk begins no conversation; the step is never done",
                                 file.c_str(), s + 1, step->GetName().c_str(),
                                 talk->GetPersonRecord(), silent.c_str());
            }
        }
    }
}

} // namespace

bool QuestRepository::LoadQuestFile(const std::string& worldPath, std::string* why)
{
    const std::string path = NormalizeFileName(worldPath);
    const Name handle = Name::Create(path);
    // A file already loaded under the same normalized name answers true without a reload, so a
    // duplicate in the world list counts once.
    if (GetQuest(handle) != nullptr)
        return true;
    const std::string named = "quest file '" + worldPath + "' ";
    // The count of loaded quests becomes the next quest's index, which the id below places in its
    // top byte.
    if (quests.size() >= kMaxQuests) {
        if (why != nullptr)
            *why = named + "refused: a world holds at most " + std::to_string(kMaxQuests);
        else
            gEngine->Log(Engine::LogData, "Quest file %s refused: a world holds at most %zu quests",
                         worldPath.c_str(), kMaxQuests);
        return false;
    }
    std::string bytes;
    // Tries the database first and falls back to the file system, capped at
    // IOStreamRead::kMaxFileBytes; the file counts as unopened only when both fail.
    if (!ObjectManager::Instance().GetDatabase().ReadFile(path, bytes) &&
        FileSystem::ReadWholeFile(worldPath, IOStreamRead::kMaxFileBytes, bytes) !=
            FileSystem::ReadResult::Done) {
        if (why != nullptr)
            *why = named + "could not be opened";
        else
            gEngine->Log(Engine::LogData, "Quest file %s could not be opened", worldPath.c_str());
        return false;
    }
    // Quest index 2 gives id 0x02000000; the id lookups recover the quest from these top eight
    // bits.
    std::unique_ptr<Quest> quest = Quest::Spawn(uint32_t(quests.size()) << 24);
    quest->SetCRC(Crc32(bytes.data(), bytes.size()));
    IOStreamRead stream =
        IOStreamRead::FromDesign(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // Frees the file text now that the stream holds its own copy.
    std::string().swap(bytes);
    // The refusal is taken before Shutdown; a stream that did not open yields the plain "is
    // damaged".
    const bool read = stream.IsOpen() && quest->Serialize(&stream);
    // The first thing out of step, where it stands ("is damaged: at line 31, ...").
    const std::string refusal = stream.GetRefusal().empty() ? "is damaged" : stream.GetRefusal();
    stream.Shutdown();
    if (!read) {
        if (why != nullptr)
            *why = named + refusal;
        else
            gEngine->Log(Engine::LogData, "Quest file %s %s; it was skipped", worldPath.c_str(),
                         refusal.c_str());
        return false;
    }
    // Only a quest that read fully gets its handle and a place in the list; a failed one is
    // dropped, so the next quest reuses its index.
    quest->SetHandle(handle, path);
    TellSilentTalks(*quest, worldPath);
    quests.push_back(std::move(quest));
    return true;
}

namespace {

// Answers the first fault only, checking an unknown class before any record. An empty answer means
// every non-empty record loaded from the database.
std::string TriggerFault(const Trigger& trigger)
{
    if (trigger.HasUnknownClass())
        return "a trigger class the game does not have, '" + trigger.GetUnknownClass() + "'";
    std::vector<std::string> records;
    for (int32_t i = 0; i < trigger.GetNumConditions(); ++i)
        trigger.GetConditionAtIdx(i)->GetRecordNames(records);
    for (int32_t i = 0; i < trigger.GetNumActions(); ++i)
        trigger.GetActionAtIdx(i)->GetRecordNames(records);
    Database& database = ObjectManager::Instance().GetDatabase();
    for (const std::string& record : records) {
        if (!record.empty() && !database.LoadTableFile(record))
            return "a record the database lacks, '" + record + "'";
    }
    return "";
}

std::string QuestFault(const Quest& quest)
{
    std::string fault;
    // Within each step, its triggers are checked before its completion trigger, and the walk stops
    // at the first fault.
    for (int32_t s = 0; fault.empty() && s < quest.GetStepCount(); ++s) {
        const QuestStep* step = quest.GetQuestStepAtIndx(s);
        for (int32_t t = 0; fault.empty() && t < step->GetTriggerCount(); ++t)
            fault = TriggerFault(*step->GetTriggerOfIdx(t));
        if (fault.empty())
            fault = TriggerFault(*step->GetCompletionTrigger());
    }
    return fault;
}

} // namespace

std::string QuestRepository::FindDesignFault() const
{
    const World* world = gEngine->GetWorld();
    // Files are checked in world order, and the first faulty one is named. A file whose quest did
    // not load finds no quest and is passed over.
    for (int32_t i = 0; world != nullptr && i < world->GetNumQuestFiles(); ++i) {
        const std::string path = world->GetQuestFile(i);
        const Quest* quest = GetQuest(Name::Create(NormalizeFileName(path)));
        const std::string fault = quest != nullptr ? QuestFault(*quest) : "";
        if (!fault.empty())
            return "quest file '" + path + "' is damaged: it names " + fault;
    }
    return "";
}

Quest* QuestRepository::GetQuest(const Name& handle) const
{
    for (const auto& quest : quests) {
        if (quest->GetHandle() == handle)
            return quest.get();
    }
    return nullptr;
}

Quest* QuestRepository::GetQuestByIndex(size_t index) const
{
    return index < quests.size() ? quests[index].get() : nullptr;
}

bool QuestRepository::IsQuestActive(const Name& handle) const
{
    return std::find(activeQuests.begin(), activeQuests.end(), handle) != activeQuests.end();
}

void QuestRepository::AddActiveQuest(const Name& handle)
{
    if (!IsQuestActive(handle))
        activeQuests.push_back(handle);
}

void QuestRepository::RebuildActiveTriggers()
{
    activeTriggers.clear();
    // Each quest appends its own active triggers, in quest order, to the emptied list.
    for (const auto& quest : quests)
        quest->GetActiveTriggers(activeTriggers);
}

void QuestRepository::FireTriggers()
{
    // An entry whose quest is not loaded is skipped. Otherwise the quest is made active before the
    // entry's trigger fires again at its stored target.
    for (const QuestTriggerEntry& entry : firedTriggers) {
        Quest* quest = GetQuest(entry.questName);
        if (quest == nullptr)
            continue;
        quest->SetActive();
        const QuestStep* step = quest->GetQuestStepAtIndx(entry.stepIndex);
        Trigger* trigger = step != nullptr ? step->GetTriggerOfIdx(entry.triggerIndex) : nullptr;
        if (trigger != nullptr)
            trigger->ReFire(entry.target);
    }
}

void QuestRepository::SimulateRewards()
{
    // By index: a listener may announce a new reward while the replay runs.
    const size_t count = rewards.size();
    // The count is fixed before the loop, so rewards announced during the replay are not replayed
    // in this call.
    for (size_t i = 0; i < count; ++i) {
        GameEvent_Reward event;
        event.simulated = true;
        event.reward = rewards[i];
        rewardHandler.SendEvent(&event);
    }
}

void QuestRepository::Update(int)
{
    // Save failures are collected before the triggers are polled.
    CollectSaveFailures();
    // By index: a firing action may change what is active.
    for (size_t i = 0; i < activeTriggers.size(); ++i)
        activeTriggers[i]->OnStatusChange(false);
    // While actions are being held back, nothing fires here; only FlushDelayedActions releases
    // them then.
    if (!delayedActionsOn)
        FireDelayedActions();
}

bool QuestRepository::IsSettled()
{
    // True only when nothing is held back and no active trigger is ready to fire.
    return delayedActions.empty() && delayedMessages.empty() &&
           std::none_of(activeTriggers.begin(), activeTriggers.end(),
                        [](Trigger* trigger) { return trigger->IsReady(); });
}

void QuestRepository::FireAction(TriggerAction* action, uint32_t id)
{
    if (action == nullptr)
        return;
    // An action that cannot be delayed fires at once even while others are held.
    if (delayedActionsOn && action->CanDelay())
        delayedActions.emplace_back(action, id);
    else
        action->Fire(id, false);
}

void QuestRepository::FlushDelayedActions()
{
    // Leaves holding switched off, so later FireAction calls fire at once.
    delayedActionsOn = false;
    FireDelayedActions();
}

void QuestRepository::FireDelayedActions()
{
    // Taken out first: an action that fires may hold back another, which waits for next time.
    const std::vector<std::pair<TriggerAction*, uint32_t>> held = std::move(delayedActions);
    delayedActions.clear();
    for (const auto& [action, id] : held)
        action->Fire(id, false);
    // Held messages go out only after every held action has fired, in the order they were queued.
    const auto messages = std::move(delayedMessages);
    delayedMessages.clear();
    for (const auto& [message, target] : messages)
        SendNetMsg(message.get(), target);
}

TriggerAction* QuestRepository::FindActionById(uint32_t id) const
{
    // Id 0x01020304 names quest 1, step 2, trigger 3, action 4; a missing level at any point
    // answers null.
    const Quest* quest = GetQuestByIndex(id >> 24);
    const QuestStep* step =
        quest != nullptr ? quest->GetQuestStepAtIndx((id >> 16) & 0xFF) : nullptr;
    const Trigger* trigger = step != nullptr ? step->GetTriggerOfIdx((id >> 8) & 0xFF) : nullptr;
    return trigger != nullptr ? trigger->GetActionAtIdx(id & 0xFF) : nullptr;
}

void QuestRepository::AddTrigger(const Name& quest, int32_t step, int32_t trigger, uint32_t target)
{
    const QuestTriggerEntry entry{quest, step, trigger, target};
    // An entry already recorded is not added twice, so FireTriggers re-fires each trigger at a
    // given target once.
    if (std::find(firedTriggers.begin(), firedTriggers.end(), entry) == firedTriggers.end())
        firedTriggers.push_back(entry);
}

void QuestRepository::BadQuestState(Quest* quest)
{
    if (quest == nullptr)
        return;
    // The quest is marked dirty on every call, but its handle is listed once, and the update event
    // goes out each time.
    quest->SetDirty();
    if (!IsBadQuest(quest->GetHandle()))
        badQuests.push_back(quest->GetHandle());
    EventManager::Instance().Send("GameEvent_QuestUpdate", GameEvent_QuestUpdate());
}

bool QuestRepository::IsBadQuest(const Name& handle) const
{
    return std::find(badQuests.begin(), badQuests.end(), handle) != badQuests.end();
}

bool QuestRepository::RegisterConditionSatisfied(ConditionId id)
{
    // An id that names no condition is refused and recorded nowhere. An id already satisfied still
    // answers true but is not judged again.
    if (FindConditionById(id.ToWord()) == nullptr)
        return false;
    if (satisfiedConditions.insert(id).second)
        unjudgedConditions.insert(id);
    return true;
}

void QuestRepository::ClearSatisfiedConditions()
{
    satisfiedConditions.clear();
    unjudgedConditions.clear();
    sparedConditions.clear();
}

void QuestRepository::DetectUnsolvableQuests(bool wholeSet)
{
    if (!wholeSet) {
        // A partial look first takes back conditions a whole-set look spared.
        unjudgedConditions.insert(sparedConditions.begin(), sparedConditions.end());
        sparedConditions.clear();
    }
    // In ascending order, each taken out before it is judged: a quest made unsolvable fires its
    // triggers, whose news may add to the set, judged in this look when above the one judged.
    for (auto at = unjudgedConditions.begin(); at != unjudgedConditions.end();) {
        const ConditionId id = *at;
        unjudgedConditions.erase(at);
        JudgeCondition(id, wholeSet);
        // The erased iterator cannot be advanced, so the walk resumes above the id just judged. An
        // id inserted below it waits for the next look, and one above it is judged in this look.
        at = unjudgedConditions.upper_bound(id);
    }
}

void QuestRepository::JudgeCondition(const ConditionId& id, bool wholeSet)
{
    Quest* quest = GetQuestByIndex(id.questIndex);
    const TriggerCondition* condition = FindConditionById(id.ToWord());
    // The condition is checked first: a found condition means its quest exists. Only an exclusive
    // condition that this machine has not satisfied, in a quest still solvable, can change
    // anything.
    if (condition == nullptr || !condition->GetExclusive() || condition->GetSatisfied() ||
        quest->IsUnsolvable())
        return;
    // In a whole-set look, a condition marked to be ignored in sets is held back until the next
    // partial look instead of making its quest unsolvable.
    if (wholeSet && condition->GetIgnoreInSet())
        sparedConditions.insert(id);
    else
        quest->SetUnsolvable();
}

void QuestRepository::RejudgeQuest(const Quest& quest)
{
    // The two bounds span every step, trigger and condition byte of this quest's index, so all of
    // its satisfied conditions are judged again.
    const auto index = uint8_t(quest.GetId() >> 24);
    unjudgedConditions.insert(
        satisfiedConditions.lower_bound(ConditionId{index, 0, 0, 0}),
        satisfiedConditions.upper_bound(ConditionId{index, 0xFF, 0xFF, 0xFF}));
}

TriggerCondition* QuestRepository::FindConditionById(uint32_t word) const
{
    const ConditionId id = ConditionId::FromWord(word);
    const Quest* quest = GetQuestByIndex(id.questIndex);
    const QuestStep* step = quest != nullptr ? quest->GetQuestStepAtIndx(id.stepIndex) : nullptr;
    const Trigger* trigger = step != nullptr ? step->GetTriggerOfIdx(id.triggerIndex) : nullptr;
    return trigger != nullptr ? trigger->GetConditionAtIdx(id.conditionIndex) : nullptr;
}

size_t QuestRepository::RecvConditionSet(const std::set<ConditionId>& received)
{
    // Counts each received set, then runs a whole-set look. The answer is how many ids named a
    // known condition, counting ones already satisfied.
    ++newsCount;
    size_t taken = 0;
    for (const ConditionId& id : received)
        taken += RegisterConditionSatisfied(id) ? 1 : 0;
    DetectUnsolvableQuests(true);
    return taken;
}

bool QuestRepository::CompleteCondition(const char* hexId)
{
    // The text comes from a console or a script: only a whole number is taken.
    const size_t length = hexId != nullptr ? strlen(hexId) : 0;
    // Only one to eight hex digits are taken, so strtoul cannot pass 32 bits and a "0x" prefix is
    // refused. The answer is true when the id names a condition.
    if (length == 0 || length > 8 || !std::all_of(hexId, hexId + length, [](char c) {
            return isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return false;
    const auto word = static_cast<uint32_t>(strtoul(hexId, nullptr, 16));
    return RecvConditionSet({ConditionId::FromWord(word)}) == 1;
}

void QuestRepository::Reset()
{
    // Moved out first: each quest going down forgets itself here.
    std::vector<std::unique_ptr<Quest>> doomed = std::move(quests);
    quests.clear();
    doomed.clear();
    firedTriggers.clear();
    activeTriggers.clear();
    activeQuests.clear();
    ClearSatisfiedConditions();
    delayedActions.clear();
    badQuests.clear();
    proxySpawns.clear();
    paidRewards.clear();
    witness.Clear();
    delayedActionsOn = false;
    conversationListeners.clear();
    enterVolumeListeners.clear();
    completeNowListeners.clear();
    creatureInitialUpdateListeners.clear();
    entityInitialUpdateListeners.clear();
    creatureDeathListeners.clear();
    rewards.clear();
    // Sent only after every list is emptied, so listeners see an empty repository.
    EventManager::Instance().Send("GameEvent_QuestReset", GameEvent());
}

} // namespace GAME
