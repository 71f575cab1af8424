/*
 * Runs a networked session on the shop level with two clients. The second client connects through
 * a relay program that adds messages of a chosen kind at a chosen rate. The fixture writes the
 * shop level and three route files into a copy of the sample database. Play starts the server, the
 * first client and then the relayed client, waits for every machine to end, and stops the relay.
 * Each test reads the machines' output and the server's errors to check that the added messages
 * were dropped while the honest side still traded.
 */
#include "tests/host/HostSession.h"
#include "tests/host/ShopLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace GAME::Test {
namespace {

// A relay in front of the second client adds what a hostile client's machine would make of its own.
class SessionWithAMaker : public HostSession {
protected:
    SessionWithAMaker() : HostSession({"--level", "Levels/Shop.lvl"})
    {
        // The level and routes go into the copy, whose root then becomes the database the session
        // runs on.
        WriteShopLevel(copy.folder);
        copy.folder.WriteFile("Levels/Shop.route",
                              "1 click @RichRaider\n2 hold\n300 release\n301 click @Loot\n"
                              "360 click @Loot\n420 click @Merchant\n540 buy @Merchant\n"
                              "541 sell @Merchant\n");
        copy.folder.WriteFile("Levels/Shop.client1.route",
                              "60 click @RichRaider\n61 hold\n300 release\n330 click @Loot\n"
                              "390 click @Loot\n450 click @Merchant\n700 buy @Merchant\n"
                              "720 sell @Merchant\n");
        copy.folder.WriteFile("Levels/Shop.client2.route",
                              "1 click @Merchant\n400 sell @Merchant\n500 sell @Merchant\n"
                              "600 sell @Merchant\n");
        database = copy.folder.GetRoot();
    }

    // Every machine ends with 0 and the server's end lines.
    void Play(const std::string& kind, const std::string& rate)
    {
        StartServer(2, std::chrono::seconds(150));
        StartClient();
        // The first client must have joined before the relayed one starts; the tests expect the
        // dropped messages to name host 2.
        ASSERT_TRUE(Joined(1)) << server->Errors();
        relay =
            StartClientBehind(WORD_FLOOD_PROGRAM, {"--kind", kind, "--rate", rate, "--after", "0"});
        ExpectAllEnd();
        // The relay is stopped with SIGTERM only after every other machine has ended, and it must
        // exit with status 0.
        relay->Signal(SIGTERM);
        EXPECT_EQ(relay->Wait(deadline), 0);
        EXPECT_GT(Occurrences(relay->Output(), "added "), 0u);
    }

    // Exactly one buy and one sell must each move something; any "bought nothing" or "sold
    // nothing" line fails the check.
    void ExpectTheHonestTraded(const std::string& own)
    {
        SCOPED_TRACE(own);
        EXPECT_EQ(Occurrences(own, "] trade: bought "), 1u);
        EXPECT_EQ(Occurrences(own, "] trade: bought nothing"), 0u);
        EXPECT_EQ(Occurrences(own, "] trade: sold nothing"), 0u);
        EXPECT_EQ(Occurrences(own, "] trade: sold "), 1u);
    }

    SampleCopy copy;
    std::unique_ptr<ChildProcess> relay;
};

TEST_F(SessionWithAMaker, AnItemMadeInItsBagIsRefusedAndNeverSold)
{
    Play("bagitem", "40");
    const std::string served = server->Output();
    const std::string heroes = LinesStarting(served, "end: hero ");
    // Three "bag empty" end lines and no WarAxe in any hero line: the made item reached no bag.
    EXPECT_EQ(Occurrences(heroes, "bag empty\n"), 3u) << heroes;
    EXPECT_EQ(Occurrences(heroes, "WarAxe"), 0u) << heroes;
    const std::string hostile = clients[1]->Output();
    // The relayed client's route has three sells, and all three fail because its hero holds
    // nothing.
    EXPECT_EQ(Occurrences(hostile, "] trade: sold nothing, the hero holds nothing "), 3u)
        << hostile;
    EXPECT_NE(LinesStarting(served, "dropped: host 2: "), "") << served;
    EXPECT_THAT(server->Errors(),
                HasSubstr("message from host 2 dropped: makes an item nothing here gave "
                          "it"));
    ExpectTheHonestTraded(clients[0]->Output());
    ExpectTheHonestTraded(served);
}

TEST_F(SessionWithAMaker, ACreatureOfItsChoosingIsRefused)
{
    Play("creature", "20");
    // On each of the three machines, no RaidChieftain may be listed at the end or reported as
    // seen.
    for (const auto& machine : {server.get(), clients[0].get(), clients[1].get()}) {
        const std::string out = machine->Output();
        EXPECT_EQ(LinesStarting(out, "end: character RaidChieftain "), "") << out;
        EXPECT_EQ(LinesStarting(out, "seen: character RaidChieftain "), "") << out;
    }
    const std::string served = server->Output();
    EXPECT_NE(LinesStarting(served, "dropped: host 2: "), "") << served;
    EXPECT_THAT(server->Errors(),
                HasSubstr("message from host 2 dropped: makes a creature no act of its own makes"));
    ExpectTheHonestTraded(clients[0]->Output());
}

} // namespace
} // namespace GAME::Test
