/*
 * Runs end-to-end tests of ConnectionManager over a listening server fixture, loopback clients and
 * a UDP relay. Two packet types are registered at static initialisation: a state type keyed by
 * subject, of which only the latest per subject waits to be sent, and a plain event type. The
 * first test floods one client and checks what arrives and in what order. The second cuts only the
 * client's upstream and checks that the client ends with the server's farewell, not its own
 * timeout.
 */
#include "engine/ConnectionManager.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"
#include "tests/support/ConnectionBounds.h"
#include "tests/support/ListeningServerFixture.h"
#include "tests/support/LoopbackClients.h"
#include "tests/support/UdpRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace GAME::Test {
namespace {

using Clock = std::chrono::steady_clock;

// A test packet carrying a subject and a number, written and read as two uints in the same order.
class AboutPacket : public NetPacket {
public:
    explicit AboutPacket(uint32_t type, uint32_t subject = 0, uint32_t number = 0)
        : NetPacket(type), subject(subject), number(number)
    {}
    uint32_t PrepareOutBuffer() override
    {
        NetPacketOutBuffer out(*this);
        out.AddUInt(subject);
        out.AddUInt(number);
        return out.Done();
    }
    void CopyInbound(const uint8_t* data, int length) override
    {
        NetPacketInBuffer in(*this, data, length);
        in.RemoveUInt(subject);
        in.RemoveUInt(number);
    }
    std::string GetPacketDescription(bool) const override { return std::string(); }

    uint32_t subject = 0;
    uint32_t number = 0;
};

constexpr uint32_t kPlace = 246;
constexpr uint32_t kEvent = 247;

// Gives each registered type a default constructor fixing its type, for RegisterPacketClass.
template <uint32_t Type> struct Typed : AboutPacket {
    Typed() : AboutPacket(Type) {}
};

// The subject key for kPlace's rule; its static_cast relies on every kPlace packet being an
// AboutPacket.
uint32_t SubjectOf(const NetPacket& packet)
{
    return static_cast<const AboutPacket&>(packet).subject;
}

// kPlace is marked a state with a subject, so a waiting packet of the same subject can be
// replaced. kEvent takes the default rule.
const bool registered =
    ConnectionManager::RegisterPacketClass<Typed<kPlace>>() &&
    ConnectionManager::RegisterPacketRule(kPlace, {.state = true, .subject = &SubjectOf}) &&
    ConnectionManager::RegisterPacketClass<Typed<kEvent>>() &&
    ConnectionManager::RegisterPacketRule(kEvent, {});

struct Heard {
    uint32_t type;
    uint32_t subject;
    uint32_t number;
};

// Records only the two test types; any other packet the manager delivers is ignored.
struct Ear : ConnectionManager::Listener {
    void OnMessage(int, NetPacket& packet) override
    {
        if (packet.GetType() == kPlace || packet.GetType() == kEvent) {
            const auto& about = static_cast<const AboutPacket&>(packet);
            heard.push_back({packet.GetType(), about.subject, about.number});
        }
    }
    std::vector<Heard> heard;
};

class ConnectionStates : public ListeningServerFixture {
protected:
    void OnMessage(int, NetPacket&) override {}
    // Marks each joined host playing at once, so admission has no reason to let it go for lacking
    // a player.
    void OnHostJoined(int host) override
    {
        Welcome(host);
        server.MarkPlaying(host);
    }
    // Atomic because the second test's serving thread calls this while the main thread reads it.
    void OnHostLost(int, uint32_t) override { ++lost; }

    std::atomic<int> lost{0};
};

// The broadcasts are queued before the client services anything. Place subjects alternate between
// 9 on odd steps and 7 on even ones, and the numbers rise across both types, so arrival order can
// be checked as a whole.
TEST_F(ConnectionStates, OnlyTheLatestOfEachSubjectWaitsAndEveryEventIsKeptInOrder)
{
    auto clients = JoinClients(server, 1);
    ASSERT_EQ(clients.size(), 1u);
    constexpr uint32_t kSteps = 3000;
    for (uint32_t step = 1; step <= kSteps; ++step) {
        AboutPacket place(kPlace, 7 + step % 2 * 2, 2 * step - 1);
        server.BroadcastPacket(place);
        AboutPacket event(kEvent, 0, 2 * step);
        server.BroadcastPacket(event);
    }
    const uint64_t replaced = server.GetCounters(1).replaced;
    EXPECT_GT(replaced, kSteps / 2);

    Ear ear;
    clients[0]->SetListener(&ear);
    const auto events = [&ear] {
        return size_t(std::count_if(ear.heard.begin(), ear.heard.end(),
                                    [](const Heard& h) { return h.type == kEvent; }));
    };
    // The server is serviced and flushed inside the loop, so what waits for the client keeps
    // flowing until every event is in.
    ASSERT_TRUE(ServiceUntil(*clients[0], [&] {
        server.Service();
        server.Flush();
        return events() == kSteps;
    }));
    clients[0]->SetListener(nullptr);

    // Every event arrives; of the places, only those not replaced while waiting.
    EXPECT_EQ(ear.heard.size(), 2 * kSteps - replaced);
    std::map<uint32_t, uint32_t> latest;
    uint32_t previous = 0;
    for (const Heard& h : ear.heard) {
        EXPECT_LT(previous, h.number);
        previous = h.number;
        if (h.type == kPlace)
            latest[h.subject] = h.number;
    }
    // The odd steps' subject is 9, the even steps' 7.
    EXPECT_EQ(latest, (std::map<uint32_t, uint32_t>{{7, 2 * kSteps - 1}, {9, 2 * kSteps - 3}}));
}

// The client's own bound is far off: it ends on hearing it was dropped.
TEST_F(ConnectionStates, AClientWhoseUpstreamAloneIsCutHearsThatItWasDropped)
{
    // The server gives up after 1000 ms and the client only after 60000 ms, so the client can only
    // end on the server's word.
    ConnectionBounds::SetLinkTimeout(server, 1000);
    std::atomic<bool> stop{false};
    // The server must keep serving while the main thread blocks in Connect and ServiceUntil.
    std::thread serving([&] {
        while (!stop) {
            server.Service();
            server.Flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    UdpRelay relay({.targetPort = server.GetListenPort()});
    ConnectionManager client;
    ConnectionBounds::SetLinkTimeout(client, 60000);
    const bool joined = client.Connect("127.0.0.1", relay.GetPort());
    if (joined) {
        // Only the client-to-server direction is cut; the server's goodbye still reaches the
        // client.
        relay.SetCut(true, false);
        ServiceUntil(client, [&] { return !client.IsConnected(); });
    }
    // The thread is stopped and joined before any ASSERT can return, since destroying a joinable
    // std::thread terminates the program.
    stop = true;
    serving.join();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.GetFarewell(), ConnectionManager::Farewell::Silent);
    EXPECT_EQ(client.GetFarewellText(),
              "dropped by the server: no answer from this machine for 1 s");
    // The server reports the lost host exactly once.
    EXPECT_EQ(lost, 1);
}

} // namespace
} // namespace GAME::Test
