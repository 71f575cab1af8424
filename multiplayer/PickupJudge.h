#pragma once

#include "engine/ConnectionManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace GAME {

class Character;
class Item;
class NetPacket;

// Judges, on the server, a client's hero bending for an item (86) as the game lets him alone:
// the item must lie within his reach and the slack of his walk, with the link's margin, of where
// the server's copy of him can get toward it. Alone a hero bends from wherever he stands once
// that point is within his reach, so an item across open ground is his from afar; one past a
// wall or off the floor is not, and is refused and counted, no machine hearing of it. One that
// names nothing, or no longer lies in the world, is a race the server decides as any pickup.
//
// The way there costs a path search, which grows with the obstacles of his region, so what needs
// none is settled first: an item within that reach of the hero is his, one that far beyond the
// floor he stands on, which no walk of his leaves, is not, and one the straight line brings him
// within that reach of is his; only an item behind what stands in the way costs a search. Those
// are his client's searches (ConnectionManager::MaySearch): a pickup that needs them when they
// are spent waits, behind its client's others, and is judged as soon as they come again, so that
// an honest pickup is never lost and a client asking for the worst ones costs the server no more
// than its searches' work. Each is carried out then as it would have been at once.
class PickupJudge {
public:
    // The pickups one client may have waiting: a second's worth (NetworkRoutes).
    static constexpr size_t kMaxWaiting = 8;

    // The row's cut (ConnectionManager::WordsCut): why the pickup is refused; or nothing, the
    // pickup kept when it is given and held back when it waits.
    static const char* Cut(int fromHost, NetPacket& packet, bool& kept);

    // Whether `taker` may take `item` lying in the world, judged as above, whatever it costs.
    static bool WithinReach(Character& taker, const Item& item);

    // Once a frame on the server: each client's waiting pickups, in the order they came, while its
    // searches allow, carried out or refused as they would have been at once.
    void JudgeWaiting();
    void ForgetHost(int host) { waiting[Slot(host)].clear(); }
    void Clear();
    size_t CountWaiting(int host) const { return waiting[Slot(host)].size(); }

private:
    struct Pickup {
        uint32_t taker;
        uint32_t item;
    };
    enum class Verdict { Given, Refused, Waits };

    // The verdict on a client's pickup now, with why it is refused.
    static Verdict Judge(int host, const Pickup& pickup, const char*& why);
    // Whether the taker's reach of the item is decided without a search, and how.
    static bool DecidedWithoutSearch(Character& taker, const Item& item, bool& within);
    // Whether the point his way there brings him to lies within his reach of the item.
    static bool WithinReachOfTheWay(Character& taker, const Item& item);
    // How far from the item the point he can get to may lie.
    static float Reach(const Character& taker, const Item& item);
    // Whether the item lies farther than `reach` beyond the floor of the taker's region.
    static bool BeyondHisFloor(Character& taker, const Item& item, float reach);
    static size_t Slot(int host)
    {
        return host > 0 && host <= ConnectionManager::kMaxClients ? size_t(host) : 0;
    }

    std::array<std::deque<Pickup>, ConnectionManager::kMaxClients + 1> waiting;
};

} // namespace GAME
