/*
 * Follows trade messages between players to learn what gold each side showed and whether both
 * confirmed, and once both have, pays each the other's gold as the server's purse allows. Windows
 * are keyed by the player who opened them and name his partner. Each payment to a client's player
 * is recorded as taken or given, and CutGold lets a gold message through only when it matches such
 * a record, which it then spends. Forget drops all of a leaving host's windows and records.
 */
#include "multiplayer/TradeGold.h"

#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/TradePackets.h"

#include <algorithm>
#include <limits>

namespace GAME {

namespace {

// Copies both parties only when the packet is of this trade type; otherwise they stay untouched.
template <class Trade> bool Read(const NetPacket& packet, uint32_t& sender, uint32_t& receiver)
{
    const auto* trade = dynamic_cast<const Trade*>(&packet);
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

// What `player` can pay of `shown`: his purse here.
uint32_t Affordable(uint32_t player, uint32_t shown)
{
    const Player* giver = ObjectManager::Instance().GetObject<Player>(player);
    // A player unknown here can pay nothing; otherwise he pays at most his current money, e.g. 500
    // shown with 300 held gives 300.
    return giver != nullptr ? std::min(shown, giver->GetCurrentMoney()) : 0;
}

bool IsClients(uint32_t player)
{
    return ConnectionManager::HostOfId(player) != ConnectionManager::kServerHost;
}

TradeGold* Ledger()
{
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    return players != nullptr ? &players->GetTradeGold() : nullptr;
}

} // namespace

uint32_t TradeGold::SenderOf(const NetPacket& packet)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    // A message that is not a trade leaves the sender at 0.
    Parties(packet, sender, receiver);
    return sender;
}

void TradeGold::Heard(const NetPacket& packet)
{
    uint32_t sender = 0;
    uint32_t receiver = 0;
    if (!Parties(packet, sender, receiver))
        return;
    if (dynamic_cast<const TradeInitiatePacket*>(&packet) != nullptr) {
        // Opening a trade replaces any window the sender had, with no gold and no confirmation.
        windows[sender] = Window{receiver, 0, false};
        return;
    }
    if (dynamic_cast<const TradeCancelPacket*>(&packet) != nullptr) {
        // The partner's window is dropped only if it names the sender, so his trade with someone
        // else survives.
        if (Between(receiver, sender) != nullptr)
            windows.erase(receiver);
        windows.erase(sender);
        return;
    }
    Window* window = Between(sender, receiver);
    // Later messages count only when the sender's window names this receiver; others are ignored.
    if (window == nullptr)
        return;
    Window* other = Between(receiver, sender);
    if (dynamic_cast<const TradeFinalizePacket*>(&packet) != nullptr) {
        window->confirmed = true;
        // Payment happens on the second of the two confirmations, whichever side sends it.
        if (other != nullptr && other->confirmed)
            Settle(sender, receiver);
        return;
    }
    if (const auto* gold = dynamic_cast<const TradeSetGoldPacket*>(&packet))
        window->gold = gold->goldAmount;
    // Any change of gold or items withdraws both confirmations, so both must confirm what is now
    // shown.
    window->confirmed = false;
    if (other != nullptr)
        other->confirmed = false;
}

TradeGold::Window* TradeGold::Between(uint32_t sender, uint32_t receiver)
{
    const auto found = windows.find(sender);
    return found != windows.end() && found->second.partner == receiver ? &found->second : nullptr;
}

// Each gives the other what he showed, as his purse holds it now.
void TradeGold::Settle(uint32_t one, uint32_t other)
{
    GameEngineNetworkInterface* network =
        gGameEngine != nullptr ? gGameEngine->GetNetworkInterface() : nullptr;
    for (const auto& [giver, taker] : {std::pair{one, other}, std::pair{other, one}}) {
        // The cap at the largest int32 keeps the negated amount below representable.
        const uint32_t gold = std::min<uint32_t>(Affordable(giver, windows[giver].gold),
                                                 std::numeric_limits<int32_t>::max());
        for (const auto& [player, amount] :
             {std::pair{giver, -int32_t(gold)}, std::pair{taker, int32_t(gold)}}) {
            // Only players on a client's host get a record or a payment here.
            if (!IsClients(player))
                continue;
            Paid& record = paid[player];
            (amount < 0 ? record.taken : record.given) = gold;
            if (network != nullptr && gold != 0)
                network->GiveGoldToPlayer(player, amount);
        }
    }
    windows.erase(one);
    windows.erase(other);
}

bool TradeGold::IsPaid(uint32_t player, int32_t amount)
{
    if (amount == 0)
        return true;
    const auto found = paid.find(player);
    if (found == paid.end())
        return false;
    uint32_t& owed = amount < 0 ? found->second.taken : found->second.given;
    // Negating in unsigned arithmetic gives the size of a negative amount, e.g. -300 gives 300.
    const uint32_t magnitude = amount < 0 ? 0u - uint32_t(amount) : uint32_t(amount);
    // A payment must be recorded on the same side and be no larger. For example, a record of 500
    // given lets +300 pass and zeroes the record, so each record serves one message.
    if (owed == 0 || magnitude > owed)
        return false;
    owed = 0;
    return true;
}

void TradeGold::Forget(int host)
{
    // A window goes if either of its parties belongs to the host.
    std::erase_if(windows, [host](const auto& entry) {
        return ConnectionManager::HostOfId(entry.first) == host ||
               ConnectionManager::HostOfId(entry.second.partner) == host;
    });
    std::erase_if(paid, [host](const auto& entry) {
        return ConnectionManager::HostOfId(entry.first) == host;
    });
}

const char* TradeGold::CutGold(int /*fromHost*/, NetPacket& packet, bool& kept)
{
    // The message is never held back here: it either passes or is refused.
    kept = false;
    const auto& gold = static_cast<const GiveGoldPacket&>(packet);
    TradeGold* ledger = Ledger();
    // Without a player manager there is no ledger, so every such message is refused, even one of
    // zero gold.
    if (ledger != nullptr && ledger->IsPaid(gold.playerId, gold.goldAmount))
        return nullptr;
    return "gives gold no trade here paid its player";
}

} // namespace GAME
