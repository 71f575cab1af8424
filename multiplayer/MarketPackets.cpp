/*
 * Makes the transport know every market message class, both the client requests and the server
 * answers, by registering each one once while the program's statics are initialized.
 */
#include "multiplayer/MarketPackets.h"

#include "engine/ConnectionManager.h"

namespace GAME {

namespace {
// The lambda runs once, as this namespace-scope constant is initialized. The flag exists only to
// hold its result so that the call happens, and [[maybe_unused]] keeps the unread flag from
// drawing a warning.
[[maybe_unused]] const bool marketPacketsRegistered = [] {
    ConnectionManager::RegisterPacketClass<MarketC2SUpdateRequestPacket>();
    ConnectionManager::RegisterPacketClass<MarketC2SSellBackPacket>();
    ConnectionManager::RegisterPacketClass<MarketC2SPurchaseRequestPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CStatusUpdatePacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CPurchaseDeniedPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CPurchaseConfirmationPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CUpdatePacket>();
    ConnectionManager::RegisterPacketClass<MarketC2SSaleRequestPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CSaleConfirmationPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CSaleDeniedPacket>();
    ConnectionManager::RegisterPacketClass<MarketC2SStaticPurchaseRequestPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CStaticPurchaseConfirmationPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CStaticPurchaseDeniedPacket>();
    ConnectionManager::RegisterPacketClass<MarketS2CPurchaseRefusalPacket>();
    return true;
}();
} // namespace

} // namespace GAME
