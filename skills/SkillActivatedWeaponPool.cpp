/*
 * Implements the weapon pool skill, which hands each swing to one pooled attack. StartAction draws
 * an attack id from the skill manager with a generator seeded by the action's seed and keeps it in
 * currentAttackId. The sound, swipe, hit and end callbacks then forward to that attack while it
 * still resolves. Update refreshes the ranged flag as the weapon skill does, but melee targeting
 * here never allows warm-up.
 */
#include "skills/SkillActivatedWeaponPool.h"

#include "characters/AnimationSet.h"
#include "core/RandomUniform.h"
#include "engine/ObjectManager.h"
#include "skills/SkillManagerBase.h"
#include "skills/Skill_WPAttack.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(SkillActivatedWeaponPool, SkillActivated);

SkillActivatedWeaponPool::SkillActivatedWeaponPool()
{
    SetTargetType(SkillTargetType_Enemy);
}

SkillActivatedWeaponPool::~SkillActivatedWeaponPool() = default;

// Null when no attack was drawn (id 0) or when the id no longer resolves to a Skill_WPAttack.
Skill_WPAttack* SkillActivatedWeaponPool::GetCurrentAttack() const
{
    return ObjectManager::Instance().GetObject<Skill_WPAttack>(currentAttackId);
}

void SkillActivatedWeaponPool::Update(Character& owner, int32_t elapsedMs)
{
    SkillActivated::Update(owner, elapsedMs);
    if (skillManager == nullptr)
        return;
    ranged = skillManager->IsRangedWeapon();
    rangeProfile = ranged ? skillManager->GetWeaponRangeProfile() : RangeProfile_Melee;
}

bool SkillActivatedWeaponPool::GetValidTarget(const Character& owner, uint32_t& target,
                                              const WorldVec3& point, bool aroundSelf, float radius)
{
    if (ranged)
        return GetValidRangedTarget(owner, target, point, aroundSelf, radius);
    // Warm-up is always off for the pool, unlike SkillActivatedWeapon, which asks the profile.
    return GetValidMeleeTarget(owner, target, point, aroundSelf, radius, false);
}

void SkillActivatedWeaponPool::PlaySkillSound1(const WorldCoords& where)
{
    if (Skill_WPAttack* attack = GetCurrentAttack())
        attack->PlaySkillSound1(where);
}

void SkillActivatedWeaponPool::PlaySkillSound2(const WorldCoords& where)
{
    if (Skill_WPAttack* attack = GetCurrentAttack())
        attack->PlaySkillSound2(where);
}

bool SkillActivatedWeaponPool::GetUseAnimation(AnimationSet_Type& type, float& speed) const
{
    type = AnimationSet_Attack;
    speed = GetAttackSpeed();
    return true;
}

bool SkillActivatedWeaponPool::StartAction(Character& owner, uint32_t targetId,
                                           const WorldVec3& point, uint32_t seed)
{
    if (!IsSkillEnabled())
        return false;
    // Seeded alike on every machine, so all draw the same attack.
    RandomUniform random;
    random.Seed(seed);
    // Without a manager the id becomes 0, so the lookup below fails and the action does not start.
    // A draw that fails replaces the previous attack id as well.
    currentAttackId = skillManager != nullptr ? skillManager->SelectWeaponPoolSkill(random) : 0;
    Skill_WPAttack* attack = GetCurrentAttack();
    if (attack == nullptr)
        return false;
    // The parent id is set before the attack starts, and each time an attack is drawn.
    attack->SetParentSkillId(GetObjectId());
    // The same seed that chose the attack is passed on to it.
    return attack->StartAction(owner, targetId, point, seed);
}

void SkillActivatedWeaponPool::SwipeAction(Character& owner, const Name& callback,
                                           uint32_t targetId, const WorldVec3& point)
{
    if (Skill_WPAttack* attack = GetCurrentAttack())
        attack->SwipeAction(owner, callback, targetId, point);
}

void SkillActivatedWeaponPool::HitAction(Character& owner, const Name& callback, uint32_t targetId,
                                         const WorldVec3& point)
{
    if (Skill_WPAttack* attack = GetCurrentAttack())
        attack->HitAction(owner, callback, targetId, point);
}

// With no current attack the action still counts as ended.
bool SkillActivatedWeaponPool::EndAction(Character& owner)
{
    if (Skill_WPAttack* attack = GetCurrentAttack())
        return attack->EndAction(owner);
    return true;
}

} // namespace GAME
