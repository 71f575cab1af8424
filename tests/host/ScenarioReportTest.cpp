/*
 * Runs the host sample with one scenario at a time and checks its text report. The tests cover the
 * roles each scenario refuses, orders played as single player and broadcast as server, and raiders
 * taking places round the hero. They also cover the arena fight under built-in or file-given
 * orders, a client replaying the server's commands, a kill's loot and experience share, and the
 * cast scenario's pet and spawn checks. Several tests run a scenario twice to show that the same
 * seed prints the same report. HuntJackal keeps one arena run and its order file in function
 * statics, so two tests share them.
 */
#include "host/scenarios/ScenarioReport.h"

#include "host/scenarios/CastReport.h"
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace GAME::Test {
namespace {

TEST(ScenarioReport, EachScenarioRefusesTheRolesItDoesNotPlay)
{
    // Each row pairs a scenario with a role it must refuse and the message expected. A null role
    // passes no --role at all. Walk's empty message matches any stderr, so for walk only status 1
    // is checked.
    const struct {
        const char* scenario;
        const char* role;
        const char* error;
    } rows[] = {
        {"ai", "server", "--scenario ai runs as single player only"},
        {"arena", "server", "--scenario arena runs as single player only"},
        {"kill", "server", "--scenario kill runs as single player only"},
        {"commands", "single", "--scenario commands runs as server only"},
        {"players", "single", "--scenario players runs as server only"},
        {"level", "server", "--scenario level runs as single player only"},
        {"bag", "server", "--scenario bag runs as single player only"},
        {"trade", "server", "--scenario trade plays its machines itself; no --role goes with it"},
        {"actions", "client", "--scenario runs as single or server, not as client"},
        {"walk", nullptr, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scenario);
        // The arguments are built per row so that a --role pair is added only where the row names
        // one.
        std::vector<std::string> args{"--scenario", row.scenario};
        if (row.role != nullptr)
            args.insert(args.end(), {"--role", row.role});
        const HostRun run = RunSample(args);
        // A refused command line ends with status 1, as in the spawn test below, while data
        // failures end with 2.
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(row.error));
    }
}

TEST(ScenarioReport, OrdersRunAsActionsAndEveryoneEndsWhereSent)
{
    const HostRun run = RunSample({"--scenario", "actions"});
    ExpectPlayed(
        run,
        {"scenario actions as single player, 100 ms frames:\n",
         "  100 ms: player runs to (7.00, 0.00, 0.00) -> Current Action: MoveToAction\n",
         "  100 ms: player (0.30, 0.00, 0.00) Life: Alive | Action State: Move | Current Action: "
         "MoveToAction\n",
         // Stopped at the end of the path, then the controller fills the gap with idling.
         "ms: warrior (1.00, 0.00, 0.00) Life: Alive | Action State: Idle | Current Action: "
         "IdleAction\n",
         // No skill is held, so the attack cannot start and ends inside the handler.
         "  3500 ms: player attacks warrior -> Current Action: AttackAction (finished)\n",
         "  3600 ms: warrior is killed -> Current Action: DieAction\n",
         "  3600 ms: warrior (1.00, 0.00, 0.00) Life: Dying | Action State: Dying | Current "
         "Action: DieAction\n",
         "ms: player (4.00, 0.00, 2.00) Life: Alive | Action State: Idle | Current Action: "
         "IdleAction\n",
         "objects: 0\n"});
    // Both monsters leave the world at some frame; only the end of those lines is matched, so
    // their times stay open.
    EXPECT_THAT(run.out, HasSubstr("ms: shaman removed\n"));
    EXPECT_THAT(run.out, HasSubstr("ms: warrior removed\n"));
    // The streamed text is shown only if this check fails.
    EXPECT_THAT(run.out, Not(HasSubstr("Packet ("))) << "a single player sends nothing";
}

TEST(ScenarioReport, AServerBroadcastsEachOrderAsItsPacket)
{
    const HostRun run = RunSample({"--scenario", "actions", "--role", "server"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Each order's packet is printed right after the order and is sent to every machine. The move
    // and attack packets are 85 bytes, and the die packet's size is left open.
    ExpectInOrder(run.out,
                  {"scenario actions as server, 100 ms frames:\n",
                   "  100 ms: warrior runs to (1.00, 0.00, 0.00) -> Current Action: "
                   "MoveToAction\n"
                   "    MoveToPacket (broadcast, 85 bytes)\n",
                   "  3500 ms: player attacks warrior", "    AttackPacket (broadcast, 85 bytes)\n",
                   "  3600 ms: warrior is killed", "    DiePacket (broadcast, ", "objects: 0\n"});
}

TEST(AiReport, RaidersTakeThePlacesRoundTheHeroAndTheDeadOneDropsTheSameGoldForTheSameSeed)
{
    // Seed 1 fixes the raiders' gold piles, 22 and 13, which the repeat run below must print
    // again.
    const HostRun run = RunSample({"--scenario", "ai", "--seed", "1"});
    // The three places lie 120° apart at radius 2: (2, 0, 0) and (-1, 0, ±1.73), because 2·cos
    // 120° = -1 and 2·sin 120° ≈ 1.73. Four raiders for three places leave raider 4 waiting by one
    // of them.
    ExpectPlayed(
        run,
        {"scenario ai as single player, seed 1:\n"
         "  hero at (0.00, 0.00, 0.00), 3 attack places at radius 2.00\n"
         "  wall from x -5.00 to -4.50, palisade at (0.00, 0.00, -6.00)\n"
         "  frame 1:\n"
         "    raider 1 at (6.00, 0.00, 1.00): place at (2.00, 0.00, 0.00); goal (2.00, 0.00, "
         "0.00)\n",
         "    raider 4 at (0.00, 0.00, -12.00): no place, waits by (-1.00, 0.00, -1.73)",
         "    raider 3 sees the hero: blocked by the wall; barrier: none\n"
         "    raider 4 sees the hero: clear; barrier: palisade\n"
         "    places: 0 raider 1, 1 raider 2, 2 raider 3\n",
         // The fast raider reaches the slow one's place first and takes it.
         "  frame 3:\n",
         "    raider 3: LostSlot\n"
         "    raider 4 at (-0.58, 0.00, -6.03): place at (-1.00, 0.00, -1.73)",
         "    places: 0 raider 1, 1 raider 2, 2 raider 4\n", "  frame 5:\n",
         "; goal (0.00, 0.00, -1.73) (bent round taken points)\n",
         "  raider 1 dies (KillMe):\n"
         "    gold pile 1: Records/Items/Gold/GoldPileLarge.dbr, 22 gold at (2.00, 0.00, 0.00), "
         "fresh id\n"
         "    gold pile 2: Records/Items/Gold/GoldPileLarge.dbr, 13 gold at (2.00, 0.00, 0.00), "
         "fresh id\n"
         "    event: GameEvent_CreatureStartDeath (raider 1)\n"
         "    life state 3 (Life: Dying)\n"
         "  frame 6:\n",
         // The dead holder's place goes to the raider that was waiting.
         "    raider 3 at (-6.51, 0.00, -1.22): place at (2.00, 0.00, 0.00)",
         "    places: 0 raider 3, 1 raider 2, 2 raider 4\n"
         "database: "});
    // A second run with the same seed must print the very same report, byte for byte.
    EXPECT_EQ(RunSample({"--scenario", "ai", "--seed", "1"}).out, run.out);
}

// Every arena run uses 100 ms frames; the extra arguments go to RunScenario together with these
// fixed ones.
HostRun Arena(const std::vector<std::string>& extra)
{
    return RunScenario({"--scenario", "arena", "--ms", "100"}, extra);
}

TEST(ArenaReport, ThePackPatrolsTheBandFightsAndTheChieftainDropsItsLoot)
{
    const HostRun run = Arena({});
    ExpectPlayed(
        run, {"scenario arena, seed 1, built-in orders, 100 ms frames:\n",
              "  route: (10.00, 0.00, -8.00) (10.00, 0.00, 6.00) (16.00, 0.00, 0.00)\n",
              "  Follower1 follows Chieftain\n  Follower2 follows Chieftain\n",
              // The pack has gathered its three points and walks them: without them it would roam.
              "  frame 9: Jackal1 Patrol | life 40.0 | no enemy | skill none | slot none\n",
              "  frame 63: Chieftain dies\n"
              "    drops Records/Items/Gold/GoldPileSmall.dbr, 39 gold at (-7.93, 0.00, 2.67)\n"
              "    drops Records/Items/Gold/GoldPileSmall.dbr, 14 gold at (-7.93, 0.00, 2.67)\n"
              "    drops Records/Items/Gold/GoldPileSmall.dbr, 6 gold at (-7.93, 0.00, 2.67)\n"
              "    drops Records/Items/Potions/HealthPotion.dbr at (-7.93, 0.00, 2.67)\n"
              "    drops Records/Items/Shields/WoodenShield.dbr at (-7.93, 0.00, 2.67)\n",
              "  frame 82: Chieftain gone\n",
              // After a kill the hero still attacks the next foe he is sent at.
              "  frame 150: order click @Follower1 -> false\n"
              "  frame 150: Hero (-5.97, 0.00, 2.40) UseSkill | life 265.4\n",
              "  frame 174: Follower1 dies\n"
              "    drops Records/Items/Gold/GoldPileSmall.dbr, 11 gold at (-6.12, 0.00, 0.79)\n"
              "    drops Records/Items/Gold/GoldPileSmall.dbr, 22 gold at (-6.12, 0.00, 0.79)\n",
              "  frame 300: order release -> false\n"});
    // One death, one set of drops: a body is not reported dying again while it fades.
    const size_t death = run.out.find("Chieftain dies\n");
    // The search starts past the first match (15 is the length of "Chieftain dies\n") and must
    // find no second report of that death.
    EXPECT_EQ(run.out.find("Chieftain dies\n", death + 15), std::string::npos);
    const size_t follower = run.out.find("Follower1 dies\n");
    // Past Follower1's death, no line may report any creature dying.
    EXPECT_EQ(run.out.find(" dies\n", follower + 15), std::string::npos);

    // A run with the same default seed must print the same report again.
    EXPECT_EQ(Arena({}).out, run.out);
    const HostRun other = Arena({"--seed", "5"});
    EXPECT_EQ(other.status, 0);
    // The first line names the seed, so both reports are cut from their first newline onward. The
    // rest must differ for seed 5.
    EXPECT_NE(other.out.substr(other.out.find('\n')), run.out.substr(run.out.find('\n')));
}

const HostRun& HuntJackal()
{
    // Function statics are made once, on the first call. The folder outlives the run that reads
    // its order file, and both tests below share that one run.
    static const TempDatabase folder;
    static const HostRun run = [] {
        // Each line is a frame number and an order: frame 1 clicks Jackal1 and frame 2 holds, as
        // the expected report shows.
        folder.WriteFile("orders.txt", "1 click @Jackal1\n2 hold\n");
        // Fifty frames are enough for Jackal1 to die at frame 41.
        return Arena({"--input", folder.GetRoot() + "/orders.txt", "--frames", "50"});
    }();
    return run;
}

TEST(ArenaReport, TheHeroObeysAnOrderFileNamingTheArenasCast)
{
    const HostRun& run = HuntJackal();
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectInOrder(run.out, {"  frame 1: order click @Jackal1 -> false\n",
                            "  frame 1: Hero (0.26, 0.00, -0.15) MoveToUseSkill | life 300.0\n",
                            "  frame 2: order hold -> false\n",
                            "  frame 41: Jackal1 dies\n"
                            "    drops Records/Items/Gold/"});
}

// A monster's attack played at speed 0 never reaches its hit: the hero would never be touched.
TEST(ArenaReport, AJackalsClawWoundsTheHeroWhoFightsIt)
{
    const HostRun& run = HuntJackal();
    ASSERT_EQ(run.status, 0) << run.err;
    // The hero's life falls from 300.0 at frame 23 to 295.5 at frame 24, a wound of 4.5.
    ExpectInOrder(run.out, {"  frame 20: Jackal1 Attack | life 40.0 | Hero 58.7 | ",
                            "  frame 23: Hero (5.46, 0.00, -2.91) UseSkill | life 300.0\n",
                            "  frame 24: Hero (5.46, 0.00, -2.91) UseSkill | life 295.5\n"});
    // The wound is a jackal's: the chieftain's band never closes on him.
    for (const char* other :
         {"Chieftain Attack", "Follower1 Attack", "Follower2 Attack", "Mender Attack"})
        EXPECT_THAT(run.out, Not(HasSubstr(other))) << other;
}

// Only the end states, their agreement and the rag-doll body lines are pinned; the velocities are
// left open.
TEST(CommandReport, TheClientReplaysTheServersCommandsToTheSameEndState)
{
    // The packets' fields are the packet tests' to pin; here the two machines must agree.
    ExpectPlayed(RunSample({"--scenario", "commands"}),
                 {
                     "scenario commands as server, seed 1:\n",
                     "  server end state:\n",
                     "    monster: life 120.0 of 120.0, team 2:1, hidden, worn [], "
                     "carried []\n"
                     "    shield: held, potion: gone, net sound plays: 1\n"
                     "  client: a fresh engine replays the 8 packets received\n",
                     "  client ran 8 of them; client end state:\n",
                     "  server and client agree: yes\n",
                     "  rag-doll death: ",
                     "    body 0 (Bip01 Pelvis to Bip01 Spine): velocity (",
                     "    body 2 (Bip01 Neck to Bip01 Head): velocity (",
                 });
}

TEST(KillReport, TheMonsterRollsItsGearAndTheHeroEarnsHisShareAndALevel)
{
    // Seed 7 fixes the monster's loot roll: a leather cuirass and a wooden shield.
    const HostRun run = RunSample({"--scenario", "kill", "--seed", "7"});
    // The player dealt 40 of 80 damage, a share of 0.5, so the 1200 reward gives him 0.5 × 1200 =
    // 600 experience. That takes him from level 1 to 2, and the fragments also check that no
    // damage entry is left behind.
    ExpectPlayed(run, {
                          "scenario kill as single player, seed 7:\n",
                          ", level 3, experience 1200, reward 1200\n"
                          "  monster's equipment for loot seed 7: 2 items\n",
                          " Records/Items/Armor/LeatherCuirass.dbr\n",
                          " Records/Items/Shields/WoodenShield.dbr\n",
                          "  damage: total 80.0; player (with pet) 40.0, share 0.5; "
                          "stranger 40.0, share 0.5\n"
                          "  player before: level 1, experience 0\n",
                          "(the pet; its master earns)\n"
                          "  event: GameEvent_PlayerLevelUp (object ",
                          "  bonus: experience 600, gold 0\n"
                          "  player after: level 2, experience 600\n"
                          "  damage entry left: no\n"
                          "  play stats:\n",
                          "         Total Gained 600\n",
                      });
}

TEST(CastReport, APetServesFiveSecondsAndTheElderIsRestoredAlike)
{
    const HostRun run = RunSample({"--scenario", "cast"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The sample skills name classes the library does not make yet; nothing else may fail.
    std::istringstream errors(DataErrors(run.err));
    // Each data error line must name a skill record; an error from any other record fails the
    // test.
    for (std::string line; std::getline(errors, line);)
        EXPECT_THAT(line, HasSubstr("Records/Skills/"));
    // Every buff the cast scenario uses must find its buff record.
    EXPECT_THAT(run.err, Not(HasSubstr("has no buff record")));
    const std::string monster = CastReport::kMonster;
    ExpectInOrder(run.out, {
                               "scenario cast as single player, seed 1:\n",
                               "guard: team 2/",
                               ", invincible yes\n",
                               "pet:\n  t=0 ms: the monster joins the hero for 5000 ms\n",
                               "  t=0 ms: " + monster + " (",
                               "): leader 0 -> ",
                               "): team 3/2 -> 2/0\n",
                               "  t=5000 ms: " + monster + " (",
                               " -> 0\n",
                               "): team 2/0 -> 3/2\n",
                           });
    // The monster and the npc must print the same line before and after being restored. An empty
    // before line fails first, since an empty after line would match it.
    for (const std::string what : {"monster: ", "npc: "}) {
        const std::string before = LineAfter(run.out, "  before: " + what);
        EXPECT_NE(before, "") << what;
        EXPECT_EQ(LineAfter(run.out, "  after:  " + what), before);
    }
    // Clearing the world must leave no entity behind.
    EXPECT_THAT(run.out, HasSubstr("  world cleared: 0 entities\n"));
}

TEST(CastReport, SpawnsAreCheckedBeforeTheSessionStarts)
{
    // Each bad spawn breaks RECORD@x,y,z: no @, no record, too few or too many coordinates, a
    // coordinate that is not a number or is infinite, or an empty coordinate.
    for (const char* bad : {"NoPoint.dbr", "@1,2,3", "A.dbr@1,2", "A.dbr@1,2,3,4", "A.dbr@x,0,0",
                            "A.dbr@inf,0,0", "A.dbr@1,,3"}) {
        const HostRun run = RunSample({"--role", "single", "--spawn", bad});
        EXPECT_EQ(run.status, 1) << bad;
        // Only the first stderr line is compared, and it must quote the bad argument back.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
                  "gamehost: --spawn needs RECORD@x,y,z, not '" + std::string(bad) + "'\n");
    }
    // The spawn is well formed but names no record, so it fails as a data error with status 2
    // rather than as a usage error.
    const HostRun missing = RunSample({"--role", "single", "--spawn", "No.dbr@0,0,0"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err,
                HasSubstr("gamehost: spawn record 'No.dbr' does not make a character\n"));
    // Placing the npc at x = 30 puts it outside the session's region, which is refused with status
    // 2.
    const HostRun outside =
        RunSample({"--role", "single", "--spawn", std::string(CastReport::kNpc) + "@30,0,0"});
    EXPECT_EQ(outside.status, 2);
    EXPECT_THAT(outside.err, HasSubstr("lies outside the session's region"));
}

} // namespace
} // namespace GAME::Test
