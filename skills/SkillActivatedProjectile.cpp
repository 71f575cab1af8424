/*
 * Spawns and launches weapon projectiles for activated skills, and routes a projectile's reported
 * targets back into the skill system. CreateProjectile takes the projectile record, piercing
 * chance and launch point from the weapon. It fills a ProjectileInfo with owner, target, team,
 * combined piercing and speed bonus, then adds the skill's projectile modifiers before launching.
 * When a projectile reports what it hit, the TargetInformation overrides of the weapon and
 * weapon-pool skills call SendProjectileTargets, which hands the targets to the skill services as
 * a target result. Cast-animation start, camera shake, buff transfer and weapon launch-name lookup
 * are small helpers shared by activated skills.
 */
#include "skills/SkillActivated.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "core/GameEvents.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/Weapon.h"
#include "skills/SkillActivatedWeapon.h"
#include "skills/SkillActivatedWeaponPool.h"
#include "skills/SkillBuffTransfer.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"
#include "world/ProjectileBase.h"
#include "world/ProjectileInfo.h"

namespace GAME {

void SkillActivated::SendProjectileTargets(const ProjectileInfo& info, const WorldCoords& origin,
                                           const std::vector<uint32_t>& targets)
{
    // Nothing is sent when the skill has no manager or services, or when the projectile's owner id
    // no longer resolves to a Character.
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    if (services == nullptr ||
        ObjectManager::Instance().GetObject<Character>(info.ownerId) == nullptr)
        return;
    // A projectile's hit never charges: its launch did.
    services->ClearHitIteration();
    // The seed is read from the engine at send time, not carried by the projectile; the trailing
    // false lines up with the melee flag that TargetResult receives.
    services->SendTargetResult(GetObjectId(), targets, origin,
                               static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()),
                               info.weaponId, false);
}

void SkillActivatedWeapon::TargetInformation(const ProjectileInfo& info, const WorldCoords& origin,
                                             const std::vector<uint32_t>& targets)
{
    SendProjectileTargets(info, origin, targets);
}

void SkillActivatedWeaponPool::TargetInformation(const ProjectileInfo& info,
                                                 const WorldCoords& origin,
                                                 const std::vector<uint32_t>& targets)
{
    SendProjectileTargets(info, origin, targets);
}

// Returns false for a disabled skill. Otherwise it tries the special animation first and falls
// back to the normal animation of the given type with an empty name. Both use the manager's spell
// cast speed, or 1.0 when there is no manager.
bool SkillActivated::StartCastAnimation(Character& owner, AnimationSet_Type type)
{
    if (!IsSkillEnabled())
        return false;
    const float speed = HasManager() ? GetManager()->GetSpellCastSpeed() : 1.0f;
    if (StartSpecialAnimation(owner, speed, false))
        return true;
    return StartNormalAnimation(owner, type, Name(), speed, false, 0);
}

void SkillActivated::CameraShake()
{
    // Zero, negative or near-zero durations send no event at all.
    if (cameraShakeDurationSecs <= 0.0001f)
        return;
    GameEvent_CameraShake event;
    // Seconds become whole milliseconds by truncation, so 0.2504 s gives 250 ms.
    event.durationMs = static_cast<int32_t>(cameraShakeDurationSecs * 1000.0f);
    event.amplitude = cameraShakeAmplitude;
    EventManager::Instance().Send("GameEvent_CameraShake", event);
}

void SkillActivated::ApplyBuffOnTarget(Character& caster, Character& target, std::string& buffName,
                                       int32_t timeToLive)
{
    SendBuffTransfer(*this, caster, target, buffName, timeToLive);
}

// Gives an empty string when the id does not resolve to a Weapon; CreateProjectile treats an empty
// record name as a failed spawn.
std::string SkillActivated::GetWeaponLaunchName(uint32_t weaponId)
{
    const Weapon* weapon = ObjectManager::Instance().GetObject<Weapon>(weaponId);
    return weapon != nullptr ? weapon->GetProjectileName() : std::string();
}

// Sounds are played before the spawn is attempted, so they still play when spawning fails. The
// projectile is fully set up (info, modifiers, swipe sound) before ProjectileGo starts it.
void SkillActivated::CreateProjectile(Character& owner, const WorldCoords& origin,
                                      uint32_t targetId, const WorldVec3& point, uint32_t weaponId,
                                      uint32_t projectileId, uint32_t seed)
{
    ObjectManager& objects = ObjectManager::Instance();
    const WorldVec3 ownerPosition = owner.GetCoords().GetPosition();
    WorldCoords launch = origin;
    std::string recordName;
    std::string weaponName;
    float weaponPiercing = 0.0f;
    // Without a resolvable weapon, piercing stays 0 and the record name stays empty, which leads
    // to the failure log below.
    if (Weapon* weapon = objects.GetObject<Weapon>(weaponId)) {
        weapon->PlayHitSound(ownerPosition);
        weaponPiercing = weapon->GetProjectilePiercingChance();
        recordName = weapon->GetProjectileName();
        weaponName = weapon->GetObjectName();
        // Only a weapon attached to a parent moves the launch to its "Shoot" attach point. Only
        // the position is replaced; the rest of origin is kept.
        if (weapon->GetAttachParent() != nullptr)
            launch.SetPosition(weapon->GetAttachedCoords(Name::Create("Shoot")).GetPosition());
    }
    // The skill's own hit sound plays in addition to the weapon's, whether or not a weapon was
    // found.
    PlayHitSound(ownerPosition);

    // An empty record name skips the creation call entirely and goes to the same log-and-return
    // path as a failed creation.
    ProjectileBase* projectile =
        recordName.empty()
            ? nullptr
            : objects.CreateObjectFromFile<ProjectileBase>(recordName, projectileId, true);
    if (projectile == nullptr) {
        gEngine->Log(1, "Failed to spawn ranged projectile (%s) (%s)", recordName.c_str(),
                     weaponName.c_str());
        return;
    }

    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    ProjectileInfo info;
    info.skillId = GetObjectId();
    info.ownerId = owner.GetObjectId();
    info.launchCoords = launch;
    info.weaponId = weaponId;
    info.targetId = targetId;
    info.targetPoint = point;
    info.team = owner.GetTeam();
    // Skill and weapon piercing simply add, for example 0.10 from the skill's modifiers plus 0.15
    // from the weapon gives 0.25.
    info.piercingChance = data.GetProjectilePiercing() + weaponPiercing;
    info.speedBonus = GetTotalSkillAttribute(SkillAttribute_ProjectileSpeedModifier);
    // The seed is handed to the projectile with its info, before AddProjectileModifier appends the
    // skill's modifier records.
    projectile->LoadInfo(info, seed);
    AddProjectileModifier(projectile);
    projectile->PlaySwipeSound(ownerPosition);
    projectile->ProjectileGo();
}

} // namespace GAME
