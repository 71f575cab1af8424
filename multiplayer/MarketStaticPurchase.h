#pragma once

#include <cstdint>

namespace GAME {

// A purchase of what a market lists beyond its slots, asked of the market against the stock of
// one level bracket and seed, which lists it: one of its fixed goods (the potions and the static
// items), by its place among them, or the buy-back of an item the buyer sold it, by that item's
// id. Only the network interface's signatures need it whole; the market code judges it.
struct MarketStaticPurchase {
    uint32_t level = 0;
    uint32_t seed = 0;
    // The fixed good's place among the market's fixed goods; 0 for a buy-back.
    uint32_t itemIndex = 0;
    // The item the buyer sold, bought back; 0 for a fixed good.
    uint32_t soldItemId = 0;
    uint32_t buyerId = 0;

    bool IsBuyBack() const { return soldItemId != 0; }
};

} // namespace GAME
