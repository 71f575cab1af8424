#pragma once

#include "items/InventorySack.h"
#include "items/ItemReplicaInfo.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace GAME {

// What a market's own machine remembers of one kind of each player's dealings beyond its slots,
// as that player's window remembers them: what he sold here, his to buy back at the price it
// fetched, or what he bought of the fixed goods and buy-backs, its price his again as he sells it
// back. It lasts until the stock is rolled again. Each player keeps the newest of what a window
// can show; a player gone from the world keeps nothing.
class MarketLedger {
public:
    // A window's sack of sold items holds no more.
    static constexpr size_t kMaxPerPlayer = InventorySack::kMaxCells;

    struct Entry {
        uint32_t playerId = 0;
        uint32_t itemId = 0;
        ItemReplicaInfo item;
        uint32_t price = 0;
    };

    void Note(const Entry& entry);
    // The newest entry of `playerId` for the item of that id; null when there is none.
    const Entry* FindId(uint32_t playerId, uint32_t itemId) const;
    // The newest entry of `playerId` for an item like `item`, whatever its id.
    const Entry* FindLike(uint32_t playerId, const ItemReplicaInfo& item) const;
    // Takes out an entry one of the finds gave.
    void Forget(const Entry* entry);
    void Clear() { entries.clear(); }
    size_t GetCount(uint32_t playerId) const;

private:
    template <class Match> const Entry* FindNewest(Match match) const;

    std::deque<Entry> entries;
};

} // namespace GAME
