#pragma once

#include "core/GameEvents.h"
#include "engine/EventHandler.h"

#include <cstdint>
#include <vector>

namespace GAME {

class Player;

// What one hero holds, the newest last, as a sale picks it: what he brought (what he wears, then
// what he carries in its order), then each item as it reaches him on this machine, alone or in a
// session alike. What he no longer holds is forgotten as the next item comes, so the list stays
// as long as his bag and his body hold.
class HeldItems {
public:
    HeldItems() : itemAdd("GameEvent_ItemAdd", &HeldItems::OnItemAdd, this) {}
    HeldItems(const HeldItems&) = delete;
    HeldItems& operator=(const HeldItems&) = delete;

    void Watch(const Player& hero);
    const std::vector<uint32_t>& Get() const { return held; }

private:
    void OnItemAdd(const GameEvent_ItemAdd& event);

    uint32_t heroId = 0;
    std::vector<uint32_t> held;
    EventHandler<HeldItems, GameEvent_ItemAdd> itemAdd;
};

} // namespace GAME
