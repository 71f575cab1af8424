/*
 * Checks how a listening server fans packets out to loopback clients and how it relays what they
 * send. PlayingServer welcomes each host that joins, marks it playing, and can pump the server and
 * every client until a condition holds or a deadline passes. NetworkFanOut joins three clients and
 * gives each one a Heard listener, while the fixture records what the server itself hears. Every
 * listener re-encodes what it receives, so each check compares wire bytes. The last test lets one
 * client fall behind and expects it to end with the same world copy as a client that kept up,
 * while the server counts the packets it replaced.
 */
#include "engine/ConnectionManager.h"
#include "engine/WorldCoords.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "tests/support/ListeningServerFixture.h"
#include "tests/support/LoopbackClients.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace GAME::Test {
namespace {

using Bytes = std::vector<uint8_t>;

class PlayingServer : public ListeningServerFixture {
protected:
    // Each host that joins is welcomed before it is marked playing, so every host's outbound
    // message count starts at one before any test sends anything.
    void OnHostJoined(int host) override
    {
        Welcome(host);
        server.MarkPlaying(host);
    }

    // Each round services and flushes the server, then does the same for each client, then sleeps
    // 1 ms. Reaching the deadline ends the loop without failing, so the caller's own expectations
    // are what report a shortfall.
    void ServiceAllUntil(const std::function<bool()>& done, int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            server.Service();
            server.Flush();
            for (auto& client : clients) {
                client->Service();
                client->Flush();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Index i holds the client that joined as host i + 1, which is how the tests match hosts to
    // listeners and counters.
    std::vector<std::unique_ptr<ConnectionManager>> clients;
};

// Keeps the encoded bytes of every message a client hears, in order of arrival.
class Heard final : public ConnectionManager::Listener {
public:
    void OnMessage(int, NetPacket& packet) override { messages.push_back(EncodePacket(packet)); }
    std::vector<Bytes> messages;
};

// Many words make a message the transport cuts into fragments.
struct Message {
    // Each word is sender * 7, so sender 2 fills its words with 14. The bytes are encoded here,
    // before a test clears the words, so they stay the expected value.
    Message(uint32_t sender, size_t words)
    {
        packet.sender = sender;
        packet.words.assign(words, sender * 7);
        bytes = EncodePacket(packet);
    }
    QuestMessagePacket packet;
    Bytes bytes;
};

class NetworkFanOut : public PlayingServer {
protected:
    void SetUp() override
    {
        ListeningServerFixture::SetUp();
        // One client is joined per Heard, so there are three hosts and client i reports to
        // heard[i].
        clients = JoinClients(server, static_cast<int>(heard.size()));
        ASSERT_EQ(clients.size(), heard.size());
        for (size_t i = 0; i < clients.size(); ++i)
            clients[i]->SetListener(&heard[i]);
    }
    // Listeners are detached before the base teardown so the clients stop calling into the Heard
    // objects while the fixture is taken down.
    void TearDown() override
    {
        for (auto& client : clients)
            client->SetListener(nullptr);
        ListeningServerFixture::TearDown();
    }
    // Keeps what reaches the server's own listener, as encoded bytes.
    void OnMessage(int, NetPacket& packet) override { serverHeard.push_back(EncodePacket(packet)); }

    // Waits up to 5 seconds until client i has heard at least counts[i] messages.
    void Exchange(const std::array<size_t, 3>& counts)
    {
        ServiceAllUntil(
            [&] {
                for (size_t i = 0; i < heard.size(); ++i)
                    if (heard[i].messages.size() < counts[i])
                        return false;
                return true;
            },
            5);
    }

    std::array<Heard, 3> heard;
    std::vector<Bytes> serverHeard;
};

TEST_F(NetworkFanOut, EveryClientHearsTheSameBytesInTheOrderSent)
{
    Message large(1, 5000);
    Message small(2, 1);
    Message direct(3, 2);
    Message last(4, 3000);
    // Host 1 gets the large, small and last messages. Host 2 is skipped for the small one, so it
    // gets two. Host 3 also gets the direct one, so it gets four, which is why the exchange waits
    // for {3, 2, 4}.
    server.BroadcastPacket(large.packet);
    server.BroadcastPacketExcept(2, small.packet);
    server.SendPacketToHost(3, direct.packet);
    server.BroadcastPacket(last.packet);
    // A sender may refill its packet as soon as it has handed it over.
    large.packet.words.clear();
    last.packet.words.clear();
    Exchange({3, 2, 4});

    const Bytes& l = large.bytes;
    const Bytes& t = last.bytes;
    // The expected lists use the bytes encoded before the words were cleared, so a send must not
    // depend on the packet once it returns.
    const std::array<std::vector<Bytes>, 3> expected = {
        std::vector<Bytes>{l, small.bytes, t}, std::vector<Bytes>{l, t},
        std::vector<Bytes>{l, small.bytes, direct.bytes, t}};
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(heard[i].messages, expected[i]);
        // The welcome went out first.
        EXPECT_EQ(server.GetCounters(static_cast<int>(i) + 1).messagesOut, expected[i].size() + 1);
    }
}

// The server's own broadcast reaches its listener only when ServiceLoopback is called, and only
// once. A second loopback pass and a full exchange add nothing to what the server heard.
TEST_F(NetworkFanOut, AServerHearsWhatItToldEveryoneAsSoonAsItAsksAndOnlyOnce)
{
    GameBalanceUpdatePacket balance;
    balance.level = 9;
    const Bytes sent = EncodePacket(balance);
    server.SendPacket(balance);
    // Changing the packet after sending must not change what anyone hears, so every copy still
    // carries level 9.
    balance.level = 2;
    EXPECT_TRUE(serverHeard.empty()) << "not before it asks or services";
    server.ServiceLoopback();
    EXPECT_EQ(serverHeard, std::vector<Bytes>{sent});
    server.ServiceLoopback();
    Exchange({1, 1, 1});
    EXPECT_EQ(serverHeard, std::vector<Bytes>{sent});
    for (const Heard& client : heard)
        EXPECT_EQ(client.messages, std::vector<Bytes>{sent});
}

TEST_F(NetworkFanOut, AClientsFragmentedMessageIsCarriedOutOnTheServerAndPassedOn)
{
    // An item, made on every machine, long enough to be cut into fragments (ENet's 1,400-byte
    // datagrams) yet within its kind's longest.
    CreateItemPacket dropped;
    dropped.item.baseName = std::string(1800, 'x');
    const Bytes bytes = EncodePacket(dropped);
    // Client 1 is the sender and also hears the message back, because the server passes it on to
    // all three hosts.
    clients[0]->SendPacket(dropped);
    clients[0]->Flush();
    Exchange({1, 1, 1});
    EXPECT_EQ(serverHeard, std::vector<Bytes>{bytes});
    EXPECT_EQ(heard[0].messages, std::vector<Bytes>{bytes});
    EXPECT_EQ(heard[1].messages, std::vector<Bytes>{bytes});
    EXPECT_EQ(heard[2].messages, std::vector<Bytes>{bytes});
}

// Keeps only the latest position per entity, the latest heartbeat and the latest player list, plus
// every other event in order. Packets that a later one supersedes can therefore be dropped without
// changing the final copy.
struct WorldCopy final : ConnectionManager::Listener {
    void OnMessage(int, NetPacket& packet) override
    {
        Bytes bytes = EncodePacket(packet);
        if (const auto* moved = dynamic_cast<const UpdatePositionPacket*>(&packet))
            places[moved->entityId] = std::move(bytes);
        else if (packet.GetType() == AllPlayersHeartbeatPacket().GetType())
            heartbeat = std::move(bytes);
        else if (packet.GetType() == AllPlayersBasicInfoPacket().GetType())
            players = std::move(bytes);
        else
            events.push_back(std::move(bytes));
    }
    std::map<uint32_t, Bytes> places;
    Bytes heartbeat;
    Bytes players;
    std::vector<Bytes> events;
};

class SlowClient : public PlayingServer {
protected:
    void OnMessage(int, NetPacket&) override {}

    // Each frame broadcasts 8 monster positions and one player packet, which is the full list on
    // frames divisible by 4 (4, 8, …) and a heartbeat otherwise. It then broadcasts one quest
    // event carrying the frame number, which must never be dropped.
    void TellFrame(uint32_t frame)
    {
        for (uint32_t monster = 1; monster <= 8; ++monster) {
            UpdatePositionPacket moved;
            moved.entityId = monster;
            moved.coords.SetPosition(WorldVec3(1, Vec3(float(frame), float(monster), 0.0f)));
            server.BroadcastPacket(moved);
        }
        PlayerNetHeartbeatInfo hero;
        hero.playerId = (1u << 28) | 1;
        hero.health = float(frame);
        if (frame % 4 == 0) {
            AllPlayersBasicInfoPacket list;
            list.players.resize(1);
            // Copies the heartbeat fields into the heartbeat part of the single list entry.
            static_cast<PlayerNetHeartbeatInfo&>(list.players[0]) = hero;
            server.BroadcastPacket(list);
        } else {
            AllPlayersHeartbeatPacket heartbeat;
            heartbeat.players = {hero};
            server.BroadcastPacket(heartbeat);
        }
        QuestMessagePacket event;
        event.words = {frame};
        server.BroadcastPacket(event);
    }
};

TEST_F(SlowClient, EndsWithTheSameWorldAsOneThatKeptUp)
{
    // The fixture joins no clients of its own here, so this test joins two: host 1 keeps up and
    // host 2 falls behind.
    clients = JoinClients(server, 2);
    ASSERT_EQ(clients.size(), 2u);
    WorldCopy fast;
    WorldCopy slow;
    clients[0]->SetListener(&fast);
    clients[1]->SetListener(&slow);
    constexpr uint32_t kFrames = 1500;
    // Only client 0 is serviced inside the loop, so client 1's traffic piles up at the server
    // across all 1,500 frames.
    for (uint32_t frame = 1; frame <= kFrames; ++frame) {
        TellFrame(frame);
        server.Service();
        server.Flush();
        clients[0]->Service();
        clients[0]->Flush();
    }
    // Afterwards both clients are pumped for up to 30 seconds until each has heard every frame's
    // event.
    ServiceAllUntil([&] { return fast.events.size() >= kFrames && slow.events.size() >= kFrames; },
                    30);
    // fast and slow are locals, so the listeners are detached before they go out of scope.
    for (auto& client : clients)
        client->SetListener(nullptr);

    // Host 2 is the slow client. More than one replacement per frame on average shows that
    // superseded positions and player packets were dropped rather than queued.
    EXPECT_GT(server.GetCounters(2).replaced, kFrames);
    ASSERT_EQ(slow.events.size(), kFrames);
    EXPECT_EQ(slow.events, fast.events);
    EXPECT_EQ(slow.places.size(), 8u);
    EXPECT_EQ(slow.places, fast.places);
    EXPECT_EQ(slow.heartbeat, fast.heartbeat);
    EXPECT_EQ(slow.players, fast.players);
}

} // namespace
} // namespace GAME::Test
