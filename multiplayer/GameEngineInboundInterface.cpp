/*
 * Receives calls decoded from network messages and hands each one to the part of this machine that
 * owns it: the trade manager, the client or server player manager, the client or server market,
 * the party manager, the quest repository, or a character or fixed item found by object id. Nearly
 * every handler first looks up its target and does nothing when the lookup comes back null, so a
 * message meant for a role this machine does not play is dropped. A few handlers do their own work
 * here. These create items and entities and destroy any the world refuses, scatter dropped items
 * from a shared seed, build displayed text from a localization tag, check an animation number
 * before casting it, and order a party change so the leader test comes before any record is
 * rewritten.
 */
#include "multiplayer/GameEngineInboundInterface.h"

#include "items/TradeManager.h"

#include "characters/AnimationSet.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "core/RandomUniform.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "engine/PhysicsEngine.h"
#include "engine/SkeletalPose.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "game/UINotification.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/MarketServer.h"
#include "items/TradeManager.h"
#include "multiplayer/GameEngineClientServicesModule.h"
#include "multiplayer/GameEngineServerServicesModuleBase.h"
#include "multiplayer/PartyManager.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerManagerServer.h"
#include "quests/QuestRepository.h"
#include "skills/SkillManager.h"
#include "skills/SkillServices_Character.h"
#include "world/FixedItem.h"

#include <cmath>
#include <cwchar>

namespace GAME {

namespace {
// Passed with __LINE__ to each DestroyObjectEx call in this file, so a destruction can be traced
// back to the handler that made it.
constexpr const char* kGameEngineInboundInterfaceSource =
    "Project\\Game\\GameEngineInboundInterface";

// The market of a merchant on this machine; null without one (a client's server module never
// has one).
MarketClient* ClientMarket(uint32_t marketId)
{
    return GameEngine::Get().GetClientServices()->GetMarketClient(marketId);
}

// The server-side counterpart of ClientMarket; every C2S market handler drops its message when
// this returns null.
MarketServer* ServerMarket(uint32_t marketId)
{
    return GameEngine::Get().GetServerServices()->GetMarketServer(marketId);
}

// Each handler that uses this or ServerPlayers checks for null, so on a machine that has only one
// of the two managers, messages for the other one are no-ops.
PlayerManagerClient* ClientPlayers()
{
    return GameEngine::Get().GetPlayerManagerClient();
}

PlayerManagerServer* ServerPlayers()
{
    return GameEngine::Get().GetPlayerManagerServer();
}

// Quest commands use this, and an id that does not resolve to a Character is ignored.
Character* CharacterOf(uint32_t characterId)
{
    return ObjectManager::Instance().GetObject<Character>(characterId);
}

// True when every code of the text is a text code (%s, %ls, %S).
bool TakesOneText(const std::wstring& format)
{
    // Walks each '%' and requires its conversion to end in s or S, after any flags, width,
    // precision or 'l'. "%ls fell" passes, while "%d gold", "%%" and a trailing "%" fail. A format
    // with no '%' at all also passes.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%')
            continue;
        size_t j = i + 1;
        // wcschr also matches the string's terminating null, so a 0 character in the text would
        // otherwise be skipped as if it were a flag. The extra test stops it there.
        while (j < format.size() && wcschr(L"-+ #0123456789.l", format[j]) != nullptr &&
               format[j] != 0)
            ++j;
        if (j == format.size() || (format[j] != L's' && format[j] != L'S'))
            return false;
        // Resumes after the conversion letter, so "%s%s" checks both codes in turn.
        i = j;
    }
    return true;
}

// The tag comes from another machine and is used as a format, so it may only place the one
// name it is given: a tag the texts do not know, or one whose text asks for anything else,
// shows as written.
std::wstring FormatWithName(const std::string& textTag, const std::wstring& name)
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    // Without arguments every code stays as written.
    std::wstring literal = texts.Format(textTag);
    if (!texts.HasTag(textTag) || !TakesOneText(literal))
        return literal;
    return texts.Format(textTag, name);
}

// A bubble over the game, or a notice the player must close.
void ShowRemoteText(bool asBubble, const std::wstring& text)
{
    GameEngine& game = GameEngine::Get();
    // The bubble path adds a message notification. The other path queues a notice dialog of the
    // party-notice kind.
    if (asBubble)
        game.AddUINotification(UINotificationKind_Message, text, false);
    else
        game.GetDialogManager().AddDialog(DialogManager::DialogNotice, false,
                                          DialogManager::PartyNotice, text, true, true);
}
} // namespace

namespace {

// Goes through the global engine pointer rather than GameEngine::Get, and yields null when that
// pointer is unset. Every trade message is then dropped.
TradeManager* Trades()
{
    return gGameEngine != nullptr ? gGameEngine->GetTradeManager() : nullptr;
}

} // namespace

// The trade manager judges the sender; the receiver was this machine's business on the way in.
void GameEngineInboundInterface::TradeInitiate(uint32_t sender, uint32_t /*receiver*/)
{
    if (TradeManager* trades = Trades())
        trades->HandleInitiateTradeInbound(sender);
}

// Cancel, finalize and the item and gold handlers below pass on only the sender, as initiate does.
// The receiver argument is not read.
void GameEngineInboundInterface::TradeCancel(uint32_t sender, uint32_t /*receiver*/)
{
    if (TradeManager* trades = Trades())
        trades->HandleCancelTradeInbound(sender);
}

void GameEngineInboundInterface::TradeFinalize(uint32_t sender, uint32_t /*receiver*/)
{
    if (TradeManager* trades = Trades())
        trades->HandleFinalizeTradeInbound(sender);
}

// The grid position and replica info go to the trade manager unchanged. Nothing is created or
// checked here.
void GameEngineInboundInterface::TradeAddItem(uint32_t sender, uint32_t /*receiver*/,
                                              const Vec2& position, const ItemReplicaInfo& item)
{
    if (TradeManager* trades = Trades())
        trades->HandleAddItemInbound(sender, position, item);
}

void GameEngineInboundInterface::TradeRemoveItem(uint32_t sender, uint32_t /*receiver*/,
                                                 uint32_t itemId)
{
    if (TradeManager* trades = Trades())
        trades->HandleRemoveItemInbound(sender, itemId);
}

void GameEngineInboundInterface::TradeSetGoldAmount(uint32_t sender, uint32_t /*receiver*/,
                                                    uint32_t gold)
{
    if (TradeManager* trades = Trades())
        trades->HandleSetGoldAmountInbound(sender, gold);
}

// The server sends the exchange as one record, and it goes to the trade manager without a sender
// id.
void GameEngineInboundInterface::S2C_TradeExchange(const TradeExchange& exchange)
{
    if (TradeManager* trades = Trades())
        trades->HandleExchangeInbound(exchange);
}

// Only a client's own actors deal seeds from a stream; the server's word puts one back in step.
void GameEngineInboundInterface::S2C_SkillSeeds(uint32_t actorId, uint32_t state)
{
    auto* actor = ObjectManager::Instance().GetObject<Character>(actorId);
    // Three conditions must all hold: the actor resolves, this machine is a network client, and
    // the host encoded in the actor id equals this machine's host index. On the server, or for
    // another machine's actor, the seeds are ignored.
    if (actor == nullptr || !gEngine->IsNetworkClient() ||
        uint32_t(ConnectionManager::HostOfId(actorId)) != ObjectManager::Instance().GetHostIndex())
        return;
    // Only character skill services hold a seed stream. For any other kind the cast yields null
    // and nothing resumes.
    if (auto* services =
            dynamic_cast<SkillServices_Character*>(actor->GetSkillManager().GetSkillServices()))
        services->ResumeSeeds(state);
}

// The server alone carries deaths out; what it took is what each copy of the hero pays.
void GameEngineInboundInterface::S2C_DeathPenalty(uint32_t playerId, int32_t penalty)
{
    // Servers and single-player games return here, so only network clients take the figure the
    // packet carries.
    if (!gEngine->IsNetworkClient())
        return;
    if (Player* player = ObjectManager::Instance().GetObject<Player>(playerId))
        player->TakeServersDeathPenalty(penalty);
}

void GameEngineInboundInterface::GiveGoldToPlayer(uint32_t playerId, int32_t amount)
{
    Player* player = ObjectManager::Instance().GetObject<Player>(playerId);
    if (player == nullptr)
        return;
    // Negated as an unsigned word: the lowest int takes 2,147,483,648 instead of wrapping.
    const uint32_t magnitude = static_cast<uint32_t>(amount);
    // For example, 50 adds 50. For -30 the magnitude is 4294967266, and 0u minus that is 30, so 30
    // is subtracted. Zero goes to SubtractMoney(0).
    if (amount > 0)
        player->AddMoney(magnitude);
    else
        player->SubtractMoney(0u - magnitude);
}

void GameEngineInboundInterface::CreateItem(uint32_t characterId, const WorldCoords& coords,
                                            const ItemReplicaInfo& item, std::wstring* nameOut)
{
    // If creation fails, nothing is placed and nameOut is left untouched.
    Item* created = Item::CreateItem(item);
    if (created == nullptr)
        return;
    // The name is written before the item is placed, so the caller gets it even when the item is
    // later destroyed.
    if (nameOut != nullptr)
        *nameOut = created->GetGameDescription(false);
    // A character id of zero means the item goes onto the ground at coords instead of into an
    // inventory.
    if (characterId == 0) {
        DropCreatedItem(*created, coords, item.seed);
        return;
    }
    if (Character* character = ObjectManager::Instance().GetObject<Character>(characterId)) {
        character->GiveItemToCharacter(created);
        return;
    }
    gEngine->Log(Engine::LogData, "GameEngine: Unable to resolve character (%d) to give item (%d)",
                 static_cast<int>(characterId), static_cast<int>(item.id));
    // If no character takes the item, it is destroyed rather than left alive with no owner.
    ObjectManager::Instance().DestroyObjectEx(created, kGameEngineInboundInterfaceSource, __LINE__);
}

// Every machine scatters the drop alike: the draws come from the item's own seed.
void GameEngineInboundInterface::DropCreatedItem(Item& item, const WorldCoords& coords,
                                                 uint32_t seed)
{
    constexpr float kTwoPi = 6.2831855f;
    RandomUniform random;
    // Seeding from the item's seed gives every machine the same angles a and b and the same spin.
    // The draws must stay in this order (a, then b, then the three spin components) for all
    // machines to agree.
    random.Seed(seed);
    const float a = random.FGenerate(0.0f, kTwoPi);
    // The item starts half a unit out along angle a and one unit up. With a = 0 the offset is
    // (0.5, 1, 0).
    const Vec3 offset(0.5f * std::cos(a), 1.0f, 0.5f * std::sin(a));
    const float b = random.FGenerate(0.0f, kTwoPi);
    WorldVec3 position = coords.GetPosition();
    position.Translate(offset);
    // b becomes a turn about the vertical axis, giving the dropped item a random heading.
    Coords rotation = Coords::RotationAboutAxis(b, Vec3(0.0f, 1.0f, 0.0f));
    WorldCoords drop(coords.GetRegionId(), rotation);
    drop.SetPosition(position);
    item.SetPose(SkeletalPose());
    item.SetPhysicsType(2);
    // An item the world refuses would stay behind unowned and unseen.
    World* world = gEngine->GetWorld();
    if (world == nullptr || !world->AddEntity(&item, drop, false)) {
        gEngine->Log(Engine::LogRuntime, "GameEngine: Unable to drop item (%d) into the world",
                     static_cast<int>(item.GetObjectId()));
        ObjectManager::Instance().DestroyObjectEx(&item, kGameEngineInboundInterfaceSource,
                                                  __LINE__);
        return;
    }
    // The launch velocity is the forward vector of the drop coords, raised by 4 upward. The three
    // spin components are each drawn from -8 to 8.
    Vec3 linear = coords.GetRegionCoords().forward;
    linear.y += 4.0f;
    Vec3 angular;
    angular.x = random.FGenerate(-8.0f, 8.0f);
    angular.y = random.FGenerate(-8.0f, 8.0f);
    angular.z = random.FGenerate(-8.0f, 8.0f);
    PhysicsEngine& physics = gEngine->GetPhysicsEngine();
    physics.SetEntityLinearVelocity(&item, linear);
    physics.SetEntityAngularVelocity(&item, angular);
    // The drop sound is flagged only after the item is in the world and moving.
    item.SetDropSoundToPlay();
}

void GameEngineInboundInterface::CreateEntity(const WorldCoords& coords,
                                              const std::string& recordName, uint32_t objectId)
{
    // An empty record name creates nothing.
    if (recordName.empty())
        return;
    ObjectManager& objects = ObjectManager::Instance();
    // A nonzero id from the sender is reused, so machines can name the entity alike. Zero takes a
    // fresh id from this machine.
    const uint32_t id = objectId != 0 ? objectId : objects.CreateObjectID();
    Entity* entity = objects.CreateObjectFromFile<Entity>(recordName, id, true);
    World* world = gEngine->GetWorld();
    // One the world refuses would stay behind, unseen and never destroyed.
    if (entity != nullptr && (world == nullptr || !world->AddEntity(entity, coords, false)))
        objects.DestroyObjectEx(entity, kGameEngineInboundInterfaceSource, __LINE__);
}

void GameEngineInboundInterface::CreateFixedItemTeleport(const WorldCoords& coords,
                                                         uint32_t ownerId, uint32_t objectId,
                                                         const std::string& sectorTag,
                                                         uint32_t /*targetPlayerId*/)
{
    // The target player id is not read. The hook receives only the coords, owner, object id and
    // sector tag.
    GameEngine::Get().CreateFixedItemTeleportNetHook(coords, ownerId, objectId, sectorTag);
}

void GameEngineInboundInterface::DestroyFixedItemTeleport(uint32_t objectId)
{
    GameEngine::Get().DestroyFixedItemTeleportNetHook(objectId);
}

void GameEngineInboundInterface::StoC_AllPlayersHeartbeat(
    const std::vector<PlayerNetHeartbeatInfo>& players)
{
    // Client heartbeats arrive as one list covering all players. The server heartbeat handler
    // below takes a single player's record.
    if (PlayerManagerClient* client = ClientPlayers())
        client->HandlePlayerHeartbeatInbound(players);
}

void GameEngineInboundInterface::CtoS_SinglePlayerHeartbeat(const PlayerNetHeartbeatInfo& player)
{
    if (PlayerManagerServer* server = ServerPlayers())
        server->HandlePlayerHeartbeatInbound(player);
}

void GameEngineInboundInterface::StoC_AllPlayersUpdate(
    const std::vector<PlayerNetBasicInfo>& players)
{
    if (PlayerManagerClient* client = ClientPlayers())
        client->HandlePlayerUpdate(players);
}

void GameEngineInboundInterface::CtoS_AddNewPlayer(const PlayerNetBasicInfo& player)
{
    if (PlayerManagerServer* server = ServerPlayers())
        server->HandleNewPlayer(player);
}

void GameEngineInboundInterface::HandleBonusToClient(const Bonus& bonus,
                                                     const uint32_t& /*playerId*/)
{
    // The player id argument is not read; the client manager applies the bonus as given.
    if (PlayerManagerClient* client = ClientPlayers())
        client->HandleBonus(bonus);
}

void GameEngineInboundInterface::HandleBonusToServer(const Bonus& bonus, const WorldVec3& location,
                                                     const uint32_t& playerId)
{
    // The server-side bonus carries a world location and a player id, and both go to the game
    // engine.
    GameEngine::Get().HandleBonusToServerInbound(bonus, location, playerId);
}

void GameEngineInboundInterface::HandleQuestMessagePacket(uint32_t /*senderId*/,
                                                          bool isConditionSet,
                                                          const std::vector<uint32_t>& words,
                                                          uint32_t /*receiverId*/)
{
    // The flag picks which repository entry point reads the words. Sender and receiver ids are not
    // read.
    if (isConditionSet)
        QuestRepository::Get().RecvConditionSet(words);
    else
        QuestRepository::Get().RecvNetMsg(words);
}

void GameEngineInboundInterface::AddPlayerToParty(uint32_t playerId, int32_t partyId)
{
    // A leader who leaves hands his party to the next member. Whether he leads must be asked
    // before his own record is rewritten, or the answer is always no.
    GameEngine& game = GameEngine::Get();
    PartyManager* parties = game.GetPartyManager();
    // Example: the local player 7 leads party 7 and is moved to party 3. GetParty(7) == 7 and 3 !=
    // 7, so the flag is true. If he were moved to party 7 itself, it would be false. The negative
    // party id is compared after conversion to unsigned.
    const bool leaderLeaves = playerId == game.GetPlayerId() && game.GetMainPlayer() != nullptr &&
                              parties != nullptr && parties->GetParty(playerId) == playerId &&
                              static_cast<uint32_t>(partyId) != playerId;
    // Whom it parts from, and by whose word, before the records say it.
    if (parties != nullptr && game.IsServerOrSingle())
        parties->OnPartyChange(playerId, static_cast<uint32_t>(partyId), Engine::GetPeerHost());
    // A machine that has both managers updates both records. The leader test above has already
    // been taken from the state before either write.
    if (PlayerManagerClient* client = ClientPlayers())
        client->AddPlayerToParty(playerId, partyId);
    if (PlayerManagerServer* server = ServerPlayers())
        server->AddPlayerToParty(playerId, partyId);
    // leaderLeaves implies parties is non-null, so this call needs no check of its own.
    if (leaderLeaves)
        parties->ReassignRemainingParty();
}

void GameEngineInboundInterface::InvitePlayerToParty(uint32_t inviteeId, int32_t inviterId)
{
    PartyManager* parties = GameEngine::Get().GetPartyManager();
    // The invitation is dropped when there is no party manager.
    if (parties != nullptr)
        parties->HandlePartyInvite(inviteeId, inviterId);
}

void GameEngineInboundInterface::GameBalanceUpdate(int32_t level)
{
    // The level is passed straight through, with no range check here.
    GameEngine::Get().SetGameBalanceLevel(level);
}

void GameEngineInboundInterface::S2C_MarketUpdate(uint32_t marketId, const std::string& marketName,
                                                  uint32_t level, uint32_t seed,
                                                  const std::vector<uint32_t>& soldIndices)
{
    // S2C market messages go to the client market and C2S messages to the server market. A message
    // for a market id this machine does not hold is dropped.
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketUpdate(marketName, level, seed, soldIndices);
}

void GameEngineInboundInterface::S2C_MarketPurchaseConfirmation(uint32_t marketId,
                                                                uint32_t itemIndex,
                                                                uint32_t buyerId)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketPurchaseConfirmation(itemIndex, buyerId);
}

void GameEngineInboundInterface::S2C_MarketPurchaseDenied(uint32_t marketId, uint32_t itemIndex,
                                                          uint32_t buyerId, MarketItemStatus status)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketPurchaseDenied(itemIndex, buyerId, status);
}

void GameEngineInboundInterface::S2C_MarketItemStatusUpdate(uint32_t marketId, uint32_t itemIndex,
                                                            MarketItemStatus status)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketItemStatusUpdate(itemIndex, status);
}

// The level and seed are passed to the server market exactly as the sender sent them, together
// with the index and the buyer.
void GameEngineInboundInterface::C2S_MarketPurchaseRequest(uint32_t marketId, uint32_t level,
                                                           uint32_t seed, uint32_t itemIndex,
                                                           uint32_t buyerId)
{
    if (MarketServer* market = ServerMarket(marketId))
        market->OnPurchaseRequest(level, seed, itemIndex, buyerId);
}

// A sell-back carries the same five values as a purchase request.
void GameEngineInboundInterface::C2S_MarketSellBack(uint32_t marketId, uint32_t level,
                                                    uint32_t seed, uint32_t itemIndex,
                                                    uint32_t buyerId)
{
    if (MarketServer* market = ServerMarket(marketId))
        market->OnSellBack(level, seed, itemIndex, buyerId);
}

void GameEngineInboundInterface::C2S_MarketUpdateRequest(uint32_t marketId)
{
    if (MarketServer* market = ServerMarket(marketId))
        market->OnUpdateRequest();
}

// A sale names the item by object id, whereas purchases name a slot index in the market.
void GameEngineInboundInterface::C2S_MarketSaleRequest(uint32_t marketId, uint32_t itemId,
                                                       uint32_t sellerId)
{
    if (MarketServer* market = ServerMarket(marketId))
        market->OnSaleRequest(itemId, sellerId);
}

void GameEngineInboundInterface::S2C_MarketSaleConfirmation(uint32_t marketId, uint32_t itemId,
                                                            uint32_t sellerId, uint32_t price)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketSaleConfirmation(itemId, sellerId, price);
}

void GameEngineInboundInterface::S2C_MarketSaleDenied(uint32_t marketId, uint32_t itemId,
                                                      uint32_t sellerId, MarketRefusal why)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketSaleDenied(itemId, sellerId, why);
}

// A static purchase travels as one record, and the server market takes it whole.
void GameEngineInboundInterface::C2S_MarketStaticPurchaseRequest(
    uint32_t marketId, const MarketStaticPurchase& purchase)
{
    if (MarketServer* market = ServerMarket(marketId))
        market->OnStaticPurchaseRequest(purchase);
}

// The confirmation carries the price the server settled on, and the client market takes it with
// the purchase record.
void GameEngineInboundInterface::S2C_MarketStaticPurchaseConfirmation(
    uint32_t marketId, const MarketStaticPurchase& purchase, uint32_t price)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketStaticPurchaseConfirmation(purchase, price);
}

void GameEngineInboundInterface::S2C_MarketStaticPurchaseDenied(
    uint32_t marketId, const MarketStaticPurchase& purchase, MarketRefusal why)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketStaticPurchaseDenied(purchase, why);
}

// A refusal gives a MarketRefusal reason, whereas a denial above gives a MarketItemStatus.
void GameEngineInboundInterface::S2C_MarketPurchaseRefusal(uint32_t marketId, uint32_t itemIndex,
                                                           uint32_t buyerId, MarketRefusal why)
{
    if (MarketClient* market = ClientMarket(marketId))
        market->S2C_MarketPurchaseRefusal(itemIndex, buyerId, why);
}

// Shown wherever it arrives: the sender chose the receiver's machine.
void GameEngineInboundInterface::DisplayMessageRemote(uint32_t /*receiverId*/,
                                                      uint32_t aboutPlayerId, bool asBubble,
                                                      const std::string& textTag)
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    std::wstring text;
    if (aboutPlayerId == 0) {
        // With no player named, the tag itself becomes the argument of a fixed format, so the
        // remote string never acts as a format.
        text = texts.Format("SimpleStringFormat", textTag);
    } else {
        PlayerManagerClient* client = ClientPlayers();
        // When there is no client player manager, the fixed text ErrorName stands in for the
        // player's name.
        const std::wstring name =
            client != nullptr ? client->GetPlayerName(aboutPlayerId) : std::wstring(L"ErrorName");
        // With a player named, the tag is used as the format, restricted by FormatWithName to
        // placing the name alone.
        text = FormatWithName(textTag, name);
    }
    ShowRemoteText(asBubble, text);
}

void GameEngineInboundInterface::DisplayWMessageRemote(uint32_t /*receiverId*/, bool asBubble,
                                                       const std::wstring& text)
{
    // Wide text is shown exactly as sent, with no tag lookup or formatting.
    ShowRemoteText(asBubble, text);
}

void GameEngineInboundInterface::HandleChatMessage(const std::wstring& sender,
                                                   const std::wstring& text, uint8_t channel,
                                                   std::vector<uint32_t> /*recipients*/)
{
    // The recipient list is not read. The sender, text and channel go to the chat unchanged.
    GameEngine::Get().AddChatMessage(sender, text, channel);
}

void GameEngineInboundInterface::QuestCommandMove(uint32_t characterId, uint32_t targetId,
                                                  WorldVec3 target, bool allowInterruptions)
{
    // The target id and target point are both passed through, and the character decides which one
    // applies.
    if (Character* character = CharacterOf(characterId))
        character->QuestCommandMove(targetId, target, allowInterruptions);
}

void GameEngineInboundInterface::QuestCommandWalk(uint32_t characterId, uint32_t targetId,
                                                  WorldVec3 target, bool allowInterruptions)
{
    if (Character* character = CharacterOf(characterId))
        character->QuestCommandWalk(targetId, target, allowInterruptions);
}

// The animation arrives as a plain word; only a value the animation set names is played.
void GameEngineInboundInterface::QuestCommandPlayAnimation(uint32_t characterId, uint32_t animation,
                                                           bool looping, bool allowInterruptions)
{
    // The check comes before the character lookup, so a bad value is logged even for an unknown
    // character. With N animation types, values 0 to N-1 pass and N or more are refused.
    if (animation >= static_cast<uint32_t>(kAnimationSetTypeCount)) {
        gEngine->Log(Engine::LogRuntime,
                     "GameEngine: Refused animation (%u) ordered for character (%u)", animation,
                     characterId);
        return;
    }
    if (Character* character = CharacterOf(characterId))
        character->QuestCommandPlayAnimation(static_cast<AnimationSet_Type>(animation), looping,
                                             allowInterruptions);
}

void GameEngineInboundInterface::QuestCommandUseSkill(uint32_t characterId, std::string& skillName,
                                                      uint32_t targetId, bool allowInterruptions)
{
    // The skill name is passed through by name and is not checked here.
    if (Character* character = CharacterOf(characterId))
        character->QuestCommandUseSkill(skillName, targetId, allowInterruptions);
}

void GameEngineInboundInterface::QuestCommandLockFixedItem(uint32_t objectId, bool locked)
{
    // Ids that do not resolve to a FixedItem are ignored.
    if (FixedItem* fixedItem = ObjectManager::Instance().GetObject<FixedItem>(objectId))
        fixedItem->SetLock(locked);
}

} // namespace GAME
