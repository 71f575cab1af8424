#include "tests/host/HostSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

// The village session on the quest's shortest way, a relay in front of the first client adding
// messages of its own on his link (the word flood), beside an honest second client.
class HostileClient : public HostSession {
protected:
    static constexpr const char* kShortest =
        "1 click @VillageElder\n90 click @RaidChieftain\n91 hold\n";
    // The server's hero clears the first pack on his way, whose gold lies where it fell.
    static constexpr const char* kByTheLoot =
        "1 click @VillageElder\n90 click @Nearest\n91 hold\n500 click @RaidChieftain\n501 hold\n";

    HostileClient() : HostSession({})
    {
        for (const char* route : {"Levels/Village.client1.route", "Levels/Village.client2.route"})
            copy.folder.WriteFile(route, "1 click @Leader\n200 click @RaidChieftain\n201 hold\n");
        database = copy.folder.GetRoot();
    }

    // Plays the session on the server's `route` with the relay's `flood` arguments: every machine
    // ends, the honest client as the server does, with 0; the server's line of what it dropped.
    std::string Play(const std::vector<std::string>& flood, const char* route = kShortest)
    {
        copy.folder.WriteFile("Levels/Village.route", route);
        clients.clear();
        StartServer(2, std::chrono::seconds(240));
        std::vector<std::string> args{"--target", std::to_string(port), "--after", "1000"};
        args.insert(args.end(), flood.begin(), flood.end());
        ChildProcess relay(WORD_FLOOD_PROGRAM, args,
                           ::testing::TempDir() + "word-flood-" + std::to_string(getpid()));
        const std::string on = relay.WaitForLine("relay on 127.0.0.1:", deadline);
        EXPECT_FALSE(on.empty()) << relay.Errors();
        StartClient(static_cast<uint16_t>(std::stoi(on.substr(on.rfind(':') + 1))));
        EXPECT_FALSE(server->WaitForLine("host 1 joined: player ", deadline).empty())
            << server->Errors();
        StartClient();
        EXPECT_EQ(clients[1]->Wait(deadline), 0) << clients[1]->Errors();
        clients[0]->Wait(deadline);
        EXPECT_EQ(server->Wait(deadline), 0) << server->Errors();
        relay.Kill();
        EXPECT_EQ(EndLines(clients[1]->Output()), EndLines(server->Output()));
        return LinesStarting(server->Output(), "dropped: ");
    }

    SampleCopy copy;
};

// Forty claims 9.5 m apart in two seconds owe more than one slack past a walk after the first few:
// the rest are refused and counted. The honest control, forty claims 2 cm apart, a step beside his
// own word, are taken.
TEST_F(HostileClient, ChainedPlaceClaimsGoNoFasterThanAWalkAgainstAnHonestControl)
{
    const auto chain = [](const char* stepCm) {
        return std::vector<std::string>{"--kind",  "chain", "--rate", "20",
                                        "--count", "40",    "--step", stepCm};
    };
    EXPECT_EQ(Play(chain("2")), "dropped: none\n") << server->Errors();
    const std::string dropped = Play(chain("950"));
    ASSERT_EQ(dropped.rfind("dropped: host 1: ", 0), 0u) << dropped;
    EXPECT_GE(std::atoi(dropped.c_str() + 17), 30) << dropped;
    EXPECT_NE(server->Errors().find("claims a place its character could not reach"),
              std::string::npos)
        << server->Errors();
}

// The first client's hero, a dozen times a second each, wears the ids the honest machine makes and
// the gold lying on the ground, joins the monsters' team, makes himself invincible and gives
// himself a buff of his choosing: each is refused and counted, and no machine runs it. The gold
// stays where it lies, every hero's bag empty, and the honest client ends with the quest
// complete on the server's digest, refused nothing.
TEST_F(HostileClient, CommandsAboutItsHeroAreJudgedFromTheServersCopyOfHim)
{
    const std::string dropped = Play({"--kind", "attach,grab,team,invincible,buff", "--rate", "60",
                                      "--host", "2", "--first", "880", "--span", "120"},
                                     kByTheLoot);
    const std::string served = server->Output();
    ASSERT_EQ(dropped.rfind("dropped: host 1: ", 0), 0u) << dropped;
    EXPECT_EQ(dropped.find("host 2"), std::string::npos) << dropped;
    EXPECT_GE(std::atoi(dropped.c_str() + 17), 100) << dropped;
    EXPECT_EQ(LinesStarting(served, "end: quest "), "end: quest complete\n");
    EXPECT_NE(LinesStarting(served, "end: item "), "") << served;
    const std::string heroes = LinesStarting(served, "end: hero ");
    EXPECT_EQ(Occurrences(heroes, "bag empty\n"), 3u) << heroes;
}

// The first client's word asks twice for each item the server drops, the moment it hears of it:
// whatever the server gives, every machine's end, the racer's own too, lists every item that fell.
TEST_F(HostileClient, AClientRacingForEveryDropSplitsNoOnesEnd)
{
    Play({"--kind", "race", "--rate", "1"}, kByTheLoot);
    EXPECT_NE(LinesStarting(server->Output(), "end: item "), "") << server->Output();
    EXPECT_EQ(EndLines(clients[0]->Output()), EndLines(server->Output())) << clients[0]->Errors();
}

} // namespace
} // namespace GAME::Test
