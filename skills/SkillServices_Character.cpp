/*
 * Turns each skill result into an actor command enqueued on the parent character, tagged with the
 * parent's object id and the skill's reference number on that parent. SetParent must run first: it
 * stores the actor only if it is a character and restarts the seed stream from that character's
 * id. While there is no parent, every send does nothing. On a network client, projectiles and
 * spawns carry the stream's next seed instead of the one they were given. Target results keep
 * their own seed, and on a client they also start the skill's cooldown on the first hit iteration.
 */
#include "skills/SkillServices_Character.h"

#include "characters/Character.h"
#include "characters/CharacterConfigCommands.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "skills/Skill.h"

#include <memory>

namespace GAME {

void SkillServices_Character::SetParent(Actor* actor)
{
    parent = DynamicCast<Character>(actor);
    // Each call restarts the stream from the id's starting point; a non-character actor gets the
    // stream for id 0.
    seeds = SkillSeedStream(parent != nullptr ? parent->GetObjectId() : 0);
}

uint32_t SkillServices_Character::Dealt(uint32_t drawn)
{
    // On a client the drawn seed is ignored and Next gives a value in 1..32767. Every such call
    // advances the stream, so projectiles and spawns must be sent in the order the server draws
    // them. Elsewhere the drawn seed passes through unchanged.
    return gEngine->IsNetworkClient() ? seeds.Next() : drawn;
}

void SkillServices_Character::SendTargetResult(uint32_t skillId,
                                               const std::vector<uint32_t>& targets,
                                               const WorldCoords& origin, uint32_t seed,
                                               uint32_t weaponId, bool melee)
{
    // Every send here is dropped while there is no character parent.
    if (parent == nullptr)
        return;
    // From a client a result waits for the server's word, which charges the use on every machine:
    // its cooldown starts here at once, as alone, so that the hero's next use waits for it however
    // late that word comes.
    if (gEngine->IsNetworkClient() && hitIteration == 1 && !targets.empty())
        if (Skill* skill = ObjectManager::Instance().GetObject<Skill>(skillId))
            skill->StartCooldown();
    // Unlike projectiles and spawns, the result carries the caller's seed rather than Dealt's. The
    // current hit iteration travels with it.
    parent->Enqueue(std::make_unique<SkillTargetResultConfigCmd>(
        parent->GetObjectId(), parent->GetSkillReferenceNumber(skillId), targets, origin, seed,
        weaponId, melee, static_cast<int32_t>(hitIteration)));
}

void SkillServices_Character::SendSkillStateUpdate(uint32_t skillId, const SkillState& state)
{
    if (parent == nullptr)
        return;
    parent->Enqueue(std::make_unique<SkillStateUpdateConfigCmd>(
        parent->GetObjectId(), parent->GetSkillReferenceNumber(skillId), state));
}

void SkillServices_Character::SendSkillActiveUpdate(uint32_t skillId, const SkillActiveState& state)
{
    if (parent == nullptr)
        return;
    parent->Enqueue(std::make_unique<SkillActiveStateUpdateConfigCmd>(
        parent->GetObjectId(), parent->GetSkillReferenceNumber(skillId), state));
}

void SkillServices_Character::SendCreateProjectile(uint32_t skillId, const WorldCoords& origin,
                                                   uint32_t targetId, const WorldVec3& point,
                                                   uint32_t seed, uint32_t weaponId)
{
    if (parent == nullptr)
        return;
    // The id is reserved here so every machine gives the projectile the same one.
    const uint32_t projectileId = ObjectManager::Instance().CreateObjectID();
    // Dealt advances the client's stream once for each projectile sent.
    parent->Enqueue(std::make_unique<CreateProjectileConfigCmd>(
        parent->GetObjectId(), parent->GetSkillReferenceNumber(skillId), projectileId, origin,
        targetId, point, weaponId, Dealt(seed), static_cast<int32_t>(hitIteration)));
}

void SkillServices_Character::SendSpawnObject(uint32_t skillId, const WorldCoords& origin,
                                              uint32_t value,
                                              const std::vector<WorldCoords>& spawnCoordinates,
                                              const std::vector<uint32_t>& objectIds, uint32_t seed)
{
    if (parent == nullptr)
        return;
    // Spawns draw from the stream the same way as projectiles: one seed per message, however many
    // objects it lists.
    parent->Enqueue(std::make_unique<SpawnObjectConfigCmd>(
        parent->GetObjectId(), parent->GetSkillReferenceNumber(skillId), origin, value,
        spawnCoordinates, objectIds, Dealt(seed)));
}

void SkillServices_Character::RemoveSkillBuff(const std::string& buffName)
{
    if (parent == nullptr)
        return;
    // Only the buff name is filled in; every other field of the command is zero or empty.
    parent->Enqueue(std::make_unique<CreateRemoveSkillBuffConfigCmd>(
        parent->GetObjectId(), 0, buffName, 0, std::string(), 0, std::string(), 0, 0, 0));
}

} // namespace GAME
