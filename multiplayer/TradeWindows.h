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
// them: the taker's own machine makes them, each once (ItemGrants). A change on either side takes
// both confirmations back, as on the traders' machines.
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
    // The host's players are gone, and their trades with them.
    void Forget(int host);
    size_t GetWindowCount() const { return windows.size(); }

private:
    struct Offer {
        uint32_t shownId = 0; // the id the window shows it under
        uint32_t heldId = 0;  // the item the giver holds here
    };
    struct Window {
        uint32_t partner = 0;
        std::vector<Offer> offers;
        bool confirmed = false;
    };

    void Keep(const NetPacket& packet, ItemGrants* grants);
    // The item `player` holds here that the window shows as `shown`, not shown yet; 0 for none.
    uint32_t FindHeld(uint32_t player, const NetPacket& shown) const;
    // The window `sender` shows `receiver`; null when they are not trading.
    Window* Between(uint32_t sender, uint32_t receiver);
    void Unconfirm(uint32_t sender, uint32_t receiver);
    void Exchange(uint32_t one, uint32_t other, ItemGrants* grants);
    void Close(uint32_t player);

    std::map<uint32_t, Window> windows;
};

} // namespace GAME
