/*
 * Plays the village level, or small levels written into a scratch folder, through the host
 * program. It checks the report lines for chest loot, the quest ending on either side of the
 * gates, trade refusals and the merchant's states, and death and level-up reporting. RunVillage
 * runs the host as a child process with the sample database and seed 1. RouteThrough rewrites the
 * village route so that one click passes through another point. MerchantStates turns verbose
 * Merchant lines into pairs of (seconds, state).
 */
#include "host/route/LevelPlay.h"
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

// In a process of its own: object ids, and the seeds drawn from them, start afresh.
HostRun RunVillage(const std::vector<std::string>& args, const std::string& scratch)
{
    // The caller's arguments follow the database and seed, and the child is given three minutes.
    std::vector<std::string> all{"--db", SampleDatabase(), "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    return RunChild(GAMEHOST_PROGRAM, all, scratch, "", std::chrono::minutes(3));
}

// Copies Levels/Village.route up to the first line starting with "7500 ", replacing the exact line
// "200 click 36,0" with a click at point. Lines from 7500 on are left out. If that exact line is
// absent, the earlier lines are copied unchanged.
std::string RouteThrough(const std::string& point)
{
    std::istringstream lines(ReadBytes(SampleDatabase() + "/Levels/Village.route"));
    std::string route;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("7500 ", 0) == 0)
            break;
        route += (line == "200 click 36,0" ? "200 click " + point : line) + '\n';
    }
    return route;
}

TEST(VillagePlay, EveryChestOfTheLevelDropsItsTableWhenOpened)
{
    TempDatabase scratch;
    // Opens the plain chest and loots twice, then opens the trapped chest and loots four times.
    // That makes the six loots counted as "items looted 6".
    scratch.WriteFile("Chests.route", "1 click @Chest\n600 click @Loot\n800 click @Loot\n"
                                      "1000 click @TrapChest\n1400 click @Loot\n1600 click @Loot\n"
                                      "1800 click @Loot\n2000 click @Loot\n");
    const HostRun run =
        RunVillage({"--route", scratch.GetRoot() + "/Chests.route"}, scratch.GetRoot() + "/run");
    ExpectClean(run);
    EXPECT_EQ(Occurrences(run.out, "] notable drop looted: BronzeSword\n"), 2u) << run.out;
    EXPECT_EQ(Occurrences(run.out, "] notable drop looted: IronHelm\n"), 1u) << run.out;
    EXPECT_EQ(Occurrences(run.out, "] looted: GoldPile"), 3u) << run.out;
    EXPECT_THAT(run.out, HasSubstr("  kills 0, items looted 6, deaths 0\n"));
}

TEST(VillagePlay, TheQuestEndsWhereverTheHeroCrossesTheGatesLine)
{
    // Both points keep x = 36 from the original click at 36,0 but lie 30 to either side of it.
    for (const char* point : {"36,30", "36,-30"}) {
        SCOPED_TRACE(point);
        TempDatabase scratch;
        scratch.WriteFile("Edge.route", RouteThrough(point));
        ExpectPlayed(
            RunVillage({"--route", scratch.GetRoot() + "/Edge.route"}, scratch.GetRoot() + "/run"),
            {"] quest step 2 of 3 done\n", "] boss defeated: RaidChieftain\n",
             "] quest step 3 of 3 done\n", "] quest complete\n",
             "  quest: complete, boss defeated\n"});
    }
}

std::vector<std::pair<int, std::string>> MerchantStates(const std::string& out)
{
    std::vector<std::pair<int, std::string>> states;
    const std::regex line(R"(\[(\d+):(\d\d)\] Merchant at \([^)]*\) (\w+)\n)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        states.emplace_back(std::stoi((*it)[1]) * 60 + std::stoi((*it)[2]), (*it)[3]);
    return states;
}

TEST(VillagePlay, ATradeNeedsTheMerchantSpokenToAndNear)
{
    TempDatabase scratch;
    scratch.WriteFile("Shop.lvl", "region 1 0 0 0 -20 -10 -20 40 10 20\n"
                                  "Records/Level/Start.dbr 1 0 0 0 90 - -\n"
                                  "Records/Creatures/Npc/Townsfolk/Merchant.dbr 1 4 0 0 0 - -\n"
                                  "Records/Items/Potions/HealthPotion.dbr 1 1 0 2 0 - -\n");
    // Ten seconds at the market, then off to the far end, then back to just past the reach: the
    // purchases there are refused, the last by a distance printed as the rule reads it.
    scratch.WriteFile("Shop.route", "1 click @Loot\n60 sell @Merchant\n61 buy @Merchant\n"
                                    "120 click @Merchant\n240 sell @Merchant\n241 buy @Merchant\n"
                                    "450 click 30,0\n"
                                    "800 buy @Merchant\n820 click 10.03,0\n1100 buy @Merchant\n");
    const HostRun run = RunSample({"--level", scratch.GetRoot() + "/Shop.lvl", "--verbose",
                                   "--save", scratch.GetRoot() + "/shop.sav"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {"] trade: sold nothing, the hero has not spoken to Merchant\n",
                            "] trade: bought nothing, the hero has not spoken to Merchant\n",
                            "] trade: sold HealthPotion for 12 gold, 12 left\n",
                            "] trade: bought nothing, the hero can afford nothing Merchant sells\n",
                            "] trade: bought nothing, Merchant is 26.0 m away\n",
                            "] trade: bought nothing, Merchant is 6.03 m away\n",
                            "  hero: level 1, experience 0, gold 12\n"});
    // Six trade lines in all, one for each sell or buy in the route, with no extra refusals.
    EXPECT_EQ(Occurrences(run.out, "] trade: "), 6u) << run.out;

    // He chats from the talk at frame 120 (0:03) until the hero leaves at 450 (0:14), and is
    // back about his business within seconds of that.
    const auto states = MerchantStates(run.out);
    ASSERT_FALSE(states.empty()) << run.out;
    // Holds the last second at which Chat was printed; it stays -1 if none was, which fails the
    // bounds below.
    int lastChat = -1;
    for (const auto& [second, state] : states) {
        if (state == "Chat")
            lastChat = second;
    }
    EXPECT_GE(lastChat, 10) << run.out;
    EXPECT_LE(lastChat, 18) << run.out;
    // The last printed state must be Idle, so the chat ended before the run did.
    EXPECT_EQ(states.back().second, "Idle");
}

TEST(VillagePlay, ADeathTellsTheExperienceItCostsAndEveryLevelGainedIsTold)
{
    TempDatabase scratch;
    // One raider 6 units out, and three chieftains at x = 25 spread across z = 3, 0 and -3.
    scratch.WriteFile("Levels/Die.lvl",
                      "region 1 0 0 0 -30 -10 -30 30 10 30\n"
                      "Records/Level/Start.dbr 1 0 0 0 90 - -\n"
                      "Records/Creatures/Monster/Village/JackalmanRaider.dbr 1 6 0 0 270 - -\n"
                      "Records/Creatures/Monster/Village/RaidChieftain.dbr 1 25 0 0 270 - -\n"
                      "Records/Creatures/Monster/Village/RaidChieftain.dbr 1 25 0 3 270 - -\n"
                      "Records/Creatures/Monster/Village/RaidChieftain.dbr 1 25 0 -3 270 - -\n");
    // The hero kills the raider, then holds an attack on the chieftains; the buy at frame 930 is
    // expected to come while he is dead.
    scratch.WriteFile("Levels/Die.route", "1 click @JackalmanRaider\n2 hold\n400 release\n"
                                          "401 click @RaidChieftain\n402 hold\n930 buy @Start\n"
                                          "2000 release\n");
    const HostRun run =
        RunVillage({"--level", scratch.GetRoot() + "/Levels/Die.lvl"}, scratch.GetRoot() + "/run");
    // The death costs 10 experience with 240 left, the three level-ups are printed together at
    // 0:47, and he ends at level 4 with 4240 experience.
    ExpectPlayed(run, {"[0:30] death: the hero falls\n[0:30] experience lost: 10, 240 left\n",
                       "[0:30] trade: bought nothing, the hero is dead\n",
                       "[0:47] level up: the hero is level 2\n"
                       "[0:47] level up: the hero is level 3\n"
                       "[0:47] level up: the hero is level 4\n",
                       "  hero: level 4, experience 4240, gold 0\n"});
    // Experience is lost exactly once, for the single death.
    EXPECT_EQ(Occurrences(run.out, "] experience lost: "), 1u) << run.out;
}

} // namespace
} // namespace GAME::Test
