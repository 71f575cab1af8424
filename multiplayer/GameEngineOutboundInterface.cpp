/*
 * Implements the sending side of the network interface. Each operation copies its arguments into
 * the packet member the base class keeps for that message and passes the packet to the engine's
 * connection manager through Send; every method returns void. Messages whose packets share field
 * names go through small templates: trades, market item requests, purchase answers, fixed-good
 * purchases and quest movement. A method with an extra field sets it first, because each template
 * sends as its last step. The skill-seed and death-penalty messages have no base member and are
 * built on the stack per call.
 */
#include "multiplayer/GameEngineOutboundInterface.h"

#include "characters/Bonus.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Vec2.h"
#include "engine/WorldCoords.h"
#include "multiplayer/DeathPenaltyPacket.h"
#include "multiplayer/SkillSeedsPacket.h"

namespace GAME {

namespace {
// The transport encodes the packet before it returns, so the member may be refilled at once.
void Send(NetPacket& packet)
{
    // Every method in this file ends here. The packet is passed as its NetPacket base, so a packet
    // class must derive from NetPacket for its call to compile, and gEngine must be set before the
    // first operation is sent.
    gEngine->GetNetworkConnectionManager().SendPacket(packet);
}

// Works for any packet type with sender and receiver fields; a type lacking either fails to
// compile at the call. Initiate, cancel, finalize and add-item use it. Remove-item and set-gold
// fill the same two fields by hand.
template <typename PacketClass>
void SendTrade(PacketClass& packet, uint32_t sender, uint32_t receiver)
{
    packet.sender = sender;
    packet.receiver = receiver;
    Send(packet);
}

// Shared by the purchase request and the sell-back, whose packets carry the same five fields; the
// sell-back passes its own buyerId parameter into the same buyerId field.
template <typename PacketClass>
void SendMarketItem(PacketClass& packet, uint32_t marketId, uint32_t level, uint32_t seed,
                    uint32_t itemIndex, uint32_t buyerId)
{
    packet.marketId = marketId;
    packet.level = level;
    packet.seed = seed;
    packet.itemIndex = itemIndex;
    packet.buyerId = buyerId;
    Send(packet);
}

// A purchase's answer, its confirmation, refusal or why, names the market, the slot and the buyer.
template <typename PacketClass>
void SendPurchaseAnswer(PacketClass& packet, uint32_t marketId, uint32_t itemIndex,
                        uint32_t buyerId)
{
    packet.marketId = marketId;
    packet.itemIndex = itemIndex;
    packet.buyerId = buyerId;
    Send(packet);
}

// Copies the whole MarketStaticPurchase into the packet, so every field of the purchase goes out.
// Used by the request and by both of its answers.
template <typename PacketClass>
void SendStaticPurchase(PacketClass& packet, uint32_t marketId,
                        const MarketStaticPurchase& purchase)
{
    packet.marketId = marketId;
    packet.purchase = purchase;
    Send(packet);
}

// Shared by move and walk, which differ only in which packet member they fill. target arrives by
// const reference here, although both callers hold it by value.
template <typename PacketClass>
void SendQuestGo(PacketClass& packet, uint32_t characterId, uint32_t targetId,
                 const WorldVec3& target, bool allowInterruptions)
{
    packet.characterId = characterId;
    packet.targetId = targetId;
    packet.target = target;
    packet.allowInterruptions = allowInterruptions;
    Send(packet);
}
} // namespace

void GameEngineOutboundInterface::TradeInitiate(uint32_t sender, uint32_t receiver)
{
    // Called with sender 4 and receiver 11, the initiate packet's two fields become 4 and 11 and
    // it goes out at once. The cancel and finalize packets are separate members, so their last
    // values stay as they were.
    SendTrade(tradeInitiatePacket, sender, receiver);
}

void GameEngineOutboundInterface::TradeCancel(uint32_t sender, uint32_t receiver)
{
    SendTrade(tradeCancelPacket, sender, receiver);
}

void GameEngineOutboundInterface::TradeFinalize(uint32_t sender, uint32_t receiver)
{
    SendTrade(tradeFinalizePacket, sender, receiver);
}

void GameEngineOutboundInterface::TradeAddItem(uint32_t sender, uint32_t receiver,
                                               const Vec2& position, const ItemReplicaInfo& item)
{
    // Position and item are set before SendTrade because the helper sends as its last step;
    // assigned after the call, they would wait for the next add-item instead of going out with
    // this one.
    tradeAddItemPacket.position = position;
    tradeAddItemPacket.item = item;
    SendTrade(tradeAddItemPacket, sender, receiver);
}

void GameEngineOutboundInterface::TradeRemoveItem(uint32_t sender, uint32_t receiver,
                                                  uint32_t itemId)
{
    // Fills the same sender and receiver that SendTrade would, plus the item id, and sends; of the
    // item, only its id goes out.
    TradeRemoveItemPacket& packet = tradeRemoveItemPacket;
    packet.sender = sender;
    packet.receiver = receiver;
    packet.itemId = itemId;
    Send(packet);
}

void GameEngineOutboundInterface::TradeSetGoldAmount(uint32_t sender, uint32_t receiver,
                                                     uint32_t gold)
{
    TradeSetGoldPacket& packet = tradeSetGoldPacket;
    packet.sender = sender;
    packet.receiver = receiver;
    // gold is unsigned here, unlike GiveGoldToPlayer's signed amount.
    packet.goldAmount = gold;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_TradeExchange(const TradeExchange& exchange)
{
    TradeS2CExchangePacket& packet = tradeS2CExchangePacket;
    // The whole TradeExchange is copied into the member packet before sending.
    packet.exchange = exchange;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_SkillSeeds(uint32_t actorId, uint32_t state)
{
    // Built on the stack for each call, since the base keeps no member for this message; it is
    // destroyed when the method returns, after Send has finished with it.
    SkillSeedsPacket packet;
    packet.actorId = actorId;
    packet.state = state;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_DeathPenalty(uint32_t playerId, int32_t penalty)
{
    // Built per call on the stack like the skill-seed packet; the signed penalty is written as
    // given.
    DeathPenaltyPacket packet;
    packet.playerId = playerId;
    packet.penalty = penalty;
    Send(packet);
}

void GameEngineOutboundInterface::GiveGoldToPlayer(uint32_t playerId, int32_t amount)
{
    // The signed amount is written to goldAmount as given, with no check on its range or sign
    // here.
    GiveGoldPacket& packet = giveGoldPacket;
    packet.playerId = playerId;
    packet.goldAmount = amount;
    Send(packet);
}

// The name is the creating machine's business; it never travels.
void GameEngineOutboundInterface::CreateItem(uint32_t characterId, const WorldCoords& coords,
                                             const ItemReplicaInfo& item, std::wstring* /*nameOut*/)
{
    // Only the character id, coordinates and item replica are packed, with no check on any of
    // them; a characterId of 0 goes out as 0.
    CreateItemPacket& packet = createItemPacket;
    packet.characterId = characterId;
    packet.coords = coords;
    packet.item = item;
    Send(packet);
}

void GameEngineOutboundInterface::CreateEntity(const WorldCoords& coords,
                                               const std::string& recordName, uint32_t objectId)
{
    CreateEntityPacket& packet = createEntityPacket;
    packet.coords = coords;
    // The record name is copied into the packet's own string, so the caller's string may change
    // after the call returns.
    packet.recordName = recordName;
    packet.objectId = objectId;
    Send(packet);
}

void GameEngineOutboundInterface::CreateFixedItemTeleport(const WorldCoords& coords,
                                                          uint32_t ownerId, uint32_t objectId,
                                                          const std::string& sectorTag,
                                                          uint32_t /*targetPlayerId*/)
{
    // targetPlayerId is not written to the packet; only the coordinates, owner, object id and
    // sector tag go out.
    CreateItemTeleportPacket& packet = createItemTeleportPacket;
    packet.coords = coords;
    packet.ownerId = ownerId;
    packet.objectId = objectId;
    packet.sectorTag = sectorTag;
    Send(packet);
}

void GameEngineOutboundInterface::DestroyFixedItemTeleport(uint32_t objectId)
{
    DestroyItemTeleportPacket& packet = destroyItemTeleportPacket;
    packet.objectId = objectId;
    Send(packet);
}

void GameEngineOutboundInterface::StoC_AllPlayersHeartbeat(
    const std::vector<PlayerNetHeartbeatInfo>& players)
{
    AllPlayersHeartbeatPacket& packet = allPlayersHeartbeatPacket;
    // The whole vector is copied into the member, replacing the previous call's list; an empty
    // vector still sends a packet, with no players in it.
    packet.players = players;
    Send(packet);
}

void GameEngineOutboundInterface::CtoS_SinglePlayerHeartbeat(const PlayerNetHeartbeatInfo& player)
{
    SinglePlayerHeartbeatPacket& packet = singlePlayerHeartbeatPacket;
    // One player's heartbeat replaces the last one stored in this member, then goes out.
    packet.player = player;
    Send(packet);
}

void GameEngineOutboundInterface::StoC_AllPlayersUpdate(
    const std::vector<PlayerNetBasicInfo>& players)
{
    AllPlayersBasicInfoPacket& packet = allPlayersBasicInfoPacket;
    packet.players = players;
    Send(packet);
}

void GameEngineOutboundInterface::CtoS_AddNewPlayer(const PlayerNetBasicInfo& player)
{
    SinglePlayerBasicInfoPacket& packet = singlePlayerBasicInfoPacket;
    packet.player = player;
    Send(packet);
}

void GameEngineOutboundInterface::HandleBonusToClient(const Bonus& bonus,
                                                      const uint32_t& /*playerId*/)
{
    BonusToClientPacket& packet = bonusToClientPacket;
    packet.bonus = bonus;
    Send(packet);
}

void GameEngineOutboundInterface::HandleBonusToServer(const Bonus& bonus, const WorldVec3& location,
                                                      const uint32_t& playerId)
{
    // location goes into position and playerId into activePlayerId; unlike HandleBonusToClient,
    // the player id is packed here.
    BonusToServerPacket& packet = bonusToServerPacket;
    packet.bonus = bonus;
    packet.position = location;
    packet.activePlayerId = playerId;
    Send(packet);
}

void GameEngineOutboundInterface::HandleQuestMessagePacket(uint32_t senderId, bool isConditionSet,
                                                           const std::vector<uint32_t>& words,
                                                           uint32_t receiverId)
{
    // The words vector is copied whole; an empty list still sends a packet carrying the sender,
    // the receiver and the flag.
    QuestMessagePacket& packet = questMessagePacket;
    packet.sender = senderId;
    packet.receiver = receiverId;
    packet.words = words;
    packet.isConditionSet = isConditionSet;
    Send(packet);
}

void GameEngineOutboundInterface::AddPlayerToParty(uint32_t playerId, int32_t partyId)
{
    JoinPartyConfigCmdPacket& packet = joinPartyConfigCmdPacket;
    // Both ids go into the packet as given; the signed party id is not checked here.
    packet.joiningPlayer = playerId;
    packet.party = partyId;
    Send(packet);
}

void GameEngineOutboundInterface::InvitePlayerToParty(uint32_t inviteeId, int32_t inviterId)
{
    InvitePartyConfigCmdPacket& packet = invitePartyConfigCmdPacket;
    packet.invitingPlayer = inviteeId;
    packet.party = inviterId;
    Send(packet);
}

void GameEngineOutboundInterface::GameBalanceUpdate(int32_t level)
{
    // level is the packet's only field set here; each call replaces the value the last one sent.
    GameBalanceUpdatePacket& packet = gameBalanceUpdatePacket;
    packet.level = level;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_MarketUpdate(uint32_t marketId, const std::string& marketName,
                                                   uint32_t level, uint32_t seed,
                                                   const std::vector<uint32_t>& soldIndices)
{
    // soldIndices is copied whole; an empty list is sent as an empty list alongside the name,
    // level and seed.
    MarketS2CUpdatePacket& packet = marketS2CUpdatePacket;
    packet.marketId = marketId;
    packet.marketName = marketName;
    packet.level = level;
    packet.seed = seed;
    packet.soldIndices = soldIndices;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_MarketPurchaseConfirmation(uint32_t marketId,
                                                                 uint32_t itemIndex,
                                                                 uint32_t buyerId)
{
    SendPurchaseAnswer(marketS2CPurchaseConfirmationPacket, marketId, itemIndex, buyerId);
}

void GameEngineOutboundInterface::S2C_MarketPurchaseDenied(uint32_t marketId, uint32_t itemIndex,
                                                           uint32_t buyerId,
                                                           MarketItemStatus status)
{
    // status is set before SendPurchaseAnswer because the helper sends last. Confirmation, denial
    // and refusal each own a packet, so the status set here never appears in a confirmation.
    marketS2CPurchaseDeniedPacket.status = status;
    SendPurchaseAnswer(marketS2CPurchaseDeniedPacket, marketId, itemIndex, buyerId);
}

void GameEngineOutboundInterface::S2C_MarketItemStatusUpdate(uint32_t marketId, uint32_t itemIndex,
                                                             MarketItemStatus status)
{
    // Names the slot and its status but no buyer, so it is filled by hand rather than through
    // SendPurchaseAnswer.
    MarketS2CStatusUpdatePacket& packet = marketS2CStatusUpdatePacket;
    packet.marketId = marketId;
    packet.itemIndex = itemIndex;
    packet.status = status;
    Send(packet);
}

void GameEngineOutboundInterface::C2S_MarketPurchaseRequest(uint32_t marketId, uint32_t level,
                                                            uint32_t seed, uint32_t itemIndex,
                                                            uint32_t buyerId)
{
    // The same five values go through SendMarketItem for the sell-back below; only the packet
    // member differs.
    SendMarketItem(marketC2SPurchaseRequestPacket, marketId, level, seed, itemIndex, buyerId);
}

void GameEngineOutboundInterface::C2S_MarketSellBack(uint32_t marketId, uint32_t level,
                                                     uint32_t seed, uint32_t itemIndex,
                                                     uint32_t buyerId)
{
    SendMarketItem(marketC2SSellBackPacket, marketId, level, seed, itemIndex, buyerId);
}

void GameEngineOutboundInterface::C2S_MarketUpdateRequest(uint32_t marketId)
{
    // Carries the market id alone.
    MarketC2SUpdateRequestPacket& packet = marketC2SUpdateRequestPacket;
    packet.marketId = marketId;
    Send(packet);
}

void GameEngineOutboundInterface::C2S_MarketSaleRequest(uint32_t marketId, uint32_t itemId,
                                                        uint32_t sellerId)
{
    // Its fields are itemId and sellerId rather than itemIndex and buyerId, so none of the
    // templates fits and it is filled by hand.
    MarketC2SSaleRequestPacket& packet = marketC2SSaleRequestPacket;
    packet.marketId = marketId;
    packet.itemId = itemId;
    packet.sellerId = sellerId;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_MarketSaleConfirmation(uint32_t marketId, uint32_t itemId,
                                                             uint32_t sellerId, uint32_t price)
{
    MarketS2CSaleConfirmationPacket& packet = marketS2CSaleConfirmationPacket;
    packet.marketId = marketId;
    packet.itemId = itemId;
    packet.sellerId = sellerId;
    // The price is written as given; nothing here checks it against the market.
    packet.price = price;
    Send(packet);
}

void GameEngineOutboundInterface::S2C_MarketSaleDenied(uint32_t marketId, uint32_t itemId,
                                                       uint32_t sellerId, MarketRefusal why)
{
    MarketS2CSaleDeniedPacket& packet = marketS2CSaleDeniedPacket;
    packet.marketId = marketId;
    packet.itemId = itemId;
    packet.sellerId = sellerId;
    // The refusal goes into why as an unsigned number, so sender and receiver must agree on
    // MarketRefusal's numbering for the reason to mean the same on both ends.
    packet.why = static_cast<uint32_t>(why);
    Send(packet);
}

void GameEngineOutboundInterface::C2S_MarketStaticPurchaseRequest(
    uint32_t marketId, const MarketStaticPurchase& purchase)
{
    SendStaticPurchase(marketC2SStaticPurchaseRequestPacket, marketId, purchase);
}

void GameEngineOutboundInterface::S2C_MarketStaticPurchaseConfirmation(
    uint32_t marketId, const MarketStaticPurchase& purchase, uint32_t price)
{
    // Traced: price 120 is written first, then the helper copies marketId and the purchase and
    // sends, so the one packet carries all three values.
    marketS2CStaticPurchaseConfirmationPacket.price = price;
    SendStaticPurchase(marketS2CStaticPurchaseConfirmationPacket, marketId, purchase);
}

void GameEngineOutboundInterface::S2C_MarketStaticPurchaseDenied(
    uint32_t marketId, const MarketStaticPurchase& purchase, MarketRefusal why)
{
    // The reason is cast and set before the helper runs, for the same reason as the price in the
    // confirmation.
    marketS2CStaticPurchaseDeniedPacket.why = static_cast<uint32_t>(why);
    SendStaticPurchase(marketS2CStaticPurchaseDeniedPacket, marketId, purchase);
}

void GameEngineOutboundInterface::S2C_MarketPurchaseRefusal(uint32_t marketId, uint32_t itemIndex,
                                                            uint32_t buyerId, MarketRefusal why)
{
    // Same order as the purchase denial: why first, then the helper fills market, slot and buyer
    // and sends.
    marketS2CPurchaseRefusalPacket.why = static_cast<uint32_t>(why);
    SendPurchaseAnswer(marketS2CPurchaseRefusalPacket, marketId, itemIndex, buyerId);
}

void GameEngineOutboundInterface::DisplayMessageRemote(uint32_t receiverId, uint32_t aboutPlayerId,
                                                       bool asBubble, const std::string& textTag)
{
    RemoteMessagePacket& packet = remoteMessagePacket;
    packet.receiver = receiverId;
    // aboutPlayerId goes into optionalInsert unchanged, so a 0 reaches the receiving side as 0.
    packet.optionalInsert = aboutPlayerId;
    packet.asBubble = asBubble;
    packet.textTag = textTag;
    Send(packet);
}

void GameEngineOutboundInterface::DisplayWMessageRemote(uint32_t receiverId, bool asBubble,
                                                        const std::wstring& text)
{
    RemoteWMessagePacket& packet = remoteWMessagePacket;
    packet.receiver = receiverId;
    packet.asBubble = asBubble;
    // The wide text is copied into the packet's own string.
    packet.text = text;
    Send(packet);
}

void GameEngineOutboundInterface::HandleChatMessage(const std::wstring& sender,
                                                    const std::wstring& text, uint8_t channel,
                                                    std::vector<uint32_t> recipients)
{
    ChatPacket& packet = chatPacket;
    packet.sender = sender;
    packet.text = text;
    packet.channel = channel;
    // recipients was already copied into the by-value parameter at the call, so moving it hands
    // that buffer to the packet instead of copying its elements a second time.
    packet.recipients = std::move(recipients);
    Send(packet);
}

void GameEngineOutboundInterface::QuestCommandMove(uint32_t characterId, uint32_t targetId,
                                                   WorldVec3 target, bool allowInterruptions)
{
    // Fills the move packet through SendQuestGo; the walk below differs only in the packet member
    // used.
    SendQuestGo(questCommandMovePacket, characterId, targetId, target, allowInterruptions);
}

void GameEngineOutboundInterface::QuestCommandWalk(uint32_t characterId, uint32_t targetId,
                                                   WorldVec3 target, bool allowInterruptions)
{
    SendQuestGo(questCommandWalkPacket, characterId, targetId, target, allowInterruptions);
}

void GameEngineOutboundInterface::QuestCommandPlayAnimation(uint32_t characterId,
                                                            uint32_t animation, bool looping,
                                                            bool allowInterruptions)
{
    // Has an animation and a looping flag rather than a target, so it does not use SendQuestGo.
    QuestCommandPlayAnimationPacket& packet = questCommandPlayAnimationPacket;
    packet.characterId = characterId;
    packet.animation = animation;
    packet.looping = looping;
    packet.allowInterruptions = allowInterruptions;
    Send(packet);
}

void GameEngineOutboundInterface::QuestCommandUseSkill(uint32_t characterId, std::string& skillName,
                                                       uint32_t targetId, bool allowInterruptions)
{
    QuestCommandUseSkillPacket& packet = questCommandUseSkillPacket;
    packet.characterId = characterId;
    packet.targetId = targetId;
    // skillName is only read and copied into the packet; the non-const reference is never changed
    // here.
    packet.skillName = skillName;
    packet.allowInterruptions = allowInterruptions;
    Send(packet);
}

void GameEngineOutboundInterface::QuestCommandLockFixedItem(uint32_t objectId, bool locked)
{
    QuestCommandLockFixedItemPacket& packet = questCommandLockFixedItemPacket;
    // The object id and the lock flag are the packet's only fields; each call overwrites both
    // before sending.
    packet.objectId = objectId;
    packet.locked = locked;
    Send(packet);
}

} // namespace GAME
