#pragma once

namespace GAME {

class LoadTable;

// Tells the loot tables that can never drop, each once while the database keeps its record: a
// table none of whose names has a weight above 0, and tables that lead back to themselves, alone
// or in a circle (a roll along one ends on a table where an item belongs, or runs out of depth).
// The rolls go on as before; the lines only say why they give nothing. Game thread only.
class LootTableCheck {
public:
    // The loot-table record, and every table it leads to, unless checked already.
    static void Check(const LoadTable& record);
};

} // namespace GAME
