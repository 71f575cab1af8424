/*
 * Converts each character config command into its network packet and back again. On the sending
 * side, each GetNetPacket copies the command's fields into a newly made packet of the matching
 * type, renaming a few fields along the way. On the receiving side, the Rebuild overload for that
 * packet type passes the fields back through the command's constructor. A static initializer
 * registers every packet type with NetworkShim together with its Rebuild overload, so the two
 * directions must stay field-for-field symmetric. DropItemConfigCmd also has Settle, which
 * overwrites its drop point with the character's own drop coordinates.
 */
#include "characters/CharacterConfigCommands.h"

#include "characters/Character.h"
#include "combat/CombatAttributeType.h"
#include "engine/ActorConfigCommand.h"
#include "engine/NetPacket.h"
#include "engine/NetworkShim.h"
#include "engine/ObjectManager.h"
#include "engine/Vec3.h"
#include "engine/WorldCoords.h"
#include "items/EquipLocations.h"
#include "multiplayer/ConfigCmdPackets.h"

#include <memory>

namespace GAME {

// The returned pointer owns a new packet. The command's location travels as equipLocation and is
// cast back to EquipLocations in the matching Rebuild.
std::unique_ptr<NetPacket> AttachItemConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<AttachItemConfigCmdPacket>();
    packet->actorId = actorId;
    packet->itemId = itemId;
    packet->equipLocation = location;
    return packet;
}

std::unique_ptr<NetPacket> DetachItemConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<DetachItemConfigCmdPacket>();
    packet->actorId = actorId;
    packet->itemId = itemId;
    return packet;
}

std::unique_ptr<NetPacket> ReleasePetConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<ReleasePetConfigCmdPacket>();
    packet->actorId = actorId;
    packet->petId = petId;
    return packet;
}

// x and z are copied as the command holds them at that moment. If Settle has run first, they are
// the character's drop origin rather than the values the command was built with.
std::unique_ptr<NetPacket> DropItemConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<DropItemConfigCmdPacket>();
    packet->actorId = actorId;
    packet->itemId = itemId;
    packet->x = x;
    packet->z = z;
    return packet;
}

// Replaces the drop point in both this command and the given packet with the origin of the
// character's drop coordinates. If the actor is not a Character known to the ObjectManager, or the
// packet is not a DropItemConfigCmdPacket, both are left unchanged.
void DropItemConfigCmd::Settle(NetPacket& word)
{
    const auto* character = ObjectManager::Instance().GetObject<Character>(actorId);
    // dynamic_cast on a pointer yields null rather than throwing when word is some other packet
    // type, and the check below relies on that.
    auto* packet = dynamic_cast<DropItemConfigCmdPacket*>(&word);
    if (character == nullptr || packet == nullptr)
        return;
    // Only the horizontal components are used. With a drop origin of (12.5, 4, -3), x becomes 12.5
    // and z becomes -3, and the 4 is discarded.
    const Vec3 from = character->GetDropCoords().GetRegionCoords().origin;
    // The chained assignment writes the packet field first and then copies the same value into the
    // command, so both agree once Settle returns.
    x = packet->x = from.x;
    z = packet->z = from.z;
}

std::unique_ptr<NetPacket> DropItemFromEquipLocationConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<DropItemFromEquipLocConfigCmdPacket>();
    packet->actorId = actorId;
    packet->itemId = itemId;
    packet->equipLocation = location;
    packet->toss = toss;
    return packet;
}

std::unique_ptr<NetPacket> UseItemConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<UseItemConfigCmdPacket>();
    packet->actorId = actorId;
    packet->itemId = itemId;
    packet->destroy = destroy;
    return packet;
}

std::unique_ptr<NetPacket> UseRelicConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<UseRelicConfigCmdPacket>();
    packet->actorId = actorId;
    packet->relicId = relicId;
    packet->itemId = itemId;
    return packet;
}

std::unique_ptr<NetPacket> CharPickUpConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<PickupItemConfigCmdPacket>();
    packet->actorId = actorId;
    // The packet names this field item rather than itemId, and Rebuild reads it back through
    // GetId().
    packet->item = itemId;
    return packet;
}

std::unique_ptr<NetPacket> CreateRemoveSkillBuffConfigCmd::GetNetPacket() const
{
    // Ten values cross in this order, and Rebuild passes them to the constructor in the same
    // order. Adding or reordering a modifier slot means changing the constructor, this copy and
    // the Rebuild call together.
    auto packet = std::make_unique<CreateRemoveSkillBuffConfigCmdPacket>();
    packet->actorId = actorId;
    packet->skillId = skillId;
    packet->skillName = skillName;
    packet->level = level;
    packet->modName1 = modName1;
    packet->modLevel1 = modLevel1;
    packet->modName2 = modName2;
    packet->modLevel2 = modLevel2;
    packet->timeToLive = timeToLive;
    packet->casterId = casterId;
    return packet;
}

std::unique_ptr<NetPacket> SkillTargetResultConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SkillTargetResultConfigCmdPacket>();
    packet->actorId = actorId;
    // skillNumber keeps its name in this packet. Elsewhere, the skill state packets store the
    // command's skillId under skillNumber, and the activate packet stores it under skillIndex.
    packet->skillNumber = skillNumber;
    packet->targets = targets;
    packet->origin = origin;
    packet->seed = seed;
    packet->weaponId = weaponId;
    packet->useWeapon = useWeapon;
    packet->hitIteration = hitIteration;
    return packet;
}

// The strength, dexterity and intelligence packets carry only the actor. No amount crosses the
// wire, unlike the life and mana packets.
std::unique_ptr<NetPacket> IncrementBaseStrengthConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<IncBaseStrengthConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> IncrementBaseDexterityConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<IncBaseDexterityConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> IncrementBaseIntelligenceConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<IncBaseIntelligenceConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> IncrementBaseLifeConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<IncBaseLifeConfigCmdPacket>();
    packet->actorId = actorId;
    // The command's amount travels as increment. A zero is meaningful: on execution it selects the
    // no-argument IncrementBaseLife overload instead of being passed on.
    packet->increment = amount;
    return packet;
}

std::unique_ptr<NetPacket> IncrementBaseManaConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<IncBaseManaConfigCmdPacket>();
    packet->actorId = actorId;
    packet->increment = amount;
    return packet;
}

// Each Release packet carries only the actor, so what gets released is decided by the packet type
// alone.
std::unique_ptr<NetPacket> ReleaseTrapConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<ReleaseTrapConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> ReleaseStunConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<ReleaseStunConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> ReleaseImmobilizeConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<ReleaseImmobilizeConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> CreateProjectileConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<CreateProjectileConfigCmdPacket>();
    packet->actorId = actorId;
    packet->skillNumber = skillNumber;
    packet->projectileId = projectileId;
    packet->origin = origin;
    // targetId is stored in the packet's target field, which Rebuild unwraps with GetId() to get
    // the constructor's targetId.
    packet->target = targetId;
    packet->point = point;
    packet->weaponId = weaponId;
    packet->seed = seed;
    packet->hitIteration = hitIteration;
    return packet;
}

std::unique_ptr<NetPacket> SpawnObjectConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SpawnObjectConfigCmdPacket>();
    packet->actorId = actorId;
    packet->skillNumber = skillNumber;
    packet->origin = origin;
    packet->targetId = targetId;
    packet->spawnCoords = spawnCoords;
    packet->spawnIds = spawnIds;
    packet->lastValue = lastValue;
    return packet;
}

std::unique_ptr<NetPacket> SkillStateUpdateConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SkillStateUpdateConfigCmdPacket>();
    packet->actorId = actorId;
    // The command's skillId is stored as skillNumber. Rebuild passes it back as the constructor's
    // skillId argument, and the active-state packet below does the same.
    packet->skillNumber = skillId;
    packet->state = state;
    return packet;
}

std::unique_ptr<NetPacket> SkillActiveStateUpdateConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SkillActiveStateUpdateConfigCmdPacket>();
    packet->actorId = actorId;
    packet->skillNumber = skillId;
    packet->state = state;
    return packet;
}

std::unique_ptr<NetPacket> RemoveInventoryItemConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<RemoveInventoryItemConfigCmdPacket>();
    packet->actorId = actorId;
    packet->itemId = itemId;
    return packet;
}

std::unique_ptr<NetPacket> PlaySoundConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<PlaySoundConfigCmdPacket>();
    packet->actorId = actorId;
    packet->soundIndex = soundIndex;
    return packet;
}

std::unique_ptr<NetPacket> RequestAllyAttackConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<RequestAllyAttackConfigCmdPacket>();
    packet->actorId = actorId;
    // requester is read back on the receiving side through GetId(), like actorId.
    packet->requester = requester;
    packet->targetId = targetId;
    return packet;
}

std::unique_ptr<NetPacket> RequestAllyMoveConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<RequestAllyMoveConfigCmdPacket>();
    packet->actorId = actorId;
    packet->requester = requester;
    packet->point = point;
    return packet;
}

std::unique_ptr<NetPacket> ShowCharacterConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<ShowCharacterConfigCmdPacket>();
    packet->actorId = actorId;
    packet->visible = visible;
    return packet;
}

std::unique_ptr<NetPacket> StartStopDamageEffectConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<StartStopDamageEffectConfigCmdPacket>();
    packet->actorId = actorId;
    packet->start = start;
    packet->type = type;
    return packet;
}

std::unique_ptr<NetPacket> ActivateSkillConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<ActivateSkillConfigCmdPacket>();
    packet->actorId = actorId;
    // Here skillId is stored as skillIndex and targetId as target, the third naming used for the
    // same value.
    packet->skillIndex = skillId;
    packet->target = targetId;
    packet->point = point;
    return packet;
}

std::unique_ptr<NetPacket> QuestMoveCompletedConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<QuestMoveCompletedConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> QuestAnimationCompletedConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<QuestAnimationCompletedConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> DisableTyphonSkillEffectsConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<DisableTyphonSkillEffectsConfigCmdPacket>();
    packet->actorId = actorId;
    return packet;
}

std::unique_ptr<NetPacket> SetCausesAngerConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SetCausesAngerConfigCmdPacket>();
    packet->actorId = actorId;
    packet->causesAnger = causesAnger;
    return packet;
}

std::unique_ptr<NetPacket> SetInvincibleConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SetInvincibleConfigCmdPacket>();
    packet->actorId = actorId;
    packet->invincible = invincible;
    return packet;
}

std::unique_ptr<NetPacket> SetTeamConfigCmd::GetNetPacket() const
{
    auto packet = std::make_unique<SetTeamConfigCmdPacket>();
    packet->actorId = actorId;
    packet->team = team;
    return packet;
}

namespace {

// One overload per packet: the command it carries, built back through its constructor.
std::unique_ptr<ActorConfigCommand> Rebuild(const AttachItemConfigCmdPacket& p)
{
    // The static_cast turns the packet's stored equip location back into the EquipLocations the
    // constructor takes.
    return std::make_unique<AttachItemConfigCmd>(p.actorId.GetId(), p.itemId,
                                                 static_cast<EquipLocations>(p.equipLocation));
}

std::unique_ptr<ActorConfigCommand> Rebuild(const DetachItemConfigCmdPacket& p)
{
    return std::make_unique<DetachItemConfigCmd>(p.actorId.GetId(), p.itemId);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const ReleasePetConfigCmdPacket& p)
{
    return std::make_unique<ReleasePetConfigCmd>(p.actorId.GetId(), p.petId);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const DropItemConfigCmdPacket& p)
{
    // x and z arrive as sent. If the sender called Settle, they already equal its character's drop
    // origin.
    return std::make_unique<DropItemConfigCmd>(p.actorId.GetId(), p.itemId, p.x, p.z);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const DropItemFromEquipLocConfigCmdPacket& p)
{
    return std::make_unique<DropItemFromEquipLocationConfigCmd>(
        p.actorId.GetId(), p.itemId, static_cast<EquipLocations>(p.equipLocation), p.toss);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const UseItemConfigCmdPacket& p)
{
    return std::make_unique<UseItemConfigCmd>(p.actorId.GetId(), p.itemId, p.destroy);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const UseRelicConfigCmdPacket& p)
{
    return std::make_unique<UseRelicConfigCmd>(p.actorId.GetId(), p.relicId, p.itemId);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const PickupItemConfigCmdPacket& p)
{
    // Actor and item are both unwrapped with GetId(). The item comes from the packet's item field,
    // not from an itemId field.
    return std::make_unique<CharPickUpConfigCmd>(p.actorId.GetId(), p.item.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const CreateRemoveSkillBuffConfigCmdPacket& p)
{
    return std::make_unique<CreateRemoveSkillBuffConfigCmd>(
        p.actorId.GetId(), p.skillId, p.skillName, p.level, p.modName1, p.modLevel1, p.modName2,
        p.modLevel2, p.timeToLive, p.casterId);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SkillTargetResultConfigCmdPacket& p)
{
    // Arguments follow the constructor's order: targets, origin and seed come before weaponId,
    // useWeapon and hitIteration. Swapping same-typed neighbours here would compile without
    // complaint.
    return std::make_unique<SkillTargetResultConfigCmd>(p.actorId.GetId(), p.skillNumber, p.targets,
                                                        p.origin, p.seed, p.weaponId, p.useWeapon,
                                                        p.hitIteration);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const IncBaseStrengthConfigCmdPacket& p)
{
    return std::make_unique<IncrementBaseStrengthConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const IncBaseDexterityConfigCmdPacket& p)
{
    return std::make_unique<IncrementBaseDexterityConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const IncBaseIntelligenceConfigCmdPacket& p)
{
    return std::make_unique<IncrementBaseIntelligenceConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const IncBaseLifeConfigCmdPacket& p)
{
    return std::make_unique<IncrementBaseLifeConfigCmd>(p.actorId.GetId(), p.increment);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const IncBaseManaConfigCmdPacket& p)
{
    return std::make_unique<IncrementBaseManaConfigCmd>(p.actorId.GetId(), p.increment);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const ReleaseTrapConfigCmdPacket& p)
{
    return std::make_unique<ReleaseTrapConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const ReleaseStunConfigCmdPacket& p)
{
    return std::make_unique<ReleaseStunConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const ReleaseImmobilizeConfigCmdPacket& p)
{
    return std::make_unique<ReleaseImmobilizeConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const CreateProjectileConfigCmdPacket& p)
{
    // target is unwrapped with GetId() to give targetId, while origin and point are passed as
    // stored. The order matches the command's constructor.
    return std::make_unique<CreateProjectileConfigCmd>(p.actorId.GetId(), p.skillNumber,
                                                       p.projectileId, p.origin, p.target.GetId(),
                                                       p.point, p.weaponId, p.seed, p.hitIteration);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SpawnObjectConfigCmdPacket& p)
{
    // targetId is passed as stored here, with no GetId(), unlike the projectile packet's target.
    return std::make_unique<SpawnObjectConfigCmd>(p.actorId.GetId(), p.skillNumber, p.origin,
                                                  p.targetId, p.spawnCoords, p.spawnIds,
                                                  p.lastValue);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SkillStateUpdateConfigCmdPacket& p)
{
    // skillNumber from the packet becomes the constructor's skillId.
    return std::make_unique<SkillStateUpdateConfigCmd>(p.actorId.GetId(), p.skillNumber, p.state);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SkillActiveStateUpdateConfigCmdPacket& p)
{
    return std::make_unique<SkillActiveStateUpdateConfigCmd>(p.actorId.GetId(), p.skillNumber,
                                                             p.state);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const RemoveInventoryItemConfigCmdPacket& p)
{
    return std::make_unique<RemoveInventoryItemConfigCmd>(p.actorId.GetId(), p.itemId);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const PlaySoundConfigCmdPacket& p)
{
    return std::make_unique<PlaySoundConfigCmd>(p.actorId.GetId(), p.soundIndex);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const RequestAllyAttackConfigCmdPacket& p)
{
    // requester is unwrapped with GetId(), while targetId is passed as stored.
    return std::make_unique<RequestAllyAttackConfigCmd>(p.actorId.GetId(), p.requester.GetId(),
                                                        p.targetId);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const RequestAllyMoveConfigCmdPacket& p)
{
    return std::make_unique<RequestAllyMoveConfigCmd>(p.actorId.GetId(), p.requester.GetId(),
                                                      p.point);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const ShowCharacterConfigCmdPacket& p)
{
    return std::make_unique<ShowCharacterConfigCmd>(p.actorId.GetId(), p.visible);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const StartStopDamageEffectConfigCmdPacket& p)
{
    // type is cast back to CombatAttributeType. start later decides whether Execute starts or
    // stops that effect.
    return std::make_unique<StartStopDamageEffectConfigCmd>(
        p.actorId.GetId(), p.start, static_cast<CombatAttributeType>(p.type));
}

std::unique_ptr<ActorConfigCommand> Rebuild(const ActivateSkillConfigCmdPacket& p)
{
    // skillIndex and target become the constructor's skillId and targetId.
    return std::make_unique<ActivateSkillConfigCmd>(p.actorId.GetId(), p.skillIndex,
                                                    p.target.GetId(), p.point);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const QuestMoveCompletedConfigCmdPacket& p)
{
    return std::make_unique<QuestMoveCompletedConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const QuestAnimationCompletedConfigCmdPacket& p)
{
    return std::make_unique<QuestAnimationCompletedConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const DisableTyphonSkillEffectsConfigCmdPacket& p)
{
    return std::make_unique<DisableTyphonSkillEffectsConfigCmd>(p.actorId.GetId());
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SetCausesAngerConfigCmdPacket& p)
{
    return std::make_unique<SetCausesAngerConfigCmd>(p.actorId.GetId(), p.causesAnger);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SetInvincibleConfigCmdPacket& p)
{
    return std::make_unique<SetInvincibleConfigCmd>(p.actorId.GetId(), p.invincible);
}

std::unique_ptr<ActorConfigCommand> Rebuild(const SetTeamConfigCmdPacket& p)
{
    // team is passed as stored to the constructor's const Team& parameter.
    return std::make_unique<SetTeamConfigCmd>(p.actorId.GetId(), p.team);
}

// Rebuild names an overload set. The one taking the given Packet is picked when RegisterCommand's
// template arguments are resolved, which is why every registered packet type has its own Rebuild
// above.
template <typename Packet> void Register()
{
    NetworkShim::RegisterCommand<Packet, Rebuild>();
}

// An immediately invoked lambda runs every registration during static initialization of this
// translation unit. The bool only gives it somewhere to run, and [[maybe_unused]] covers the fact
// that nothing reads it. The list holds 35 packet types, matching the 35 GetNetPacket methods and
// 35 Rebuild overloads above, so a new command needs an entry in all three places.
[[maybe_unused]] const bool characterConfigCommandPacketsRegistered = [] {
    Register<AttachItemConfigCmdPacket>();
    Register<DetachItemConfigCmdPacket>();
    Register<ReleasePetConfigCmdPacket>();
    Register<DropItemConfigCmdPacket>();
    Register<DropItemFromEquipLocConfigCmdPacket>();
    Register<UseItemConfigCmdPacket>();
    Register<UseRelicConfigCmdPacket>();
    Register<PickupItemConfigCmdPacket>();
    Register<CreateRemoveSkillBuffConfigCmdPacket>();
    Register<SkillTargetResultConfigCmdPacket>();
    Register<IncBaseStrengthConfigCmdPacket>();
    Register<IncBaseDexterityConfigCmdPacket>();
    Register<IncBaseIntelligenceConfigCmdPacket>();
    Register<IncBaseLifeConfigCmdPacket>();
    Register<IncBaseManaConfigCmdPacket>();
    Register<ReleaseTrapConfigCmdPacket>();
    Register<ReleaseStunConfigCmdPacket>();
    Register<ReleaseImmobilizeConfigCmdPacket>();
    Register<CreateProjectileConfigCmdPacket>();
    Register<SpawnObjectConfigCmdPacket>();
    Register<SkillStateUpdateConfigCmdPacket>();
    Register<SkillActiveStateUpdateConfigCmdPacket>();
    Register<RemoveInventoryItemConfigCmdPacket>();
    Register<PlaySoundConfigCmdPacket>();
    Register<RequestAllyAttackConfigCmdPacket>();
    Register<RequestAllyMoveConfigCmdPacket>();
    Register<ShowCharacterConfigCmdPacket>();
    Register<StartStopDamageEffectConfigCmdPacket>();
    Register<ActivateSkillConfigCmdPacket>();
    Register<QuestMoveCompletedConfigCmdPacket>();
    Register<QuestAnimationCompletedConfigCmdPacket>();
    Register<DisableTyphonSkillEffectsConfigCmdPacket>();
    Register<SetCausesAngerConfigCmdPacket>();
    Register<SetInvincibleConfigCmdPacket>();
    Register<SetTeamConfigCmdPacket>();
    // The returned value only initializes the flag and carries no result of the registrations.
    return true;
}();

} // namespace

} // namespace GAME
