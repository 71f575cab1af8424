/*
 * Summons pets in a shared way across machines. On the controlling machine, ActivateNow finds free
 * points around the caster, drops the caster's own point, makes one object id per remaining point
 * and sends a single spawn message. Each machine's SkillSpawnObject refuses an oversized list,
 * pays mana and starts the cooldown once, and spawns each id that is still free. SpawnPet records
 * each new pet at the back of pets and releases the oldest once the level's limit is passed.
 * Update removes ids whose monster is gone or dead.
 */
#include "skills/Skill_SpawnPet.h"

#include "characters/Monster.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/PathFinder.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

#include <algorithm>

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_SpawnPet, SkillActivated);

Skill_SpawnPet::Skill_SpawnPet()
{
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
    // The skill is used at once, with no aiming.
    SetSkillType(SkillType_UseAtOnce);
}

Skill_SpawnPet::~Skill_SpawnPet() = default;

bool Skill_SpawnPet::GetValidTarget(const Character& /*owner*/, uint32_t& target,
                                    const WorldVec3& /*point*/, bool /*aroundSelf*/,
                                    float /*radius*/)
{
    // No target is needed, so the target is cleared and the check always passes.
    target = 0;
    return true;
}

void Skill_SpawnPet::PreLoadResources()
{
    SkillActivatedSpell::PreLoadResources();
    PreLoadPet();
}

SkillTargetScope Skill_SpawnPet::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    scope.spawnsAtHit = true;
    return scope;
}

uint32_t Skill_SpawnPet::GetSpawnCount() const
{
    // The count is at least one, even when the profile gives 0 for the level.
    return std::max(GetSkillProfile().GetPetBurstSpawn(GetCurrentLevel()), 1u);
}

uint32_t Skill_SpawnPet::GetNumPets(Character& /*caster*/)
{
    return GetSpawnCount();
}

const std::string& Skill_SpawnPet::GetSpawnObject(uint32_t /*index*/) const
{
    return GetSkillProfile().GetSpawnObject(GetCurrentLevel());
}

WorldCoords Skill_SpawnPet::GetNewCasterCoords(Character& caster, std::vector<WorldVec3>& points)
{
    if (!points.empty())
        points.erase(points.begin());
    return caster.GetCoords();
}

void Skill_SpawnPet::ActivateNow(Character& owner, const Name& /*callback*/, uint32_t /*targetId*/,
                                 const WorldVec3& /*point*/)
{
    SkillManagerBase* manager = GetManager();
    SkillServicesBase* services = manager ? manager->GetSkillServices() : nullptr;
    if (services == nullptr)
        return;
    const uint32_t count = GetNumPets(owner);
    if (count == 0)
        return;
    // With extents of 1 and the multiplier of 1.5, the caster needs a radius of (1 + 2) × 1.5 =
    // 4.5. When the caster and pet may swap places, both radii become the larger one, so either
    // can stand at either point.
    float casterRadius = (owner.GetExtents() + 2.0f) * GetExtentsMultiplier();
    float petRadius = GetExtentsMultiplier() * GetPetExtents();
    if (SwapCasterWithPet()) {
        casterRadius = std::max(casterRadius, petRadius);
        petRadius = casterRadius;
    }
    // There is one radius per pet plus one for the caster in front. For example, 3 pets give
    // {caster, pet, pet, pet}.
    std::vector<float> radii(count + 1, petRadius);
    radii.front() = casterRadius;
    std::vector<WorldVec3> points;
    // Without any point, nothing is sent and no cost is paid.
    if (PathFinder::Instance().FillPointSet(gEngine->GetWorld(), owner.GetCoords().GetPosition(),
                                            radii, points) == 0)
        return;
    // The caster's point is taken out here. The remaining points, which may be fewer than count,
    // decide how many pets are spawned.
    const WorldCoords casterCoords = GetNewCasterCoords(owner, points);
    std::vector<WorldCoords> coords;
    std::vector<uint32_t> ids;
    ObjectManager& objects = ObjectManager::Instance();
    for (WorldVec3 point : points) {
        point.PutOnFloor();
        // Each pet takes the caster's coordinates with its own floor-snapped position.
        WorldCoords where = casterCoords;
        where.SetPosition(point);
        coords.push_back(where);
        // Ids are made only here, on the sending machine. Every machine then uses the same ids.
        ids.push_back(objects.CreateObjectID());
    }
    if (!ids.empty())
        services->SendSpawnObject(GetObjectId(), casterCoords, 0, coords, ids,
                                  static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()));
}

void Skill_SpawnPet::SkillSpawnObject(Character& owner, const WorldCoords& origin,
                                      uint32_t /*targetId*/, const std::vector<WorldCoords>& coords,
                                      const std::vector<uint32_t>& ids, uint32_t seed)
{
    // The message comes from a peer: more pets than one cast makes is not ours to honour.
    if (IsSpawnListRefused(ids.size(), GetSpawnCount(), "pets"))
        return;
    // By default the caster stays where it is. Subclasses may move it to origin.
    SetCasterCoords(owner, origin);
    // The mana and cooldown are paid once per message, and only when it carries at least one id.
    if (!ids.empty()) {
        SubtractManaCost();
        StartCooldown();
        PlayHitSound(origin.GetPosition());
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        // An id that is already taken is skipped. Its place is not used.
        if (IsFreeSpawnId(ids[i]))
            SpawnPet(owner, SpawnPlace(coords, i, origin), ids[i], seed);
    }
    // The secondary skills get every id in the message, including any that were skipped.
    ActivateSecondarySkills(owner, 0, ids, origin.GetPosition());
}

void Skill_SpawnPet::SpawnPet(Character& caster, const WorldCoords& where, uint32_t id,
                              uint32_t /*seed*/)
{
    const uint32_t level = GetCurrentLevel();
    // Every pet uses the level's first spawn object and that level's time to live.
    if (Monster* pet =
            SpawnPetMonster(*this, caster, GetSpawnObject(0), where, id, ShouldJoinWithParent(),
                            GetSkillProfile().GetSpawnObjectTimeToLive(level))) {
        pets.push_back(pet->GetObjectId());
        PostPetSpawned(caster, pet);
    }
    // A limit of 0 means no limit. With a limit of 2, the third pet releases the first.
    const uint32_t limit = GetSkillProfile().GetPetLimit(level);
    if (limit != 0 && pets.size() > limit)
        ReleaseOnePet(caster);
}

void Skill_SpawnPet::ReleasePets(Character& /*caster*/)
{
    // pets is emptied before any kill, so the list is already clear while the pets are being
    // killed.
    const std::vector<uint32_t> released = std::move(pets);
    pets.clear();
    for (uint32_t id : released)
        KillThroughController(id);
}

void Skill_SpawnPet::ReleaseOnePet(Character& /*caster*/)
{
    if (pets.empty())
        return;
    // The front of pets is always the oldest pet still tracked.
    const uint32_t oldest = pets.front();
    pets.erase(pets.begin());
    KillThroughController(oldest);
}

void Skill_SpawnPet::StopSkill(Character& owner)
{
    ReleasePets(owner);
}

void Skill_SpawnPet::Update(Character& owner, int32_t elapsedMs)
{
    SkillActivatedSpell::Update(owner, elapsedMs);
    ObjectManager& objects = ObjectManager::Instance();
    // An id that names no monster any more is gone too: counting it would keep a ghost under
    // the limit, and a later object given the same id would be killed in its place.
    std::erase_if(pets, [&objects](uint32_t id) {
        const Monster* pet = objects.GetObject<Monster>(id);
        return pet == nullptr || !pet->IsAlive();
    });
}

} // namespace GAME
