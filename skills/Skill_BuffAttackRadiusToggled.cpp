/*
 * Runs an attack aura that each use switches on or off. While it is on, Update counts
 * pulseCountdown down. Each time the countdown drops below 1, Update gathers enemies within the
 * record's target radius and sends them as a target result. TargetResult then deals direct damage
 * and fires secondary skills. Active-state updates charge the cost, play sounds and set visuals,
 * and StopSkill switches the aura off and reports the change.
 */
#include "skills/Skill_BuffAttackRadiusToggled.h"

#include "characters/Character.h"
#include "core/Saturate.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillSelfBuffShield.h"
#include "skills/SkillServicesBase.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_BuffAttackRadiusToggled, SkillActivated);

Skill_BuffAttackRadiusToggled::Skill_BuffAttackRadiusToggled()
{
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
    SetCooldownAtEnd(true);
}

Skill_BuffAttackRadiusToggled::~Skill_BuffAttackRadiusToggled() = default;

void Skill_BuffAttackRadiusToggled::ActivateNow(Character& /*owner*/, const Name& /*callback*/,
                                                uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    SwitchByUse(toggledOn);
}

void Skill_BuffAttackRadiusToggled::ReceiveActiveUpdate(Character* owner,
                                                        const SkillActiveState& state,
                                                        bool fromSave)
{
    SkillActivatedBuffSelf::ReceiveActiveUpdate(owner, state, fromSave);
    if (owner == nullptr)
        return;
    // Cost and sounds apply only to live changes; a state restored from a save only gets its
    // visuals back.
    if (!fromSave) {
        ApplyCost(state.active);
        PlayActivatedSounds(owner->GetCoords().GetPosition(), state.active);
    }
    ApplyActivatedVisualEffects(*owner, state.active);
    if (HasManager())
        GetManager()->SetSpeedUpdateNeeded();
}

void Skill_BuffAttackRadiusToggled::Update(Character& owner, int32_t elapsedMs)
{
    SkillActivatedBuffSelf::Update(owner, elapsedMs);
    // Running costs follow the active state, not toggledOn.
    if (GetActiveState().active)
        ApplyActiveCosts(owner, elapsedMs);
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    if (services == nullptr || !toggledOn)
        return;
    // Worked: a countdown of 1000 with 16 ms ticks is at 8 after 62 ticks and fires on the 63rd at
    // -8; it resets to the full interval, dropping the overshoot.
    pulseCountdown = SaturateToInt(static_cast<double>(pulseCountdown) - elapsedMs);
    if (pulseCountdown >= 1)
        return;
    pulseCountdown = pulseInterval;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    GameEngine& engine = GameEngine::Get();
    std::vector<uint32_t> targets;
    engine.GetTargetsInRadius(owner.GetTeam(), owner.GetCoords().GetPosition(),
                              data.GetTargetRadius(), targets, 0, false);
    // The countdown was already reset, so an empty pulse waits a full interval before trying
    // again.
    if (targets.empty())
        return;
    // Each pulse starts a fresh hit iteration before sending its targets.
    services->ClearHitIteration();
    services->SendTargetResult(GetObjectId(), targets, owner.GetCoords(),
                               static_cast<uint32_t>(engine.GetRandomSeed()), 0, false);
}

void Skill_BuffAttackRadiusToggled::TargetResult(Character& owner,
                                                 const std::vector<uint32_t>& targets,
                                                 const WorldCoords& origin, uint32_t seed,
                                                 uint32_t /*weaponId*/, bool /*initial*/)
{
    ApplyDirectDamage(owner, targets, origin, seed);
    ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
}

void Skill_BuffAttackRadiusToggled::StopSkill(Character& /*owner*/)
{
    // Only the controlling skill switches off, and only if on, so repeat calls send no duplicate
    // state.
    if (!IsControllingSkill() || !toggledOn)
        return;
    toggledOn = false;
    SendActiveState(false);
}

bool Skill_BuffAttackRadiusToggled::IsTrackable(uint32_t /*level*/) const
{
    return toggledOn;
}

SkillTargetScope Skill_BuffAttackRadiusToggled::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedBuffSelf::GetTargetScope();
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    scope.pulse = {SkillPulse::Kind::Aura, pulseInterval, 0, data.GetTargetRadius()};
    return scope;
}

} // namespace GAME
