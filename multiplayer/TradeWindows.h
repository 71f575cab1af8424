#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace GAME {

class NetPacket;
struct TradeSide;

// The server's copy of each trade between players, kept from the trade messages (38 to 43) as
// they pass: a client's as they come, its own player's as they leave. A trade is between two
// players here: a message naming its sender at both ends, or no player here as the receiver, is
// refused, save one to a player who left the session (an honest machine may not have heard yet),
// which is dropped without a refusal; none of it is kept. Each side shows his partner
// items he holds on the server (in his bag or on his body) and gold from his purse there; an
// offer of anything else is refused. What changes or confirms a window goes on only while both
// windows are open. Any change to a window (an item shown or taken back, the gold) takes both
// confirmations back; a window opened afresh while both are open calls the trade off. A
// confirmation cannot say which offer it confirms, so for each window the server counts the
// partner's changes it passed on that the owner has not acknowledged (an honest machine
// acknowledges each as it hears it, with its own gold unchanged), and a confirmation counts only
// once its sender heard them all: one that crossed the partner's change on the wire is dropped.
// A trade thus ends only on two confirmations of the same two offers. Then the server carries the
// exchange out on its world, as it holds the traders at that moment: each item shown leaves its
// giver here and the server makes it for the taker on every machine, once, and the gold shown goes
// each way once; every machine hears the same (TradeExchange), so each copy of a trader gives up
// what he gave and no trader's machine decides anything alone. A side that no longer holds what
// it shows as he showed it (an item dropped, sold, given up, or worn or taken off since, gold
// spent) calls the trade off: both traders hear it; so does an exchange of nothing. A player trades
// with one other at a time: opening a window with another, or leaving, calls off each trade he was
// in or asked into, and each other side's machine hears it from him, so that it gives back what it
// showed and is free again; one that asks or accepts a player who left hears the same. A client
// asked, whose invitation is called off before he answered it here, answers it no more: his yes
// that crossed the call-off, or his machine's word that it heard it first, goes no further.
class TradeWindows {
public:
    // Why a client's trade message may not be carried out; null when it may.
    const char* Judge(const NetPacket& packet);
    // Keeps a trade message that may be carried out; whether it goes on to its receiver.
    bool Keep(const NetPacket& packet);
    // The server's own player's trade message, kept as it leaves.
    void Heard(const NetPacket& packet) { Keep(packet); }
    // The row's cut (ConnectionManager::WordsCut) of a client's trade message: kept, and where it
    // goes no further (Keep), dropped without a refusal.
    static const char* Cut(int fromHost, NetPacket& packet, bool& kept);
    // Whether `packet` is a trade message.
    static bool IsTrade(const NetPacket& packet);
    // The player who speaks in a trade message; 0 for any other message.
    static uint32_t SenderOf(const NetPacket& packet);
    // The host's players are gone, and their trades with them: each partner, and each player
    // they asked or were asked by, hears it called off.
    void Forget(int host);
    size_t GetWindowCount() const { return windows.size(); }

    // How many changes a window takes in a second: the partner's machine acknowledges each with a
    // message of its own.
    static constexpr uint32_t kChangesASecond = 32;
    // The partner's changes a window's owner may leave unacknowledged; past them, his
    // confirmations never count in this window.
    static constexpr uint32_t kMostUnheard = 1024;

private:
    struct Offer {
        uint32_t shownId = 0; // the id the window shows it under
        uint32_t heldId = 0;  // the item the giver holds here
        bool worn = false;    // on his body when he showed it, else in his bag
    };
    struct Window {
        uint32_t partner = 0;
        std::vector<Offer> offers;
        uint32_t gold = 0;
        bool confirmed = false;
        // The partner's changes passed on that this window's owner has not acknowledged.
        uint32_t unheard = 0;
        // The changes to this window within the second that began at `secondMs`.
        uint64_t secondMs = 0;
        uint32_t changes = 0;
    };

    // Why the two ends of a trade message are not two players here; null when they are.
    static const char* Ends(uint32_t sender, uint32_t receiver);
    // Whether the message is from a player here to one whose host left.
    bool ToOneWhoLeft(uint32_t sender, uint32_t receiver) const;
    // A 38: an invitation, the answer to one, one repeated or a window opened afresh.
    bool Open(uint32_t sender, uint32_t receiver);
    // Whether the message changes what its sender's window shows.
    static bool Changes(const NetPacket& packet, const Window& window);
    // The item `player` holds here that the window shows as `shown`, not shown yet; 0 for none.
    uint32_t FindHeld(uint32_t player, const NetPacket& shown) const;
    // The window `sender` shows `receiver`; null when they are not trading.
    Window* Between(uint32_t sender, uint32_t receiver);
    void Exchange(uint32_t one, uint32_t other);
    // Each item `player` shows, held here, and the gold he shows, from his purse here: what he
    // gives; false when he no longer holds it all.
    static bool Gives(uint32_t player, const Window& window, TradeSide& side);
    // Both windows close, and both traders hear the trade is off.
    void CallOff(uint32_t one, uint32_t other);
    // Every trade `trader` is in or was asked into ends, but the one with `kept`: the other side
    // of each hears him call it off.
    void EndTradesOf(uint32_t trader, uint32_t kept);
    static void TellOff(uint32_t trader, const std::set<uint32_t>& others);
    void Close(uint32_t player);
    // `inviter` calls his trade with `asked` off: a client asked who has not answered here yet
    // may still answer, or say he heard it.
    void CalledOff(uint32_t inviter, uint32_t asked);

    std::map<uint32_t, Window> windows;
    // Each client asked and the inviter who called it off before he answered here.
    std::set<std::pair<uint32_t, uint32_t>> unanswered;
    // The hosts whose players left: a message may still name one of them without a refusal.
    std::set<int> gone;
};

} // namespace GAME
