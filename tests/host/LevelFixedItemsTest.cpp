/*
 * Plays the level scenario with seed 7 and checks the lines the host prints as the hero uses the
 * level's fixed items: state changes, the commands they send, loot, a trap's spawn, a shrine's
 * bonus, a locked altar and a question answered no, and last the states restored.
 */
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <string>

namespace GAME::Test {
namespace {

TEST(LevelFixedItems, TheHeroUsesEveryItemOnHisWayAndTheirStatesComeBack)
{
    const HostRun& run = SharedSample({"--scenario", "level", "--seed", "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    // Each call orders only its own list, so one item's lines may interleave with another's.
    ExpectInOrder(out, {"use Door by", "command FixedItemStateChangeConfigCmd Door state 10",
                        "Door state 9 -> 10", "Door state 10 -> 9"});
    ExpectInOrder(out, {"use Chest by", "Chest state 1 -> 2",
                        "loot Chest Records/Items/Weapons/BronzeSword.dbr id ",
                        "loot Chest Records/Items/Weapons/BronzeSword.dbr id "});
    ExpectInOrder(out, {"use TrapChest by", "TrapChest state 1 -> 2",
                        "loot TrapChest Records/Items/Armor/IronHelm.dbr id ",
                        "loot TrapChest Records/Items/Gold/GoldPile",
                        "command FixedItemSkillTargetConfigCmd TrapChest",
                        "trap TrapChest spawns "
                        "Records/Creatures/Monster/Jackalman/JackalmanWarrior.dbr id "});
    ExpectInOrder(out, {"use Shrine by", "Shrine state 3 -> 5",
                        "command FixedItemTargetConfigCmd Shrine", "bonus Shrine -> ",
                        "Shrine state 5 -> 7", "Shrine state 7 -> 3"});
    ExpectInOrder(out, {"use QuestAltar by", "locked QuestAltar", "use Well by", "use Boat by",
                        "question tagSBoatQuestion answered no"});
    // The door ends back at 9 and the chest at 2, their last changes above; the altar, met only
    // locked, is restored locked.
    ExpectInOrder(out, {"restored Door state 9 locked 0", "restored Chest state 2 locked 0",
                        "restored QuestAltar state 0 locked 1"});
}

} // namespace
} // namespace GAME::Test
