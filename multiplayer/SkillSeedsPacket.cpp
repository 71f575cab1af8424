/*
 * Registers SkillSeedsPacket with the connection manager during static initialization.
 */
#include "multiplayer/SkillSeedsPacket.h"

#include "engine/ConnectionManager.h"

namespace GAME {

namespace {
// Kept only for its initializer's side effect; the value is never read.
[[maybe_unused]] const bool skillSeedsPacketRegistered =
    ConnectionManager::RegisterPacketClass<SkillSeedsPacket>();
} // namespace

} // namespace GAME
