/*
 * Registers DeathPenaltyPacket with the connection manager during static initialization, before
 * any traffic is read.
 */
#include "multiplayer/DeathPenaltyPacket.h"

#include "engine/ConnectionManager.h"

namespace GAME {

namespace {
[[maybe_unused]] const bool deathPenaltyPacketRegistered =
    ConnectionManager::RegisterPacketClass<DeathPenaltyPacket>();
} // namespace

} // namespace GAME
