#include "multiplayer/TradeWindows.h"

#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/EquipManager.h"
#include "items/Item.h"
#include "items/TradeManager.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/TradePackets.h"

#include <algorithm>
#include <utility>

namespace GAME {

namespace {

template <class Trade> const Trade* As(const NetPacket& packet)
{
    return dynamic_cast<const Trade*>(&packet);
}

template <class Trade> bool Read(const NetPacket& packet, uint32_t& sender, uint32_t& receiver)
{
    const Trade* trade = As<Trade>(packet);
    if (trade == nullptr)
        return false;
    sender = trade->sender;
    receiver = trade->receiver;
    return true;
}

// The sender and the receiver of any trade message; false for any other message.
bool Parties(const NetPacket& packet, uint32_t& sender, uint32_t& receiver)
{
    return Read<TradeInitiatePacket>(packet, sender, receiver) ||
           Read<TradeCancelPacket>(packet, sender, receiver) ||
           Read<TradeFinalizePacket>(packet, sender, receiver) ||
           Read<TradeSetGoldPacket>(packet, sender, receiver) ||
           Read<TradeAddItemPacket>(packet, sender, receiver) ||
           Read<TradeRemoveItemPacket>(packet, sender, receiver);
}

Player* PlayerOf(uint32_t id)
{
    return ObjectManager::Instance().GetObject<Player>(id);
}

// What a player holds here: in his bag and on his body.
std::vector<uint32_t> HeldBy(const Player& player)
{
    std::vector<uint32_t> held = player.GetInventoryItems();
    for (const EquipManagerContainer& worn : player.GetAttachedItems())
        held.push_back(worn.itemId);
    return held;
}

bool Worn(const Player& player, uint32_t itemId)
{
    const auto& worn = player.GetAttachedItems();
    return std::any_of(worn.begin(), worn.end(), [itemId](const EquipManagerContainer& each) {
        return each.itemId == itemId;
    });
}

GameEngineNetworkInterface* Network()
{
    return gGameEngine != nullptr ? gGameEngine->GetNetworkInterface() : nullptr;
}

constexpr uint64_t kSecondMs = 1000;

// The server's reading of the session's clock.
uint64_t NowMs()
{
    return gEngine != nullptr ? gEngine->GetNetworkConnectionManager().GetClock().Ms() : 0;
}

bool ReplicaOf(uint32_t itemId, ItemReplicaInfo& replica)
{
    const Item* item = ObjectManager::Instance().GetObject<Item>(itemId);
    if (item == nullptr)
        return false;
    item->GetItemReplicaInfo(replica);
    return true;
}

} // namespace

bool TradeWindows::IsTrade(const NetPacket& packet)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    return Parties(packet, sender, receiver);
}

uint32_t TradeWindows::SenderOf(const NetPacket& packet)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    Parties(packet, sender, receiver);
    return sender;
}

const char* TradeWindows::Ends(uint32_t sender, uint32_t receiver)
{
    if (PlayerOf(sender) == nullptr)
        return "trades for no player here";
    if (receiver == sender)
        return "trades with its own player";
    return PlayerOf(receiver) == nullptr ? "trades with no player here" : nullptr;
}

bool TradeWindows::ToOneWhoLeft(uint32_t sender, uint32_t receiver) const
{
    return PlayerOf(sender) != nullptr && PlayerOf(receiver) == nullptr &&
           gone.contains(ConnectionManager::HostOfId(receiver));
}

const char* TradeWindows::Judge(const NetPacket& packet)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    Parties(packet, sender, receiver);
    if (const char* why = Ends(sender, receiver)) {
        // One to a player who left, which an honest machine sends before it hears he left, goes
        // nowhere without a refusal.
        return ToOneWhoLeft(sender, receiver) ? nullptr : why;
    }
    const Player* player = PlayerOf(sender);
    if (const auto* gold = As<TradeSetGoldPacket>(packet);
        gold != nullptr && gold->goldAmount > player->GetCurrentMoney())
        return "offers more gold than its player holds";
    if (As<TradeAddItemPacket>(packet) != nullptr && FindHeld(sender, packet) == 0)
        return "offers an item its player does not hold";
    const Window* window = Between(sender, receiver);
    if (window != nullptr && Changes(packet, *window) && NowMs() - window->secondMs < kSecondMs &&
        window->changes >= kChangesASecond)
        return "changes its trade more often than a second allows";
    return nullptr;
}

const char* TradeWindows::Cut(int /*fromHost*/, NetPacket& packet, bool& kept)
{
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    kept = players == nullptr || players->GetTradeWindows().Keep(packet);
    return nullptr;
}

bool TradeWindows::Keep(const NetPacket& packet)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    if (!Parties(packet, sender, receiver))
        return false;
    if (Ends(sender, receiver) != nullptr) {
        // An invitation, or the answer to his, to one who left before he heard it: his machine
        // hears the trade called off, as it would have from him.
        if (ToOneWhoLeft(sender, receiver) && As<TradeInitiatePacket>(packet) != nullptr)
            TellOff(receiver, {sender});
        return false;
    }
    const bool opens = As<TradeInitiatePacket>(packet) != nullptr;
    const bool callsOff = As<TradeCancelPacket>(packet) != nullptr;
    // A client's answer to an invitation called off before he answered it here (his yes crossed
    // the call-off, or his machine's word that it heard it) goes no further: his machine hears
    // the call-off, and the inviter is asked nothing.
    if ((opens || callsOff) && unanswered.erase({sender, receiver}) != 0)
        return false;
    if (opens)
        return Open(sender, receiver);
    // Only the trade between the two ends: refusing a third player leaves the sender's own.
    if (callsOff) {
        CalledOff(sender, receiver);
        for (const auto& [one, other] : {std::pair{sender, receiver}, std::pair{receiver, sender}})
            if (Between(one, other) != nullptr)
                Close(one);
        return true;
    }
    Window* window = Between(sender, receiver);
    Window* other = Between(receiver, sender);
    if (window == nullptr || other == nullptr)
        return false;
    if (As<TradeFinalizePacket>(packet) != nullptr) {
        // Sent before its sender heard the partner's latest change: it confirms an offer gone.
        if (window->unheard != 0)
            return false;
        window->confirmed = true;
        if (other->confirmed)
            Exchange(sender, receiver);
        return true;
    }
    // His own gold unchanged: he acknowledges one more of the partner's changes.
    if (!Changes(packet, *window)) {
        if (window->unheard != 0 && window->unheard != kMostUnheard)
            --window->unheard;
        return true;
    }
    if (As<TradeAddItemPacket>(packet) != nullptr) {
        if (const uint32_t held = FindHeld(sender, packet))
            window->offers.push_back(
                {As<TradeAddItemPacket>(packet)->item.id, held, Worn(*PlayerOf(sender), held)});
    } else if (const auto* gold = As<TradeSetGoldPacket>(packet)) {
        window->gold = gold->goldAmount;
    } else if (const auto* removal = As<TradeRemoveItemPacket>(packet)) {
        std::erase_if(window->offers,
                      [removal](const Offer& offer) { return offer.shownId == removal->itemId; });
    }
    window->confirmed = false;
    other->confirmed = false;
    other->unheard = std::min(other->unheard + 1, kMostUnheard);
    if (const uint64_t now = NowMs(); now - window->secondMs >= kSecondMs) {
        window->secondMs = now;
        window->changes = 0;
    }
    ++window->changes;
    return true;
}

bool TradeWindows::Open(uint32_t sender, uint32_t receiver)
{
    if (Between(sender, receiver) != nullptr) {
        const Window* other = Between(receiver, sender);
        // Opened afresh while both were: what the partner confirmed is gone, and so is the trade,
        // for both. Asked again before an answer, the first still waits.
        if (other != nullptr)
            CallOff(sender, receiver);
        return false;
    }
    // A player trades with one at a time: whoever else he traded with, or was asked by, hears
    // it called off.
    EndTradesOf(sender, receiver);
    if (Window* asked = Between(receiver, sender))
        asked->confirmed = false;
    Window fresh;
    fresh.partner = receiver;
    windows[sender] = fresh;
    return true;
}

bool TradeWindows::Changes(const NetPacket& packet, const Window& window)
{
    if (const auto* gold = As<TradeSetGoldPacket>(packet))
        return gold->goldAmount != window.gold;
    return As<TradeAddItemPacket>(packet) != nullptr ||
           As<TradeRemoveItemPacket>(packet) != nullptr;
}

uint32_t TradeWindows::FindHeld(uint32_t player, const NetPacket& shown) const
{
    const auto* added = As<TradeAddItemPacket>(shown);
    const Player* giver = PlayerOf(player);
    if (added == nullptr || giver == nullptr)
        return 0;
    const auto window = windows.find(player);
    for (uint32_t held : HeldBy(*giver)) {
        const bool offered =
            window != windows.end() &&
            std::any_of(window->second.offers.begin(), window->second.offers.end(),
                        [held](const Offer& offer) { return offer.heldId == held; });
        ItemReplicaInfo replica;
        if (!offered && ReplicaOf(held, replica) && replica == added->item)
            return held;
    }
    return 0;
}

TradeWindows::Window* TradeWindows::Between(uint32_t sender, uint32_t receiver)
{
    const auto found = windows.find(sender);
    return found != windows.end() && found->second.partner == receiver ? &found->second : nullptr;
}

bool TradeWindows::Gives(uint32_t player, const Window& window, TradeSide& side)
{
    const Player* giver = PlayerOf(player);
    if (giver == nullptr || window.gold > giver->GetCurrentMoney())
        return false;
    side = TradeSide{player, window.gold, {}, {}};
    // Where he showed it: worn out of the bag since, or taken off, it is not what he showed.
    for (const Offer& offer : window.offers) {
        if (!giver->HasItem(offer.heldId) || Worn(*giver, offer.heldId) != offer.worn)
            return false;
        side.items.push_back(offer.heldId);
    }
    return true;
}

// Both confirmed what they show now: the exchange, as each holds it here at this moment, or the
// trade called off for both.
void TradeWindows::Exchange(uint32_t one, uint32_t other)
{
    const Window first = windows[one];
    const Window second = windows[other];
    Close(one);
    Close(other);
    GameEngineNetworkInterface* network = Network();
    if (network == nullptr)
        return;
    TradeExchange exchange;
    // An exchange of nothing (each offer refused here, or none made) is no trade either.
    if (!Gives(one, first, exchange.one) || !Gives(other, second, exchange.other) ||
        (exchange.one.GivesNothing() && exchange.other.GivesNothing())) {
        CallOff(one, other);
        return;
    }
    // What each takes is what the giver held, made afresh under the server's id.
    std::vector<std::pair<uint32_t, ItemReplicaInfo>> taken;
    for (const auto& [giver, taker] :
         {std::pair{&exchange.one, &exchange.other}, std::pair{&exchange.other, &exchange.one}})
        for (uint32_t id : giver->items) {
            ItemReplicaInfo replica;
            if (!ReplicaOf(id, replica))
                continue;
            replica.id = ObjectManager::Instance().CreateObjectID();
            giver->made.push_back(replica.id);
            taken.emplace_back(taker->player, replica);
        }
    gGameEngine->GetTradeManager()->GiveAndTake(exchange);
    network->S2C_TradeExchange(exchange);
    for (const auto& [taker, replica] : taken)
        if (const Player* player = PlayerOf(taker))
            gGameEngine->CreateItemForCharacter(taker, player->GetCoords(), replica, nullptr);
}

void TradeWindows::CallOff(uint32_t one, uint32_t other)
{
    Close(one);
    Close(other);
    if (GameEngineNetworkInterface* network = Network()) {
        network->TradeCancel(other, one);
        network->TradeCancel(one, other);
    }
}

void TradeWindows::Close(uint32_t player)
{
    windows.erase(player);
}

void TradeWindows::CalledOff(uint32_t inviter, uint32_t asked)
{
    // The server's own player's machine hears it here, before any answer of his.
    if (Between(inviter, asked) != nullptr && Between(asked, inviter) == nullptr &&
        gGameEngine != nullptr && asked != gGameEngine->GetPlayerId())
        unanswered.insert({asked, inviter});
}

void TradeWindows::EndTradesOf(uint32_t trader, uint32_t kept)
{
    std::set<uint32_t> others;
    for (const auto& [owner, window] : windows) {
        if (owner == trader && window.partner != kept)
            others.insert(window.partner);
        else if (window.partner == trader && owner != kept)
            others.insert(owner);
    }
    for (uint32_t other : others) {
        CalledOff(trader, other);
        if (Between(trader, other) != nullptr)
            Close(trader);
        if (Between(other, trader) != nullptr)
            Close(other);
    }
    TellOff(trader, others);
}

// Told once the windows are gone: the server's word passes its own copy again as it leaves.
void TradeWindows::TellOff(uint32_t trader, const std::set<uint32_t>& others)
{
    if (GameEngineNetworkInterface* network = Network())
        for (uint32_t other : others)
            network->TradeCancel(trader, other);
}

void TradeWindows::Forget(int host)
{
    std::set<uint32_t> leavers;
    for (const auto& [owner, window] : windows)
        for (uint32_t player : {owner, window.partner})
            if (ConnectionManager::HostOfId(player) == host)
                leavers.insert(player);
    for (uint32_t leaver : leavers)
        EndTradesOf(leaver, 0);
    std::erase_if(unanswered, [host](const std::pair<uint32_t, uint32_t>& pair) {
        return ConnectionManager::HostOfId(pair.first) == host ||
               ConnectionManager::HostOfId(pair.second) == host;
    });
    gone.insert(host);
}

} // namespace GAME
