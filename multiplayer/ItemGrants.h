#pragma once

#include "items/ItemReplicaInfo.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

namespace GAME {

// The server's word that a client's machine may make one item: what its world gave a client's
// character (a purchase it confirmed). The client makes the item
// under an id of its own, as alone, and the server carries the creation out only against a grant
// for that character and that item (its records, seed and variation), which it takes once. What
// no grant stands behind was made from nothing.
class ItemGrants {
public:
    // Grants a client waits to take, oldest first out: the honest take each within a frame or
    // two of its grant; what an unfinished creation leaves is forgotten past these.
    static constexpr size_t kMaxPerHost = 64;

    // Noted only on a server, for a character a client made: the server's own makes its items.
    void Grant(uint32_t characterId, const ItemReplicaInfo& item);
    // Takes the grant for `characterId` of an item like `item`; false when there is none.
    bool Take(uint32_t characterId, const ItemReplicaInfo& item);
    // The host's client is gone, and what it was given to make with it.
    void Forget(int host);
    size_t GetCount(int host) const;

private:
    struct Granted {
        uint32_t characterId = 0;
        ItemReplicaInfo item;
    };
    std::map<int, std::deque<Granted>> byHost;
};

} // namespace GAME
