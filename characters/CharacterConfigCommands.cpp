/*
 * Builds character commands from their parameters and applies them to the character named by
 * actorId. Every constructor stores its arguments and calls SetNetworked(true). Execute later
 * looks the actor up through ObjectManager, does nothing when it is missing or of the wrong type,
 * and otherwise forwards the stored values to one Character, Player, Monster or Typhon method.
 * Commands that move or destroy items first confirm the character holds the item, and releasing a
 * pet first confirms the pet's leader; both log and stop on failure. DropItemConfigCmd and
 * CharPickUpConfigCmd also offer WouldTakeEffect, which tests their preconditions without changing
 * anything.
 */
#include "characters/CharacterConfigCommands.h"

#include "ai/ControllerCombat.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "characters/Typhon.h"
#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "items/Item.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GAME {
namespace {

// Source tag passed with __LINE__ to DestroyObjectEx when a removed inventory item is destroyed.
constexpr const char* kCharacterConfigCommandsSource = "Project/Game/CharacterConfigCommands";

// Typed lookup in the ObjectManager singleton. Every Execute below treats a null result as meaning
// there is no such object of that type, and stops.
template <typename T> T* Find(uint32_t id)
{
    return ObjectManager::Instance().GetObject<T>(id);
}

// Peers name item ids: a command moves or destroys only an item the character holds.
Item* FindHeldItem(const Character* character, uint32_t itemId, const char* command)
{
    // Returns null for a missing character, a missing item, or an item the character does not hold
    // according to HasItem. Only that last case is logged, with the command's name. A non-null
    // result is an existing Item that the character held at the time of the check.
    Item* item = Find<Item>(itemId);
    if (character == nullptr || item == nullptr)
        return nullptr;
    if (character->HasItem(itemId))
        return item;
    gEngine->Log(Engine::LogRuntime, "%s: %s does not hold item %u", command,
                 character->GetObjectName().c_str(), itemId);
    return nullptr;
}

} // namespace

// Every constructor in this file copies its arguments into the members of the same name and then
// calls SetNetworked(true). None of them validates ids; the Execute methods check them instead.
AttachItemConfigCmd::AttachItemConfigCmd(uint32_t actorId, uint32_t itemId, EquipLocations location)
    : ActorConfigCommand(actorId), itemId(itemId), location(location)
{
    SetNetworked(true);
}

DetachItemConfigCmd::DetachItemConfigCmd(uint32_t actorId, uint32_t itemId)
    : ActorConfigCommand(actorId), itemId(itemId)
{
    SetNetworked(true);
}

ReleasePetConfigCmd::ReleasePetConfigCmd(uint32_t actorId, uint32_t petId)
    : ActorConfigCommand(actorId), petId(petId)
{
    SetNetworked(true);
}

DropItemConfigCmd::DropItemConfigCmd(uint32_t actorId, uint32_t itemId, float x, float z)
    : ActorConfigCommand(actorId), itemId(itemId), x(x), z(z)
{
    SetNetworked(true);
}

DropItemFromEquipLocationConfigCmd::DropItemFromEquipLocationConfigCmd(uint32_t actorId,
                                                                       uint32_t itemId,
                                                                       EquipLocations location,
                                                                       bool toss)
    : ActorConfigCommand(actorId), itemId(itemId), location(location), toss(toss)
{
    SetNetworked(true);
}

UseItemConfigCmd::UseItemConfigCmd(uint32_t actorId, uint32_t itemId, bool destroy)
    : ActorConfigCommand(actorId), itemId(itemId), destroy(destroy)
{
    SetNetworked(true);
}

UseRelicConfigCmd::UseRelicConfigCmd(uint32_t actorId, uint32_t relicId, uint32_t itemId)
    : ActorConfigCommand(actorId), relicId(relicId), itemId(itemId)
{
    SetNetworked(true);
}

CharPickUpConfigCmd::CharPickUpConfigCmd(uint32_t actorId, uint32_t itemId)
    : ActorConfigCommand(actorId), itemId(itemId)
{
    SetNetworked(true);
}

CreateRemoveSkillBuffConfigCmd::CreateRemoveSkillBuffConfigCmd(
    uint32_t actorId, uint32_t skillId, const std::string& skillName, uint32_t level,
    const std::string& modName1, uint32_t modLevel1, const std::string& modName2,
    uint32_t modLevel2, int32_t timeToLive, uint32_t casterId)
    : ActorConfigCommand(actorId), skillId(skillId), skillName(skillName), level(level),
      modName1(modName1), modLevel1(modLevel1), modName2(modName2), modLevel2(modLevel2),
      timeToLive(timeToLive), casterId(casterId)
{
    SetNetworked(true);
}

SkillTargetResultConfigCmd::SkillTargetResultConfigCmd(uint32_t actorId, uint32_t skillNumber,
                                                       const std::vector<uint32_t>& targets,
                                                       const WorldCoords& origin, uint32_t seed,
                                                       uint32_t weaponId, bool useWeapon,
                                                       int32_t hitIteration)
    : ActorConfigCommand(actorId), skillNumber(skillNumber), targets(targets), origin(origin),
      seed(seed), weaponId(weaponId), useWeapon(useWeapon), hitIteration(hitIteration)
{
    SetNetworked(true);
}

IncrementBaseStrengthConfigCmd::IncrementBaseStrengthConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

IncrementBaseDexterityConfigCmd::IncrementBaseDexterityConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

IncrementBaseIntelligenceConfigCmd::IncrementBaseIntelligenceConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

// amount may be 0, and Execute reads 0 as a request for the no-argument overload rather than an
// increment of zero.
IncrementBaseLifeConfigCmd::IncrementBaseLifeConfigCmd(uint32_t actorId, int32_t amount)
    : ActorConfigCommand(actorId), amount(amount)
{
    SetNetworked(true);
}

IncrementBaseManaConfigCmd::IncrementBaseManaConfigCmd(uint32_t actorId, int32_t amount)
    : ActorConfigCommand(actorId), amount(amount)
{
    SetNetworked(true);
}

ReleaseTrapConfigCmd::ReleaseTrapConfigCmd(uint32_t actorId) : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

ReleaseStunConfigCmd::ReleaseStunConfigCmd(uint32_t actorId) : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

ReleaseImmobilizeConfigCmd::ReleaseImmobilizeConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

CreateProjectileConfigCmd::CreateProjectileConfigCmd(uint32_t actorId, uint32_t skillNumber,
                                                     uint32_t projectileId,
                                                     const WorldCoords& origin, uint32_t targetId,
                                                     const WorldVec3& point, uint32_t weaponId,
                                                     uint32_t seed, int32_t hitIteration)
    : ActorConfigCommand(actorId), skillNumber(skillNumber), projectileId(projectileId),
      origin(origin), targetId(targetId), point(point), weaponId(weaponId), seed(seed),
      hitIteration(hitIteration)
{
    SetNetworked(true);
}

SpawnObjectConfigCmd::SpawnObjectConfigCmd(uint32_t actorId, uint32_t skillNumber,
                                           const WorldCoords& origin, uint32_t targetId,
                                           const std::vector<WorldCoords>& spawnCoords,
                                           const std::vector<uint32_t>& spawnIds,
                                           uint32_t lastValue)
    : ActorConfigCommand(actorId), skillNumber(skillNumber), origin(origin), targetId(targetId),
      spawnCoords(spawnCoords), spawnIds(spawnIds), lastValue(lastValue)
{
    SetNetworked(true);
}

SkillStateUpdateConfigCmd::SkillStateUpdateConfigCmd(uint32_t actorId, uint32_t skillId,
                                                     const SkillState& state)
    : ActorConfigCommand(actorId), skillId(skillId), state(state)
{
    SetNetworked(true);
}

SkillActiveStateUpdateConfigCmd::SkillActiveStateUpdateConfigCmd(uint32_t actorId, uint32_t skillId,
                                                                 const SkillActiveState& state)
    : ActorConfigCommand(actorId), skillId(skillId), state(state)
{
    SetNetworked(true);
}

RemoveInventoryItemConfigCmd::RemoveInventoryItemConfigCmd(uint32_t actorId, uint32_t itemId)
    : ActorConfigCommand(actorId), itemId(itemId)
{
    SetNetworked(true);
}

PlaySoundConfigCmd::PlaySoundConfigCmd(uint32_t actorId, uint32_t soundIndex)
    : ActorConfigCommand(actorId), soundIndex(soundIndex)
{
    SetNetworked(true);
}

RequestAllyAttackConfigCmd::RequestAllyAttackConfigCmd(uint32_t actorId, uint32_t requester,
                                                       uint32_t targetId)
    : ActorConfigCommand(actorId), requester(requester), targetId(targetId)
{
    SetNetworked(true);
}

RequestAllyMoveConfigCmd::RequestAllyMoveConfigCmd(uint32_t actorId, uint32_t requester,
                                                   const WorldVec3& point)
    : ActorConfigCommand(actorId), requester(requester), point(point)
{
    SetNetworked(true);
}

ShowCharacterConfigCmd::ShowCharacterConfigCmd(uint32_t actorId, bool visible)
    : ActorConfigCommand(actorId), visible(visible)
{
    SetNetworked(true);
}

StartStopDamageEffectConfigCmd::StartStopDamageEffectConfigCmd(uint32_t actorId, bool start,
                                                               CombatAttributeType type)
    : ActorConfigCommand(actorId), start(start), type(type)
{
    SetNetworked(true);
}

ActivateSkillConfigCmd::ActivateSkillConfigCmd(uint32_t actorId, uint32_t skillId,
                                               uint32_t targetId, const WorldVec3& point)
    : ActorConfigCommand(actorId), skillId(skillId), targetId(targetId), point(point)
{
    SetNetworked(true);
}

QuestMoveCompletedConfigCmd::QuestMoveCompletedConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

QuestAnimationCompletedConfigCmd::QuestAnimationCompletedConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

DisableTyphonSkillEffectsConfigCmd::DisableTyphonSkillEffectsConfigCmd(uint32_t actorId)
    : ActorConfigCommand(actorId)
{
    SetNetworked(true);
}

SetCausesAngerConfigCmd::SetCausesAngerConfigCmd(uint32_t actorId, bool causesAnger)
    : ActorConfigCommand(actorId), causesAnger(causesAnger)
{
    SetNetworked(true);
}

SetInvincibleConfigCmd::SetInvincibleConfigCmd(uint32_t actorId, bool invincible)
    : ActorConfigCommand(actorId), invincible(invincible)
{
    SetNetworked(true);
}

SetTeamConfigCmd::SetTeamConfigCmd(uint32_t actorId, const Team& team)
    : ActorConfigCommand(actorId), team(team)
{
    SetNetworked(true);
}

// Worn only from the bag: a peer could name an item on the ground or in another's hands.
void AttachItemConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    // Both the character and the item must exist before ownership is considered. A missing item
    // returns silently, without the log below.
    if (character == nullptr || Find<Item>(itemId) == nullptr)
        return;
    // This test uses the inventory alone, not HasItem. The drop path below shows a held item can
    // be outside the inventory, and such an item is refused and logged here.
    if (character->GetInventory().IsItemInInventory(itemId))
        character->AttachItemAction(itemId, location);
    else
        gEngine->Log(Engine::LogRuntime, "AttachItemConfigCmd: %s does not carry item %u",
                     character->GetObjectName().c_str(), itemId);
}

void DetachItemConfigCmd::Execute()
{
    // If no Character has actorId, the detach is skipped silently.
    if (Character* character = Find<Character>(actorId))
        character->DetachItemAction(itemId);
}

void UseItemConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->UseInventoryItem(itemId, destroy);
}

void UseRelicConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->UseRelic(relicId, itemId);
}

void CreateRemoveSkillBuffConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->CreateRemoveSkillBuff(skillId, skillName, level, modName1, modLevel1, modName2,
                                         modLevel2, timeToLive, casterId);
}

void SkillTargetResultConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SkillTargetResult(skillNumber, targets, origin, seed, weaponId, useWeapon,
                                     hitIteration);
}

void IncrementBaseStrengthConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->IncrementBaseStrength();
}

void IncrementBaseDexterityConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->IncrementBaseDexterity();
}

void IncrementBaseIntelligenceConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->IncrementBaseIntelligence();
}

void IncrementBaseLifeConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    if (character == nullptr)
        return;
    // Zero selects the no-argument overload, and any other value, including a negative one, is
    // passed through. For example, amount 5 calls IncrementBaseLife(5), while amount 0 calls
    // IncrementBaseLife().
    if (amount == 0)
        character->IncrementBaseLife();
    else
        character->IncrementBaseLife(amount);
}

void IncrementBaseManaConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    if (character == nullptr)
        return;
    // Same rule as life: 0 calls IncrementBaseMana(), and 3 calls IncrementBaseMana(3).
    if (amount == 0)
        character->IncrementBaseMana();
    else
        character->IncrementBaseMana(amount);
}

void ReleaseTrapConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->ReleaseTrap();
}

void ReleaseStunConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->ReleaseStun();
}

void ReleaseImmobilizeConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->ReleaseImmobilize();
}

void CreateProjectileConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->CreateProjectile(skillNumber, projectileId, origin, targetId, point, weaponId,
                                    seed, hitIteration);
}

void SpawnObjectConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SkillSpawnObject(skillNumber, origin, targetId, spawnCoords, spawnIds,
                                    lastValue);
}

// A hero's raise heard from the machine that controls him is paid there from his unspent points,
// so his copy here pays the same.
void SkillStateUpdateConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    if (character == nullptr)
        return;
    const SkillManager& skills = character->GetSkillManager();
    // skillId is a reference that the manager first converts to its own skill id. A null skill
    // means the character lacks it.
    const Skill* skill = skills.GetSkill(skills.GetSkillIdFromReference(skillId));
    // The level is taken before the update so it can be compared with the level afterwards. It is
    // 0 when the skill is unknown, but that case returns before the loop.
    const uint32_t before = skill != nullptr ? skill->GetSkillLevel() : 0;
    character->SkillStateUpdateCommand(skillId, state);
    // Unknown skills and non-players stop after applying the update, so only a Player has skill
    // points subtracted.
    if (skill == nullptr || dynamic_cast<Player*>(character) == nullptr)
        return;
    // One point is subtracted per level gained. From level 2 to 5, the loop runs at 2, 3 and 4 and
    // subtracts three points; an unchanged or lowered level runs it zero times.
    for (uint32_t level = before; level < skill->GetSkillLevel(); ++level)
        character->SubtractSkillPoint();
}

void SkillActiveStateUpdateConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SkillActiveStateUpdateCommand(skillId, state);
}

void PlaySoundConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->OnPlayNetSound(soundIndex);
}

void RequestAllyAttackConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->RequestAttack(requester, targetId);
}

void RequestAllyMoveConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->RequestMove(requester, point);
}

void ShowCharacterConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SetVisibility(visible);
}

void StartStopDamageEffectConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    if (character == nullptr)
        return;
    // start chooses between starting and stopping the effect for the same type.
    if (start)
        character->StartDamageEffect(type);
    else
        character->StopDamageEffect(type);
}

void ActivateSkillConfigCmd::Execute()
{
    // The Name is created once, on the first call, and every activation passes this same Name to
    // ActivateSkill.
    static const Name end = Name::Create("End");
    if (Character* character = Find<Character>(actorId))
        character->ActivateSkill(skillId, end, targetId, point);
}

void QuestMoveCompletedConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SendQuestMoveCompletedEvent();
}

void QuestAnimationCompletedConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SendQuestAnimationCompletedEvent();
}

void DisableTyphonSkillEffectsConfigCmd::Execute()
{
    // The actor is looked up as a Typhon, so an actor of any other type is ignored without a log.
    if (Typhon* typhon = Find<Typhon>(actorId))
        typhon->DisableSkillEffects();
}

void SetCausesAngerConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SetCausesAnger(causesAnger);
}

void SetInvincibleConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SetInvincible(invincible);
}

void SetTeamConfigCmd::Execute()
{
    if (Character* character = Find<Character>(actorId))
        character->SetTeam(team);
}

// Only the actor's own pet: a peer could otherwise kill any character it names.
void ReleasePetConfigCmd::Execute()
{
    const Character* pet = Find<Character>(petId);
    if (pet == nullptr)
        return;
    // DynamicCast yields null for a pet that is not a Monster. That case and a Monster led by
    // someone other than actorId are both logged and refused.
    const auto* monster = DynamicCast<Monster>(pet);
    if (monster == nullptr || monster->GetLeader() != actorId) {
        gEngine->Log(Engine::LogRuntime, "ReleasePetConfigCmd: %u is not a pet of %u", petId,
                     actorId);
        return;
    }
    // The pet dies through its combat controller. If no ControllerCombat exists under that
    // controller id, nothing happens.
    if (auto* controller = Find<ControllerCombat>(pet->GetControllerId()))
        controller->KillMe();
}

void DropItemConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    // FindHeldItem also returns null when the character is missing, so character is non-null from
    // here on.
    Item* item = FindHeldItem(character, itemId, "DropItemConfigCmd");
    if (item == nullptr)
        return;
    // Nothing lies on the ground and on a body at once.
    if (!character->GetInventory().IsItemInInventory(itemId))
        character->DetachItemAction(itemId);
    // When this machine is not a network client, the item is dropped at x and z directly. On a
    // client, the region id and the region coords of the character's drop point are kept, and only
    // origin.x and origin.z take the command's values. For example, drop coords at (10, 2, 10)
    // with x=4 and z=6 place the item at (4, 2, 6) in the same region.
    if (!gEngine->IsNetworkClient()) {
        character->DropItem(item, x, z);
        return;
    }
    WorldCoords from = character->GetDropCoords();
    Coords placement = from.GetRegionCoords();
    placement.origin.x = x;
    placement.origin.z = z;
    character->DropItemFrom(item, WorldCoords(from.GetRegionId(), placement));
    // Only a Player is marked as needing a save, and only on the client branch.
    if (auto* player = DynamicCast<Player>(character))
        player->MarkSaveNeeded();
}

// Applies the same holding test as FindHeldItem, without logging and without requiring the Item
// object to exist. It does not distinguish inventory from equipment, because Execute handles both.
bool DropItemConfigCmd::WouldTakeEffect() const
{
    const Character* character = Find<Character>(actorId);
    return character != nullptr && character->HasItem(itemId);
}

void DropItemFromEquipLocationConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    if (FindHeldItem(character, itemId, "DropItemFromEquipLocationConfigCmd") == nullptr)
        return;
    // A local copy is passed, so the call never receives the member itemId itself.
    uint32_t dropped = itemId;
    character->DropItemFromEquipLocation(dropped, location, toss);
}

bool CharPickUpConfigCmd::WouldTakeEffect() const
{
    const Item* item = Find<Item>(itemId);
    const Player* player = Find<Player>(actorId);
    // Refuses when either object is missing or of the wrong type, when the item no longer lies in
    // the world, or when the player already holds an item with the same object name and this item
    // cannot be picked up in multiples. Holding a same-named item is not enough to refuse on its
    // own.
    return item != nullptr && player != nullptr && item->IsInWorld() &&
           !(player->HasItem(item->GetObjectName()) && item->CannotPickUpMultiple());
}

void CharPickUpConfigCmd::Execute()
{
    Item* item = Find<Item>(itemId);
    // A missing item returns before SetPickupOk, so only an existing item has its flag set.
    if (item == nullptr)
        return;
    // An actor that is not a Player skips the pickup entirely but still reaches SetPickupOk below.
    if (Player* player = Find<Player>(actorId)) {
        // Only what lies in the world can be picked up: a peer could name an item someone holds.
        if (!item->IsInWorld())
            gEngine->Log(Engine::LogRuntime,
                         "CharPickUpConfigCmd: item %u for %s does not lie in the world", itemId,
                         player->GetObjectName().c_str());
        // The log above does not stop execution. WouldTakeEffect repeats the in-world test, so an
        // item outside the world is still not given.
        if (WouldTakeEffect()) {
            // The item is removed from the world before it is given, so it is never in both
            // places. With no world present, it is given without removal.
            if (World* world = gEngine->GetWorld())
                world->RemoveEntity(item);
            player->GiveItemToCharacter(item);
        }
    }
    // Reached for every existing item, whether or not the pickup happened.
    item->SetPickupOk(true);
}

void RemoveInventoryItemConfigCmd::Execute()
{
    Character* character = Find<Character>(actorId);
    Item* item = FindHeldItem(character, itemId, "RemoveInventoryItemConfigCmd");
    if (item == nullptr)
        return;
    // The item is taken from the character while its object still exists, and only then destroyed.
    character->TakeItemFromCharacter(itemId);
    // kCharacterConfigCommandsSource and __LINE__ identify this call site to DestroyObjectEx.
    ObjectManager::Instance().DestroyObjectEx(item, kCharacterConfigCommandsSource, __LINE__);
}

} // namespace GAME
