#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace GAME {

class ItemGrants;
class NetPacket;

// The server's copy of each trade between players, kept from the trade messages (38 to 43) as
// they pass: a client's as they come, its own player's as they leave. Each side shows his partner
// items he holds on the server (in his bag or on his body) and gold from his purse there; an
// offer of anything else is refused. Once both sides have confirmed what they show, the server
// grants each player's machine the items the other showed, as the server's copy of the giver holds
// them: the taker's own machine makes them, each once (ItemGrants). It pays each client's player
// the gold the other showed and takes what he showed himself, as much as each purse holds here,
// on every machine (112, its word alone); its own player's machine pays him as the traders'
// machines do. A change on either side takes both confirmations back, as on the traders' machines.
// A client's own word of the gold (112) is only the echo of what the server paid: dropped
// uncounted, and refused for any trade it did not.
class TradeWindows {
public:
    // Why a client's trade message may not be carried out; null when it may, and then it is kept.
    const char* Judge(const NetPacket& packet, ItemGrants* grants);
    // The server's own player's trade message, kept as it leaves.
    void Heard(const NetPacket& packet, ItemGrants* grants) { Keep(packet, grants); }
    // Whether `packet` is a trade message.
    static bool IsTrade(const NetPacket& packet);
    // The player who speaks in a trade message; 0 for any other message.
    static uint32_t SenderOf(const NetPacket& packet);
    // Whether `amount` to `player` is what a trade the server paid him gave or took; each once.
    bool IsPaid(uint32_t player, int32_t amount);
    // The host's players are gone, and their trades with them.
    void Forget(int host);
    size_t GetWindowCount() const { return windows.size(); }

    // The row's cut (ConnectionManager::WordsCut) of a client's gold (112): never carried out.
    static const char* CutGold(int fromHost, NetPacket& packet, bool& kept);

private:
    struct Offer {
        uint32_t shownId = 0; // the id the window shows it under
        uint32_t heldId = 0;  // the item the giver holds here
    };
    struct Window {
        uint32_t partner = 0;
        std::vector<Offer> offers;
        uint32_t gold = 0;
        bool confirmed = false;
    };
    // What the server paid a client's player in his last trade, each way, until his machine
    // echoes it.
    struct Paid {
        uint32_t given = 0;
        uint32_t taken = 0;
    };

    void Keep(const NetPacket& packet, ItemGrants* grants);
    // The item `player` holds here that the window shows as `shown`, not shown yet; 0 for none.
    uint32_t FindHeld(uint32_t player, const NetPacket& shown) const;
    // The window `sender` shows `receiver`; null when they are not trading.
    Window* Between(uint32_t sender, uint32_t receiver);
    void Unconfirm(uint32_t sender, uint32_t receiver);
    void Exchange(uint32_t one, uint32_t other, ItemGrants* grants);
    // Each gives the other the gold he showed, as his purse holds it now.
    void Settle(uint32_t one, uint32_t other);
    void Close(uint32_t player);

    std::map<uint32_t, Window> windows;
    std::map<uint32_t, Paid> paid;
};

} // namespace GAME
