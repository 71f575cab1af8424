#pragma once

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
// within that reach of is his; only an item behind what stands in the way costs a search.
class PickupJudge {
public:
    // The row's judge (ConnectionManager::WordsJudge): why the pickup is refused, or null.
    static const char* Refusal(int fromHost, const NetPacket& packet);

    // Whether `taker` may take `item` lying in the world, judged as above.
    static bool WithinReach(Character& taker, const Item& item);

private:
    // How far from the item the point he can get to may lie.
    static float Reach(const Character& taker, const Item& item);
    // Whether the item lies farther than `reach` beyond the floor of the taker's region.
    static bool BeyondHisFloor(Character& taker, const Item& item, float reach);
};

} // namespace GAME
