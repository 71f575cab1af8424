/*
 * Runs a timed aura that puts a named buff or debuff on characters around its caster. Load reads
 * the buff record and learns from it whether the aura aims at foes. ActivateNow switches the aura
 * on, starts the duration and sends an initial target result. Update then ends the aura when time
 * or the weapon runs out, and otherwise sends a repeat result every pulseInterval. TargetResult
 * treats the initial result as a one-off life and mana bonus and each repeat as installing the
 * buff on every listed target.
 */
#include "skills/Skill_BuffRadius.h"

#include "characters/Bonus.h"
#include "characters/Character.h"
#include "core/PlayStats.h"
#include "core/Saturate.h"
#include "core/StringHelpers.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillSelfBuffShield.h"
#include "skills/SkillServicesBase.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_BuffRadius, SkillActivated);

Skill_BuffRadius::Skill_BuffRadius()
{
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
    SetCooldownAtEnd(false);
}

Skill_BuffRadius::~Skill_BuffRadius() = default;

void Skill_BuffRadius::Load(const LoadTable& table)
{
    // The name is lowercased before lookup, and this same string is later used to install the
    // buff.
    buffSkillName = table.GetString("buffSkillName", "");
    NormalizeFileNameLower(buffSkillName);
    const LoadTable* buff = LoadResourcesFrom(buffSkillName);
    if (buff == nullptr) {
        // Without the buff's numbers the aura has nothing to give: it keeps the null profile.
        gEngine->Log(Engine::LogData, "Skill (%s) has no buff record (%s)", GetObjectName().c_str(),
                     buffSkillName.c_str());
        // ActivateNow checks for an empty name, so a missing record leaves the aura unusable
        // rather than half set up.
        buffSkillName.clear();
        return;
    }
    debuff = buff->GetBool("debufSkill", false);
}

bool Skill_BuffRadius::SendTargetsAround(Character& owner, SkillServicesBase& services,
                                         bool initial, std::vector<uint32_t>& targets)
{
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    GameEngine& engine = GameEngine::Get();
    targets.clear();
    // The last flag flips with debuff, matching the side GetTargetScope reports: friends for a
    // buff, foes for a debuff.
    engine.GetTargetsInRadius(owner.GetTeam(), owner.GetCoords().GetPosition(),
                              data.GetTargetRadius(), targets, 0, !debuff);
    // Nothing is sent when no one is in range; both callers here ignore the returned flag.
    if (targets.empty())
        return false;
    services.ClearHitIteration();
    services.SendTargetResult(GetObjectId(), targets, owner.GetCoords(),
                              static_cast<uint32_t>(engine.GetRandomSeed()), 0, initial);
    return true;
}

void Skill_BuffRadius::EndAura(bool notifyUI)
{
    toggledOn = false;
    SendActiveState(false);
    if (notifyUI)
        NotifyUIOnDeactivate();
}

void Skill_BuffRadius::ActivateNow(Character& owner, const Name& /*callback*/, uint32_t targetId,
                                   const WorldVec3& point)
{
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    if (services == nullptr || buffSkillName.empty())
        return;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    toggledOn = true;
    // Duration in milliseconds with saturation; for example 12.5 seconds gives 12500.
    totalTime = SaturateToInt(static_cast<double>(data.GetActiveDuration()) * 1000.0);
    remainingTime = totalTime;
    // The countdown starts full because the initial result goes out right away, so the first
    // repeat follows one interval later.
    pulseCountdown = pulseInterval;
    SendActiveState(true);
    NotifyUIOnActivate();
    std::vector<uint32_t> targets;
    // The targets gathered here are also what the secondary skills receive.
    SendTargetsAround(owner, *services, true, targets);
    PrimaryActivateSecondarySkills(owner, targetId, targets, point);
}

void Skill_BuffRadius::UpdateSkillController(SkillServicesBase* /*services*/, int32_t elapsedMs)
{
    if (!toggledOn)
        return;
    remainingTime = SaturateToInt(static_cast<double>(remainingTime) - elapsedMs);
    // Timing out or losing a qualifying weapon ends the aura without the UI notice that StopSkill
    // gives.
    if (remainingTime <= 0 || !QualifyingWeapon())
        EndAura(false);
}

void Skill_BuffRadius::Update(Character& owner, int32_t elapsedMs)
{
    SkillActivatedBuffSelf::Update(owner, elapsedMs);
    if (SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr) {
        // The controller runs before the pulse, so an aura that expires this tick sends no last
        // pulse.
        UpdateSkillController(services, elapsedMs);
        if (toggledOn) {
            pulseCountdown = SaturateToInt(static_cast<double>(pulseCountdown) - elapsedMs);
            if (pulseCountdown < 1) {
                pulseCountdown = pulseInterval;
                std::vector<uint32_t> targets;
                SendTargetsAround(owner, *services, false, targets);
            }
        }
    }
    if (GetActiveState().active)
        ApplyActiveCosts(owner, elapsedMs);
}

bool Skill_BuffRadius::IsTrackable(uint32_t /*level*/) const
{
    return toggledOn;
}

bool Skill_BuffRadius::HasIconDisplay(uint32_t /*level*/) const
{
    return debuff && toggledOn;
}

bool Skill_BuffRadius::TrackableTimed(uint32_t /*level*/) const
{
    return true;
}

int32_t Skill_BuffRadius::TrackableRemainingTime(uint32_t /*level*/) const
{
    return remainingTime;
}

int32_t Skill_BuffRadius::TrackableTotalTime(uint32_t /*level*/) const
{
    return totalTime;
}

void Skill_BuffRadius::CollectPassiveCharAttributes(CharAttributeAccumulator& acc) const
{
    // The benefits reach others through the installed buffs; the caster bears only the penalty.
    if (GetActiveState().active)
        GetSkillProfile().GetCharAttributesPenalty(acc, GetCurrentLevel());
}

void Skill_BuffRadius::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                    const WorldCoords& origin, uint32_t /*seed*/,
                                    uint32_t /*weaponId*/, bool initial)
{
    ObjectManager& objects = ObjectManager::Instance();
    // The initial result grants life and mana once; for a debuff the loop skips every target, but
    // the secondary skills still fire.
    if (initial) {
        const uint32_t level = GetCurrentLevel();
        const SkillProfile& data = GetSkillProfile();
        Bonus bonus;
        bonus.lifePoints = data.GetLifeBonus(level);
        bonus.manaPoints = data.GetManaBonus(level);
        bonus.effectName = data.GetBonusEffectName();
        for (const uint32_t id : targets) {
            Character* target = objects.GetObject<Character>(id);
            if (target != nullptr && !debuff)
                target->TakeBonus(bonus, false, PlayStatsLife_Unknown);
        }
        // Once for the result, not once per target: each run already covers the whole list.
        ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
        return;
    }
    // Every repeat installs the named buff on each listed target that still resolves.
    for (const uint32_t id : targets) {
        if (Character* target = objects.GetObject<Character>(id))
            ApplyBuffOnTarget(owner, *target, buffSkillName, buffTimeToLive);
    }
}

void Skill_BuffRadius::StopSkill(Character& /*owner*/)
{
    // Stopping by hand notifies the UI, unlike expiry; only the controlling skill can end it.
    if (IsControllingSkill() && toggledOn)
        EndAura(true);
}

void Skill_BuffRadius::ReceiveActiveUpdate(Character* owner, const SkillActiveState& state,
                                           bool fromSave)
{
    SkillActivatedBuffSelf::ReceiveActiveUpdate(owner, state, fromSave);
    if (owner == nullptr)
        return;
    if (!fromSave) {
        ApplyCost(state.active);
        PlayActivatedSounds(owner->GetCoords().GetPosition(), state.active);
        // Unlike the attack aura, a live switch-on also plays the target effect at the owner.
        if (state.active)
            CreateTargetFx(owner->GetCoords());
    }
    ApplyActivatedVisualEffects(*owner, state.active);
    if (HasManager())
        GetManager()->SetSpeedUpdateNeeded();
}

SkillTargetScope Skill_BuffRadius::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedBuffSelf::GetTargetScope();
    // Foes only for a debuff; the pulse life comes from the same duration ActivateNow uses.
    scope.side = debuff ? SkillTargetScope::Side::Foes : SkillTargetScope::Side::Friends;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    scope.pulse = {SkillPulse::Kind::Aura, pulseInterval,
                   SaturateToInt(static_cast<double>(data.GetActiveDuration()) * 1000.0),
                   data.GetTargetRadius()};
    return scope;
}

} // namespace GAME
