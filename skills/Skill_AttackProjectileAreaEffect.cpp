/*
 * Turns one cast into several projectile commands, then builds each projectile when its command
 * comes back. ActivateNow sends one command per projectile and uses the weapon id slot to flag the
 * first one. CreateProjectile then plays the hit sound only for that first one, names the record
 * through GetLaunchName, and builds the projectile with the shared spawn helper. Kinds derived
 * from this class override the protected hooks to pick the launch point, the record and the count,
 * or to launch the projectile themselves.
 */
#include "skills/Skill_AttackProjectileAreaEffect.h"

#include "characters/Character.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillServicesBase.h"
#include "skills/Skill_AttackProjectile.h"
#include "world/ProjectileBase.h"

#include <algorithm>

namespace GAME {

namespace {

// An area asking for ages pulses no more than an hour's worth.
constexpr float kLongestLifeSeconds = 3600.0f;

} // namespace

GAME_IMPLEMENT_CLASS(Skill_AttackProjectileAreaEffect, SkillActivated);

Skill_AttackProjectileAreaEffect::Skill_AttackProjectileAreaEffect()
{
    SetPrimary(false);
    SetSecondary(true);
}

Skill_AttackProjectileAreaEffect::~Skill_AttackProjectileAreaEffect() = default;

// Keeps the owner's region and facing but moves the position to the callback's point, so a
// projectile heads the way the caster faces from where the callback puts it.
WorldCoords Skill_AttackProjectileAreaEffect::GetLaunchPoint(Character& owner, const Name& callback)
{
    WorldCoords launch = owner.GetCoords();
    launch.SetPosition(GetCoordsFromCallback(owner, callback).GetPosition());
    return launch;
}

// The default lets CreateProjectile call ProjectileGo itself.
bool Skill_AttackProjectileAreaEffect::DoSpecialProjectileGo(Character& /*owner*/,
                                                             ProjectileBase* /*projectile*/)
{
    return false;
}

// An empty name makes GetLaunchName fall back to the skill's own projectile record.
std::string Skill_AttackProjectileAreaEffect::GetSpecialProjectileName(uint32_t /*id*/) const
{
    return std::string();
}

SkillTargetScope Skill_AttackProjectileAreaEffect::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    // There is always at least one shot, even when a kind reports zero or fewer projectiles.
    scope.shots = std::max(scope.shots, uint32_t(std::max(GetNumProjectiles(), 1)));
    // The area pulses a second apart over its life (and once at once when it lives less), each
    // pulse reporting as a hit does.
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // Worked example: a 2.5 s duration truncates to 2, so each hit reports 3 times. A negative
    // duration clamps to 0, which gives a single report.
    const float seconds = std::clamp(data.GetActiveDuration(), 0.0f, kLongestLifeSeconds);
    scope.reportsEach *= uint32_t(seconds) + 1;
    return scope;
}

void Skill_AttackProjectileAreaEffect::ActivateNow(Character& owner, const Name& callback,
                                                   uint32_t targetId, const WorldVec3& point)
{
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    if (services == nullptr)
        return;
    // Each projectile gets its own launch point and a fresh random seed. Clearing the hit
    // iteration before every command after the first keeps each projectile's hits apart.
    for (int32_t i = 0; i < GetNumProjectiles(); ++i) {
        const WorldCoords launch = GetLaunchPoint(owner, callback);
        if (i > 0)
            services->ClearHitIteration();
        services->SendCreateProjectile(GetObjectId(), launch, targetId, point,
                                       static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()),
                                       i == 0 ? 1u : 0u);
    }
}

std::string Skill_AttackProjectileAreaEffect::GetLaunchName(uint32_t /*weaponId*/,
                                                            uint32_t projectileId) const
{
    std::string recordName = GetSpecialProjectileName(projectileId);
    return recordName.empty() ? GetProjectileName() : recordName;
}

void Skill_AttackProjectileAreaEffect::CreateProjectile(Character& owner, const WorldCoords& origin,
                                                        uint32_t targetId, const WorldVec3& point,
                                                        uint32_t weaponId, uint32_t projectileId,
                                                        uint32_t seed)
{
    // Only the first projectile of a cast carries a non-zero weapon id, so the sound plays once
    // per cast.
    if (weaponId != 0)
        PlayHitSound(origin.GetPosition());
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // The active duration is truncated to whole units and passed as the projectile's duration. The
    // last argument turns on the swipe sound.
    ProjectileBase* projectile = Skill_AttackProjectile::SpawnProjectile(
        *this, owner, GetLaunchName(weaponId, projectileId), origin, targetId, point, projectileId,
        seed, static_cast<int32_t>(data.GetActiveDuration()), true);
    // SpawnProjectile returns null when creation fails, and then nothing launches.
    if (projectile != nullptr && !DoSpecialProjectileGo(owner, projectile))
        projectile->ProjectileGo();
}

} // namespace GAME
