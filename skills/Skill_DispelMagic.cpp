/*
 * Runs a dispel either directly or through a timed projectile, then sorts the targets by side in
 * TargetResult. Both target reports go to the same helper, so friends and foes reach one result.
 * In TargetResult, friends lose their debuffs and get a target effect. Everyone else loses their
 * buffs and takes a spell hit, rolled by a generator seeded from the message so every side rolls
 * alike.
 */
#include "skills/Skill_DispelMagic.h"

#include "characters/Character.h"
#include "characters/TeamManager.h"
#include "core/RandomUniform.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_DispelMagic, SkillActivated);

Skill_DispelMagic::Skill_DispelMagic()
{
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
    // Foes and friends alike.
    SetTargetType(static_cast<SkillTargetType>(4));
}

Skill_DispelMagic::~Skill_DispelMagic() = default;

bool Skill_DispelMagic::GetValidTarget(const Character& owner, uint32_t& target,
                                       const WorldVec3& point, bool aroundSelf, float radius)
{
    return GetValidDeliveryTarget(owner, target, point, aroundSelf, radius);
}

void Skill_DispelMagic::ActivateNow(Character& owner, const Name& callback, uint32_t targetId,
                                    const WorldVec3& point)
{
    DeliverToTarget(owner, callback, targetId, point);
}

void Skill_DispelMagic::CreateProjectile(Character& owner, const WorldCoords& origin,
                                         uint32_t targetId, const WorldVec3& point,
                                         uint32_t /*weaponId*/, uint32_t projectileId,
                                         uint32_t seed)
{
    CreateTimedProjectile(owner, origin, targetId, point, projectileId, seed);
}

void Skill_DispelMagic::TargetInformation(const ProjectileInfo& info, const WorldCoords& origin,
                                          const std::vector<uint32_t>& targets)
{
    SendProjectileTargets(info, origin, targets);
}

void Skill_DispelMagic::TargetFriendInformation(const ProjectileInfo& info,
                                                const WorldCoords& origin,
                                                const std::vector<uint32_t>& targets)
{
    // Friends take the same route as foes; TargetResult tells them apart.
    SendProjectileTargets(info, origin, targets);
}

void Skill_DispelMagic::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                     const WorldCoords& origin, uint32_t seed,
                                     uint32_t /*weaponId*/, bool /*melee*/)
{
    // An empty list skips the loop but still fires the secondary skills.
    if (!targets.empty()) {
        // This local generator is seeded from the message and is separate from the game's
        // generator.
        RandomUniform random;
        random.Seed(seed);
        const TeamManager* teams = GameEngine::Get().GetTeamManager();
        for (uint32_t id : targets) {
            Character* target = ObjectManager::Instance().GetObject<Character>(id);
            if (target == nullptr)
                continue;
            // Without a team manager, every target counts as a foe: it is stripped of buffs and
            // hit.
            if (teams != nullptr && teams->IsFriend(owner.GetTeam(), target->GetTeam())) {
                target->DispelSkillDeBuffs();
                CreateTargetFx(target->GetCoords());
                continue;
            }
            target->DispelSkillBuffs();
            ApplySpellHit(owner, *target, origin, random, Name());
        }
    }
    ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
}

SkillTargetScope Skill_DispelMagic::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    scope.side = SkillTargetScope::Side::Either;
    return scope;
}

} // namespace GAME
