#pragma once

#include <cstdint>

namespace GAME {

// The status of one slot of a merchant's market, as the market messages carry it. Only what the
// network interface's signatures need; the market code completes it.
enum MarketItemStatus : int32_t {
    MarketItemStatus_Available = 1,
    MarketItemStatus_PurchasePending = 2,
    MarketItemStatus_Sold = 3,
};

// Why the server's market refused a player's purchase or sale, told his machine with the refusal
// so that his player reads why. `Market` is the market's own answer (the slot gone to another
// buyer, a stock rolled since, a thing it does not sell or buy); the others are the player as
// the server holds him.
enum class MarketRefusal : uint32_t { Market, NoPlayer, Dead, Afar, Unspoken, Purse };

// A word from the wire past those known reads as the market's own answer.
inline MarketRefusal MarketRefusalOf(uint32_t word)
{
    return word <= static_cast<uint32_t>(MarketRefusal::Purse) ? static_cast<MarketRefusal>(word)
                                                               : MarketRefusal::Market;
}

} // namespace GAME
