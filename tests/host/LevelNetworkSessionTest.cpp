/*
 * Drives whole network sessions of the host as child processes: a server and its clients, some
 * reached through a UDP relay that delays, loses or cuts packets, some placed behind a word-flood
 * program that sends hostile messages, and at times a server frozen by signals. Each fixture first
 * edits its own copy of the sample database (routes, quests, levels, records) and points database
 * at it, so the processes started afterwards read the edited files. Tests then compare the end
 * lines each machine prints. The last tests call LevelNetworkPlay, RouteHero and LevelFile
 * directly for route paths, route completion, the bound on end calls and the one-line refusal of
 * bad arguments.
 */
#include "engine/ConnectionManager.h"
#include "engine/ObjectManager.h"
#include "host/route/LevelNetworkPlay.h"
#include "host/route/LevelPlay.h"
#include "host/route/RouteHero.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/SessionPackets.h"
#include "tests/host/HostSession.h"
#include "tests/host/ShopLevel.h"
#include "tests/support/UdpRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sched.h>
#include <thread>
#include <utility>

namespace GAME::Test {
namespace {

// Fixture for the Village level: the constructor writes the default routes into a fresh SampleCopy
// and points database at it, and subclasses overwrite single route or quest files in their own
// constructors, which run after this one.
class LevelNetworkSession : public HostSession {
protected:
    LevelNetworkSession() : HostSession({})
    {
        // The server talks to the elder at frame 1 and attacks the chieftain at frame 90; both
        // clients click the leader and attack the chieftain at frame 200. Both sides then hold.
        WriteRoutes("1 click @VillageElder\n90 click @RaidChieftain\n91 hold\n",
                    "1 click @Leader\n200 click @RaidChieftain\n201 hold\n");
        database = copy.folder.GetRoot();
    }

    // Both clients receive the same route text, one file per client index (client1, client2).
    void WriteRoutes(const char* server, const char* clients)
    {
        copy.folder.WriteFile("Levels/Village.route", server);
        for (const char* route : {"Levels/Village.client1.route", "Levels/Village.client2.route"})
            copy.folder.WriteFile(route, clients);
    }

    // The second client killed `after` its join: the server and the first end alike without him.
    std::string KillTheSecondAndEndAlike(std::chrono::seconds after)
    {
        StartServer(2, std::chrono::seconds(240));
        StartTwoClients();
        std::this_thread::sleep_for(after);
        // Destroying the last ChildProcess is what takes the second client away mid-session;
        // nothing tells the server, which has to notice the silence on its own.
        clients.pop_back();
        const std::string served = ExpectAllEnd();
        // The server must report host 2 lost for want of answers, and the party left is the
        // server's hero and the first client's.
        EXPECT_NE(LinesStarting(served, "host 2 lost: no answer for "), "") << served;
        EXPECT_EQ(PartySize(served), 2);
        // The quest's end line is returned so that each caller can expect it complete or open.
        return LinesStarting(served, "end: quest ");
    }

    std::string ExpectThreeCompleteAlike()
    {
        // The party counts three heroes, the quest is complete, and no client may report a "does
        // not hold" error. The "dropped: " summary is returned for callers that expect drops.
        const std::string served = ExpectAllEnd();
        EXPECT_EQ(PartySize(served), 3);
        EXPECT_EQ(LinesStarting(served, "end: quest "), "end: quest complete\n");
        for (const auto& client : clients)
            EXPECT_THAT(client->Errors(), Not(HasSubstr("does not hold")));
        return LinesStarting(served, "dropped: ");
    }

    // Each client's copy of the quest asks the server for the elder's animation once it hears of
    // the kill, after the server's own copy met it.
    void ElderAnimatesAtTheChieftainsFall()
    {
        std::ifstream in(copy.folder.GetRoot() + "/Quests/Village.qst");
        std::string quest{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string actions = "    int numActions = 3\n";
        // Only the first "numActions = 3" line is taken. replace swaps exactly that line for a
        // count of 4 followed by the new animation action.
        const size_t at = quest.find(actions);
        // An ASSERT here returns only from this helper, so the test wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE(at, std::string::npos);
        quest.replace(at, actions.size(),
                      "    int numActions = 4\n"
                      "    {\n"
                      "      string className = \"Action_NpcPlayAnimation\"\n"
                      "      {\n"
                      "        string npc = \"Records/Creatures/Npc/Townsfolk/VillageElder.dbr\"\n"
                      "        int animation = 3\n"
                      "        bool allowInterruptions = false\n"
                      "        bool looping = false\n"
                      "      }\n"
                      "    }\n");
        // The edited quest is written back over the copy's file before any process starts.
        copy.folder.WriteFile("Quests/Village.qst", quest);
    }

    // The test's private copy of the sample database; every route, quest, level and record edit
    // writes into its folder.
    SampleCopy copy;
};

TEST_F(LevelNetworkSession, ServerAndTwoClientsFinishTheQuestThroughLossAndAgree)
{
    // Without this wrapper, a failed edit inside the helper would let the test go on and play the
    // unedited quest.
    ASSERT_NO_FATAL_FAILURE(ElderAnimatesAtTheChieftainsFall());
    StartServer(2, std::chrono::seconds(240));
    // Every packet between the first client and the server is delayed 50 to 300 ms, and about a
    // fifth are lost, drawn from seed 7 so runs repeat.
    UdpRelay relay(
        {.targetPort = port, .minDelayMs = 50, .maxDelayMs = 300, .lossPercent = 20, .seed = 7});
    ASSERT_TRUE(relay.IsRunning());
    StartClient(relay.GetPort());
    // The first client must already hold host ID 1 before the stranger connects, which is what
    // makes the stranger host 2.
    ASSERT_TRUE(Joined(1)) << server->Errors();
    {
        // A bare connection inside the test process that has no route and no hero, which sends
        // only the packets below.
        ConnectionManager stranger;
        ASSERT_TRUE(stranger.Connect("127.0.0.1", port));
        ASSERT_EQ(stranger.GetLocalHostID(), 2);
        ObjectManager::Instance().SetHostIndex(0);
        ChatPacket line;
        // The chat lines name host 0 and host 1 as their senders, though host 2 sends them.
        for (const auto& [sender, text] :
             {std::pair{L"host 0", L"session ends"}, std::pair{L"host 1", L"route done"}}) {
            line.sender = sender;
            line.text = text;
            stranger.SendPacket(line);
        }
        HostDonePacket done;
        SessionEndsPacket ends;
        // These two are the packets the server is expected to drop, which makes the "dropped: host
        // 2: 2" summary below.
        stranger.SendPacket(done);
        stranger.SendPacket(ends);
        // The second real client starts while the stranger is still connected.
        StartClient(relay.GetPort());
        Pump(stranger, std::chrono::milliseconds(300));
        stranger.Disconnect();
    }
    // An empty result means "host 2 left" never appeared before the deadline.
    ASSERT_FALSE(server->WaitForLine("host 2 left", deadline).empty()) << server->Errors();
    // The stranger's end and its answer to no call of the end: honest clients are refused nothing.
    EXPECT_EQ(ExpectThreeCompleteAlike(), "dropped: host 2: 2\n") << server->Errors();
    // The relay must really have lost packets; otherwise the run would prove nothing about loss.
    EXPECT_GT(relay.GetCounts().lost, 0u);
    // Loss alone must never make the server declare a host lost.
    EXPECT_THAT(server->Output(), Not(HasSubstr(" lost: ")));
    for (const auto& machine : {server.get(), clients[0].get(), clients[1].get()}) {
        const std::string out = machine->Output();
        SCOPED_TRACE(out);
        // Each line starting "monster " needs a matching "end: monster " line, so the two line
        // counts are compared.
        const std::string dead = LinesStarting(out, "end: monster ");
        const std::string died = LinesStarting(out, "monster ");
        EXPECT_NE(dead, "");
        EXPECT_EQ(std::count(dead.begin(), dead.end(), '\n'),
                  std::count(died.begin(), died.end(), '\n'));
        EXPECT_NE(LineAfter(out, "frame cost: mean "), "");
        const std::string heroes = LinesStarting(out, "end: hero ");
        EXPECT_EQ(std::count(heroes.begin(), heroes.end(), '\n'), 3);
        // All three heroes end with the quest's 300 gold.
        EXPECT_EQ(Occurrences(heroes, " gold 300,"), 3u) << heroes;
        // The elder, whose animation the quest now asks for, ends at the same place, life and
        // level on every machine, and its "seen" line reads the same.
        EXPECT_EQ(LinesStarting(out, "end: character VillageElder "),
                  "end: character VillageElder 6 at (6, 3) life 100, level 1\n");
        EXPECT_EQ(LinesStarting(out, "seen: character VillageElder "),
                  "seen: character VillageElder 6 at (6, 3) life 100, level 1\n");
        ExpectInOrder(out, {"[0:00] quest taken: 3 steps\n", "] quest step 1 of 3 done\n",
                            "] quest step 2 of 3 done\n", "] boss defeated: RaidChieftain\n",
                            "] quest step 3 of 3 done\n", "] quest complete\n",
                            "] quest reward: 300 Gold\n", "] quest reward: 1500 Experience\n",
                            "] level up: the hero is level 3\n"});
        // Exactly two rewards, gold and experience, so no machine pays the quest twice.
        EXPECT_EQ(Occurrences(out, "] quest reward: "), 2u);
        ExpectInOrder(out, {"end: digest ", "summary: ", "  quest: complete, boss defeated\n",
                            "  kills ", ", deaths 0\n", "  hero: level "});
        // Only clients print "the hero is hero <id>", and that id must name exactly one of the
        // three end hero lines.
        if (machine != server.get()) {
            EXPECT_EQ(Occurrences(heroes, "end: hero " + LineAfter(out, "the hero is hero ") + " "),
                      1u);
        }
    }
    // No client may be dropped, including the second one, which joined while the stranger was
    // connected.
    for (const auto& client : clients)
        EXPECT_THAT(client->Errors(), Not(HasSubstr("dropped")));
}

class LevelSessionLeavingTheParty : public LevelNetworkSession {
protected:
    // Client 1's route goes straight for the chieftain and holds, while the server and client 2
    // keep walking until frame 2400, so the chieftain's kill falls to host 1.
    LevelSessionLeavingTheParty()
    {
        copy.folder.WriteFile("Levels/Village.route", "1 click @VillageElder\n2400 click 2,2\n");
        copy.folder.WriteFile("Levels/Village.client1.route", "1 click @RaidChieftain\n2 hold\n");
        copy.folder.WriteFile("Levels/Village.client2.route", "1 click @Leader\n2400 click 2,2\n");
    }
};

TEST_F(LevelSessionLeavingTheParty, HisKillStillCountsForThePartyAndLeavesPastTheFirstAreRefused)
{
    StartServer(2, std::chrono::seconds(150));
    // The first client starts behind the word flood with "leave" messages, which begin after a
    // 3000 delay.
    std::unique_ptr<ChildProcess> flood = StartClientBehind(
        WORD_FLOOD_PROGRAM, {"--kind", "leave", "--rate", "10", "--after", "3000"});
    ASSERT_TRUE(Joined(1)) << server->Errors();
    StartClient();
    const std::string dropped = ExpectThreeCompleteAlike();
    flood->Signal(SIGTERM);
    EXPECT_EQ(flood->Wait(deadline), 0) << flood->Errors();
    // Host 1 left the party, yet his kill still completes step 3, once, on the server and on the
    // other client.
    for (const auto& machine : {server.get(), clients[1].get()})
        EXPECT_EQ(Occurrences(machine->Output(), "] quest step 3 of 3 done\n"), 1u)
            << machine->Output();
    EXPECT_THAT(server->Errors(), HasSubstr("message from host 1 dropped: leaves no party"));
    const std::string added = LineAfter(flood->Output(), "added ");
    ASSERT_EQ(dropped.rfind("dropped: host 1: ", 0), 0u) << dropped;
    // 17 is the length of "dropped: host 1: ", so "dropped: host 1: 5\n" gives 5; stoul stops at
    // the newline.
    const unsigned long refused = std::stoul(dropped.substr(17));
    EXPECT_GT(refused, 0u);
    // Fewer refused than the flood added: a leave got through, and any after it was refused.
    EXPECT_LT(refused, std::stoul(added)) << added;
}

class LevelSessionThroughAnOutage : public LevelNetworkSession {};

// The second client, behind the relay, is cut off for ten seconds a second after joining and must
// rejoin the ending with all three in the party.
TEST_F(LevelSessionThroughAnOutage, TheClientCutOffCatchesUpAndAllAgree)
{
    StartServer(2, std::chrono::seconds(240));
    UdpRelay relay({.targetPort = port});
    ASSERT_TRUE(relay.IsRunning());
    StartClient();
    ASSERT_TRUE(Joined(1)) << server->Errors();
    StartClient(relay.GetPort());
    ASSERT_TRUE(Joined(2)) << server->Errors();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    relay.SetCut(true);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    relay.SetCut(false);
    EXPECT_EQ(PartySize(ExpectAllEnd()), 3);
    // The cut must actually have lost packets for the catch-up to be tested.
    EXPECT_GT(relay.GetCounts().lost, 0u);
    for (const auto& client : clients)
        EXPECT_THAT(client->Errors(), Not(HasSubstr("dropped")));
}

class LevelSessionLosingAClient : public LevelNetworkSession {
protected:
    LevelSessionLosingAClient()
    {
        // These routes have no hold orders, and the clients only click the leader.
        WriteRoutes("1 click @VillageElder\n90 click @RaidChieftain\n", "1 click @Leader\n");
    }
};

class LevelSessionWithAnOpenQuest : public LevelNetworkSession {
protected:
    // The server only walks to a point and never talks to the elder, so the quest is never taken
    // and stays open.
    LevelSessionWithAnOpenQuest() { WriteRoutes("1 click 36,0\n", "1 click @Leader\n"); }
};

TEST_F(LevelSessionLosingAClient, TheOthersFinishTheQuestAndAgree)
{
    // The second client is killed a second after the join.
    EXPECT_EQ(KillTheSecondAndEndAlike(std::chrono::seconds(1)), "end: quest complete\n");
}

TEST_F(LevelSessionWithAnOpenQuest, EndsAlikeWithTheQuestOpen)
{
    // Killed as soon as both clients are started, with no wait.
    EXPECT_EQ(KillTheSecondAndEndAlike(std::chrono::seconds(0)), "end: quest open\n");
}

class LevelSessionWithAClientNeverDone : public LevelNetworkSession {
protected:
    LevelSessionWithAClientNeverDone()
    {
        // Client 2 holds until frame 100000, far past any other route's end.
        copy.folder.WriteFile("Levels/Village.client2.route", "1 click @Leader\n100000 hold\n");
    }
};

TEST_F(LevelSessionWithAClientNeverDone, IsLetGoAndTheServerStillSumsUp)
{
    // Client 1 is given the same endless route, and the server waits for that one client only.
    copy.folder.WriteFile("Levels/Village.client1.route", "1 click @Leader\n100000 hold\n");
    StartServer(1, std::chrono::seconds(240));
    ChildProcess& never = StartClient();
    // Exit status 3 is how the dropped client ends; the next check gives the reason it prints.
    EXPECT_EQ(never.Wait(deadline), 3);
    EXPECT_THAT(never.Errors(),
                HasSubstr("gamehost: dropped by the server: this machine's route not "
                          "done within 30 s of the server's\n"));
    EXPECT_EQ(server->Wait(deadline), 0) << server->Errors();
    EXPECT_THAT(server->Errors(),
                HasSubstr("ConnectionManager: host 1 dropped: its route not done within "
                          "30 s of the server's\n"));
    // The server still leaves the dropped host, then prints its digest and summary.
    ExpectInOrder(server->Output(), {"host 1 left\n", "end: digest ", "summary: ", "  hero: "});
    // The dropped client's hero still counts in the party the server sums up.
    EXPECT_EQ(PartySize(server->Output()), 2);
}

TEST_F(LevelSessionWithAClientNeverDone, OneWhoseNewsNeverStopsHoldsTheEndForABoundedFewCalls)
{
    // Client 2 gets back a route that ends, replacing the fixture's endless one.
    copy.folder.WriteFile("Levels/Village.client2.route",
                          "1 click @Leader\n200 click @RaidChieftain\n201 hold\n");
    StartServer(2, std::chrono::seconds(150));
    StartClient();
    ASSERT_TRUE(Joined(1)) << server->Errors();
    UdpRelay far({.targetPort = port, .minDelayMs = 300, .maxDelayMs = 300});
    ASSERT_TRUE(far.IsRunning());
    // std::exchange puts the 300 ms relay's port in place so that the flood's client connects
    // through it, and the server's own port goes back right after.
    const uint16_t served = std::exchange(port, far.GetPort());
    std::unique_ptr<ChildProcess> flood =
        StartClientBehind(WORD_FLOOD_PROGRAM, {"--kind", "request", "--rate", "4"});
    port = served;
    ExpectThreeCompleteAlike();
    flood->Signal(SIGTERM);
    EXPECT_EQ(flood->Wait(deadline), 0) << flood->Errors();
    // Its endless news must not keep the server from ending; it must never report "did not end".
    EXPECT_THAT(server->Errors(), Not(HasSubstr("did not end")));
}

class LevelSessionWithAStoppedServer : public LevelNetworkSession {
protected:
    // `stop` runs on the test thread after both clients start, so it decides how long and how
    // often the server is frozen.
    void PlayWithTheServerStopped(const std::function<void(ChildProcess&)>& stop)
    {
        StartServer(2, std::chrono::seconds(240));
        StartTwoClients();
        stop(*server);
        const std::string served = ExpectAllEnd();
        EXPECT_EQ(PartySize(served), 3);
        // Freezing is not loss: no host may be dropped or declared lost on either side.
        EXPECT_EQ(LinesStarting(served, "hosts dropped: "), "hosts dropped: 0\n");
        EXPECT_THAT(server->Errors(), Not(HasSubstr("dropped")));
        EXPECT_EQ(LinesStarting(served, "host 1 lost"), "") << served;
        EXPECT_EQ(LinesStarting(served, "host 2 lost"), "") << served;
    }
};
// Same setup as the stopped server; only the stop pattern in its test differs.
class LevelSessionWithAStalledServer : public LevelSessionWithAStoppedServer {};

std::function<void(ChildProcess&)> ThreeStops(std::chrono::milliseconds apart)
{
    // Three 12-second freezes, each followed by `apart` of running, so about 36 s frozen in all.
    return [apart](ChildProcess& server) {
        for (int stop = 0; stop < 3; ++stop) {
            server.Signal(SIGSTOP);
            std::this_thread::sleep_for(std::chrono::seconds(12));
            server.Signal(SIGCONT);
            std::this_thread::sleep_for(apart);
        }
    };
}

TEST_F(LevelSessionWithAStoppedServer, StoppedTwelveSecondsThreeTimesAllEndAlike)
{
    PlayWithTheServerStopped(ThreeStops(std::chrono::milliseconds(500)));
}

TEST_F(LevelSessionWithAStoppedServer, StoppedTwelveSecondsThreeTimesThreeSecondsApartAllEndAlike)
{
    PlayWithTheServerStopped(ThreeStops(std::chrono::seconds(3)));
}

void Stalled(ChildProcess& server, const std::function<void()>& play)
{
    // `play` runs on the calling thread, and the staller alternates 300 ms stopped and 200 ms
    // running until `play` returns.
    std::atomic<bool> ended{false};
    std::thread staller([&server, &ended] {
        while (!ended) {
            server.Signal(SIGSTOP);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            server.Signal(SIGCONT);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    play();
    // The staller sees `ended` only at the top of its loop, after a SIGCONT, so the server is
    // always left running once join returns.
    ended = true;
    staller.join();
}

TEST_F(LevelSessionWithAStalledServer, StalledMostOfEachHalfSecondAllEndAlike)
{
    // The stalling lasts until every client has exited.
    PlayWithTheServerStopped([this](ChildProcess& server) {
        Stalled(server, [this] {
            for (auto& client : clients)
                client->Wait(deadline);
        });
    });
}

// Builds a one-step quest with every reward zero: `kind` becomes the single condition's className
// and `key` its body line. `actions` replaces the default "numActions = 0" line verbatim, so it
// must carry its own count and indentation.
std::string OneStepQuest(const std::string& kind, const std::string& key,
                         const std::string& actions = "    int numActions = 0\n")
{
    return R"({
  string title = "tagQuestVillageWatch"
  string rewardItemTag = ""
  int rewardGold = 0
  int rewardXP = 0
  int rewardSkill = 0
  int rewardAttr = 0
  string this->rewardItemTag[1] = ""
  int this->rewardGold[1] = 0
  int this->rewardXP[1] = 0
  string this->rewardItemTag[2] = ""
  int this->rewardGold[2] = 0
  int this->rewardXP[2] = 0
}
{
  int max = 1
  {
    string name = "The one step"
    string enablingTokenFunction = ""
    string nextTaskDescription = ""
  }
  {
    int max = 1
    string displayTag = "Step done"
    int numConditions = 1
    {
      string className = ")" +
           kind + R"("
      bool negate = false
      bool exclusive = false
      bool ignoreInSet = false
      {
        )" +
           key + R"(
      }
    }
)" + actions +
           R"(  }
  {
    string displayTag = ""
    int numConditions = 0
    int numActions = 0
  }
}
)";
}

class SmallLevelSession : public HostSession {
protected:
    // The level path is handed to the host as --level and kept, so Write can derive the route
    // paths from it.
    explicit SmallLevelSession(const std::string& level)
        : HostSession({"--level", level}), level(level)
    {}

    // routes[0] is the server's route and routes[n] client n's, written beside the level. routes
    // must not be empty, since front() on an empty vector is undefined.
    void Write(const std::string& text, const std::vector<std::string>& routes)
    {
        copy.folder.WriteFile(level, text);
        copy.folder.WriteFile(LevelPlay::RouteOf(level), routes.front());
        for (size_t host = 1; host < routes.size(); ++host)
            copy.folder.WriteFile(LevelNetworkPlay::ClientRouteOf(level, int(host)), routes[host]);
        // Pointed at the copy only after every file is written.
        database = copy.folder.GetRoot();
    }

    // `reward` is the step's one action class, and `paid` holds its amount lines, one per
    // difficulty index. The region, location and title lines follow them.
    void WriteQuest(const std::string& condition, const std::string& met, const std::string& reward,
                    const std::string& paid)
    {
        copy.folder.WriteFile("Quests/Village.qst", OneStepQuest(condition, met,
                                                                 R"(    int numActions = 1
    {
      string className = ")" + reward + R"("
      {
)" + paid + R"(
        int region = 1
        string locationTag = "tagVillage"
        string titleTag = "tagQuestVillageWatch"
      }
    }
)"));
    }

    // The "end: hero " lines from ExpectAllEnd, the only part of the end the loot, trade and
    // reward tests need.
    std::string HeroesAlikeOnEveryMachine() { return LinesStarting(ExpectAllEnd(), "end: hero "); }

    // Level path relative to the copy's root, such as "Levels/Race.lvl".
    std::string level;
    SampleCopy copy;
};

class LevelSessionRacingForLoot : public SmallLevelSession {
protected:
    LevelSessionRacingForLoot() : SmallLevelSession("Levels/Race.lvl")
    {
        Write("region 1 0 0 0 -20 -10 -20 40 10 20\n"
              "Records/Level/Start.dbr 1 0 0 0 90 - -\n"
              "Records/Items/Potions/HealthPotion.dbr 1 0 0 1 0 - -\n",
              {"30 click @Loot\n", "30 click @Loot\n", "30 click 5,5\n"});
    }
};

TEST_F(LevelSessionRacingForLoot, OneHeroTakesThePotionAndEveryMachineAgrees)
{
    StartServer(2, std::chrono::seconds(120));
    StartTwoClients();
    const std::string heroes = HeroesAlikeOnEveryMachine();
    EXPECT_EQ(Occurrences(heroes, "bag HealthPotion\n"), 1u) << heroes;
    EXPECT_EQ(Occurrences(heroes, "bag empty\n"), 2u) << heroes;
    EXPECT_EQ(Occurrences(server->Output(), "end: item "), 1u) << server->Output();
    const std::string looted = "] notable drop looted: HealthPotion\n";
    // The looted line appears once across the two racers' outputs combined, whichever of them won.
    EXPECT_EQ(Occurrences(server->Output() + clients[0]->Output(), looted), 1u)
        << server->Output() << clients[0]->Output();
    // The second client, who never raced, tells no loot.
    EXPECT_EQ(Occurrences(clients[1]->Output(), looted), 0u) << clients[1]->Output();
}

class LevelSessionTrading : public SmallLevelSession {
protected:
    LevelSessionTrading() : SmallLevelSession("Levels/Shop.lvl")
    {
        const std::string merchant = "Records/Creatures/Npc/Townsfolk/Merchant.dbr";
        // The apothecary is the merchant's record with its market changed.
        std::string apothecary = ReadBytes(SampleDatabase() + "/" + merchant);
        // Replacing zero characters inserts: the new marketFileName line goes first, and the
        // merchant's own line follows prefixed with "#". If the record lacks the key, find gives
        // npos and replace throws std::out_of_range.
        apothecary.replace(apothecary.find("marketFileName = "), 0,
                           "marketFileName = Records/Market/Apothecary.dbr\n#");
        copy.folder.WriteFile("Records/Creatures/Npc/Townsfolk/Apothecary.dbr", apothecary);
        // Cost adjustment 20 and depreciation 60: the potion worth 30 is bought for 36, the price
        // the test checks.
        copy.folder.WriteFile("Records/Market/Apothecary.dbr",
                              "marketHealthPotion = Records/Items/Potions/HealthPotion.dbr\n"
                              "marketCostAdjustment = 20\nmarketDepreciation = 60\n");
        WriteShopLevel(copy.folder,
                       "Records/Items/Weapons/BronzeSword.dbr 1 0 0 2 0 - -\n"
                       "Records/Items/Armor/IronHelm.dbr 1 -1 0 -3 0 - -\n"
                       "Records/Creatures/Npc/Townsfolk/Apothecary.dbr 1 -4 0 -3 0 - -\n");
        // The server kills the raider, loots twice, walks to the merchant, buys at frame 540 and
        // sells back at frame 541.
        copy.folder.WriteFile("Levels/Shop.route",
                              "1 click @RichRaider\n2 hold\n300 release\n301 click @Loot\n"
                              "360 click @Loot\n420 click @Merchant\n540 buy @Merchant\n"
                              "541 sell @Merchant\n");
        // The first client takes the helm, loots, fights and buys, then sells, then buys a potion
        // from the apothecary at frame 880.
        copy.folder.WriteFile("Levels/Shop.client1.route",
                              "1 click @IronHelm\n50 click @Loot\n100 click @RichRaider\n"
                              "101 hold\n300 release\n330 click @Loot\n390 click @Loot\n"
                              "450 click @Merchant\n"
                              "700 buy @Merchant\n701 sell @Merchant\n740 sell @Merchant\n"
                              "741 sell @Merchant\n760 click @Apothecary\n880 buy @Apothecary\n");
        // The second client only walks, so it never trades.
        copy.folder.WriteFile("Levels/Shop.client2.route", "1 click 3,3\n");
        database = copy.folder.GetRoot();
    }

    // Both the server and the first client loot after the raider. The client buys at frame 700,
    // and `then` is appended as his later orders.
    void BuyAfterTheRaider(const std::string& then)
    {
        copy.folder.WriteFile("Levels/Shop.route", "1 click @RichRaider\n2 hold\n300 release\n"
                                                   "301 click @Loot\n360 click @Loot\n");
        copy.folder.WriteFile("Levels/Shop.client1.route",
                              "1 click @Loot\n60 click @RichRaider\n61 hold\n300 release\n"
                              "330 click @Loot\n390 click @Loot\n450 click @Merchant\n"
                              "700 buy @Merchant\n" +
                                  then);
    }

    // A quest finished by killing the raider, with no actions.
    void EndAtTheRaidersFall()
    {
        copy.folder.WriteFile("Quests/Village.qst",
                              OneStepQuest("Condition_KillCreature",
                                           "string creatureRecord = "
                                           "\"Records/Creatures/Monster/Village/RichRaider.dbr\""));
    }

    // Item, price and gold left, as strings cut from one trade line.
    struct Traded {
        std::string item, price, left;
    };
    // The first or last "trade: <verb> <item> for <price> gold, <left> left"; empty for "nothing".
    static Traded Read(const std::string& own, const std::string& verb, bool last = false)
    {
        const std::string prefix = "trade: " + verb + " ";
        const size_t at = last ? own.rfind("] " + prefix) : own.find("] " + prefix);
        if (at == std::string::npos)
            return {};
        const std::string line = own.substr(at + 2, own.find('\n', at) - at - 2);
        // 9 is the length of "nothing, ", so an empty trade is recognised right after the verb.
        if (line.compare(prefix.size(), 9, "nothing, ") == 0)
            return {};
        const size_t price = line.find(" for ") + 5;
        const size_t left = line.rfind(", ") + 2;
        return {line.substr(prefix.size(), price - 5 - prefix.size()),
                line.substr(price, line.find(" gold") - price),
                line.substr(left, line.find(" left") - left)};
    }
};

TEST_F(LevelSessionTrading, EachTraderSaysWhatHeBoughtAndSoldAndEveryMachineHoldsItAlike)
{
    StartServer(2, std::chrono::seconds(120));
    StartTwoClients();
    const std::string heroes = HeroesAlikeOnEveryMachine();
    const std::string client = clients[0]->Output();
    for (const std::string& own : {server->Output(), client}) {
        SCOPED_TRACE(own);
        // The first client buys twice, from the merchant and from the apothecary, and the server
        // once.
        ASSERT_EQ(Occurrences(own, "] trade: bought "), own == client ? 2u : 1u);
        EXPECT_EQ(Occurrences(own, "] trade: bought nothing"), 0u);
        EXPECT_EQ(Occurrences(own, "] trade: sold nothing"), 0u);
        // Sold back before the market closed: at the price paid.
        const Traded bought = Read(own, "bought");
        // The first sale is of the first item bought.
        EXPECT_EQ(Read(own, "sold").item, bought.item);
        EXPECT_EQ(
            Occurrences(own, "] trade: sold " + bought.item + " for " + bought.price + " gold, "),
            1u);
    }
    // The client's two looted items are each sold once.
    for (const char* taken : {"BronzeSword", "IronHelm"}) {
        EXPECT_EQ(Occurrences(client, "] notable drop looted: " + std::string(taken) + "\n"), 1u)
            << client;
        EXPECT_EQ(Occurrences(client, "] trade: sold " + std::string(taken) + " for "), 1u)
            << client;
    }
    // Nothing either one bought had been looted.
    for (const std::string& own : {server->Output(), client})
        for (const std::string& bought : {Read(own, "bought").item, Read(own, "bought", true).item})
            EXPECT_EQ(Occurrences(own, "looted: " + bought), 0u) << own;
    // The server's gold after its last sale must be what its hero ends with, with an empty bag.
    const std::string left = Read(server->Output(), "sold", true).left;
    EXPECT_THAT(heroes, HasSubstr("gold " + left + ", points 1 skill 0 attribute, bag empty\n"));
    // Worth 110, less three fifths; the potion 30, and a fifth more.
    EXPECT_EQ(Occurrences(client, "] trade: sold BronzeSword for 44 gold, "), 1u) << client;
    const Traded potion = Read(client, "bought", true);
    const Traded sold = Read(client, "sold", true);
    ASSERT_EQ(potion.item, "HealthPotion") << client;
    ASSERT_NE(sold.item, "") << client;
    EXPECT_EQ(potion.price, "36");
    // The potion was paid for out of what the client's last sale left: left after the sale minus
    // 36.
    EXPECT_EQ(std::stoul(potion.left), std::stoul(sold.left) - 36);
    EXPECT_THAT(heroes, HasSubstr("gold " + potion.left +
                                  ", points 1 skill 0 attribute, bag HealthPotion\n"));
    EXPECT_EQ(Occurrences(clients[1]->Output(), "] trade: "), 0u) << clients[1]->Output();
    // The two empty bags are the server's and the second client's.
    EXPECT_EQ(Occurrences(heroes, "bag empty\n"), 2u) << heroes;
}

// A merchant 37 m off, the server stalled: it hears him trade long before it could walk there.
class LevelSessionTradingAfar : public LevelSessionTrading {
protected:
    LevelSessionTradingAfar()
    {
        // At (-26, -26) the merchant is √(26² + 26²) ≈ 36.8 m from the origin, the 37 m of the
        // comment above.
        WriteShopLevel(copy.folder,
                       "Records/Creatures/Npc/Townsfolk/Merchant.dbr 1 -26 0 -26 0 - -\n");
        std::string route = "1 click @RichRaider\n2 hold\n300 release\n301 click @Loot\n"
                            "360 click @Loot\n420 click @Merchant2\n";
        // Trades 0, 2, 4, 6 and 8 buy and 1, 3, 5 and 7 sell, at frames 1000 to 1008: five buys
        // and four sales.
        for (int trade = 0; trade < 9; ++trade)
            route += std::to_string(1000 + trade) + (trade % 2 == 0 ? " buy" : " sell") +
                     " @Merchant2\n";
        // The server's hero only steps aside, so it never goes near the merchant.
        copy.folder.WriteFile("Levels/Shop.route", "1 click 3,3\n");
        copy.folder.WriteFile("Levels/Shop.client1.route", route + "1009 click 0,0\n");
        EndAtTheRaidersFall();
    }
};

TEST_F(LevelSessionTradingAfar, AllNineTradesOfAHeroTheServerWalksBehindAreDone)
{
    StartServer(2, std::chrono::seconds(180));
    StartTwoClients();
    // The server is stalled until the client tells nine trades or the deadline passes.
    Stalled(*server, [this] {
        while (Clock::now() < deadline && Occurrences(clients[0]->Output(), "] trade: ") < 9)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    HeroesAlikeOnEveryMachine();
    const std::string client = clients[0]->Output();
    EXPECT_EQ(Occurrences(client, "] trade: bought "), 5u) << client;
    EXPECT_EQ(Occurrences(client, "] trade: sold "), 4u) << client;
    // No trade was refused as "nothing".
    EXPECT_EQ(Occurrences(client, " nothing, "), 0u) << client;
    EXPECT_THAT(server->Errors(), Not(HasSubstr("dropped")));
}

// He walks 22 m off after his second purchase; a hostile word sells each back 3 s later.
class LevelSessionSellingBack : public LevelSessionTrading {
protected:
    LevelSessionSellingBack() { BuyAfterTheRaider("1800 buy @Merchant\n1810 click 18,3\n"); }

    // The first client starts behind a "sellback" flood that begins after 3000, and the second
    // joins normally. EXPECT is used because ASSERT cannot return from a helper that returns a
    // value, so the caller checks HasFatalFailure.
    std::unique_ptr<ChildProcess> StartSellingBack()
    {
        auto flood = StartClientBehind(WORD_FLOOD_PROGRAM,
                                       {"--kind", "sellback", "--rate", "10", "--after", "3000"});
        EXPECT_TRUE(Joined(1)) << server->Errors();
        StartClient();
        EXPECT_TRUE(Joined(2)) << server->Errors();
        return flood;
    }
};

TEST_F(LevelSessionSellingBack, ByTheMerchantEveryMachineHearsItAndFromAfarItIsRefused)
{
    StartServer(2, std::chrono::seconds(150));
    std::unique_ptr<ChildProcess> flood = StartSellingBack();
    ASSERT_FALSE(HasFatalFailure());
    const std::string heroes = HeroesAlikeOnEveryMachine();
    flood->Signal(SIGTERM);
    EXPECT_EQ(flood->Wait(deadline), 0) << flood->Errors();
    // Two sellbacks were sent, one for each purchase.
    EXPECT_THAT(flood->Output(), HasSubstr("added 2 sellback messages\n"));
    const std::string hostile = clients[0]->Output();
    ASSERT_EQ(Occurrences(hostile, "] trade: bought "), 2u) << hostile;
    // The first's price came back before the second was bought, and only the second is his.
    const Traded first = Read(hostile, "bought");
    const Traded second = Read(hostile, "bought", true);
    ASSERT_TRUE(!first.item.empty() && !second.item.empty()) << hostile;
    // The first item's price came back before the second buy: if the first left 500 after paying
    // 40, selling it back gives 540, and a second costing 60 leaves 480.
    EXPECT_EQ(std::stoul(second.left),
              std::stoul(first.left) + std::stoul(first.price) - std::stoul(second.price));
    // The hero's end line is the one holding the gold left after the second purchase.
    const size_t at = heroes.find("gold " + second.left + ", ");
    ASSERT_NE(at, std::string::npos) << heroes << hostile;
    const std::string hero = heroes.substr(at, heroes.find('\n', at) - at);
    EXPECT_EQ(Occurrences(hero, second.item), 1u) << hero;
    // The first item stays in his bag only when it is the same kind as the second.
    EXPECT_EQ(Occurrences(hero, first.item), first.item == second.item ? 1u : 0u) << hero;
    // Exactly one sellback, the one sent once he was far away, is refused and counted as host 1's
    // single drop.
    EXPECT_EQ(Occurrences(server->Errors(), "message from host 1 dropped: sells back from afar\n"),
              1u)
        << server->Errors();
    EXPECT_THAT(server->Output(), HasSubstr("dropped: host 1: 1\n"));
}

// A hostile word trades with host `with` as `kinds` says; the second's answers as `answer` says.
class LevelSessionTradingPlayers : public LevelSessionTrading {
protected:
    LevelSessionTradingPlayers()
    {
        // After his one purchase, the first client ends by walking to 0,0 at frame 2400.
        BuyAfterTheRaider("2400 click 0,0\n");
        EndAtTheRaidersFall();
    }

    struct Ends {
        // End hero lines of the two clients: the first offers the item and the second takes it.
        std::string giver, taker;
        Traded bought;
    };
    struct Played {
        std::string served, errors;
        std::vector<std::string> said, heroes;
        Ends ends;
    };

    // Each session is played once for all the cases that look at it.
    const Played& Trade(const std::string& kinds, const std::string& answer = "pay", int with = 2,
                        const std::string& gold = "10")
    {
        // Static inside a member function, so one map serves every test of this fixture in the
        // process. std::map keeps its element references stable, so returned references stay valid
        // as entries are added.
        static std::map<std::string, Played> played;
        // For example "open,show,confirm pay 2 10".
        const std::string key = kinds + ' ' + answer + ' ' + std::to_string(with) + ' ' + gold;
        if (const auto found = played.find(key); found != played.end())
            return found->second;
        // A session played within a test that already played one starts with an empty client list,
        // so clients[0] and clients[1] are this session's.
        clients.clear();
        StartServer(2, std::chrono::seconds(150));
        std::vector<std::unique_ptr<ChildProcess>> words;
        // The first client starts behind a flood sending `kinds` toward host `with` after a 2000
        // delay.
        words.push_back(
            StartClientBehind(WORD_FLOOD_PROGRAM, {"--kind", kinds, "--rate", "3", "--after",
                                                   "2000", "--host", std::to_string(with)}));
        EXPECT_TRUE(Joined(1)) << server->Errors();
        // With an `answer`, the second client also runs behind a flood aimed at host 1 and
        // offering `gold`; an empty answer starts a plain client.
        if (!answer.empty())
            words.push_back(StartClientBehind(WORD_FLOOD_PROGRAM, {"--kind", answer, "--rate", "1",
                                                                   "--host", "1", "--gold", gold}));
        else
            StartClient();
        const std::string heroes = HeroesAlikeOnEveryMachine();
        for (auto& word : words) {
            word->Signal(SIGTERM);
            EXPECT_EQ(word->Wait(deadline), 0) << word->Errors();
        }
        Played session{server->Output(), server->Errors(), {}, {}, {}};
        std::vector<std::string> lines;
        for (const auto& client : clients) {
            session.said.push_back(client->Output());
            const std::string said = LinesStarting(client->Output(), "the hero is hero ");
            // "the hero is hero " is 17 characters, so "the hero is hero 5\n" gives substr(17, 1)
            // = "5", dropping the newline.
            session.heroes.push_back(said.substr(17, said.size() - 18));
            lines.push_back(LinesStarting(heroes, "end: hero " + session.heroes.back() + " "));
        }
        // The giver's line is the first client's, and the traded item is his first purchase.
        session.ends = {lines[0], lines[1], Read(session.said[0], "bought")};
        EXPECT_NE(session.ends.bought.item, "") << session.said[0];
        return played[key] = std::move(session);
    }

    static void ExpectNothingMoved(const Ends& ends, size_t held, bool soldBack = false)
    {
        ASSERT_NE(ends.bought.item, "") << "no purchase to trade";
        // If the purchase left 480 and cost 40, the giver ends with 480, or 520 when the item was
        // sold back.
        const unsigned long gold =
            std::stoul(ends.bought.left) + (soldBack ? std::stoul(ends.bought.price) : 0);
        EXPECT_THAT(ends.giver, HasSubstr(" gold " + std::to_string(gold) + ","));
        EXPECT_EQ(Occurrences(ends.giver, ends.bought.item), held) << ends.giver;
        EXPECT_EQ(Occurrences(ends.taker, ends.bought.item), 0u) << ends.taker;
    }

    static std::string TradeLines(const std::string& said)
    {
        std::string lines;
        for (const char* told : {"] trade: gave ", "] trade: received "})
            for (size_t at = said.find(told); at != std::string::npos; at = said.find(told, at + 1))
                lines += said.substr(at + 2, said.find('\n', at) - at - 1);
        return lines;
    }
};

TEST_F(LevelSessionTradingPlayers, WhatTheGiverShowedLeavesHimOnceButNotToHimself)
{
    const Played& traded = Trade("open,show,confirm");
    EXPECT_EQ(Occurrences(traded.ends.giver, traded.ends.bought.item), 0u) << traded.ends.giver;
    EXPECT_EQ(Occurrences(traded.ends.taker, traded.ends.bought.item), 1u) << traded.ends.taker;
    EXPECT_THAT(traded.errors, HasSubstr("offers an item its player does not hold"));
    EXPECT_THAT(traded.errors, Not(HasSubstr("from host 2 dropped")));
    // With host 1 as partner, the flood makes host 1 trade with its own player: refused, and the
    // drop is charged to host 1 alone.
    const Played& self = Trade("open,show,confirm", "", 1);
    ExpectNothingMoved(self.ends, 1);
    EXPECT_THAT(self.errors, HasSubstr("message from host 1 dropped: trades with its own player"));
    EXPECT_THAT(self.served, HasSubstr("dropped: host 1: "));
    EXPECT_THAT(self.served, Not(HasSubstr("host 2: ")));
}

TEST_F(LevelSessionTradingPlayers, ATradeIsToldOnBothTradersMachinesAsATradeAgainstAControl)
{
    const Played& traded = Trade("open,show,confirm");
    const std::string& item = traded.ends.bought.item;
    const std::string giver = "hero " + traded.heroes[0];
    const std::string taker = "hero " + traded.heroes[1];
    EXPECT_EQ(TradeLines(traded.said[0]), "trade: gave " + item + " to " + taker +
                                              "\ntrade: received 10 gold from " + taker + "\n")
        << traded.said[0];
    EXPECT_EQ(TradeLines(traded.said[1]), "trade: gave 10 gold to " + giver + "\ntrade: received " +
                                              item + " from " + giver + "\n")
        << traded.said[1];
    EXPECT_EQ(Occurrences(traded.said[1], "looted: " + item), 0u) << traded.said[1];
    for (const std::string& said : traded.said)
        EXPECT_THAT(said, HasSubstr(", trades 1, deaths "));
    // The server was neither trader, so it tells no trade and its summary has no trades count.
    EXPECT_EQ(TradeLines(traded.served), "") << traded.served;
    EXPECT_THAT(traded.served, Not(HasSubstr(", trades ")));
    const Played& self = Trade("open,show,confirm", "", 1);
    for (const std::string& said : {self.served, self.said[0], self.said[1]}) {
        EXPECT_EQ(TradeLines(said), "") << said;
        EXPECT_THAT(said, Not(HasSubstr(", trades ")));
    }
}

TEST_F(LevelSessionTradingPlayers, AnItemSoldOrDroppedAfterItWasShownCallsTheTradeOff)
{
    for (const char* gone : {"sellback", "drop"}) {
        SCOPED_TRACE(gone);
        const Played& session = Trade(std::string("open,show,") + gone + ",confirm");
        // A sellback returns the price to the giver's gold, and either way the item has left his
        // bag.
        ExpectNothingMoved(session.ends, 0, gone == std::string("sellback"));
        // A dropped item stays in the level as an end item on the server; a sold one does not.
        EXPECT_EQ(
            Occurrences(LinesStarting(session.served, "end: item "), session.ends.bought.item),
            gone == std::string("drop") ? 1u : 0u)
            << session.served;
    }
}

TEST_F(LevelSessionTradingPlayers, AWindowOpenedAfreshAfterThePartnerConfirmedMovesNothing)
{
    ExpectNothingMoved(Trade("open,show,open,confirm").ends, 1);
}

TEST_F(LevelSessionTradingPlayers, AConfirmationThatCrossedTheChangeMovesNothingAgainstAControl)
{
    // The crossing confirmation moves nothing; with a "pay,heed" partner the same kinds are played
    // as a control.
    ExpectNothingMoved(Trade("open,cross").ends, 1);
    const Played& played = Trade("open,cross", "pay,heed");
    const Ends& control = played.ends;
    ASSERT_NE(control.bought.item, "") << played.said[0];
    // The control pays 10 gold for nothing shown, so a giver left with 480 ends with 490, keeps
    // the item, and the only trade lines are the gold.
    const std::string paid = " gold " + std::to_string(std::stoul(control.bought.left) + 10) + ",";
    EXPECT_THAT(control.giver, HasSubstr(paid));
    EXPECT_EQ(Occurrences(control.giver, control.bought.item), 1u) << control.giver;
    EXPECT_EQ(Occurrences(control.taker, control.bought.item), 0u) << control.taker;
    EXPECT_EQ(TradeLines(played.said[0]),
              "trade: received 10 gold from hero " + played.heroes[1] + "\n");
    EXPECT_EQ(TradeLines(played.said[1]), "trade: gave 10 gold to hero " + played.heroes[0] + "\n");
}

TEST_F(LevelSessionTradingPlayers, AnExchangeOfNothingIsNoTradeAgainstAControl)
{
    // A partner offering 0 gold for nothing leaves both sides unchanged and counts no trade.
    const Played& played = Trade("open,cross", "pay,heed", 2, "0");
    ExpectNothingMoved(played.ends, 1);
    for (const std::string& said : played.said) {
        EXPECT_EQ(TradeLines(said), "") << said;
        EXPECT_THAT(said, Not(HasSubstr(", trades ")));
    }
    // The control, with the default 10 gold, counts one trade; it is taken from the cache if it
    // was already played in this process.
    for (const std::string& said : Trade("open,cross", "pay,heed").said)
        EXPECT_THAT(said, HasSubstr(", trades 1, "));
}

class LevelSessionWithAFall : public SmallLevelSession {
protected:
    LevelSessionWithAFall() : SmallLevelSession("Levels/Fall.lvl")
    {
        const std::string village = "Records/Creatures/Monster/Village/";
        // Brutes no hero fells: on a busy machine his swings may land a kill before he falls.
        std::string brute = ReadBytes(SampleDatabase() + "/" + village + "RaidChieftain.dbr");
        const std::string life = "characterLife = 300;1200;2400";
        EXPECT_THAT(brute, HasSubstr(life));
        // If the sample's life line ever differs, the EXPECT above reports it and the record is
        // written unchanged instead of replace throwing on npos.
        if (const size_t at = brute.find(life); at != std::string::npos)
            brute.replace(at, life.size(), "characterLife = 30000;30000;30000");
        copy.folder.WriteFile(village + "Brute.dbr", brute);
        std::string text = "region 1 0 0 0 -100 -10 -30 100 10 30\n"
                           "Records/Level/Start.dbr 1 0 0 0 90 - -\n";
        // Three brutes at x = 12, spread over z 0, 3 and -3.
        for (const char* z : {"0", "3", "-3"})
            text += village + "Brute.dbr 1 12 0 " + z + " 270 - -\n";
        // The server's hero walks far off to -80,0, while the client's attacks a brute and holds.
        Write(text, {"1 click -80,0\n", "1 click @Brute\n2 hold\n"});
    }
};

class LevelSessionWithARewardedFall : public LevelSessionWithAFall {
protected:
    LevelSessionWithARewardedFall()
    {
        const std::string hero = "Records/Creatures/PC/HeroBrawler.dbr";
        // The experience line is added at the end of the sample hero's record.
        copy.folder.WriteFile(hero, ReadBytes(SampleDatabase() + "/" + hero) +
                                        "experiencePoints = 300\n");
        // The quest's one condition is a kill of the hero record itself, so his fall finishes it.
        WriteQuest("Condition_KillCreature", "string creatureRecord = \"" + hero + "\"",
                   "Action_GiveExp",
                   "int experiencePts[0] = 1200\nint experiencePts[1] = 1200\n"
                   "int experiencePts[2] = 1200");
    }
};

// The quest pays 1,200 experience for a hero's fall; his, at 300, costs 10 before the reward,
// leaving him 10 short of level 3: a cost worked after it would leave him at level 3.
TEST_F(LevelSessionWithARewardedFall, HisOwnMachineAloneTellsHisFallAndPaysItsCostFirst)
{
    StartServer(1, std::chrono::seconds(120));
    StartClient();
    HeroesAlikeOnEveryMachine();
    // The server tells no death; only the fallen hero's own machine does.
    EXPECT_EQ(Occurrences(server->Output(), "] death: "), 0u) << server->Output();
    ExpectInOrder(clients[0]->Output(),
                  {"] death: the hero falls\n", "] quest reward: 1200 Experience\n",
                   "] experience lost: 10, 290 left\n", "] level up: the hero is level 2\n"});
}

class LevelSessionWithAGift : public SmallLevelSession {
protected:
    LevelSessionWithAGift() : SmallLevelSession("Levels/Gift.lvl")
    {
        // Talking to the elder finishes the step and gives a bronze sword at every difficulty
        // index.
        WriteQuest("Condition_ConversationStart",
                   R"(string personRecord = "Records/Creatures/Npc/Townsfolk/VillageElder.dbr")",
                   "Action_GiveItem",
                   R"(string item[0] = "Records/Items/Weapons/BronzeSword.dbr"
string item[1] = "Records/Items/Weapons/BronzeSword.dbr"
string item[2] = "Records/Items/Weapons/BronzeSword.dbr")");
        Write("region 1 0 0 0 -20 -10 -20 20 10 20\n"
              "Records/Level/Start.dbr 1 0 0 0 90 - -\n"
              "Records/Creatures/Npc/Townsfolk/VillageElder.dbr 1 5 0 2 270 - -\n",
              {"1 click -6,-4\n", "1 click @VillageElder\n"});
    }
};

TEST_F(LevelSessionWithAGift, EachHeroHoldsTheSwordHisQuestPaysOnEveryMachine)
{
    StartServer(1, std::chrono::seconds(120));
    StartClient();
    const std::string heroes = HeroesAlikeOnEveryMachine();
    // Two bags hold the sword, and each machine prints the quest reward once.
    EXPECT_EQ(Occurrences(heroes, "bag BronzeSword\n"), 2u) << heroes;
    EXPECT_THAT(server->Output(), HasSubstr("dropped: none\n")) << server->Errors();
    for (const auto& machine : {server.get(), clients[0].get()})
        EXPECT_EQ(Occurrences(machine->Output(), "] quest reward: "), 1u) << machine->Output();
}

// What the calling thread starts meanwhile shares one core, as on a busy machine.
class OneCore {
public:
    OneCore()
    {
        // pid 0 means the calling thread, and `own` keeps its mask so the destructor can put it
        // back.
        sched_getaffinity(0, sizeof own, &own);
        cpu_set_t one;
        CPU_ZERO(&one);
        // Keeps only the lowest CPU in the mask. If the mask were empty, `one` would stay empty
        // and sched_setaffinity would fail, leaving the affinity as it was.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &own)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof own, &own); }
    // Not copyable, so the mask is restored only once.
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t own;
};

// The brute falls long after the clients' routes are done: its news pays them as the session ends.
class LevelSessionsOnABusyCore : public SmallLevelSession {
protected:
    LevelSessionsOnABusyCore() : SmallLevelSession("Levels/Late.lvl")
    {
        const std::string village = "Records/Creatures/Monster/Village/";
        // A shared record head: a monster with the same still controller, to which each creature
        // adds its life.
        const std::string still = "Class = Monster\ndefaultTeamMajor = TeamMajor_Monster\n"
                                  "controller = Records/Creatures/Show/Still.dbr\n";
        copy.folder.WriteFile(village + "Brute.dbr", still + "characterLife = 200\n");
        // Ailing starts at 3000 life with a regeneration of -5.
        copy.folder.WriteFile(village + "Ailing.dbr",
                              still + "characterLife = 3000\ncharacterLifeRegen = -5\n");
        // Killing one brute finishes the quest, and the money paid is indexed by difficulty: 100,
        // 200 or 300.
        WriteQuest("Condition_KillCreatureHerd",
                   "string creatureRecord = \"" + village +
                       "Brute.dbr\"\nint creatureCount = 1\nstring questWindowDisplay = \"\"",
                   "Action_GiveMoney",
                   "int moneyAmount[0] = 100\nint moneyAmount[1] = 200\nint moneyAmount[2] = 300");
        // The server attacks Ailing, walks off at frame 200 and attacks the brute only at frame
        // 5000. Each client attacks Ailing, holds until frame 400, then walks away.
        Write("region 1 0 0 0 -40 -10 -20 40 10 20\nRecords/Level/Start.dbr 1 0 0 0 90 - -\n" +
                  village + "Brute.dbr 1 8 0 -6 270 - -\n" + village +
                  "Ailing.dbr 1 8 0 6 270 - -\n",
              {"1 click @Ailing\n200 click -3,0\n5000 click @Brute\n5001 hold\n",
               "1 click @Ailing\n2 hold\n400 release\n401 click -5,3\n",
               "1 click @Ailing\n2 hold\n400 release\n401 click -5,-3\n"});
    }
};

TEST_F(LevelSessionsOnABusyCore, EachEndsWithEveryHeroPaidAndOneLifeOnEveryMachine)
{
    // The session deadline is raised to 240 s.
    deadline = Clock::now() + std::chrono::seconds(240);
    std::vector<std::unique_ptr<ChildProcess>> servers;
    std::vector<std::unique_ptr<UdpRelay>> relays;
    {
        // Servers, relays and clients started in this scope inherit the single core, and the test
        // thread gets its own mask back when the scope closes, before the waiting starts.
        const OneCore pinned;
        for (const uint32_t seed : {1u, 2u}) {
            servers.push_back(
                StartListening(2, {"--difficulty", "2", "--seed", std::to_string(seed)}));
            // A port of 0 means the server never came to listen.
            ASSERT_NE(port, 0) << servers.back()->Errors();
            relays.push_back(std::make_unique<UdpRelay>(UdpRelay::Options{.targetPort = port,
                                                                          .minDelayMs = 50,
                                                                          .maxDelayMs = 300,
                                                                          .lossPercent = 20,
                                                                          .seed = seed}));
            ASSERT_TRUE(relays.back()->IsRunning());
            // Two clients per server, both behind that server's relay. Clients are appended in
            // order, so session s owns clients 2s and 2s + 1.
            StartClient(relays.back()->GetPort());
            StartClient(relays.back()->GetPort());
        }
    }
    for (size_t session = 0; session < servers.size(); ++session) {
        ChildProcess& served = *servers[session];
        SCOPED_TRACE(served.Output());
        EXPECT_EQ(served.Wait(deadline), 0) << served.Errors();
        const std::string lines = EndLines(served.Output());
        EXPECT_NE(LinesStarting(lines, "end: digest "), "");
        EXPECT_NE(LinesStarting(lines, "end: character Ailing "), "");
        EXPECT_EQ(LinesStarting(lines, "end: quest "), "end: quest complete\n");
        // Each of the three heroes has the 300 gold paid at difficulty 2.
        EXPECT_EQ(Occurrences(lines, " gold 300, "), 3u);
        EXPECT_EQ(LinesStarting(served.Output(), "dropped: "), "dropped: none\n")
            << served.Errors();
        for (size_t client = 2 * session; client < 2 * session + 2; ++client) {
            EXPECT_EQ(clients[client]->Wait(deadline), 0) << clients[client]->Errors();
            // Each client's end lines must equal its server's exactly.
            EXPECT_EQ(EndLines(clients[client]->Output()), lines) << clients[client]->Output();
        }
        EXPECT_GT(relays[session]->GetCounts().lost, 0u);
    }
}

// At 200 ms of game a frame the cap, 600 s, comes at about the routes' 3,000th frame: the
// server's route is done by its 2,760th, its client's only by its 3,160th.
class LevelSessionCappedAfterItsEnd : public LevelNetworkSession {
protected:
    LevelSessionCappedAfterItsEnd()
    {
        // The server holds until frame 2700 and its client until frame 3100, both beyond the cap's
        // frame.
        WriteRoutes("1 click @VillageElder\n90 click @RaidChieftain\n91 hold\n2700 release\n",
                    "1 click @Leader\n200 click @RaidChieftain\n201 hold\n3100 release\n");
    }
};

TEST_F(LevelSessionCappedAfterItsEnd, EndsWellPastItsCap)
{
    // --ms 200 is the game time per frame that the comment above works with.
    StartServer(1, std::chrono::seconds(120), {"--ms", "200", "--verbose"});
    UdpRelay relay({.targetPort = port, .minDelayMs = 300, .maxDelayMs = 300});
    ASSERT_TRUE(relay.IsRunning());
    ChildProcess& client = StartClient(relay.GetPort());
    // The cut comes only after the digest, so the server ends with a client it can no longer hear.
    ASSERT_FALSE(server->WaitForLine("end: digest ", deadline).empty()) << server->Errors();
    relay.SetCut(true);
    EXPECT_EQ(server->Wait(deadline), 0) << server->Errors();
    const std::string served = server->Output();
    // The silent client is reported lost, yet the server still ends, never with "did not end".
    EXPECT_NE(LinesStarting(served, "host 1 lost: no answer for "), "");
    EXPECT_THAT(server->Errors(), Not(HasSubstr("did not end")));
    // Nothing of its game after its summary.
    const size_t summary = served.find("\nsummary: ");
    ASSERT_NE(summary, std::string::npos) << served;
    // Game lines start with a time in brackets, like "[0:00] quest taken"; none may follow the
    // summary.
    EXPECT_EQ(served.find("\n[", summary), std::string::npos) << served.substr(summary);
    // The cut-off client is killed rather than waited for.
    client.Kill();
}

TEST(LevelNetworkPlay, EachClientHasItsRouteBesideTheLevel)
{
    const struct {
        const char* level;
        int host;
        const char* route;
    } rows[] = {
        {"Levels/Village.lvl", 1, "Levels/Village.client1.route"},
        {"Levels/Village.lvl", 12, "Levels/Village.client12.route"},
        {"Levels/v1.2/Wilds", 2, "Levels/v1.2/Wilds.client2.route"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        // The client suffix replaces the level's extension. "Levels/v1.2/Wilds" has none and keeps
        // its folder's dot: host 2 gives "Levels/v1.2/Wilds.client2.route".
        EXPECT_EQ(LevelNetworkPlay::ClientRouteOf(row.level, row.host), row.route);
    }
    LevelFile village;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(ReadBytes(SampleDatabase() + "/" + LevelPlay::kLevel),
                                 LevelPlay::kLevel, village, error));
    // Both client routes of the sample must load against the parsed Village level.
    for (int host : {1, 2}) {
        RouteHero route;
        const std::string path = LevelNetworkPlay::ClientRouteOf(LevelPlay::kLevel, host);
        EXPECT_TRUE(route.Load(village, SampleDatabase() + "/" + path, error)) << error;
    }
}

// Its last orders are trades: not done until each was given.
TEST(LevelNetworkPlay, ARouteIsFinishedOnlyOnceEachOrderWasGiven)
{
    LevelFile village;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(ReadBytes(SampleDatabase() + "/" + LevelPlay::kLevel),
                                 LevelPlay::kLevel, village, error));
    RouteHero route;
    ASSERT_TRUE(
        route.Load(village, SampleDatabase() + "/" + LevelPlay::RouteOf(LevelPlay::kLevel), error))
        << error;
    bool awaiting = true;
    // The waiting callback reads `awaiting` by reference, so flipping it between the calls changes
    // what the route sees.
    route.SetWaiting([&awaiting] { return awaiting; });
    // Frame 100000 lies past every order's frame, so only the unissued orders keep the route
    // unfinished.
    const int32_t late = 100000;
    EXPECT_FALSE(route.IsFinished(late));
    awaiting = false;
    // Even with nothing awaited, a route whose orders were never issued is not finished.
    EXPECT_FALSE(route.IsFinished(late));
}

TEST(LevelNetworkPlay, TheEndIsCalledAgainOnlyForNewsAndAtMostItsBound)
{
    for (const uint64_t newsEachCall : {0u, 1u}) {
        LevelNetworkPlay::EndCalls calls;
        uint32_t called = 0;
        uint64_t news = 0;
        // With no news, only the first call is due. With one more news item per call, calls stay
        // due up to the bound of eight, within the 20 the loop allows. Either way, the end is
        // quiet afterwards.
        for (; called < 20 && calls.IsDue(called, news, true); ++called, news += newsEachCall)
            calls.Called(news, 0);
        EXPECT_EQ(called, newsEachCall == 0 ? 1u : 8u);
        EXPECT_TRUE(calls.IsQuiet(called, news));
    }
    LevelNetworkPlay::EndCalls calls;
    calls.Called(0, 0);
    // With the third argument false, a call is not due even though news arrived, and that unheard
    // news means the end is not quiet.
    EXPECT_FALSE(calls.IsDue(1, 1, false));
    EXPECT_FALSE(calls.IsQuiet(1, 1));
}

TEST(LevelNetworkPlay, ASessionThatCannotPlayTheLevelIsRefusedWithOneLine)
{
    const struct {
        std::vector<std::string> args;
        int status;
        std::string line;
    } rows[] = {
        {{"--scenario", "pack"}, 1, "gamehost: --scenario pack goes with --port or --connect\n"},
        {{"--role", "server", "--port", "0", "--route", "/nonexistent.route"},
         2,
         "gamehost: route '/nonexistent.route' does not exist\n"},
        {{"--role", "server", "--port", "0", "--level", "Village.lvl"},
         2,
         "gamehost: the level file Village.lvl is neither in the current folder nor in database '" +
             SampleDatabase() + "' (it has Levels/Village.lvl)\n"},
        {{"--role", "server", "--port", "0", "--clients", "3"},
         2,
         "gamehost: --clients 3 but the level has routes for 2 clients "
         "('Levels/Village.client3.route' does not exist)\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const HostRun run = RunSample(row.args);
        EXPECT_EQ(run.status, row.status);
        // Only the first line of stderr is compared. With no newline at all, npos + 1 wraps to 0
        // and the empty string is compared.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), row.line);
    }
}

} // namespace
} // namespace GAME::Test
