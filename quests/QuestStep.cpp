/*
 * Runs one quest step: it owns its triggers and a completion trigger, arms the triggers only while
 * its enabling equation holds, and completes once all of them are done. A trigger's firing comes
 * back through OnTriggerFired, which reports it to the QuestRepository. When the last trigger is
 * done, it calls OnCompletion to fire the completion trigger, stamp the time MayCommand checks and
 * advance the parent quest. Serialize carries the design and StreamProperties the per-game state;
 * completion is rebuilt from that state only for a step with at least one trigger.
 */
#include "quests/QuestStep.h"

#include "characters/Player.h"
#include "core/DesignerEquation_Boolean.h"
#include "engine/Engine.h"
#include "engine/IOStream.h"
#include "engine/Trigger.h"
#include "game/GameEngine.h"
#include "quests/MoveInList.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"

#include <algorithm>

namespace GAME {

// The completion trigger gets a fixed id and no arming or fired callback, so its firing never
// reaches OnTriggerFired.
QuestStep::QuestStep(uint32_t id) : id(id), completionTrigger(Trigger::Spawn(0xFFFFFFFFu))
{
    completionTrigger->SetParent(this);
}

QuestStep::~QuestStep()
{
    // Triggers leave the repository while still alive; the unique_ptr members destroy them only
    // after this body runs.
    for (const auto& trigger : triggers)
        ForgetTrigger(trigger.get());
    ForgetTrigger(completionTrigger.get());
}

void QuestStep::ForgetTrigger(Trigger* trigger)
{
    if (QuestRepository* repository = QuestRepository::GetIfExists())
        repository->ForgetTrigger(trigger);
}

std::unique_ptr<Trigger> QuestStep::MakeTrigger(size_t index)
{
    // The list position goes in bits 8 to 15, ORed over the step id: index 3 adds 0x300.
    auto trigger = Trigger::Spawn(id | uint32_t(index % 256) << 8);
    trigger->SetDisplayTag("New Trigger");
    trigger->SetParent(this);
    trigger->SetQuestName(questTitle);
    // Both lambdas hold a raw pointer to this step, which owns the trigger; the trigger arms only
    // while the step is enabled.
    trigger->SetArmingFunctor([this] { return IsEnabled(); });
    trigger->SetNotifyFiredFunctor([this](Trigger* fired) { OnTriggerFired(fired); });
    return trigger;
}

Trigger* QuestStep::AddNewTrigger()
{
    // At 256 triggers the eight id bits are used up, so the caller gets null.
    if (triggers.size() >= size_t(kMaxTriggers))
        return nullptr;
    triggers.push_back(MakeTrigger(triggers.size()));
    return triggers.back().get();
}

Trigger* QuestStep::GetTriggerOfIdx(int32_t index) const
{
    return index >= 0 && index < GetTriggerCount() ? triggers[size_t(index)].get() : nullptr;
}

int32_t QuestStep::GetIdxOfTrigger(const Trigger* trigger) const
{
    return IndexInList(triggers, trigger);
}

void QuestStep::MoveUpInParent()
{
    if (parent != nullptr)
        parent->MoveUp(this);
}

void QuestStep::MoveDownInParent()
{
    if (parent != nullptr)
        parent->MoveDown(this);
}

std::unique_ptr<QuestStep> QuestStep::RemoveFromParent()
{
    return parent != nullptr ? parent->RemoveQuestStep(this) : nullptr;
}

void QuestStep::GetQuestInformation(std::vector<std::string>& lines) const
{
    for (const auto& trigger : triggers)
        trigger->GetQuestInformation(lines);
}

void QuestStep::GetActiveTriggers(std::vector<Trigger*>& out) const
{
    for (const auto& trigger : triggers) {
        if (trigger->IsActive())
            out.push_back(trigger.get());
    }
}

bool QuestStep::ContainsToken(const char* tokenName) const
{
    return std::any_of(triggers.begin(), triggers.end(), [tokenName](const auto& trigger) {
        return trigger->ContainsToken(tokenName);
    });
}

void QuestStep::RemoveTokenReferences(const char* tokenName)
{
    for (const auto& trigger : triggers)
        trigger->RemoveTokenReferences(tokenName);
}

bool QuestStep::IsEnabled()
{
    // With no equation (never built, or it failed to parse) the step is never armed; otherwise the
    // equation is evaluated afresh, each variable resolved by GetDesignerVariable.
    return !completed && equation != nullptr && (*equation)();
}

bool QuestStep::MayCommand(uint64_t nowMs)
{
    if (!completed)
        return IsEnabled();
    // Completed at 100000, a call at 140000 passes (40000 is within 45000) and one at 150000
    // fails. The nowMs >= check keeps the unsigned subtraction from wrapping, and kNever, left by
    // SetCompleted or a reload, always fails.
    return completedAtMs != kNever && nowMs >= completedAtMs &&
           nowMs - completedAtMs <= kCommandsAfterCompletionMs;
}

void QuestStep::OnTriggerFired(Trigger* trigger)
{
    // A parentless step records no firing, yet still reports the rewards paid.
    if (parent != nullptr)
        QuestRepository::Get().AddTrigger(parent->GetHandle(), parent->GetIdxOfQuestStep(this),
                                          GetIdxOfTrigger(trigger), trigger->GetInstigator());
    QuestRepository::Get().TellRewardsPaid(*trigger);
    if (std::all_of(triggers.begin(), triggers.end(),
                    [](const auto& each) { return each->IsDone(); }))
        OnCompletion(true, true, true);
}

void QuestStep::OnCompletion(bool complete, bool flagA, bool flagB)
{
    // Once the step is complete, further calls do nothing, so the completion trigger fires at most
    // once.
    if (completed)
        return;
    if (complete && completionTrigger != nullptr) {
        // The completion trigger fires before the step is marked complete, with the local player
        // as instigator, or 0 without a game engine.
        completionTrigger->SetInstigator(gGameEngine != nullptr ? gGameEngine->GetPlayerId() : 0);
        completionTrigger->Fire(true);
    }
    completed = true;
    // A step closed unsolved (its quest unsolvable) commands nothing from then on.
    if (complete)
        completedAtMs = gEngine != nullptr ? gEngine->GetGameTime() : 0;
    if (complete && parent != nullptr) {
        // The quest's summary takes this step's next-task text before the quest hears of the
        // completion.
        parent->SetSummaryTag(nextTaskDescription);
        parent->OnStepComplete(flagA, flagB);
    }
}

void QuestStep::GenerateEnablingEquation()
{
    // An empty function becomes "1", so a step with no enabling tokens is armed from the start.
    const char* text = enablingTokensFunction.empty() ? "1" : enablingTokensFunction.c_str();
    equation = std::make_unique<DesignerEquation_Boolean>();
    // A failed parse drops the new equation too, so the step stays unarmed.
    if (!equation->ParseEquation(text, this)) {
        equation.reset();
        gEngine->Log(Engine::LogData,
                     "A quest step equation for Quest \"%s\" failed.  Quest will not function.",
                     questTitle.c_str());
    }
}

bool QuestStep::GetDesignerVariable(const char* variable, bool& value)
{
    const Player* player = gGameEngine != nullptr ? gGameEngine->GetMainPlayer() : nullptr;
    // The variable is always found; its value is false without a game engine or a main player.
    value = player != nullptr && player->HasToken(variable);
    return true;
}

bool QuestStep::SerializeTriggers(IOStream* stream)
{
    const bool reading = stream->IsReading();
    int32_t count = GetTriggerCount();
    // The count is written from the list's size, or read before the list is cleared and rebuilt.
    if (!stream->StreamInt("max", count))
        return false;
    if (reading)
        triggers.clear();
    for (int32_t i = 0; i < count && !stream->HasFailed(); ++i) {
        if (!reading) {
            triggers[size_t(i)]->Serialize(stream);
            continue;
        }
        // Positions follow read order. Triggers past 256 are still read to consume their data,
        // then discarded; the log comes once, at i == 256.
        std::unique_ptr<Trigger> trigger = MakeTrigger(triggers.size());
        trigger->Serialize(stream);
        if (triggers.size() < size_t(kMaxTriggers))
            triggers.push_back(std::move(trigger));
        else if (i == kMaxTriggers)
            gEngine->Log(Engine::LogData, "Quest \"%s\": triggers past %d of a step dropped",
                         questTitle.c_str(), kMaxTriggers);
    }
    return !stream->HasFailed();
}

bool QuestStep::Serialize(IOStream* stream)
{
    if (stream == nullptr)
        return false;
    stream->BeginBlock();
    stream->StreamString("name", name);
    stream->StreamString("enablingTokenFunction", enablingTokensFunction);
    // The equation is rebuilt as soon as its text is read, and only from a stream that has not
    // failed.
    if (stream->IsReading() && !stream->HasFailed())
        GenerateEnablingEquation();
    stream->StreamString("nextTaskDescription", nextTaskDescription);
    stream->EndBlock();
    stream->BeginBlock();
    SerializeTriggers(stream);
    stream->EndBlock();
    stream->BeginBlock();
    completionTrigger->Serialize(stream);
    stream->EndBlock();
    return !stream->HasFailed();
}

bool QuestStep::StreamProperties(IOStream* stream)
{
    stream->BeginBlock();
    stream->BeginBlock();
    stream->StreamString("comments", comments);
    stream->EndBlock();
    stream->BeginBlock();
    for (const auto& trigger : triggers)
        trigger->StreamProperties(stream);
    stream->EndBlock();
    stream->EndBlock();
    // Completion is not stored: a step whose triggers all fired was complete. Marked silently,
    // so a reload never fires its completion trigger again.
    if (stream->IsReading() && !triggers.empty() &&
        std::all_of(triggers.begin(), triggers.end(),
                    [](const auto& each) { return each->IsDone(); }))
        completed = true;
    return !stream->HasFailed();
}

void QuestStep::RemoveTrigger(Trigger* trigger)
{
    // An unknown trigger is ignored; a known one leaves the repository before erase destroys it.
    const int32_t index = GetIdxOfTrigger(trigger);
    if (index < 0)
        return;
    ForgetTrigger(trigger);
    triggers.erase(triggers.begin() + index);
}

void QuestStep::MoveUp(Trigger* trigger)
{
    MoveInList(triggers, trigger, -1);
}

void QuestStep::MoveDown(Trigger* trigger)
{
    MoveInList(triggers, trigger, +1);
}

void QuestStep::UpdateContainerUI(const std::string& first, const std::string& second, bool flag1,
                                  bool flag2, bool flag3)
{
    if (parent != nullptr)
        parent->UpdateContainerUI(first, second, flag1, flag2, flag3);
}

void QuestStep::UpdateDialogTab(const std::string& text)
{
    if (parent != nullptr)
        parent->UpdateDialogTab(text);
}

void QuestStep::FireAction(TriggerAction* action, uint32_t targetId)
{
    QuestRepository::Get().FireAction(action, targetId);
}

void QuestStep::SetDirty()
{
    if (parent != nullptr) {
        parent->SetDirty();
        parent->SetActive();
    }
}

} // namespace GAME
