#include "tests/host/HostSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace GAME::Test {
namespace {

// The village session on the quest's shortest way, a relay in front of the first client adding
// place claims (106) of his hero, twenty a second, each a step east of the last from where his
// client last said he stood.
class ChainedPlaceClaims : public HostSession {
protected:
    ChainedPlaceClaims() : HostSession({})
    {
        copy.folder.WriteFile("Levels/Village.route",
                              "1 click @VillageElder\n90 click @RaidChieftain\n91 hold\n");
        for (const char* route : {"Levels/Village.client1.route", "Levels/Village.client2.route"})
            copy.folder.WriteFile(route, "1 click @Leader\n200 click @RaidChieftain\n201 hold\n");
        database = copy.folder.GetRoot();
    }

    // Plays the session with `count` claims `stepCm` apart: every machine ends, the honest client
    // as the server does; the server's line of what it dropped.
    std::string Play(uint32_t count, uint32_t stepCm)
    {
        clients.clear();
        StartServer(2, std::chrono::seconds(240));
        ChildProcess relay(WORD_FLOOD_PROGRAM,
                           {"--target", std::to_string(port), "--kind", "chain", "--rate", "20",
                            "--count", std::to_string(count), "--after", "1000", "--step",
                            std::to_string(stepCm)},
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
TEST_F(ChainedPlaceClaims, GoNoFasterThanAWalkAgainstAnHonestControl)
{
    EXPECT_EQ(Play(40, 2), "dropped: none\n") << server->Errors();
    const std::string dropped = Play(40, 950);
    ASSERT_EQ(dropped.rfind("dropped: host 1: ", 0), 0u) << dropped;
    EXPECT_GE(std::atoi(dropped.c_str() + 17), 30) << dropped;
    EXPECT_NE(server->Errors().find("claims a place its character could not reach"),
              std::string::npos)
        << server->Errors();
}

} // namespace
} // namespace GAME::Test
