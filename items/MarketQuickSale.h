#pragma once

#include <cstdint>
#include <vector>

namespace GAME {

class ControllerCharacter;

// The cursor's sale of what it carries to an open market: the item, then every potion hidden
// behind it, each leaving the seller's inventory once the market has taken it. False when the
// market refuses the item itself; then nothing is sold and the hidden potions stay carried.
// Otherwise the hidden potions are sold quietly and the list ends empty (one the market
// refuses is simply dropped from the list and stays in the inventory). In a session each item
// leaves once the server's market has bought it.
bool SellCarriedItemsToMarket(uint32_t marketId, uint32_t itemId,
                              std::vector<uint32_t>& hiddenPotions,
                              ControllerCharacter& controller);

// A sale of an item the main player holds, made as his hand makes it: the cursor picks it up
// from the bag (a potion with the potions hidden behind it) or off the body and sells it as
// above. The number of items sold; 0, with nothing moved, when the market pays nothing for it
// or the hand cannot reach it (a potion hidden behind another goes only with its stack's top).
uint32_t SellHeldItemToMarket(uint32_t marketId, uint32_t itemId);

// An item of the main player's that a market would not buy after all goes back where his hand
// takes it from, unless it is there still.
void ReturnUnsoldItem(uint32_t itemId);

} // namespace GAME
