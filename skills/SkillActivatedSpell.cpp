/*
 * Implements the spell cast skill, which targets enemies by default and casts with the spell-cast
 * animation. It keeps one template projectile built from the record's projectile name; the
 * template is rebuilt whenever resources are preloaded and destroyed with the skill. A cast starts
 * the animation, the swipe callback plays the swipe sound, and the hit callback activates the
 * skill. A target result applies projectile-style damage and then the secondary skills.
 * ApplySpellHits and ApplySpellHit resolve per-target direct hits from one seeded generator;
 * ApplyFauxHit sends an attack with no combat data.
 */
#include "skills/SkillActivatedSpell.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "combat/ParametersCombat.h"
#include "core/RandomUniform.h"
#include "engine/ObjectManager.h"
#include "engine/WorldCoords.h"
#include "skills/SkillProfile.h"
#include "world/ProjectileBase.h"

namespace GAME {

namespace {
// Source tag passed with the line number when destroying the template, so the object manager can
// attribute the destruction.
constexpr const char* kSkillActivatedSpellSource = "Project/Game/SkillActivatedSpell";
} // namespace

SkillActivatedSpell::SkillActivatedSpell()
{
    SetTargetType(SkillTargetType_Enemy);
}

SkillActivatedSpell::~SkillActivatedSpell()
{
    DestroyTemplateProjectile();
}

// Resetting the pointer lets the destructor and PreLoadResources both call this without destroying
// the same template twice.
void SkillActivatedSpell::DestroyTemplateProjectile()
{
    ObjectManager::Instance().DestroyObjectEx(templateProjectile, kSkillActivatedSpellSource,
                                              __LINE__);
    templateProjectile = nullptr;
}

void SkillActivatedSpell::PreLoadResources()
{
    SkillActivated::PreLoadResources();
    // The old template is dropped before the lookup, so a record that no longer names a projectile
    // leaves the skill with no template rather than a stale one.
    DestroyTemplateProjectile();
    const std::string name = GetProjectileName();
    if (!name.empty())
        templateProjectile = ObjectManager::Instance().CreateObjectFromFile<ProjectileBase>(name);
}

void SkillActivatedSpell::PreLoad(bool flag)
{
    SkillActivated::PreLoad(flag);
    // The template is preloaded only when one exists; without a projectile name only the base
    // preload runs.
    if (templateProjectile != nullptr)
        templateProjectile->PreLoad(flag);
}

// Ground-only projectiles and use-at-once skills need no target: the target is cleared to 0 and
// the check always succeeds. Every other spell searches like a ranged attack.
bool SkillActivatedSpell::GetValidTarget(const Character& owner, uint32_t& target,
                                         const WorldVec3& point, bool aroundSelf, float radius)
{
    if (GetSkillProfile().GetProjectileTargetGroundOnly() ||
        GetSkillType() == SkillType_UseAtOnce) {
        target = 0;
        return true;
    }
    return GetValidRangedTarget(owner, target, point, aroundSelf, radius);
}

void SkillActivatedSpell::TargetInformation(const ProjectileInfo& info, const WorldCoords& origin,
                                            const std::vector<uint32_t>& targets)
{
    SendProjectileTargets(info, origin, targets);
}

void SkillActivatedSpell::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                       const WorldCoords& origin, uint32_t seed, uint32_t weaponId,
                                       bool /*melee*/)
{
    // An empty result applies no damage and also activates no secondary skills.
    if (targets.empty())
        return;
    const bool allDamages = GetSkillProfile().ProjectileUsesAllDamages();
    // A spell using every damage collects its own as if it were the weapon.
    const uint32_t source = allDamages && weaponId == 0 ? GetObjectId() : weaponId;
    ApplyDamage(owner, targets, origin, seed, ParametersCombatStyle_Projectile, allDamages, source,
                0.0f, false);
    // Secondary skills get target 0, the full hit list and the origin's position, after the damage
    // has been applied.
    ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
}

bool SkillActivatedSpell::GetUseAnimation(AnimationSet_Type& type, float& speed) const
{
    // Always succeeds, with spell-cast type and the skill's spell cast speed.
    type = AnimationSet_SpellCast;
    speed = GetSpellCastSpeed();
    return true;
}

bool SkillActivatedSpell::StartAction(Character& owner, uint32_t /*targetId*/,
                                      const WorldVec3& /*point*/, uint32_t /*seed*/)
{
    return StartCastAnimation(owner, AnimationSet_SpellCast);
}

void SkillActivatedSpell::SwipeAction(Character& owner, const Name& /*callback*/,
                                      uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    // The target and point are ignored; only the swipe sound at the caster's position is played.
    PlaySwipeSound(owner.GetCoords().GetPosition());
}

void SkillActivatedSpell::HitAction(Character& owner, const Name& callback, uint32_t targetId,
                                    const WorldVec3& point)
{
    ActivateNow(owner, callback, targetId, point);
}

void SkillActivatedSpell::ApplySpellHits(Character& owner, const std::vector<uint32_t>& targets,
                                         const WorldCoords& origin, uint32_t seed,
                                         const Name& fxAttachPoint)
{
    if (targets.empty())
        return;
    // One generator seeded once is shared by all targets in list order. The same seed and order
    // therefore reproduce the same rolls, but each target draws after the previous target's rolls.
    RandomUniform random;
    random.Seed(seed);
    ObjectManager& objects = ObjectManager::Instance();
    for (uint32_t id : targets) {
        // Ids that do not resolve to a Character are skipped without consuming any random draws.
        if (Character* target = objects.GetObject<Character>(id))
            ApplySpellHit(owner, *target, origin, random, fxAttachPoint);
    }
}

void SkillActivatedSpell::ApplySpellHit(Character& owner, Character& target,
                                        const WorldCoords& origin, RandomUniform& random,
                                        const Name& fxAttachPoint)
{
    const SkillProfile& data = GetSkillProfile();
    // The parameters draw their rolls from the shared generator passed in, so every target
    // advances the same sequence.
    ParametersCombat parameters(random);
    // Style 0: resolved as a direct attack, without dodge or deflect rolls.
    CollectCombatParameters(owner, &target, static_cast<ParametersCombatStyle>(0), false, 0,
                            parameters, 0.0f);
    // Rag-doll data runs from the hit origin to the target's coordinates.
    InitRagDollData(parameters.ragDoll, origin, target.GetCoords());
    // An empty attach point name puts the effect on the target's own coordinates.
    CreateTargetFx(fxAttachPoint.IsEmpty() ? target.GetCoords()
                                           : target.GetAttachedCoords(fxAttachPoint));
    // The attack is delivered before the hit sound and any aura are applied.
    target.TakeAttack(parameters);
    PlayHitSound(target.GetCoords().GetPosition());
    // The aura is added only when the profile names one. Its duration is taken at the current
    // level and truncated to an integer.
    if (!data.GetSpellAuraName().empty())
        target.AddAura(data.GetSpellAuraName(), false,
                       static_cast<int32_t>(data.GetSpellAuraDuration(GetCurrentLevel())));
}

// Unlike ApplySpellHit, no combat parameters are collected and no aura or rag-doll data is set;
// only the attacker id and the generator go into the attack.
void SkillActivatedSpell::ApplyFauxHit(Character& owner, Character& target, RandomUniform& random)
{
    ParametersCombat parameters(random);
    parameters.attackerId = owner.GetObjectId();
    CreateTargetFx(target.GetCoords());
    target.TakeAttack(parameters);
    PlayHitSound(target.GetCoords().GetPosition());
}

} // namespace GAME
