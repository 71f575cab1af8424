/*
 * A trigger owns its conditions and actions, each made by class name through a factory, up to
 * kMaxChildren of each. Serialize streams the design: the display tag, then each condition's class
 * and flags, then each action's class, with each child's own properties in a nested block.
 * StreamProperties streams the run state in the same child order, over the lists that Serialize
 * built. A status change runs IsReady, and then Fire, which marks the trigger done and runs the
 * actions through the container. A class name a factory cannot make leaves the trigger never
 * ready.
 */
#include "engine/Trigger.h"

#include "engine/Engine.h"
#include "engine/IOStream.h"
#include "engine/TriggerAction.h"
#include "engine/TriggerCondition.h"
#include "engine/TriggerContainer.h"
#include "engine/TriggerFactory.h"

namespace GAME {

Trigger::Trigger(uint32_t id) : id(id) {}

Trigger::~Trigger() = default;

void Trigger::NoteUnknownClass(const std::string& className)
{
    gEngine->Log(Engine::LogData, "Trigger: unknown class (%s)", className.c_str());
    // Each unknown class is logged, but only the first name is kept.
    if (!unknownClass)
        unknownClassName = className;
    unknownClass = true;
}

namespace {

// Whatever is asked for past the last stored value is left as it was: a failed read never
// hands back half a count.
bool StreamCount(IOStream* stream, const char* key, int32_t& count)
{
    // A negative count fails here, before the reading side clears its lists.
    return stream->StreamInt(key, count) && count >= 0;
}

} // namespace

bool Trigger::SerializeConditions(IOStream* stream)
{
    const bool reading = stream->IsReading();
    // When writing, the count comes from the list; when reading, the stream overwrites it.
    int32_t count = GetNumConditions();
    if (!StreamCount(stream, "numConditions", count))
        return false;
    // Reading replaces any children already held.
    if (reading)
        conditions.clear();
    for (int32_t i = 0; i < count && !stream->HasFailed(); ++i) {
        TriggerCondition* condition = reading ? nullptr : conditions[size_t(i)].get();
        // When reading, the name and flags start blank and are filled by the stream.
        std::string className = condition != nullptr ? condition->GetName() : "";
        bool negate = condition != nullptr && condition->GetNegate();
        bool exclusive = condition != nullptr && condition->GetExclusive();
        bool ignoreInSet = condition != nullptr && condition->GetIgnoreInSet();
        stream->BeginBlock();
        stream->StreamString("className", className);
        stream->StreamBool("negate", negate);
        stream->StreamBool("exclusive", exclusive);
        stream->StreamBool("ignoreInSet", ignoreInSet);
        // A child is made only once its class name and flags have been read without failure.
        if (reading && !stream->HasFailed()) {
            // A child past kMaxChildren or of an unknown class stays null. Its inner block is
            // still begun and ended, keeping the nesting balanced.
            condition = i < kMaxChildren ? AddCondition(className) : nullptr;
            if (condition != nullptr) {
                condition->SetNegate(negate);
                condition->SetExclusive(exclusive);
                condition->SetIgnoreInSet(ignoreInSet);
            }
        }
        stream->BeginBlock();
        if (condition != nullptr)
            condition->SerializeChildProperties(stream);
        stream->EndBlock();
        stream->EndBlock();
    }
    return !stream->HasFailed();
}

bool Trigger::SerializeActions(IOStream* stream)
{
    const bool reading = stream->IsReading();
    int32_t count = GetNumActions();
    if (!StreamCount(stream, "numActions", count))
        return false;
    if (reading)
        actions.clear();
    for (int32_t i = 0; i < count && !stream->HasFailed(); ++i) {
        // This follows the same pattern as the conditions, but actions carry no flags.
        TriggerAction* action = reading ? nullptr : actions[size_t(i)].get();
        std::string className = action != nullptr ? action->GetName() : "";
        stream->BeginBlock();
        stream->StreamString("className", className);
        if (reading && !stream->HasFailed())
            action = i < kMaxChildren ? AddAction(className) : nullptr;
        stream->BeginBlock();
        if (action != nullptr)
            action->SerializeChildProperties(stream);
        stream->EndBlock();
        stream->EndBlock();
    }
    return !stream->HasFailed();
}

bool Trigger::Serialize(IOStream* stream)
{
    if (stream == nullptr)
        return false;
    stream->StreamString("displayTag", displayTag);
    // Conditions stream before actions; if they fail, the actions are not streamed at all.
    return SerializeConditions(stream) && SerializeActions(stream);
}

bool Trigger::StreamProperties(IOStream* stream)
{
    if (stream == nullptr)
        return false;
    // Only this run state streams here. The child loops expect the same children, in the same
    // order, that Serialize built.
    stream->StreamBool("done", done);
    stream->StreamUInt("instigator", instigator);
    stream->StreamUInt("secondId", secondId);
    for (const auto& condition : conditions) {
        bool satisfied = condition->GetSatisfied();
        stream->BeginBlock();
        // The satisfied state is restored only when it was actually read.
        if (stream->StreamBool("satisfied", satisfied) && stream->IsReading())
            condition->RestoreSatisfied(satisfied);
        stream->BeginBlock();
        condition->StreamChildProperties(stream);
        stream->EndBlock();
        stream->EndBlock();
    }
    for (const auto& action : actions) {
        stream->BeginBlock();
        action->StreamChildProperties(stream);
        stream->EndBlock();
    }
    return !stream->HasFailed();
}

void Trigger::Fire(bool runActions)
{
    // Done is set before the actions run. An action that reports a status change back to this
    // trigger therefore finds IsReady false, and the trigger does not fire twice.
    done = true;
    if (runActions) {
        for (const auto& action : actions) {
            // With a container, each action runs through it with the instigator; without one, the
            // action fires directly.
            if (parent != nullptr)
                parent->FireAction(action.get(), instigator);
            else
                action->Fire(instigator, false);
        }
    }
    // The trigger is marked dirty even when no action ran.
    SetDirty();
    // The `fired` callback runs only when actions ran.
    if (runActions && fired)
        fired(this);
}

void Trigger::ReFire(uint32_t target)
{
    done = true;
    instigator = target;
    // ReFire runs only the actions that allow it, and passes true. It marks nothing dirty and
    // calls no callback.
    for (const auto& action : actions) {
        if (action->CanReFire())
            action->Fire(target, true);
    }
}

void Trigger::OnStatusChange(bool)
{
    if (IsReady())
        Fire(true);
}

bool Trigger::IsReady()
{
    // An unknown child class keeps the trigger from ever becoming ready.
    if (done || unknownClass || !IsArmed())
        return false;
    // Every condition is asked, with no early stop. A trigger with no conditions is ready once it
    // is armed and not done.
    bool flag = true;
    for (const auto& condition : conditions)
        condition->IsSatisfied(flag);
    return flag;
}

bool Trigger::ContainsToken(const char* name) const
{
    for (const auto& condition : conditions) {
        if (condition->ContainsToken(name))
            return true;
    }
    for (const auto& action : actions) {
        if (action->ContainsToken(name))
            return true;
    }
    return false;
}

void Trigger::RemoveTokenReferences(const char* name)
{
    for (const auto& condition : conditions)
        condition->RemoveTokenReferences(name);
    for (const auto& action : actions)
        action->RemoveTokenReferences(name);
}

void Trigger::GetQuestInformation(std::vector<std::string>& lines) const
{
    for (const auto& condition : conditions)
        condition->GetQuestInformation(lines);
}

TriggerAction* Trigger::GetActionAtIdx(int32_t index) const
{
    // An index out of range gives null rather than failing.
    return index >= 0 && index < GetNumActions() ? actions[size_t(index)].get() : nullptr;
}

TriggerCondition* Trigger::GetConditionAtIdx(int32_t index) const
{
    return index >= 0 && index < GetNumConditions() ? conditions[size_t(index)].get() : nullptr;
}

TriggerAction* Trigger::AddAction(const std::string& className)
{
    if (actions.size() >= size_t(kMaxChildren))
        return nullptr;
    std::unique_ptr<TriggerAction> action =
        TriggerActionFactory::Get().Create(className, ChildId(actions.size()));
    if (action == nullptr) {
        // A failed creation is taken as an unknown class, which disarms the trigger.
        NoteUnknownClass(className);
        return nullptr;
    }
    action->SetParent(this);
    actions.push_back(std::move(action));
    return actions.back().get();
}

TriggerCondition* Trigger::AddCondition(const std::string& className)
{
    if (conditions.size() >= size_t(kMaxChildren))
        return nullptr;
    std::unique_ptr<TriggerCondition> condition =
        TriggerConditionFactory::Get().Create(className, ChildId(conditions.size()));
    if (condition == nullptr) {
        NoteUnknownClass(className);
        return nullptr;
    }
    condition->SetParent(this);
    conditions.push_back(std::move(condition));
    return conditions.back().get();
}

void Trigger::UpdateContainerUI(const std::string& first, const std::string& second, bool flag1,
                                bool flag2, bool flag3)
{
    // This and the other two forwarders do nothing when the trigger has no container.
    if (parent != nullptr)
        parent->UpdateContainerUI(first, second, flag1, flag2, flag3);
}

void Trigger::UpdateDialogTab(const std::string& name)
{
    if (parent != nullptr)
        parent->UpdateDialogTab(name);
}

void Trigger::SetDirty()
{
    if (parent != nullptr)
        parent->SetDirty();
}

} // namespace GAME
