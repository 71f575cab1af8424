/*
 * Registers each of the seven trade message classes with ConnectionManager once, at static
 * initialization of this file, through a lambda run for its side effect.
 */
#include "multiplayer/TradePackets.h"

#include "engine/ConnectionManager.h"

namespace GAME {

namespace {
// The flag exists only so that the lambda runs; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool tradePacketsRegistered = [] {
    ConnectionManager::RegisterPacketClass<TradeInitiatePacket>();
    ConnectionManager::RegisterPacketClass<TradeCancelPacket>();
    ConnectionManager::RegisterPacketClass<TradeSetGoldPacket>();
    ConnectionManager::RegisterPacketClass<TradeAddItemPacket>();
    ConnectionManager::RegisterPacketClass<TradeRemoveItemPacket>();
    ConnectionManager::RegisterPacketClass<TradeFinalizePacket>();
    ConnectionManager::RegisterPacketClass<TradeS2CExchangePacket>();
    return true;
}();
} // namespace

} // namespace GAME
