/*
 * Runs the toggled attack aura for a fixed span. Each use switches it on and restarts the
 * countdown from the record's active duration. Update lets the base pulse first and then checks
 * whether time has run out, and the trackable hooks report the countdown.
 */
#include "skills/Skill_BuffAttackRadiusDuration.h"

#include "core/Saturate.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillSelfBuffShield.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_BuffAttackRadiusDuration, Skill_BuffAttackRadiusToggled);

Skill_BuffAttackRadiusDuration::Skill_BuffAttackRadiusDuration()
{
    SetCooldownAtEnd(false);
}

Skill_BuffAttackRadiusDuration::~Skill_BuffAttackRadiusDuration() = default;

void Skill_BuffAttackRadiusDuration::ActivateNow(Character& /*owner*/, const Name& /*callback*/,
                                                 uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    // Unlike the toggled base, a use always switches on rather than flipping, and only the
    // controlling skill starts it.
    if (!IsControllingSkill())
        return;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    toggledOn = true;
    // Seconds to milliseconds with saturation: an active duration of 7.5 gives 7500.
    totalTime = SaturateToInt(static_cast<double>(data.GetActiveDuration()) * 1000.0);
    remainingTime = totalTime;
    SendActiveState(true);
}

void Skill_BuffAttackRadiusDuration::Update(Character& owner, int32_t elapsedMs)
{
    Skill_BuffAttackRadiusToggled::Update(owner, elapsedMs);
    SwitchOffWhenRunOut(toggledOn, remainingTime, elapsedMs);
}

SkillTargetScope Skill_BuffAttackRadiusDuration::GetTargetScope() const
{
    SkillTargetScope scope = Skill_BuffAttackRadiusToggled::GetTargetScope();
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // Fills in the pulse life that the toggled base leaves at 0.
    scope.pulse.lifeMs = SaturateToInt(static_cast<double>(data.GetActiveDuration()) * 1000.0);
    return scope;
}

bool Skill_BuffAttackRadiusDuration::TrackableTimed(uint32_t /*level*/) const
{
    return true;
}

int32_t Skill_BuffAttackRadiusDuration::TrackableRemainingTime(uint32_t /*level*/) const
{
    return remainingTime;
}

int32_t Skill_BuffAttackRadiusDuration::TrackableTotalTime(uint32_t /*level*/) const
{
    return totalTime;
}

} // namespace GAME
