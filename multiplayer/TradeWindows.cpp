#include "multiplayer/TradeWindows.h"

#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/EquipManager.h"
#include "items/Item.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/TradePackets.h"

#include <algorithm>
#include <limits>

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

// What `player` can pay of `shown`: his purse here.
uint32_t Affordable(uint32_t player, uint32_t shown)
{
    const Player* giver = PlayerOf(player);
    return giver != nullptr ? std::min(shown, giver->GetCurrentMoney()) : 0;
}

bool IsClients(uint32_t player)
{
    return ConnectionManager::HostOfId(player) != ConnectionManager::kServerHost;
}

TradeWindows* Ledger()
{
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    return players != nullptr ? &players->GetTradeWindows() : nullptr;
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

const char* TradeWindows::Judge(const NetPacket& packet, ItemGrants* grants)
{
    const Player* player = PlayerOf(SenderOf(packet));
    if (player == nullptr)
        return "trades for no player here";
    if (const auto* gold = As<TradeSetGoldPacket>(packet);
        gold != nullptr && gold->goldAmount > player->GetCurrentMoney())
        return "offers more gold than its player holds";
    if (As<TradeAddItemPacket>(packet) != nullptr && FindHeld(player->GetObjectId(), packet) == 0)
        return "offers an item its player does not hold";
    Keep(packet, grants);
    return nullptr;
}

void TradeWindows::Keep(const NetPacket& packet, ItemGrants* grants)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    if (!Parties(packet, sender, receiver))
        return;
    if (As<TradeInitiatePacket>(packet) != nullptr) {
        windows[sender] = Window{receiver, {}, false};
        return;
    }
    if (As<TradeCancelPacket>(packet) != nullptr) {
        if (Between(receiver, sender) != nullptr)
            Close(receiver);
        Close(sender);
        return;
    }
    Window* window = Between(sender, receiver);
    if (window == nullptr)
        return;
    if (As<TradeFinalizePacket>(packet) != nullptr) {
        window->confirmed = true;
        const Window* other = Between(receiver, sender);
        if (other != nullptr && other->confirmed)
            Exchange(sender, receiver, grants);
        return;
    }
    if (As<TradeAddItemPacket>(packet) != nullptr) {
        if (const uint32_t held = FindHeld(sender, packet))
            window->offers.push_back({As<TradeAddItemPacket>(packet)->item.id, held});
    } else if (const auto* gold = As<TradeSetGoldPacket>(packet)) {
        window->gold = gold->goldAmount;
    } else if (const auto* removal = As<TradeRemoveItemPacket>(packet)) {
        std::erase_if(window->offers,
                      [removal](const Offer& offer) { return offer.shownId == removal->itemId; });
    }
    Unconfirm(sender, receiver);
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

void TradeWindows::Unconfirm(uint32_t sender, uint32_t receiver)
{
    for (Window* window : {Between(sender, receiver), Between(receiver, sender)})
        if (window != nullptr)
            window->confirmed = false;
}

// Each takes what the other showed, as the giver holds it here now.
void TradeWindows::Exchange(uint32_t one, uint32_t other, ItemGrants* grants)
{
    for (const auto& [taker, giver] : {std::pair{one, other}, std::pair{other, one}})
        for (const Offer& offer : windows[giver].offers) {
            ItemReplicaInfo replica;
            if (grants != nullptr && ReplicaOf(offer.heldId, replica))
                grants->Grant(taker, replica);
        }
    Settle(one, other);
    Close(one);
    Close(other);
}

void TradeWindows::Settle(uint32_t one, uint32_t other)
{
    GameEngineNetworkInterface* network =
        gGameEngine != nullptr ? gGameEngine->GetNetworkInterface() : nullptr;
    for (const auto& [giver, taker] : {std::pair{one, other}, std::pair{other, one}}) {
        const uint32_t gold = std::min<uint32_t>(Affordable(giver, windows[giver].gold),
                                                 std::numeric_limits<int32_t>::max());
        for (const auto& [player, amount] :
             {std::pair{giver, -int32_t(gold)}, std::pair{taker, int32_t(gold)}}) {
            if (!IsClients(player))
                continue;
            Paid& record = paid[player];
            (amount < 0 ? record.taken : record.given) = gold;
            if (network != nullptr && gold != 0)
                network->GiveGoldToPlayer(player, amount);
        }
    }
}

bool TradeWindows::IsPaid(uint32_t player, int32_t amount)
{
    if (amount == 0)
        return true;
    const auto found = paid.find(player);
    if (found == paid.end())
        return false;
    uint32_t& owed = amount < 0 ? found->second.taken : found->second.given;
    const uint32_t magnitude = amount < 0 ? 0u - uint32_t(amount) : uint32_t(amount);
    if (owed == 0 || magnitude > owed)
        return false;
    owed = 0;
    return true;
}

const char* TradeWindows::CutGold(int /*fromHost*/, NetPacket& packet, bool& kept)
{
    kept = false;
    const auto& gold = static_cast<const GiveGoldPacket&>(packet);
    TradeWindows* ledger = Ledger();
    if (ledger != nullptr && ledger->IsPaid(gold.playerId, gold.goldAmount))
        return nullptr;
    return "gives gold no trade here paid its player";
}

void TradeWindows::Close(uint32_t player)
{
    windows.erase(player);
}

void TradeWindows::Forget(int host)
{
    std::erase_if(windows, [host](const auto& entry) {
        return ConnectionManager::HostOfId(entry.first) == host ||
               ConnectionManager::HostOfId(entry.second.partner) == host;
    });
    std::erase_if(paid, [host](const auto& entry) {
        return ConnectionManager::HostOfId(entry.first) == host;
    });
}

} // namespace GAME
