/*
 * Turns a projectile's impact into a burst of pets around the spot it hit, and keeps track of
 * those pets while they live. TargetInformation runs at the impact: it asks the path finder for
 * free points, makes one id per point and sends a spawn command. SkillSpawnObject receives that
 * command and calls SpawnPet for each usable id. SpawnPet creates a monster that joins the caster
 * and records its id in pets, oldest first. Update prunes dead pets from that list, a pet limit
 * releases the oldest, and StopSkill releases them all.
 */
#include "skills/Skill_AttackProjectileSpawnPet.h"

#include "ai/ControllerCombat.h"
#include "characters/Monster.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/PathFinder.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillServicesBase.h"
#include "world/ProjectileInfo.h"

#include <algorithm>

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_AttackProjectileSpawnPet, Skill_AttackProjectile);

Skill_AttackProjectileSpawnPet::~Skill_AttackProjectileSpawnPet() = default;

uint32_t Skill_AttackProjectileSpawnPet::GetSpawnCount() const
{
    // A level whose burst spawn value is 0 still spawns one pet.
    return std::max(GetSkillProfile().GetPetBurstSpawn(GetCurrentLevel()), 1u);
}

void Skill_AttackProjectileSpawnPet::Update(Character& owner, int32_t elapsedMs)
{
    Skill_AttackProjectile::Update(owner, elapsedMs);
    const ObjectManager& objects = ObjectManager::Instance();
    // Drops ids whose object has gone or is no longer a living character, so pets holds only
    // living pets.
    std::erase_if(pets, [&](uint32_t id) {
        const Character* pet = objects.GetObject<Character>(id);
        return pet == nullptr || !pet->IsAlive();
    });
    // A monster recasts only when all its pets are gone.
    if (DynamicCast<Monster>(&owner) != nullptr)
        skillState.enabled = pets.empty();
}

void Skill_AttackProjectileSpawnPet::TargetInformation(const ProjectileInfo& info,
                                                       const WorldCoords& origin,
                                                       const std::vector<uint32_t>& /*targets*/)
{
    const ObjectManager& objects = ObjectManager::Instance();
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    // Nothing is spawned unless the services exist and the projectile's owner is still a
    // character.
    if (services == nullptr || objects.GetObject<Character>(info.ownerId) == nullptr)
        return;
    const uint32_t count = GetSpawnCount();
    std::vector<float> radii;
    // The hit target keeps its own place.
    const Character* target = objects.GetObject<Character>(info.targetId);
    // Putting the target's extents first makes FillPointSet keep a place for it. The first point
    // returned is then removed, so no pet lands on the target.
    if (target != nullptr)
        radii.push_back(target->GetExtents());
    // Appends one pet-sized radius for each pet to spawn.
    radii.insert(radii.end(), count, GetPetExtents());
    WorldCoords centre = origin;
    centre.ClearRotation();
    std::vector<WorldVec3> points;
    PathFinder::Instance().FillPointSet(centre.GetPosition(), radii, points);
    if (target != nullptr && !points.empty())
        points.erase(points.begin());

    std::vector<WorldCoords> coords;
    std::vector<uint32_t> ids;
    // Each point is dropped to the floor and gets a new object id. Ids are made here, so every
    // machine creates each pet under the same id.
    for (WorldVec3 point : points) {
        point.TranslateToFloor(Vec3());
        coords.emplace_back(point);
        ids.push_back(ObjectManager::Instance().CreateObjectID());
    }
    // Nothing is sent when the path finder returned no usable points.
    if (!ids.empty())
        services->SendSpawnObject(GetObjectId(), origin, 0, coords, ids,
                                  static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()));
}

void Skill_AttackProjectileSpawnPet::SkillSpawnObject(Character& owner, const WorldCoords& origin,
                                                      uint32_t /*targetId*/,
                                                      const std::vector<WorldCoords>& coords,
                                                      const std::vector<uint32_t>& ids,
                                                      uint32_t seed)
{
    if (ids.empty())
        return;
    // The list comes from a peer: more than one impact spawns would create without bound.
    if (ids.size() > GetSpawnCount()) {
        gEngine->Log(2, "Spawn list too long (%u) (%s)", static_cast<uint32_t>(ids.size()),
                     GetObjectName().c_str());
        return;
    }
    // Unlike the ring skill, this does not charge mana or cooldown.
    PlayHitSound(origin.GetPosition());
    const ObjectManager& objects = ObjectManager::Instance();
    for (size_t index = 0; index < ids.size(); ++index) {
        // An id in use would let the new pet clash with a living object.
        if (ids[index] == 0 || objects.GetObject(ids[index]) != nullptr)
            continue;
        // Falls back to the command's origin when the list has fewer coords than ids.
        SpawnPet(owner, index < coords.size() ? coords[index] : origin, ids[index], seed);
    }
    // Secondary skills receive the whole id list, including any ids the loop above skipped.
    ActivateSecondarySkills(owner, 0, ids, origin.GetPosition());
}

void Skill_AttackProjectileSpawnPet::SpawnPet(Character& owner, const WorldCoords& where,
                                              uint32_t id, uint32_t /*seed*/)
{
    CreateTargetFx(where);
    const uint32_t level = GetCurrentLevel();
    const SkillProfile& record = GetSkillProfile();
    const std::string& name = record.GetSpawnObject(level);
    // The pet is made from the spawn object record for the current level, under the id it was
    // given.
    auto* pet = ObjectManager::Instance().CreateObjectFromFile<Monster>(name, id);
    // A failed creation is logged and returns before the id is recorded, so pets never holds it.
    if (pet == nullptr) {
        gEngine->Log(1, "Failed to spawn pet object (%s)", name.c_str());
        return;
    }
    pet->JoinMe(owner.GetObjectId(), -1, false);
    const int32_t lifetime = record.GetSpawnObjectTimeToLive(level);
    // A time to live of 0 or less leaves the pet without a lifetime limit.
    if (lifetime > 0)
        pet->SetLifetime(lifetime);
    if (auto* monster = DynamicCast<Monster>(&owner))
        monster->TransferAnger(*pet);
    // The id is recorded even when there is no world to add the pet to.
    pet->SetOwnedByClient(true);
    if (World* world = gEngine->GetWorld())
        world->AddEntity(pet, where, false);
    pets.push_back(id);
    const uint32_t limit = record.GetPetLimit(level);
    // A limit of 0 means no limit. Example: with a limit of 3, the fourth pet pushes the count to
    // 4, and the oldest pet is released.
    if (limit != 0 && pets.size() > limit)
        ReleaseOnePet();
}

void Skill_AttackProjectileSpawnPet::ReleaseOnePet()
{
    if (pets.empty())
        return;
    const uint32_t id = pets.front();
    // The id is forgotten even when its pet or that pet's combat controller no longer exists. In
    // that case nothing is killed.
    pets.erase(pets.begin());
    const ObjectManager& objects = ObjectManager::Instance();
    if (const Character* pet = objects.GetObject<Character>(id)) {
        if (auto* controller = objects.GetObject<ControllerCombat>(pet->GetControllerId()))
            controller->KillMe();
    }
}

void Skill_AttackProjectileSpawnPet::ReleasePets()
{
    while (!pets.empty())
        ReleaseOnePet();
}

void Skill_AttackProjectileSpawnPet::StopSkill(Character& owner)
{
    Skill_AttackProjectile::StopSkill(owner);
    // Pets do not outlive the skill: stopping it kills every pet still tracked.
    ReleasePets();
}

void Skill_AttackProjectileSpawnPet::PreLoadResources()
{
    Skill_AttackProjectile::PreLoadResources();
    PreLoadPet();
}

} // namespace GAME
