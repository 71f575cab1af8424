/*
 * Writes the shop level into a temporary database. It copies the sample raider record with a new
 * gold source and adds a purse record of 4000 gold split into two piles. It then writes a level
 * that places the start, the raider 6 units along x and a merchant, followed by any extra level
 * lines passed in more.
 */
#pragma once

#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <string>

namespace GAME::Test {

// A raider rich enough that every hero's share buys something, by a merchant.
inline void WriteShopLevel(const TempDatabase& folder, const std::string& more = "")
{
    const std::string raider = "Records/Creatures/Monster/Village/JackalmanRaider.dbr";
    std::string rich = ReadBytes(SampleDatabase() + "/" + raider);
    // Puts the new goldGenerator line in front of the original one and prefixes '#' to the
    // original's text. If "goldGenerator = " is absent, find returns npos and std::string::replace
    // throws std::out_of_range.
    rich.replace(rich.find("goldGenerator = "), 0,
                 "goldGenerator = Records/Items/Gold/RichPurse.dbr\n#");
    folder.WriteFile("Records/Creatures/Monster/Village/RichRaider.dbr", rich);
    folder.WriteFile("Records/Items/Gold/RichPurse.dbr",
                     "goldAmountEquation = 4000\ngoldAmountEquation2 = 4000\n"
                     "goldValueMin = 10\ngoldValueMax = 10000\ngoldSplitMin = 2\n"
                     "goldSplitMax = 2\ngoldSplitSizeMin = 1000\n"
                     "goldActors = Records/Items/Gold/GoldPileLarge.dbr\n");
    folder.WriteFile("Levels/Shop.lvl",
                     "region 1 0 0 0 -30 -10 -30 30 10 30\n"
                     "Records/Level/Start.dbr 1 0 0 0 90 - -\n"
                     "Records/Creatures/Monster/Village/RichRaider.dbr 1 6 0 0 270 - -\n"
                     "Records/Creatures/Npc/Townsfolk/Merchant.dbr 1 -4 0 3 0 - -\n" +
                         more);
}

} // namespace GAME::Test
