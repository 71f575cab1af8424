#pragma once

#include <cstdint>
#include <map>

namespace GAME {

class NetPacket;

// The gold of the trades between players, which the server pays. It keeps each trade as the
// traders' messages (38 to 43) pass it, a client's as it comes and its own player's as it leaves:
// who trades with whom and the gold each shows. Once both confirmed, with nothing changed since,
// the server pays each client's player the gold the other showed and takes what he showed
// himself, as much as each purse holds here, on every machine (112, its word alone); its own
// player's machine pays him as the traders' machines do. A change on either side takes both
// confirmations back, as on the traders' machines. A client's own word of the gold (112) is only
// the echo of what the server paid: dropped uncounted, and refused for any trade it did not.
class TradeGold {
public:
    // A trade message heard; any other message is nothing to it.
    void Heard(const NetPacket& packet);
    // The player who speaks in a trade message; 0 for any other message.
    static uint32_t SenderOf(const NetPacket& packet);
    // Whether `amount` to `player` is what a trade the server paid him gave or took; each once.
    bool IsPaid(uint32_t player, int32_t amount);
    // The host's players are gone, and their trades with them.
    void Forget(int host);
    size_t GetTradeCount() const { return windows.size(); }

    // The row's cut (ConnectionManager::WordsCut) of a client's gold (112): never carried out.
    static const char* CutGold(int fromHost, NetPacket& packet, bool& kept);

private:
    struct Window {
        uint32_t partner = 0;
        uint32_t gold = 0;
        bool confirmed = false;
    };
    // What the server paid a client's player in his last trade, each way, until his machine
    // echoes it.
    struct Paid {
        uint32_t given = 0;
        uint32_t taken = 0;
    };

    // The window `sender` shows `receiver`; null when they are not trading.
    Window* Between(uint32_t sender, uint32_t receiver);
    void Settle(uint32_t one, uint32_t other);

    std::map<uint32_t, Window> windows;
    std::map<uint32_t, Paid> paid;
};

} // namespace GAME
