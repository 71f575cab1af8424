/*
 * Registers each of the forty config command packet classes that ConfigCmdPackets.h declares with
 * ConnectionManager, once, when this file's namespace-scope variables are initialized. The
 * registrations sit in a lambda that is called at once and whose result initializes a bool. They
 * therefore run as a side effect of static initialization and need no call from elsewhere. Every
 * concrete class of the header appears here exactly once; the two bases and the three shared
 * templates are not registered.
 */
#include "multiplayer/ConfigCmdPackets.h"

#include "engine/ConnectionManager.h"

namespace GAME {

namespace {
// Marked [[maybe_unused]] because nothing reads the bool; its value only forces the lambda to run.
// C++ leaves the order of such initialization across files unspecified, so another file's static
// initializer cannot count on these registrations having happened yet.
[[maybe_unused]] const bool configCmdPacketsRegistered = [] {
    // A packet class added to the header is registered only once a line for it is added here.
    ConnectionManager::RegisterPacketClass<AttachItemConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<DetachItemConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<ReleasePetConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<DropItemConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<DropItemFromEquipLocConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<UseItemConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<UseRelicConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<PickupItemConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<CreateRemoveSkillBuffConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SkillTargetResultConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<IncBaseStrengthConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<IncBaseDexterityConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<IncBaseIntelligenceConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<IncBaseLifeConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<IncBaseManaConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<ReleaseTrapConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<ReleaseStunConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<ReleaseImmobilizeConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<CreateProjectileConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SpawnObjectConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SkillStateUpdateConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SkillActiveStateUpdateConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<RemoveInventoryItemConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<FixedItemStateChangeConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<FixedItemTargetConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<FixedItemSkillTargetConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<StrategicMovementTargetConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<StrategicMovementHealConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<PlaySoundConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<RequestAllyAttackConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<RequestAllyMoveConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<ShowCharacterConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<StartStopDamageEffectConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<ActivateSkillConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<QuestMoveCompletedConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<QuestAnimationCompletedConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<DisableTyphonSkillEffectsConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SetCausesAngerConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SetInvincibleConfigCmdPacket>();
    ConnectionManager::RegisterPacketClass<SetTeamConfigCmdPacket>();
    // The value is never read; returning it only gives the bool something to hold.
    return true;
}();
} // namespace

} // namespace GAME
