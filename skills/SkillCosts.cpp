/*
 * Computes a skill's costs, cooldowns, attribute totals and combat parameters. Modifier data and
 * attributes come from the skill profile at the current level plus each attached Skill_Modifier;
 * attribute totals also add the skill manager's value. Mana cost and cooldown are cut by
 * percentage attributes that are rolled afresh on each call. The cooldown counters hold the
 * remaining and full length, and GetCooldownCompletion reads progress from them.
 * CollectCombatParameters combines racial bonuses, offensive attributes and equipment into one
 * ParametersCombat, and the ForEach helper resolves stored ids through the object manager.
 */
#include "skills/Skill.h"

#include "characters/Character.h"
#include "combat/ParametersCombat.h"
#include "combat/RacialBonus.h"
#include "core/GameLog.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/Weapon.h"
#include "skills/SkillAttributeAccumulator.h"
#include "skills/SkillAttributeType.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillProfile_ProjectileModifiers.h"
#include "skills/SkillSecondary.h"
#include "skills/Skill_Modifier.h"
#include "skills/Skill_ProjectileModifier.h"
#include "world/ProjectileBase.h"

#include <initializer_list>

namespace GAME {

namespace {

// Ids that no longer resolve, or name a skill of another kind, are passed over.
template <class Kind, class Call> void ForEach(const std::vector<uint32_t>& ids, Call&& call)
{
    // Visits ids in stored order and calls the lambda only for ids that resolve to the requested
    // kind.
    const ObjectManager& objects = ObjectManager::Instance();
    for (const uint32_t id : ids) {
        if (Kind* skill = objects.GetObject<Kind>(id))
            call(*skill);
    }
}

} // namespace

void Skill::GetSkillModifierData(SkillProfile_Modifiers& data) const
{
    // At level 0 the caller's data is left untouched, so neither the profile nor any modifier
    // contributes.
    const uint32_t level = GetCurrentLevel();
    if (level == 0)
        return;
    // Adds onto whatever data already holds, which is why each caller here passes a freshly
    // constructed object.
    data += GetSkillProfile().GetSkillModifierData(level);
    ForEach<Skill_Modifier>(
        modifiers, [&](const Skill_Modifier& modifier) { modifier.GetSkillModifierData(data); });
}

float Skill::GetTotalSkillAttribute(SkillAttributeType type) const
{
    // Built afresh each time: chances roll on a new seed, and nothing is cached.
    SkillAttributeAccumulator accumulator;
    // A new seed per call means two calls in a row can total differently when chance-based
    // attributes are involved.
    accumulator.SetSeed(static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()));
    GetSkillProfile().GetSkillAttributes(accumulator, GetCurrentLevel());
    AddModifierSkillAttributes(accumulator);
    // The owner's total from the manager is added to the skill-local sum; without a manager only
    // the local part counts.
    const float owner = skillManager != nullptr ? skillManager->GetTotalSkillAttribute(type) : 0.0f;
    return owner + accumulator.GetValue(type);
}

SkillUseTiming Skill::GetUseTiming() const
{
    SkillUseTiming timing;
    // Hit timing comes first; cooldown and mana fields are overwritten below only when the record
    // charges them.
    GetUseHits(timing.firstHitMs, timing.hits);
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // Only what the record charges asks for its reduction, which rolls.
    if (data.GetCooldownTime() > 0.0f)
        timing.cooldownMs = GetCooldownTime();
    // A record cost of zero leaves the timing's mana cost at its default instead of rolling a
    // reduction.
    if (data.GetManaCost() > 0.0f)
        timing.manaCost = GetManaCost();
    return timing;
}

float Skill::GetManaCost() const
{
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // A cost of 40 with a 25 reduction gives 40 × 0.75 = 30; with a 150 reduction it gives −20,
    // which is returned as 0.
    const float cost = data.GetManaCost() *
                       (1.0f - GetTotalSkillAttribute(SkillAttribute_ManaCostReduction) * 0.01f);
    // A reduction above 100 % makes the skill free, never a mana gain (nor NaN).
    return cost > 0.0f ? cost : 0.0f;
}

void Skill::SubtractManaCost()
{
    // Without a manager no mana is taken.
    if (skillManager != nullptr)
        skillManager->SubtractMana(GetManaCost());
}

float Skill::GetCooldownTime() const
{
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // Record cooldowns are in seconds and are converted to milliseconds here.
    const float ms = data.GetCooldownTime() * 1000.0f;
    // 8 s with a 25 reduction gives 6000 ms. Nothing clamps the result, so a reduction above 100
    // gives a negative time, which StartCooldown and ReplaceCooldownTime both ignore.
    return (1.0f - GetTotalSkillAttribute(SkillAttribute_CooldownReduction) * 0.01f) * ms;
}

void Skill::StartCooldown()
{
    const float time = GetCooldownTime();
    // Cooldowns of 0.1 ms or less are not started at all.
    if (static_cast<double>(time) > 0.1)
        ReplaceCooldownTime(time);
}

void Skill::ReplaceCooldownTime(float ms)
{
    // A longer cooldown already running is never shortened.
    if (!(ms > 0.0f) || !(static_cast<float>(cooldownRemaining) < ms))
        return;
    // cooldownTotal keeps the full length for GetCooldownCompletion. For example, with 3000 ms
    // remaining a 2000 ms request is ignored, while a 5000 ms request sets both counters to 5000;
    // NaN fails the first test and is ignored.
    cooldownRemaining = SaturateToInt(ms);
    cooldownTotal = cooldownRemaining;
}

void Skill::ApplyDisruptionCooldownTime(float ms)
{
    // Skills that are not disruptable ignore disruption cooldowns entirely.
    if (disruptable)
        ReplaceCooldownTime(ms);
}

void Skill::EndCooldown()
{
    // cooldownTotal is left as it was, so completion reads 1.0 immediately.
    cooldownRemaining = 0;
}

float Skill::GetCooldownCompletion() const
{
    // A cooldown never started (total below 1) reports complete. Otherwise a total of 5000 with
    // 1250 left gives 0.75.
    if (cooldownTotal < 1)
        return 1.0f;
    return 1.0f - static_cast<float>(cooldownRemaining) / static_cast<float>(cooldownTotal);
}

void Skill::CollectLocalOffensiveDamageAttributes(CombatAttributeAccumulator& acc) const
{
    GetSkillProfile().GetOffensiveDamageAttributes(acc, GetCurrentLevel());
    AddModifierOffensiveDamageAttributes(acc);
}

void Skill::CollectLocalOffensiveModifierAttributes(CombatAttributeAccumulator& acc) const
{
    GetSkillProfile().GetOffensiveModifierAttributes(acc, GetCurrentLevel());
    AddModifierOffensiveModifierAttributes(acc);
}

void Skill::CollectLocalRacialBonusDamage(const std::vector<std::string>& races,
                                          RacialBonus_Damage& damage) const
{
    GetSkillProfile().GetRacialBonusDamage(races, damage, GetCurrentLevel());
    AddModifierRacialBonusDamage(races, damage);
}

void Skill::AddModifierCharAttributes(CharAttributeAccumulator& acc) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierCharAttributes(acc);
    });
}

void Skill::AddModifierSkillAttributes(SkillAttributeAccumulator& acc) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierSkillAttributes(acc);
    });
}

void Skill::AddModifierOffensiveDamageAttributes(CombatAttributeAccumulator& acc) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierOffensiveDamageAttributes(acc);
    });
}

void Skill::AddModifierOffensiveModifierAttributes(CombatAttributeAccumulator& acc) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierOffensiveModifierAttributes(acc);
    });
}

void Skill::AddModifierRetaliationAttributes(CombatAttributeAccumulator& acc) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierRetaliationAttributes(acc);
    });
}

void Skill::AddModifierDefenseAttributes(CombatAttributeAccumulator& acc) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierDefenseAttributes(acc);
    });
}

void Skill::AddModifierRacialBonusDamage(const std::vector<std::string>& races,
                                         RacialBonus_Damage& damage) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierRacialBonusDamage(races, damage);
    });
}

void Skill::AddModifierRacialBonusDefense(const std::vector<std::string>& races,
                                          RacialBonus_Defense& defense) const
{
    ForEach<Skill_Modifier>(modifiers, [&](const Skill_Modifier& modifier) {
        modifier.CollectModifierRacialBonusDefense(races, defense);
    });
}

// An index past the end, or an id that no longer resolves to a Skill, leaves name and level
// unchanged.
void Skill::GetModifierInfo(size_t index, std::string& name, uint32_t& level) const
{
    if (index >= modifiers.size())
        return;
    if (const Skill* modifier = ObjectManager::Instance().GetObject<Skill>(modifiers[index])) {
        name = modifier->GetObjectName();
        level = modifier->GetCurrentLevel();
    }
}

void Skill::AddProjectileModifier(ProjectileBase* projectile) const
{
    const uint32_t level = GetCurrentLevel();
    // An unlearned skill or a null projectile adds no modifier record at all.
    if (level == 0 || projectile == nullptr)
        return;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    const SkillProfile_ProjectileModifiers& extra =
        GetSkillProfile().GetSkillProjectileModifierData(level);

    ProjectileBase::ProjectileModifierStruct modifier;
    modifier.ownerSkillId = GetObjectId();
    // Radius and piercing add the generic modifier data to the projectile-specific record at the
    // same level.
    modifier.explosionRadius = data.GetExplosionRadius() + extra.GetExplosionRadius();
    modifier.fragmentsName = extra.GetFragmentsName();
    modifier.fragmentsMin = extra.GetFragmentsLaunchNumberMin();
    modifier.fragmentsMax = extra.GetFragmentsLaunchNumberMax();
    modifier.piercingChance = data.GetProjectilePiercing() + extra.GetPiercingChance();
    projectile->AddProjectileModifier(modifier);

    // Projectile modifiers add a record of their own.
    ForEach<Skill_ProjectileModifier>(modifiers, [&](const Skill_ProjectileModifier& each) {
        // Each attached projectile modifier adds its own record after the skill's.
        each.AddProjectileModifier(projectile);
    });
}

void Skill::PrimaryActivateSecondarySkills(Character& owner, uint32_t target,
                                           const std::vector<uint32_t>& ids, const WorldVec3& point)
{
    // Secondary skills are visited in stored order; ids that are not SkillSecondary are skipped.
    ForEach<SkillSecondary>(secondarySkills, [&](SkillSecondary& secondary) {
        secondary.PrimaryActivateNow(owner, target, ids, point);
    });
}

void Skill::ActivateSecondarySkills(Character& owner, uint32_t target,
                                    const std::vector<uint32_t>& ids, const WorldVec3& point)
{
    ForEach<SkillSecondary>(secondarySkills, [&](SkillSecondary& secondary) {
        secondary.ActivateNow(owner, target, ids, point);
    });
}

void Skill::PrimaryStopSecondarySkills(Character& owner)
{
    ForEach<SkillSecondary>(secondarySkills,
                            [&](SkillSecondary& secondary) { secondary.PrimaryStop(owner); });
}

// Cancelling switches off both hands' weapon trails; without a manager it does nothing.
void Skill::Cancel(Character& /*owner*/)
{
    if (skillManager == nullptr)
        return;
    const ObjectManager& objects = ObjectManager::Instance();
    for (const uint32_t id :
         {skillManager->GetRightHandWeapon(), skillManager->GetLeftHandWeapon()}) {
        if (Weapon* weapon = objects.GetObject<Weapon>(id))
            weapon->DisableWeaponTrail();
    }
}

void Skill::CollectCombatParameters(const Character& attacker, Character* defender,
                                    ParametersCombatStyle style, bool collectEquipment,
                                    uint32_t weaponId, ParametersCombat& parameters,
                                    float damagePercent)
{
    // Racial bonuses need a defender to read races from; with none, the racial damage field is
    // left as the caller set it.
    if (defender != nullptr) {
        RacialBonus_Damage bonus;
        const std::vector<std::string>& races = defender->GetRace();
        CollectLocalRacialBonusDamage(races, bonus);
        // The attacker's own racial contribution is added only when the profile includes racial
        // damage.
        if (GetSkillProfile().IncludeRacialDamage())
            attacker.ContributeRacialBonusDamage(races, weaponId, bonus);
        parameters.racialBonusDamage = bonus.absolute;
        // With damagePercent 0 and a 20 bonus the result is 100 + 20 = 120; with 80 passed in it
        // becomes 100.
        if (bonus.percent > 0.0f) {
            // 0 stands for "unscaled"; the bonus scales on top of the full damage.
            if (damagePercent == 0.0f)
                damagePercent = 100.0f;
            damagePercent += bonus.percent;
            gEngine->LogCategory(gLogCombat, 0, "^bRacial Bonus Damage Percent %f",
                                 static_cast<double>(damagePercent));
        }
        if (bonus.absolute > 0.0f)
            gEngine->LogCategory(gLogCombat, 0, "^bRacial Bonus Damage Absolute %f",
                                 static_cast<double>(bonus.absolute));
    }

    // Style and attacker are set after the racial step and before any attributes are gathered.
    parameters.style = style;
    parameters.attackerId = attacker.GetObjectId();

    CombatAttributeAccumulator& acc = parameters.attributes;
    // Offensive modifiers, local then from the manager, go into the same accumulator as the damage
    // attributes before ProcessDamage consumes them.
    CollectLocalOffensiveModifierAttributes(acc);
    if (skillManager != nullptr)
        skillManager->CollectAvailableOffensiveModifierAttributes(acc);
    CollectLocalOffensiveDamageAttributes(acc);

    float offensiveReduction = 0.0f;
    // Without equipment, weapon damage attributes are skipped and the offensive reduction passed
    // on stays 0.
    if (collectEquipment) {
        if (skillManager != nullptr)
            skillManager->CollectAvailableOffensiveDamageAttributes(weaponId, acc);
        offensiveReduction = attacker.GetOffensiveReduction();
    }
    acc.ProcessDamage(attacker, damagePercent, offensiveReduction,
                      attacker.GetTotalDamageReductionPercent(),
                      attacker.GetTotalDamageReductionAbsolute());

    // Offensive ability is 0 without a manager.
    parameters.offensiveAbility =
        skillManager != nullptr ? skillManager->CalculateOffensiveAbility(0.0f) : 0.0f;
    parameters.fumbleChance = attacker.GetFumbleDamage();
    // Recomputed here, so the mana cost recorded on the attack rolls its reduction with a fresh
    // seed.
    parameters.skillManaCost = GetManaCost();
}

} // namespace GAME
