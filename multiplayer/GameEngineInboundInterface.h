/*
 * Declares the local-execution side of the network interface. It overrides every pure virtual of
 * GameEngineNetworkInterface with the same signature, so an object of it is concrete and can stand
 * wherever the engine holds the base class. It adds no data members, so its only state is what the
 * base already holds. Its one helper of its own is a private static function for dropping a
 * created item, which works only on what it is passed.
 */
#pragma once

#include "multiplayer/GameEngineNetworkInterface.h"

namespace GAME {

// Forward-declared because this header names Item only by reference in DropCreatedItem, so
// including this header does not require the item's full definition.
class Item;

// Carries every network operation out on this machine: the current interface in single player,
// and the receiving side of every packet in a network game. What it needs of another object
// (a player, a character, a market) is looked up at once and skipped when it is not there.
class GameEngineInboundInterface : public GameEngineNetworkInterface {
public:
    // With no data members of its own, the defaulted constructor only builds the inherited packet
    // members.
    GameEngineInboundInterface() = default;
    // Overrides the base's virtual destructor, so deleting the engine's current interface through
    // a GameEngineNetworkInterface pointer runs this one.
    ~GameEngineInboundInterface() override = default;

    // Each override must keep the base declaration's parameter types exactly; changing a type here
    // alone makes the override keyword reject the declaration at compile time, so both headers
    // change together.
    void TradeInitiate(uint32_t sender, uint32_t receiver) override;
    void TradeCancel(uint32_t sender, uint32_t receiver) override;
    void TradeFinalize(uint32_t sender, uint32_t receiver) override;
    void TradeAddItem(uint32_t sender, uint32_t receiver, const Vec2& position,
                      const ItemReplicaInfo& item) override;
    void TradeRemoveItem(uint32_t sender, uint32_t receiver, uint32_t itemId) override;
    void TradeSetGoldAmount(uint32_t sender, uint32_t receiver, uint32_t gold) override;
    void S2C_TradeExchange(const TradeExchange& exchange) override;
    void S2C_SkillSeeds(uint32_t actorId, uint32_t state) override;
    void S2C_DeathPenalty(uint32_t playerId, int32_t penalty) override;
    void GiveGoldToPlayer(uint32_t playerId, int32_t amount) override;
    void CreateItem(uint32_t characterId, const WorldCoords& coords, const ItemReplicaInfo& item,
                    std::wstring* nameOut) override;
    void CreateEntity(const WorldCoords& coords, const std::string& recordName,
                      uint32_t objectId) override;
    void CreateFixedItemTeleport(const WorldCoords& coords, uint32_t ownerId, uint32_t objectId,
                                 const std::string& sectorTag, uint32_t targetPlayerId) override;
    void DestroyFixedItemTeleport(uint32_t objectId) override;
    // The all-players calls take a whole vector and the single-player calls one entry; all are
    // const references, so an override reads the caller's data but cannot change it.
    void StoC_AllPlayersHeartbeat(const std::vector<PlayerNetHeartbeatInfo>& players) override;
    void CtoS_SinglePlayerHeartbeat(const PlayerNetHeartbeatInfo& player) override;
    void StoC_AllPlayersUpdate(const std::vector<PlayerNetBasicInfo>& players) override;
    void CtoS_AddNewPlayer(const PlayerNetBasicInfo& player) override;
    void HandleBonusToClient(const Bonus& bonus, const uint32_t& playerId) override;
    void HandleBonusToServer(const Bonus& bonus, const WorldVec3& location,
                             const uint32_t& playerId) override;
    void HandleQuestMessagePacket(uint32_t senderId, bool isConditionSet,
                                  const std::vector<uint32_t>& words, uint32_t receiverId) override;
    void AddPlayerToParty(uint32_t playerId, int32_t partyId) override;
    void InvitePlayerToParty(uint32_t inviteeId, int32_t inviterId) override;
    void GameBalanceUpdate(int32_t level) override;
    void S2C_MarketUpdate(uint32_t marketId, const std::string& marketName, uint32_t level,
                          uint32_t seed, const std::vector<uint32_t>& soldIndices) override;
    void S2C_MarketPurchaseConfirmation(uint32_t marketId, uint32_t itemIndex,
                                        uint32_t buyerId) override;
    void S2C_MarketPurchaseDenied(uint32_t marketId, uint32_t itemIndex, uint32_t buyerId,
                                  MarketItemStatus status) override;
    void S2C_MarketItemStatusUpdate(uint32_t marketId, uint32_t itemIndex,
                                    MarketItemStatus status) override;
    void C2S_MarketPurchaseRequest(uint32_t marketId, uint32_t level, uint32_t seed,
                                   uint32_t itemIndex, uint32_t buyerId) override;
    void C2S_MarketSellBack(uint32_t marketId, uint32_t level, uint32_t seed, uint32_t itemIndex,
                            uint32_t buyerId) override;
    void C2S_MarketUpdateRequest(uint32_t marketId) override;
    void C2S_MarketSaleRequest(uint32_t marketId, uint32_t itemId, uint32_t sellerId) override;
    void S2C_MarketSaleConfirmation(uint32_t marketId, uint32_t itemId, uint32_t sellerId,
                                    uint32_t price) override;
    void S2C_MarketSaleDenied(uint32_t marketId, uint32_t itemId, uint32_t sellerId,
                              MarketRefusal why) override;
    void C2S_MarketStaticPurchaseRequest(uint32_t marketId,
                                         const MarketStaticPurchase& purchase) override;
    void S2C_MarketStaticPurchaseConfirmation(uint32_t marketId,
                                              const MarketStaticPurchase& purchase,
                                              uint32_t price) override;
    void S2C_MarketStaticPurchaseDenied(uint32_t marketId, const MarketStaticPurchase& purchase,
                                        MarketRefusal why) override;
    void S2C_MarketPurchaseRefusal(uint32_t marketId, uint32_t itemIndex, uint32_t buyerId,
                                   MarketRefusal why) override;
    void DisplayMessageRemote(uint32_t receiverId, uint32_t aboutPlayerId, bool asBubble,
                              const std::string& textTag) override;
    void DisplayWMessageRemote(uint32_t receiverId, bool asBubble,
                               const std::wstring& text) override;
    // recipients is taken by value, as the base declares it, so each call works on its own copy of
    // the list.
    void HandleChatMessage(const std::wstring& sender, const std::wstring& text, uint8_t channel,
                           std::vector<uint32_t> recipients) override;
    void QuestCommandMove(uint32_t characterId, uint32_t targetId, WorldVec3 target,
                          bool allowInterruptions) override;
    void QuestCommandWalk(uint32_t characterId, uint32_t targetId, WorldVec3 target,
                          bool allowInterruptions) override;
    void QuestCommandPlayAnimation(uint32_t characterId, uint32_t animation, bool looping,
                                   bool allowInterruptions) override;
    // skillName is a non-const reference because the base declares it so; a caller cannot pass a
    // temporary or a string literal here, only a named string.
    void QuestCommandUseSkill(uint32_t characterId, std::string& skillName, uint32_t targetId,
                              bool allowInterruptions) override;
    void QuestCommandLockFixedItem(uint32_t objectId, bool locked) override;

private:
    // Static and private: it reaches no instance state, works only on the item, coordinates and
    // seed it is given, and only this class's own methods can call it.
    static void DropCreatedItem(Item& item, const WorldCoords& coords, uint32_t seed);
};

} // namespace GAME
