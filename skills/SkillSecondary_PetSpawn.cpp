/*
 * A secondary skill that summons pets around the caster when its primary activates.
 * PrimaryActivateNow asks the path finder for places around the caster and drops the first one,
 * which is the caster's own. It reserves an object id for each remaining place and sends the list
 * through the services. SkillSpawnObject receives the places and ids, checks the list against
 * GetSpawnCount, creates a pet for each id it accepts, and then chains the secondary skills. The
 * count is the profile's pet limit for the current level.
 */
#include "skills/SkillSecondary_PetSpawn.h"

#include "characters/Character.h"
#include "engine/ObjectManager.h"
#include "engine/PathFinder.h"
#include "game/GameEngine.h"
#include "skills/SkillProfile.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

#include <algorithm>

namespace GAME {

GAME_IMPLEMENT_CLASS(SkillSecondary_PetSpawn, SkillSecondary);

SkillSecondary_PetSpawn::SkillSecondary_PetSpawn()
{
    SetDisplayClassText("^bSecondary Skill - Pet Spawn");
}

SkillSecondary_PetSpawn::~SkillSecondary_PetSpawn() = default;

void SkillSecondary_PetSpawn::PreLoadResources()
{
    SkillSecondary::PreLoadResources();
    PreLoadPet();
}

uint32_t SkillSecondary_PetSpawn::GetSpawnCount() const
{
    // Example: a pet limit of 0 still gives 1, and a limit of 3 gives 3.
    return std::max(GetSkillProfile().GetPetLimit(GetCurrentLevel()), 1u);
}

void SkillSecondary_PetSpawn::PrimaryActivateNow(Character& owner, uint32_t target,
                                                 const std::vector<uint32_t>& targets,
                                                 const WorldVec3& point)
{
    SkillSecondary::PrimaryActivateNow(owner, target, targets, point);
    SkillServicesBase* services = ServicesOf(*this);
    if (!IsSkillEnabled() || services == nullptr)
        return;
    // The caster's own place comes first and is kept free.
    std::vector<float> radii(GetSpawnCount() + 1, GetPetExtents());
    // Example: with a count of 3 the radii are {caster extents + 1.5, p, p, p}, where p is the
    // pet's extents + 2, or 2 when there is no pet.
    radii.front() = owner.GetExtents() + 1.5f;
    std::vector<WorldVec3> points;
    PathFinder::Instance().FillPointSet(gEngine->GetWorld(), owner.GetCoords().GetPosition(), radii,
                                        points);
    // The first point is the caster's reserved place. If the finder returns fewer points than
    // requested, fewer pets are summoned.
    if (!points.empty())
        points.erase(points.begin());
    std::vector<WorldCoords> coords;
    std::vector<uint32_t> ids;
    for (WorldVec3 place : points) {
        // `place` is a copy, so dropping it to the floor leaves `points` untouched.
        place.PutOnFloor();
        WorldCoords where = owner.GetCoords();
        where.SetPosition(place);
        coords.push_back(where);
        // One id is reserved per place here, so the ids and places are sent as matching pairs.
        ids.push_back(ObjectManager::Instance().CreateObjectID());
    }
    // When no places were found, nothing is sent, and so no pets appear and no secondaries run.
    if (!ids.empty())
        services->SendSpawnObject(GetObjectId(), owner.GetCoords(), 0, coords, ids,
                                  static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()));
}

void SkillSecondary_PetSpawn::SkillSpawnObject(Character& owner, const WorldCoords& origin,
                                               uint32_t /*targetId*/,
                                               const std::vector<WorldCoords>& coords,
                                               const std::vector<uint32_t>& ids, uint32_t /*seed*/)
{
    // The received id list is judged against GetSpawnCount before anything is made; a refused list
    // makes nothing and chains nothing.
    if (IsSpawnListRefused(ids.size(), GetSpawnCount(), "pets"))
        return;
    // A place for every pet: a peer's message with fewer places than ids makes fewer pets.
    const size_t count = std::min(coords.size(), ids.size());
    // The hit sound plays once, at the first place.
    if (count > 0)
        PlayHitSound(coords.front().GetPosition());
    for (size_t i = 0; i < count; ++i) {
        // Only ids that IsFreeSpawnId accepts get a pet. The others are skipped but still appear
        // in the id list given to ActivateSecondarySkills below.
        if (IsFreeSpawnId(ids[i]))
            SpawnPet(owner, coords[i], ids[i], GetCurrentLevel());
    }
    ActivateSecondarySkills(owner, 0, ids, origin.GetPosition());
}

void SkillSecondary_PetSpawn::SpawnPet(Character& caster, const WorldCoords& where, uint32_t id,
                                       uint32_t level)
{
    const SkillProfile& profile = GetSkillProfile();
    // The spawned object and its time to live are both read for the level passed in, which
    // SkillSpawnObject sets to the current level.
    SpawnPetMonster(*this, caster, profile.GetSpawnObject(level), where, id, true,
                    profile.GetSpawnObjectTimeToLive(level));
}

} // namespace GAME
