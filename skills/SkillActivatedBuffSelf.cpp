/*
 * Runs buffs a character casts on itself. Targeting always answers the owner, and the start, swipe
 * and hit steps mirror the friend buff but use the buff-self animation. ApplyCost splits mana and
 * cooldown between the start and end of a use. ApplyActiveCosts drains life and mana per elapsed
 * span while the buff runs, and stops it once mana is gone. SwitchByUse and SwitchOffWhenRunOut
 * keep a subclass's on flag and remaining time, only on the controlling machine. Every passive
 * collector adds the buff's numbers only while InForce is true.
 */
#include "skills/SkillActivatedBuffSelf.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "characters/CharacterBio.h"
#include "core/PlayStatsDamageType.h"
#include "core/Saturate.h"
#include "skills/SkillContribution.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"

namespace GAME {

namespace {
// The play statistics' kind for what a buff costs its own caster.
constexpr int32_t kActiveCostStatsKind = 6;
} // namespace

SkillActivatedBuffSelf::SkillActivatedBuffSelf()
{
    SetTargetType(SkillTargetType_Self);
    // A self buff needs no target search and is used at once from a hot slot.
    SetSkillType(SkillType_UseAtOnce);
}

SkillActivatedBuffSelf::~SkillActivatedBuffSelf() = default;

bool SkillActivatedBuffSelf::GetValidTarget(const Character& owner, uint32_t& target,
                                            const WorldVec3& /*point*/, bool /*aroundSelf*/,
                                            float /*radius*/)
{
    // Point, aroundSelf and radius are ignored: the owner is always the target, so this check
    // never fails.
    target = owner.GetObjectId();
    return true;
}

void SkillActivatedBuffSelf::DispellSelfBuff(Character& owner)
{
    // A profile flagged as not dispellable survives a dispel; any other stops the whole skill.
    if (!GetSkillProfile().GetNotDispelSetting())
        StopSkill(owner);
}

bool SkillActivatedBuffSelf::GetUseAnimation(AnimationSet_Type& type, float& speed) const
{
    type = AnimationSet_BuffSelf;
    speed = GetSpellCastSpeed();
    return true;
}

bool SkillActivatedBuffSelf::StartAction(Character& owner, uint32_t /*targetId*/,
                                         const WorldVec3& /*point*/, uint32_t /*seed*/)
{
    return StartCastAnimation(owner, AnimationSet_BuffSelf);
}

void SkillActivatedBuffSelf::SwipeAction(Character& owner, const Name& /*callback*/,
                                         uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    PlaySwipeSound(owner.GetCoords().GetPosition());
}

void SkillActivatedBuffSelf::HitAction(Character& owner, const Name& callback, uint32_t targetId,
                                       const WorldVec3& point)
{
    ActivateNow(owner, callback, targetId, point);
}

// For a pair of calls, one with atStart true and one false, mana is taken once at the start. The
// cooldown starts exactly once, at whichever end cooldownAtEnd picks.
void SkillActivatedBuffSelf::ApplyCost(bool atStart)
{
    if (atStart) {
        SubtractManaCost();
        if (!cooldownAtEnd)
            StartCooldown();
    } else if (cooldownAtEnd) {
        StartCooldown();
    }
}

void SkillActivatedBuffSelf::ApplyActiveCosts(Character& owner, int32_t ms)
{
    // Without a manager nothing is drained and the buff is never stopped here.
    SkillManagerBase* manager = GetManager();
    if (manager == nullptr)
        return;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // ms is milliseconds: 250 ms at an active mana cost of 8 per second gives 0.25 * 8 = 2 mana.
    const float seconds = static_cast<float>(ms) * 0.001f;
    if (data.GetActiveLifeCost() != 0.0f) {
        const float cost = seconds * data.GetActiveLifeCost();
        const float life = owner.GetCurrentLife();
        // The life drain is skipped, not clamped, when it would reach the current life or when
        // life is at most 1. At 5 life, a cost of 6 takes nothing, so the drain cannot kill.
        if (cost < life && life > 1.0f)
            manager->SubtractLife(cost, PlayStatsDamageType{kActiveCostStatsKind, 0});
    }
    if (data.GetActiveManaCost() != 0.0f) {
        manager->SubtractMana(seconds * data.GetActiveManaCost());
        // Spent mana drains over the character's next updates: this frame's cost counts now.
        if (manager->GetCurrentMana() <= 0.0f ||
            owner.GetCharacterBio().GetManaAfterDrain() <= 0.0f)
            StopSkill(owner);
    }
}

void SkillActivatedBuffSelf::SwitchByUse(bool& on)
{
    // On any other machine the call does nothing and `on` is left as it was.
    if (!IsControllingSkill())
        return;
    on = !on;
    if (on)
        NotifyUIOnActivate();
    else
        NotifyUIOnDeactivate();
    SendActiveState(on);
    // SetIgnoreMana follows the new state: true while switched on, false once switched off.
    SetIgnoreMana(on);
}

void SkillActivatedBuffSelf::SwitchOffWhenRunOut(bool& on, int32_t& remainingMs, int32_t elapsedMs)
{
    if (!IsControllingSkill() || !on)
        return;
    // The difference is taken in double and passed through SaturateToInt before it is stored. For
    // example, 300 remaining minus 500 elapsed gives -200.
    remainingMs = SaturateToInt(static_cast<double>(remainingMs) - elapsedMs);
    // Any remainder of 0 or less ends the buff. remainingMs keeps its value, which may be
    // negative, and the switch-off is sent once because `on` is now false.
    if (remainingMs < 1) {
        on = false;
        SendActiveState(false);
    }
}

void SkillActivatedBuffSelf::CollectPassiveCharAttributes(CharAttributeAccumulator& acc) const
{
    // The base InForce answers false, so a subclass must override it before any collector here
    // adds anything.
    if (InForce())
        SkillContribution::Char(*this, acc, true);
}

void SkillActivatedBuffSelf::CollectPassiveSkillAttributes(SkillAttributeAccumulator& acc) const
{
    if (InForce())
        SkillContribution::SkillAttributes(*this, acc);
}

void SkillActivatedBuffSelf::CollectPassiveOffensiveDamageAttributes(
    CombatAttributeAccumulator& acc) const
{
    // The offensive collectors also stay silent when KeepsOffenseForOwnStrikes is true, so the
    // buff's offense is not added to the owner's own attacks.
    if (InForce() && !KeepsOffenseForOwnStrikes())
        SkillContribution::OffensiveDamage(*this, acc);
}

void SkillActivatedBuffSelf::CollectPassiveOffensiveModifierAttributes(
    CombatAttributeAccumulator& acc) const
{
    if (InForce() && !KeepsOffenseForOwnStrikes())
        SkillContribution::OffensiveModifier(*this, acc);
}

void SkillActivatedBuffSelf::CollectPassiveRetaliationAttributes(
    CombatAttributeAccumulator& acc) const
{
    // Retaliation, defense and racial defense ignore KeepsOffenseForOwnStrikes and apply whenever
    // the buff is in force.
    if (InForce())
        SkillContribution::Retaliation(*this, acc);
}

void SkillActivatedBuffSelf::CollectPassiveDefenseAttributes(CombatAttributeAccumulator& acc) const
{
    if (InForce())
        SkillContribution::Defense(*this, acc);
}

void SkillActivatedBuffSelf::CollectPassiveRacialBonusDamage(const std::vector<std::string>& races,
                                                             RacialBonus_Damage& damage) const
{
    // Racial damage is offense too, so it follows the same two checks as the other offensive
    // collectors.
    if (InForce() && !KeepsOffenseForOwnStrikes())
        SkillContribution::RacialDamage(*this, races, damage);
}

void SkillActivatedBuffSelf::CollectPassiveRacialBonusDefense(const std::vector<std::string>& races,
                                                              RacialBonus_Defense& defense) const
{
    // Like the other defensive collectors, this depends on InForce alone.
    if (InForce())
        SkillContribution::RacialDefense(*this, races, defense);
}

} // namespace GAME
