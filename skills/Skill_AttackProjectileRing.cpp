/*
 * Fans a cast's projectiles out over an angle about the caster's facing and creates them on every
 * machine from a single spawn command. ActivateNow works out one rotated frame and one new object
 * id per projectile and sends them all together. SkillSpawnObject then receives that list, charges
 * mana and cooldown once, and launches one projectile per id. GetSpawnCount is both the number
 * ActivateNow makes and the most SkillSpawnObject will accept.
 */
#include "skills/Skill_AttackProjectileRing.h"

#include "characters/Character.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillServicesBase.h"
#include "skills/Skill_AttackProjectile.h"
#include "world/ProjectileBase.h"

#include <numbers>

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_AttackProjectileRing, SkillActivated);

Skill_AttackProjectileRing::Skill_AttackProjectileRing()
{
    SetPrimary(false);
    SetSecondary(true);
    // The skill fires as soon as it is used and does not stay active.
    SetSkillType(SkillType_UseAtOnce);
}

Skill_AttackProjectileRing::~Skill_AttackProjectileRing() = default;

WorldCoords Skill_AttackProjectileRing::RotateAboutUp(const WorldCoords& coords, float degrees)
{
    // Converts degrees to radians, so 90 becomes pi/2.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    Coords frame =
        coords.GetRegionCoords() * Coords::RotationAboutAxis(radians, Vec3(0.0f, 1.0f, 0.0f));
    // Multiplying the frame by the rotation can move its origin. Restoring the origin keeps the
    // position and changes only the orientation.
    frame.origin = coords.GetRegionCoords().origin;
    return WorldCoords(coords.GetRegionId(), frame);
}

SkillTargetScope Skill_AttackProjectileRing::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    scope.spawnsAtHit = true;
    return scope;
}

uint32_t Skill_AttackProjectileRing::GetSpawnCount() const
{
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    return data.GetProjectileLaunchNumber() > 0
               ? static_cast<uint32_t>(data.GetProjectileLaunchNumber())
               : 1u;
}

// Accepts every use and picks no target, because the ring aims by angle and not at a character.
bool Skill_AttackProjectileRing::GetValidTarget(const Character& /*owner*/, uint32_t& target,
                                                const WorldVec3& /*point*/, bool /*aroundSelf*/,
                                                float /*radius*/)
{
    target = 0;
    return true;
}

void Skill_AttackProjectileRing::ActivateNow(Character& owner, const Name& /*callback*/,
                                             uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    if (services == nullptr)
        return;
    // The ring starts one unit above the caster's position, with the caster's facing.
    WorldCoords centre = owner.GetCoords();
    WorldVec3 raised = centre.GetPosition();
    raised.Translate(Vec3(0.0f, 1.0f, 0.0f));
    centre.SetPosition(raised);

    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    const uint32_t count = GetSpawnCount();
    const float spread = data.GetProjectileLaunchRotation();
    // Worked example: a spread of 360 with a count of 4 gives a step of 90, and the angles come
    // out as -180, -90, 0 and 90. That is an even ring with no doubled projectile at -180 and 180.
    const float step = spread / static_cast<float>(count);
    float angle = -spread * 0.5f;
    std::vector<WorldCoords> coords;
    std::vector<uint32_t> ids;
    for (uint32_t index = 0; index < count; ++index) {
        coords.push_back(RotateAboutUp(centre, angle));
        angle += step;
        // Ids are made here, on the casting machine, so every machine creates each projectile
        // under the same id.
        ids.push_back(ObjectManager::Instance().CreateObjectID());
    }
    // The origin sent is the caster's coords before they were raised, with target 0 and one seed
    // for the whole ring.
    services->SendSpawnObject(GetObjectId(), owner.GetCoords(), 0, coords, ids,
                              static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()));
}

void Skill_AttackProjectileRing::SkillSpawnObject(Character& owner, const WorldCoords& origin,
                                                  uint32_t targetId,
                                                  const std::vector<WorldCoords>& coords,
                                                  const std::vector<uint32_t>& ids, uint32_t seed)
{
    // An empty list returns before mana or cooldown is charged.
    if (ids.empty())
        return;
    // The list comes from a peer: more than one cast sends would create without bound.
    if (ids.size() > GetSpawnCount()) {
        gEngine->Log(2, "Spawn list too long (%u) (%s)", static_cast<uint32_t>(ids.size()),
                     GetObjectName().c_str());
        return;
    }
    // Charged once for the whole list, on each machine that receives it.
    SubtractManaCost();
    StartCooldown();
    PlayHitSound(origin.GetPosition());
    const std::string recordName = GetProjectileName();
    for (size_t index = 0; index < ids.size(); ++index) {
        // Falls back to the command's origin when the list has fewer coords than ids. Each
        // projectile aims at its own launch point, has duration 0, and only the first plays the
        // swipe sound.
        const WorldCoords& launch = index < coords.size() ? coords[index] : origin;
        if (ProjectileBase* projectile = Skill_AttackProjectile::SpawnProjectile(
                *this, owner, recordName, launch, targetId, launch.GetPosition(), ids[index], seed,
                0, index == 0))
            projectile->ProjectileGo();
    }
}

} // namespace GAME
