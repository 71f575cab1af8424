/*
 * Tests ConnectionManager and ConnectionAdmission: end-to-end over loopback UDP, and as pure
 * functions of slot, word and time. In ConnectionTransport, a worker thread owns the server. Every
 * 2 ms it runs queued closures, services, optionally broadcasts one counted message, and flushes.
 * The test thread reaches server state only through OnServer or ServerUntil, which run closures on
 * that worker. Relays between client and server add delay, loss, one-way cuts, rate limits or
 * dropped acknowledgements. ConnectionOnSimulatedTime instead drives the server and a stepped
 * relay from the test thread, on a clock that advances a millisecond per tick. ConnectionStates
 * services the server directly from the test.
 */
#include "engine/ConnectionAdmission.h"
#include "engine/ConnectionManager.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"
#include "engine/ObjectManager.h"
#include "tests/support/ConnectionBounds.h"
#include "tests/support/EnetDatagram.h"
#include "tests/support/ListeningServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackClients.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/SimulatedTime.h"
#include "tests/support/UdpRelay.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace GAME::Test {
namespace {

using Farewell = ConnectionManager::Farewell;
using Clock = std::chrono::steady_clock;

// A test message carrying one number. When its type is kBulk it also carries a 1000-character
// string, so each bulk message is over 1000 bytes; serialisation branches on GetType, so one class
// serves both layouts.
class CountedPacket : public NetPacket {
public:
    static constexpr uint32_t kType = 242;
    static constexpr uint32_t kBulk = 244;
    explicit CountedPacket(uint32_t number = 0, uint32_t type = kType)
        : NetPacket(type), number(number)
    {}

    // Writes the number first, then the bulk filler. CopyInbound below must read in this same
    // order.
    uint32_t PrepareOutBuffer() override
    {
        NetPacketOutBuffer out(*this);
        out.AddUInt(number);
        if (GetType() == kBulk)
            out.Add(std::string(1000, 'x'));
        return out.Done();
    }
    // Mirrors PrepareOutBuffer: the number, then, for bulk, a string that is read and discarded.
    void CopyInbound(const uint8_t* data, int length) override
    {
        NetPacketInBuffer in(*this, data, length);
        std::string filler;
        in.RemoveUInt(number);
        if (GetType() == kBulk)
            in.Remove(filler);
    }
    std::string GetPacketDescription(bool) const override { return std::string(); }

    // Set by the sender and compared by the ears below to check delivery order.
    uint32_t number = 0;
};

// Reuses CountedPacket's layout under another type id, so that each id can be registered with its
// own rule. kType is redeclared so that StatePacket::kType and BulkPacket::kType name the template
// argument rather than 242.
template <uint32_t Type> struct Numbered : CountedPacket {
    static constexpr uint32_t kType = Type;
    explicit Numbered(uint32_t number = 0) : CountedPacket(number, Type) {}
};
using StatePacket = Numbered<243>;
using BulkPacket = Numbered<CountedPacket::kBulk>;

// Registration runs during static initialisation, before any test. The && chain stops at the first
// call that returns false. Counted and bulk messages go to everyone but the sender. StatePacket
// adds state = true, which the backlog test relies on when it expects waiting states to be
// replaced.
const bool registered =
    ConnectionManager::RegisterPacketClass<CountedPacket>() &&
    ConnectionManager::RegisterPacketRule(CountedPacket::kType,
                                          {ConnectionManager::Addressee::EveryoneButSender}) &&
    ConnectionManager::RegisterPacketClass<StatePacket>() &&
    ConnectionManager::RegisterPacketRule(
        StatePacket::kType,
        {.addressee = ConnectionManager::Addressee::EveryoneButSender, .state = true}) &&
    ConnectionManager::RegisterPacketClass<BulkPacket>() &&
    ConnectionManager::RegisterPacketRule(BulkPacket::kType,
                                          {ConnectionManager::Addressee::EveryoneButSender});

// Records the numbers of counted and bulk messages in arrival order. StatePacket's type is not
// matched, so replaced states cannot disturb the ordering checks on numbers.
struct ClientEar : ConnectionManager::Listener {
    void OnMessage(int, NetPacket& packet) override
    {
        if (packet.GetType() == CountedPacket::kType || packet.GetType() == BulkPacket::kType)
            numbers.push_back(static_cast<CountedPacket&>(packet).number);
    }
    std::vector<uint32_t> numbers;
};

// True only when the sequence is exactly 1, 2, ..., n, so a gap, duplicate or reordering fails.
// For example, {1, 2, 4} fails at index 2. An empty vector passes.
bool InOrderFromOne(const std::vector<uint32_t>& numbers)
{
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != i + 1)
            return false;
    return true;
}

// Holds a server on a worker thread. OnMessage, OnHostJoined and the departure hooks fire from
// server.Service, and so on that thread.
class ConnectionTransport : public ListeningServerFixture {
protected:
    // The base SetUp runs first, so the worker never sees an unset server. Each loop pass runs the
    // tasks queued by OnServer before Service, so a task sees the state left by the previous pass.
    void SetUp() override
    {
        ListeningServerFixture::SetUp();
        worker = std::thread([this] {
            for (; !stop; std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
                RunTasks();
                server.Service();
                // One counted message leaves per pass. Setting talking = 300 therefore spreads 300
                // messages over at least 600 ms, numbered from told + 1.
                if (talking > 0) {
                    CountedPacket counted(++told);
                    server.BroadcastPacket(counted);
                    --talking;
                }
                // Flush follows each pass, so anything broadcast by a task or by talking is handed
                // to the link within one pass.
                server.Flush();
            }
        });
    }
    // The worker is stopped and joined before the base TearDown, so it cannot call into a server
    // that is being torn down.
    void TearDown() override
    {
        stop = true;
        worker.join();
        ListeningServerFixture::TearDown();
    }
    // Only plain counted messages go into heard. Bulk and state messages reach the server but are
    // not collected.
    void OnMessage(int, NetPacket& packet) override
    {
        if (packet.GetType() == CountedPacket::kType)
            heard.push_back(static_cast<CountedPacket&>(packet).number);
    }
    // With bringsPlayer cleared, joined hosts are welcomed but never marked playing; the tests use
    // this to reach the no-player and backlog-in-loading paths.
    void OnHostJoined(int host) override
    {
        Welcome(host, 41);
        if (bringsPlayer)
            server.MarkPlaying(host);
    }
    // Departures are kept as strings such as "left 1" or "lost 1", so a test can compare whole
    // sequences, including their order.
    void OnHostLeft(int host) override { departures.push_back("left " + std::to_string(host)); }
    void OnHostLost(int host, uint32_t) override
    {
        departures.push_back("lost " + std::to_string(host));
    }

    // Queues a task for the worker and, when wait is true, blocks until it has run. The promise
    // sits in a shared_ptr that the wrapper also holds, so it stays alive even when the caller
    // returns without waiting. A task queued with wait false must not depend on the caller's
    // locals.
    void OnServer(std::function<void()> task, bool wait = true)
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        {
            std::lock_guard<std::mutex> lock(mutex);
            tasks.push_back([task = std::move(task), done] {
                task();
                done->set_value();
            });
        }
        if (wait)
            finished.wait();
    }
    // Evaluates the condition on the worker, every 5 ms or so, for up to 30 s of wall time.
    // Because the condition reads server state on that thread, it never races Service. Returns
    // false if the deadline passes first.
    bool ServerUntil(const std::function<bool()>& condition)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        bool held = false;
        while (Clock::now() < deadline) {
            OnServer([&] { held = condition(); });
            if (held)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // All count broadcasts happen inside one task, so every message is queued before the worker's
    // next Service or Flush.
    void TellEveryone(uint32_t count)
    {
        OnServer([&] {
            for (uint32_t number = 1; number <= count; ++number) {
                CountedPacket counted(number);
                server.BroadcastPacket(counted);
            }
        });
    }
    // Copies the list on the worker, so the test thread never reads it while a hook appends.
    std::vector<std::string> Departures()
    {
        std::vector<std::string> copy;
        OnServer([&] { copy = departures; });
        return copy;
    }

    // Written by the test thread and read by the worker each pass, hence atomic.
    std::atomic<bool> stop{false};
    // Messages still to broadcast, one per worker pass. It counts down to 0.
    std::atomic<int> talking{0};
    // Read by OnHostJoined on the worker while a test may flip it on its own thread.
    std::atomic<bool> bringsPlayer{true};
    std::thread worker;
    // Kept on the server's thread.
    uint32_t told = 0;
    std::vector<uint32_t> heard;
    std::vector<std::string> departures;

private:
    // Takes the whole queue under the lock and runs it with the lock released. A task that queues
    // another task therefore does not block, and the new task runs on the next pass.
    void RunTasks()
    {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex);
            now.swap(tasks);
        }
        for (auto& task : now)
            task();
    }

    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
};

TEST_F(ConnectionTransport, ClientsTakeTheLowestFreeIndexAndOnePastTheLimitIsToldTheServerIsFull)
{
    // Walks the full range of host indexes, then the refusal once the server is full, then a
    // lowered limit.
    const uint16_t port = server.GetListenPort();
    std::vector<std::unique_ptr<ConnectionManager>> clients;
    for (int host = 1; host <= ConnectionManager::kMaxClients; ++host) {
        SCOPED_TRACE(host);
        clients.push_back(std::make_unique<ConnectionManager>());
        ASSERT_TRUE(clients.back()->Connect("127.0.0.1", port));
        // Each new client takes the lowest free index, and here that index is the count so far.
        // ObjectManager's host index follows the last one welcomed.
        EXPECT_EQ(clients.back()->GetLocalHostID(), host);
        EXPECT_EQ(ObjectManager::Instance().GetHostIndex(), uint32_t(host));
    }
    // The expected text fixes kMaxClients at 15 for this build, so this client is refused with
    // Farewell::Full.
    ConnectionManager sixteenth;
    EXPECT_FALSE(sixteenth.Connect("127.0.0.1", port));
    EXPECT_EQ(sixteenth.GetFarewell(), Farewell::Full);
    EXPECT_EQ(sixteenth.GetFarewellText(), "the server is full: 15 of 15 clients");
    // Each gives back the index its welcome found, so that the process ends as host 0.
    for (int host = ConnectionManager::kMaxClients; host >= 1; --host) {
        clients[size_t(host - 1)]->Disconnect();
        EXPECT_EQ(ObjectManager::Instance().GetHostIndex(), uint32_t(host - 1));
    }

    // Waits for the server to have processed every goodbye, so the lowered limit is counted
    // against an empty table.
    ASSERT_TRUE(ServerUntil([&] { return server.GetClientHosts().empty(); }));
    OnServer([&] { server.SetClientLimit(2); });
    ConnectionManager first, second, third;
    ASSERT_TRUE(first.Connect("127.0.0.1", port));
    ASSERT_TRUE(second.Connect("127.0.0.1", port));
    EXPECT_FALSE(third.Connect("127.0.0.1", port));
    EXPECT_EQ(third.GetFarewell(), Farewell::Full);
    EXPECT_EQ(third.GetFarewellText(), "the server is full: 2 of 2 clients");

    first.Disconnect();
    // Host 2 still holds its index, so the lowest free index is 1, which third must then take.
    ASSERT_TRUE(ServerUntil([&] { return server.GetClientHosts() == std::vector<int>{2}; }));
    ASSERT_TRUE(third.Connect("127.0.0.1", port));
    EXPECT_EQ(third.GetLocalHostID(), 1);
    EXPECT_EQ(third.GetFarewell(), Farewell::None);
    // The two refusals are the one past kMaxClients and third's first try.
    OnServer([&] { EXPECT_EQ(server.GetRefusedPeers(), 2u); });
}

// Told no cause (ENet's word 0, as its own timeout), a client hears a goodbye.
TEST_F(ConnectionTransport, ADroppedClientAndOneAtASessionsEndAreToldWhy)
{
    // Each row pairs the Parting the server sends with what the client reads from it. The last row
    // shows that a parting with no cause reaches the client as a plain goodbye.
    const uint16_t port = server.GetListenPort();
    const struct {
        ConnectionAdmission::Parting told;
        Farewell heard;
        const char* text;
    } drops[] = {
        {{Farewell::Dropped}, Farewell::Dropped, "dropped by the server"},
        {{Farewell::RouteLate, 30},
         Farewell::RouteLate,
         "dropped by the server: this machine's route not done within 30 s of the server's"},
        {{Farewell::PartLate, 30},
         Farewell::PartLate,
         "dropped by the server: this machine's part not settled within "
         "30 s of the server's call"},
        {{Farewell::None}, Farewell::Goodbye, "the server said goodbye"},
    };
    for (const auto& drop : drops) {
        ConnectionManager dropped;
        ASSERT_TRUE(dropped.Connect("127.0.0.1", port));
        // Index 1 is reused on every pass, because the previous client's departure is awaited at
        // the end of the loop.
        OnServer([&] { server.DropHost(1, "forged", drop.told); });
        ASSERT_TRUE(ServiceUntil(dropped, [&] { return !dropped.IsConnected(); }));
        EXPECT_EQ(dropped.GetFarewell(), drop.heard);
        EXPECT_EQ(dropped.GetFarewellText(), drop.text);
        // Without this wait, the next Connect could find index 1 still held and be given 2, and
        // DropHost(1) would then hit nobody.
        ASSERT_TRUE(ServerUntil([&] { return server.GetClientHosts().empty(); }));
    }
    // A drop by the server records its host as left, never lost, so all four rows read "left 1".
    EXPECT_EQ(Departures(), std::vector<std::string>(4, "left 1"));

    ConnectionManager ended;
    ASSERT_TRUE(ended.Connect("127.0.0.1", port));
    EXPECT_EQ(ended.GetLocalHostID(), 1);
    // The server waits for the goodbye's answer, so the client must be serviced meanwhile.
    OnServer([&] { server.Disconnect(Farewell::SessionEnded); }, false);
    ASSERT_TRUE(ServiceUntil(ended, [&] { return !ended.IsConnected(); }));
    EXPECT_EQ(ended.GetFarewell(), Farewell::SessionEnded);
    EXPECT_EQ(ended.GetFarewellText(), "the session ended");
}

TEST_F(ConnectionTransport, AClientsWordOfItselfIsItsOwnAndItsCountsOutliveIt)
{
    // Host counters belong to the index, not the client, so they survive one client's leaving and
    // are read through the next.
    const uint16_t port = server.GetListenPort();
    auto forger = std::make_unique<ConnectionManager>();
    ASSERT_TRUE(forger->Connect("127.0.0.1", port));
    forger->SayJoining();
    // Waits until the joining word is counted, so the server has handled it before the two forged
    // words arrive.
    ASSERT_TRUE(ServerUntil([&] { return server.GetCounters(1).messagesIn == 1; }));
    HostJoiningPacket joining;
    // Both forged messages speak of host 2 while the sender is host 1. The expected dropped count
    // of 2 means the server refuses a word about any host but the sender.
    joining.host = 2;
    forger->SendPacket(joining);
    HostLeftPacket left;
    left.host = 2;
    forger->SendPacket(left);
    forger->Flush();
    // The forger's numbers are read here and again through next, showing that Disconnect does not
    // reset them.
    ASSERT_TRUE(ServerUntil([&] { return server.GetCounters(1).dropped == 2; }));
    forger->Disconnect();
    ASSERT_TRUE(ServerUntil([&] { return server.GetClientHosts().empty(); }));

    ConnectionManager next;
    ASSERT_TRUE(next.Connect("127.0.0.1", port));
    ASSERT_EQ(next.GetLocalHostID(), 1);
    OnServer([&] {
        const ConnectionManager::HostCounters counters = server.GetCounters(1);
        EXPECT_EQ(counters.dropped, 2u);
        EXPECT_EQ(counters.messagesIn, 4u);  // its way in, the two forged words, its goodbye
        EXPECT_EQ(counters.messagesOut, 2u); // the welcomes of both
    });
}

TEST_F(ConnectionTransport, ALinkThroughLossAndJitterStaysUpAndKeepsItsOrderBothWays)
{
    // With 50 to 300 ms one way, a round trip through the relay takes at least 100 ms, which is
    // why GetTripMs is expected at 100 or more. The fixed seed makes the pattern of loss repeat
    // from run to run.
    UdpRelay relay({.targetPort = server.GetListenPort(),
                    .minDelayMs = 50,
                    .maxDelayMs = 300,
                    .lossPercent = 20,
                    .seed = 7});
    ASSERT_TRUE(relay.IsRunning());
    ConnectionManager client;
    ClientEar ear;
    client.SetListener(&ear);
    ASSERT_TRUE(client.Connect("127.0.0.1", relay.GetPort()));

    constexpr uint32_t kEachWay = 300;
    // The worker sends 300 to the client while done sends 300 the other way, one per call, so both
    // directions carry traffic at the same time.
    talking = int(kEachWay);
    uint32_t sent = 0;
    // Each call also runs an OnServer round-trip, which paces the client's sends to the worker's 2
    // ms loop.
    const auto done = [&] {
        if (sent < kEachWay) {
            CountedPacket counted(++sent);
            client.SendPacket(counted);
        }
        bool heardAll = false;
        OnServer([&] { heardAll = heard.size() >= kEachWay; });
        return heardAll && ear.numbers.size() >= kEachWay;
    };
    ASSERT_TRUE(ServiceUntil(client, done));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.GetFarewell(), Farewell::None);
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    OnServer([&] {
        EXPECT_TRUE(InOrderFromOne(heard));
        EXPECT_EQ(server.GetClientHosts(), std::vector<int>{1});
        EXPECT_GE(server.GetTripMs(1), 100u);
    });
    EXPECT_TRUE(Departures().empty());
    // Confirms that the relay really dropped datagrams, so the ordering checks above passed
    // through loss.
    EXPECT_GT(relay.GetCounts().lost, 0u);
}

// The peer acknowledges a few packets, not every message (8 bytes each).
TEST_F(ConnectionTransport, AFramesMessagesLeaveTogetherAndArriveInOrderThroughLoss)
{
    // No delay is set, only 20% loss. The test measures the bytes the client sends back while 2000
    // messages come down.
    UdpRelay relay({.targetPort = server.GetListenPort(), .lossPercent = 20, .seed = 5});
    ASSERT_TRUE(relay.IsRunning());
    ConnectionManager client;
    ClientEar ear;
    client.SetListener(&ear);
    ASSERT_TRUE(client.Connect("127.0.0.1", relay.GetPort()));
    const uint64_t before = relay.GetCounts().bytesToServer;
    constexpr uint32_t kMessages = 2000;
    TellEveryone(kMessages);
    ASSERT_TRUE(ServiceUntil(client, [&] { return ear.numbers.size() >= kMessages; }));
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    EXPECT_EQ(ear.numbers.size(), kMessages);
    // Fewer bytes reach the server than there were messages, so acknowledgements must cover many
    // messages per datagram.
    EXPECT_LT(relay.GetCounts().bytesToServer - before, kMessages);
}

TEST_F(ConnectionTransport, ABundleIsTakenWholeOrRefusedWhole)
{
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    // Encodes one CountedPacket as it would appear inside a bundle.
    const auto message = [](uint32_t number) {
        CountedPacket counted(number);
        return EncodePacket(counted);
    };
    // Builds a bundle of NetPacketHeader::kSize header bytes followed by the given messages. It
    // writes the payload length plus slack little-endian into bytes 4 to 7. For example, slack 1
    // claims one byte more than the bundle carries.
    const auto bundle = [](const std::vector<std::vector<uint8_t>>& messages, uint32_t slack = 0) {
        std::vector<uint8_t> bytes(NetPacketHeader::kSize);
        for (const std::vector<uint8_t>& each : messages)
            bytes.insert(bytes.end(), each.begin(), each.end());
        const auto size = uint32_t(bytes.size() - NetPacketHeader::kSize + slack);
        for (size_t i = 0; i < 4; ++i)
            bytes[4 + i] = uint8_t(size >> (8 * i));
        return bytes;
    };
    // Byte 4 is where bundle writes the low byte of a size. Raising it makes message 5 claim one
    // byte more than is present, so it overruns its bundle.
    std::vector<uint8_t> overlong = message(5);
    ++overlong[4];
    // In order: a good pair (1, 2), a header one byte too long, a good message followed by an
    // overlong one, an empty bundle, a bundle nested in a bundle, and message 3 again in good
    // form.
    const std::vector<std::vector<uint8_t>> bundles = {
        bundle({message(1), message(2)}), bundle({message(3)}, 1),
        bundle({message(4), overlong}),   bundle({}),
        bundle({bundle({message(6)})}),   bundle({message(3)}),
    };
    uint64_t dropped = 0;
    size_t lines = 0;
    // server.Receive is called on the worker as if host 1 had sent these bytes. The client's
    // connection only makes sure host 1 exists.
    OnServer([&] {
        const LogCapture log;
        for (const std::vector<uint8_t>& bytes : bundles)
            server.Receive(1, bytes.data(), bytes.size());
        dropped = server.GetCounters(1).dropped;
        lines = log.CountContaining("from host 1 dropped: bundle's messages do not fit it");
    });
    // Message 4 is missing because its bundle is refused whole. Message 3 is heard from the last
    // bundle even though its slack copy was refused. Message 6 is never heard.
    OnServer([&] { EXPECT_EQ(heard, (std::vector<uint32_t>{1, 2, 3})); });
    // The four refused bundles are the slack one, the overlong one, the empty one and the nested
    // one.
    EXPECT_EQ(dropped, 4u);
    // The rest are counted, not printed.
    EXPECT_EQ(lines, 1u);
    client.Disconnect();
}

TEST_F(ConnectionTransport, AHandshakeThroughLossOrAnOutageJoins)
{
    // The six handshakes must get through 30% loss, each still taking the next index.
    UdpRelay lossy({.targetPort = server.GetListenPort(), .lossPercent = 30, .seed = 11});
    ASSERT_TRUE(lossy.IsRunning());
    std::vector<std::unique_ptr<ConnectionManager>> joined;
    for (int host = 1; host <= 6; ++host) {
        joined.push_back(std::make_unique<ConnectionManager>());
        ASSERT_TRUE(joined.back()->Connect("127.0.0.1", lossy.GetPort())) << host;
        EXPECT_EQ(joined.back()->GetLocalHostID(), host);
    }
    EXPECT_GT(lossy.GetCounts().lost, 0u);

    // A second relay with no loss. The thread below cuts it 50 ms in, for 8 s, while late is
    // inside Connect.
    UdpRelay cut({.targetPort = server.GetListenPort()});
    std::thread outage([&cut] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cut.SetCut(true);
        std::this_thread::sleep_for(std::chrono::seconds(8));
        cut.SetCut(false);
    });
    // Those who joined answer meanwhile: the late handshake may outlast the link's bound.
    std::atomic<bool> connecting{true};
    // Runs on its own thread because late.Connect blocks the test thread for the whole outage.
    std::thread answering([&] {
        for (; connecting; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            for (auto& client : joined)
                client->Service();
    });
    ConnectionManager late;
    const bool welcomed = late.Connect("127.0.0.1", cut.GetPort());
    // Stops the answering thread before the joins, so the order is: stop it, join it, then join
    // the outage thread.
    connecting = false;
    answering.join();
    outage.join();
    // Checked only after both threads are joined, so a failure here cannot leave a running thread
    // behind.
    ASSERT_TRUE(welcomed) << late.GetFarewellText();
    EXPECT_EQ(late.GetLocalHostID(), 7);
    EXPECT_GT(cut.GetCounts().lost, 0u);
    EXPECT_TRUE(Departures().empty());
    for (auto& client : joined)
        client->Disconnect();
    late.Disconnect();
}

TEST_F(ConnectionTransport, ALinkThatFallsSilentIsLostAndAGoodbyeIsALeaving)
{
    // First a goodbye delayed by a one-way cut, then a full cut on a 1 s link bound.
    UdpRelay relay({.targetPort = server.GetListenPort()});
    ConnectionManager polite;
    ASSERT_TRUE(polite.Connect("127.0.0.1", relay.GetPort()));
    // For 2 s only one direction is cut. polite's goodbye has to come through after the link
    // mends, and the server then counts it as a leaving.
    relay.SetCut(true, false);
    std::thread mend([&relay] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        relay.SetCut(false);
    });
    polite.Disconnect();
    mend.join();
    ASSERT_TRUE(ServerUntil([&] { return departures == std::vector<std::string>{"left 1"}; }));

    OnServer([&] { ConnectionBounds::SetLinkTimeout(server, 1000); });
    ConnectionManager vanished;
    // Both ends use a 1 s bound, so the full cut below ends the link within seconds rather than at
    // the default.
    ConnectionBounds::SetLinkTimeout(vanished, 1000);
    ASSERT_TRUE(vanished.Connect("127.0.0.1", relay.GetPort()));
    EXPECT_EQ(vanished.GetLocalHostID(), 1);
    relay.SetCut(true);
    vanished.Disconnect();
    // A goodbye that gets no answer is reported as NoAnswer, and its text starts with "no answer
    // for ".
    EXPECT_EQ(vanished.GetFarewell(), Farewell::NoAnswer);
    EXPECT_EQ(vanished.GetFarewellText().rfind("no answer for ", 0), 0u);
    ASSERT_TRUE(ServerUntil([&] { return departures.size() == 2; }));
    // The same index 1 appears twice: once left through a goodbye, and once lost through silence.
    EXPECT_EQ(Departures(), (std::vector<std::string>{"left 1", "lost 1"}));
}

// The side that still hears has the short bound; the other's is long, so it does not judge.
TEST_F(ConnectionTransport, APeerStillHeardIsNotLostWhicheverWayTheCutRuns)
{
    // Each round runs the cut for 1800 ms, past the 1000 ms bound, then 600 ms of open link to
    // recover before the next round.
    UdpRelay relay({.targetPort = server.GetListenPort()});
    ClientEar ear;
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", relay.GetPort()));
    for (const bool up : {true, false}) {
        OnServer([&] { ConnectionBounds::SetLinkTimeout(server, up ? 60000 : 1000); });
        ConnectionBounds::SetLinkTimeout(client, up ? 1000 : 60000);
        for (const bool cut : {true, false}) {
            // When up is true, the cut runs toward the side with the 1 s bound; when false, it
            // runs the other way.
            relay.SetCut(cut && up, cut && !up);
            const Clock::time_point until =
                Clock::now() + std::chrono::milliseconds(cut ? 1800 : 600);
            // The result is not asserted, because reaching the time limit is the expected outcome
            // here.
            ServiceUntil(client, [&] { return Clock::now() >= until || !client.IsConnected(); });
        }
        EXPECT_TRUE(client.IsConnected()) << (up ? "up" : "down");
    }
    client.SetListener(&ear);
    // After both rounds, 20 fresh messages must still arrive in order on the same link.
    talking = 20;
    ASSERT_TRUE(ServiceUntil(client, [&] { return ear.numbers.size() >= 20; }));
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    EXPECT_TRUE(Departures().empty());
    client.Disconnect();
}

TEST_F(ConnectionTransport, PastTheSettledEndOnlyAClientsGoodbyeIsHeard)
{
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    // Once settled, the server still counts what the client sends but hands only its goodbye on.
    OnServer([&] { server.SetSettled(true); });
    CountedPacket counted(1);
    client.SendPacket(counted);
    client.Disconnect();
    ASSERT_TRUE(ServerUntil([&] { return !departures.empty(); }));
    OnServer([&] {
        EXPECT_EQ(departures, std::vector<std::string>{"left 1"});
        EXPECT_TRUE(heard.empty());
        // The two counted inbound messages are the counted one and the goodbye. The counted
        // message is neither delivered to heard nor counted as dropped.
        EXPECT_EQ(server.GetCounters(1).messagesIn, 2u);
        EXPECT_EQ(server.GetCounters(1).dropped, 0u);
    });
}

TEST_F(ConnectionTransport, AStopOfTheServerAllowsItsClientsASecondsWorthMoreForEachSecond)
{
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    CountedPacket counted(1);
    const std::vector<uint8_t> bytes = EncodePacket(counted);
    // Feeds the same encoded message straight into the server as host 1, many times over.
    const auto receive = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            server.Receive(1, bytes.data(), bytes.size());
    };
    // The first batch is three quarters of kFloodMessages. After the 1.5 s stall, exactly 3 ×
    // kFloodMessages have been taken in all, and the one message after that is the first too many.
    constexpr uint32_t kBefore = ConnectionManager::kFloodMessages * 3 / 4;
    std::vector<std::string> gone;
    OnServer([&] {
        receive(kBefore);
        // The worker sleeps inside the task, so the server is stopped for 1.5 s with no Service at
        // all.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        server.Service();
        receive(3 * ConnectionManager::kFloodMessages - kBefore);
        // departures is read before the final message, so it shows that the full 3 ×
        // kFloodMessages were taken without a drop.
        gone = departures;
        receive(1);
    });
    EXPECT_TRUE(gone.empty());
    // The final message tips the host over the flood bound, and it is then dropped as a leaving.
    EXPECT_EQ(Departures(), std::vector<std::string>{"left 1"});
    client.Disconnect();
}

// The client sends 1,200 messages a second through a link that carries 2,400.
TEST_F(ConnectionTransport, AServerStoppedThriceInPlayTakesTheBacklogAsItArrivesOverSeconds)
{
    // Simulates a client sending 1.2 messages per ms through a link that carries 2.4 per ms. The
    // whole scenario runs inside one task on the worker.
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    CountedPacket counted(1);
    const std::vector<uint8_t> bytes = EncodePacket(counted);
    uint64_t waiting = 0;
    std::vector<std::string> gone;
    OnServer([&] {
        Clock::time_point last = Clock::now();
        // Each pass adds ms × 6/5 messages to waiting, then, unless stopped, delivers min(waiting,
        // ms × 12/5) of them. A stopped pass sleeps the whole length, so a 1200 ms stop leaves
        // about 1440 messages waiting.
        const auto run = [&](std::chrono::milliseconds length, bool stopped) {
            const Clock::time_point until = Clock::now() + length;
            while (Clock::now() < until) {
                std::this_thread::sleep_for(stopped ? length : std::chrono::milliseconds(5));
                const Clock::time_point now = Clock::now();
                const auto ms = uint64_t(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
                last = now;
                waiting += ms * 6 / 5;
                server.Service();
                // Each delivery lowers waiting by one, so waiting always equals what the client
                // has sent but the server has not yet taken.
                for (uint64_t carried = stopped ? 0 : std::min(waiting, ms * 12 / 5); carried > 0;
                     --carried, --waiting)
                    server.Receive(1, bytes.data(), bytes.size());
            }
        };
        run(std::chrono::milliseconds(500), false);
        // Each 300 ms run clears only about 360 net messages. After three stops, roughly 3 × (1440
        // − 360) = 3240 remain, which takes about 2.7 s to drain at a net 1.2 per ms.
        for (int stop = 0; stop < 3; ++stop) {
            run(std::chrono::milliseconds(1200), true);
            run(std::chrono::milliseconds(300), false);
        }
        // Ends when the backlog is empty, or as soon as a host departs. In the second case gone is
        // not empty and the expectation fails.
        while (waiting > 0 && departures.empty())
            run(std::chrono::milliseconds(100), false);
        gone = departures;
    });
    EXPECT_EQ(gone, std::vector<std::string>{});
    EXPECT_EQ(waiting, 0u);
    client.Disconnect();
}

// Appends the low 16 bits of value, high byte first.
void Put16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

// A connect request as ENet writes it, big-endian, its data word `word`.
std::vector<uint8_t> ConnectRequest(uint32_t connectId, uint32_t word = 0)
{
    // Built by hand, so that the server sees a peer that follows ENet's protocol but does not run
    // ConnectionManager.
    std::vector<uint8_t> bytes{0x8F, 0xFF, 0, 0, 0x80 | 2, 0xFF, 0, 1, 0, 0, 0xFF, 0xFF};
    // Its MTU, window, channels, bandwidths, throttle, connect id and data.
    for (uint32_t field : {1400u, 65536u, 1u, 0u, 0u, 5000u, 2u, 2u, connectId, word}) {
        // Each field goes out as 32 bits, high half first.
        Put16(bytes, field >> 16);
        Put16(bytes, field & 0xFFFF);
    }
    return bytes;
}

// A raw UDP socket connected to the server's loopback port. It owns its descriptor, so copying is
// disabled.
class Stranger {
public:
    // The 5 s receive timeout makes Receive return empty when nothing arrives, instead of blocking
    // the test.
    explicit Stranger(uint16_t port) : fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        const sockaddr_in server = Enet::Loopback(port);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        const timeval wait{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~Stranger() { ::close(fd); }
    Stranger(const Stranger&) = delete;
    Stranger& operator=(const Stranger&) = delete;

    void Send(const std::vector<uint8_t>& bytes) { ::send(fd, bytes.data(), bytes.size(), 0); }
    std::vector<uint8_t> Receive()
    {
        // A 1500-byte buffer is used. A timeout or error gives an empty result.
        std::vector<uint8_t> bytes(1500);
        const ssize_t count = ::recv(fd, bytes.data(), bytes.size(), 0);
        bytes.resize(count > 0 ? size_t(count) : 0);
        return bytes;
    }

private:
    int fd;
};

// The number of a datagram's first command, 0 for none.
uint8_t FirstCommand(const std::vector<uint8_t>& bytes)
{
    // The header is 4 bytes when the first 16-bit word carries the sent-time flag, and 2 bytes
    // otherwise. The command byte follows the header.
    const size_t at =
        bytes.size() >= 2 && (Enet::Word16(bytes.data()) & Enet::kSentTime) != 0 ? 4 : 2;
    return at < bytes.size() ? Enet::CommandOf(bytes[at]) : 0;
}

void AcknowledgeVerify(Stranger& stranger)
{
    // Waits up to 5 s for the server's reply to the connect request. A fatal assertion here
    // returns only from this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const std::vector<uint8_t> verify = stranger.Receive();
    ASSERT_GE(verify.size(), 12u);
    ASSERT_EQ(FirstCommand(verify), 3);
    // Its peer for us, our session with it, the command's sequence number and the sent time.
    std::vector<uint8_t> ack;
    Put16(ack, 0x8000 | uint32_t(verify[11] & 3) << 12 | Enet::Word16(&verify[8]));
    ack.insert(ack.end(), {0, 0, 1, 0xFF, 0, 1});
    // The sequence number and sent time are copied from the fields of the verify datagram.
    Put16(ack, Enet::Word16(&verify[6]));
    Put16(ack, Enet::Word16(&verify[2]));
    stranger.Send(ack);
}

TEST_F(ConnectionTransport, AStrangerWithoutAHelloIsLetGoAndTheNextClientIsHostOne)
{
    // A connect request carrying word 0, not the hello, so the admission step refuses it once
    // ENet's handshake is done.
    Stranger stranger(server.GetListenPort());
    stranger.Send(ConnectRequest(7));
    ASSERT_NO_FATAL_FAILURE(AcknowledgeVerify(stranger));
    // Its goodbye, which it need not acknowledge.
    std::vector<uint8_t> answer;
    // Skips any other datagrams until command 4 arrives, or until a 5 s timeout gives an empty
    // result.
    do
        answer = stranger.Receive();
    while (!answer.empty() && FirstCommand(answer) != 4);
    ASSERT_FALSE(answer.empty());

    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    EXPECT_EQ(client.GetLocalHostID(), 1);
    // The stranger was refused before it was given an index, so the next client takes index 1.
    OnServer([&] { EXPECT_EQ(server.GetRefusedPeers(), 1u); });
    client.Disconnect();
}

// `early` stops before ENet's part of the handshake, `late` after it, `stops` once welcomed.
TEST_F(ConnectionTransport, APeerThatStopsOnItsWayInIsLetGoOnceSilentForTheLinksBound)
{
    // With the limit at 1 and a 300 ms link bound, each peer that stalls frees index 1 within a
    // fraction of a second.
    bringsPlayer = false;
    OnServer([&] {
        server.SetClientLimit(1);
        ConnectionBounds::SetLinkTimeout(server, 300);
    });
    Stranger early(server.GetListenPort());
    // early sends the hello but never acknowledges the verify, so ENet's part of the handshake
    // never completes for it.
    early.Send(ConnectRequest(7, ConnectionAdmission::kHello));
    Stranger late(server.GetListenPort());
    late.Send(ConnectRequest(8, ConnectionAdmission::kHello));
    ASSERT_NO_FATAL_FAILURE(AcknowledgeVerify(late));
    // The two strangers yield one "lost 1" and two refused peers, and the wait allows for the
    // order in which they resolve.
    ASSERT_TRUE(ServerUntil([&] {
        return departures == std::vector<std::string>{"lost 1"} && server.GetRefusedPeers() == 2;
    }));
    // bringsPlayer is still false and stops is never serviced after Connect, so it goes silent
    // once welcomed and is lost as well.
    ConnectionManager stops;
    ASSERT_TRUE(stops.Connect("127.0.0.1", server.GetListenPort()));
    EXPECT_EQ(stops.GetLocalHostID(), 1);
    ASSERT_TRUE(ServerUntil([&] { return departures.size() == 2; }));
    EXPECT_EQ(Departures(), (std::vector<std::string>{"lost 1", "lost 1"}));
    // Both strangers count as handshakes that went unfinished.
    OnServer([&] { EXPECT_EQ(server.GetAdmissionCounts().unfinished, 2u); });

    bringsPlayer = true;
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    EXPECT_EQ(client.GetLocalHostID(), 1);
    client.Disconnect();
}

TEST_F(ConnectionTransport, AClientThatBringsNoPlayerIsLetGoByTheJoinDeadlineAndItsPlaceTaken)
{
    // Only the player deadline is shortened, to 500 ms. The hello deadline keeps its default.
    bringsPlayer = false;
    OnServer([&] {
        server.SetClientLimit(1);
        ConnectionBounds::SetAdmissionDeadlines(server, ConnectionManager::kHelloDeadlineMs, 500);
    });
    ConnectionManager idle;
    ASSERT_TRUE(idle.Connect("127.0.0.1", server.GetListenPort()));
    ASSERT_TRUE(ServiceUntil(idle, [&] { return !idle.IsConnected(); }));
    EXPECT_EQ(idle.GetFarewell(), Farewell::NoPlayer);
    // 500 ms is shown as 1 s, so the text rounds the deadline up to whole seconds.
    EXPECT_EQ(idle.GetFarewellText(), "no player within 1 s");
    // A host let go for bringing no player is recorded as left, not lost.
    EXPECT_EQ(Departures(), std::vector<std::string>{"left 1"});
    EXPECT_EQ(log.CountContaining("ConnectionManager: host 1 let go: no player within 1 s"), 1u);

    bringsPlayer = true;
    ConnectionManager player;
    ASSERT_TRUE(player.Connect("127.0.0.1", server.GetListenPort()));
    EXPECT_EQ(player.GetLocalHostID(), 1);
    OnServer([&] {
        EXPECT_EQ(server.GetAdmissionCounts().noPlayer, 1u);
        // A let-go is counted under noPlayer, not as a refused peer.
        EXPECT_EQ(server.GetRefusedPeers(), 0u);
    });
    player.Disconnect();
}

// Among the hosts dropped are only those that played.
TEST_F(ConnectionTransport, LateClientsAreRefusedAtTheDoorAndLoggedAsACount)
{
    // The 600000 ms player deadline keeps idle connected throughout, even though it never plays.
    const uint16_t port = server.GetListenPort();
    OnServer([&] {
        ConnectionBounds::SetAdmissionDeadlines(server, ConnectionManager::kHelloDeadlineMs,
                                                600000);
    });
    ConnectionManager player;
    ASSERT_TRUE(player.Connect("127.0.0.1", port));
    bringsPlayer = false;
    ConnectionManager idle;
    ASSERT_TRUE(idle.Connect("127.0.0.1", port));
    OnServer([&] { server.SetUnderWay(true); });
    constexpr uint64_t kLate = 200;
    // Each refused client is served in turn, and the two admitted clients are serviced between
    // attempts so that they keep their links alive.
    for (uint64_t i = 0; i < kLate; ++i) {
        ConnectionManager late;
        ASSERT_FALSE(late.Connect("127.0.0.1", port));
        ASSERT_EQ(late.GetFarewellText(), "the session is under way");
        player.Service();
        idle.Service();
    }
    OnServer([&] {
        EXPECT_EQ(server.GetClientHosts(), (std::vector<int>{1, 2}));
        EXPECT_EQ(server.GetAdmissionCounts().underWay, kLate);
        // Dropping idle comes first, but since it never played it is not listed. The expected list
        // holds only host 1.
        server.DropHost(2, "idle");
        server.DropHost(1, "cheat");
        EXPECT_EQ(server.GetDroppedHosts(),
                  (std::vector<std::pair<int, std::string>>{{1, "cheat"}}));
        server.Disconnect();
    });
    // 200 refusals produce at least one log line but fewer than 20, so refusals are logged as
    // counts. Exactly one line carries the running total of 200.
    const size_t lines = log.CountContaining("peers refused");
    EXPECT_GE(lines, 1u);
    EXPECT_LT(lines, size_t(kLate / 10));
    EXPECT_EQ(log.CountContaining(", 200 in all"), 1u);
}

// ENet's goodbye carries 0 when it names no reason, as its own timeout does.
TEST_F(ConnectionTransport, AClientsGoodbyeWithoutAWordIsALeaving)
{
    // Disconnect is given an explicit zero word here, matching what ENet sends for a goodbye with
    // no reason.
    ConnectionManager quiet;
    ASSERT_TRUE(quiet.Connect("127.0.0.1", server.GetListenPort()));
    quiet.Disconnect(Farewell::None, 0);
    ASSERT_TRUE(ServerUntil([&] { return !departures.empty(); }));
    EXPECT_EQ(Departures(), std::vector<std::string>{"left 1"});
}

TEST_F(ConnectionTransport, AClientReadingWithinABudgetHearsAllInOrderWhateverItHeld)
{
    // A 1 s bound on both sides means the 3 s wait below would end the link unless KeepAlive keeps
    // it alive without any reading.
    OnServer([&] { ConnectionBounds::SetLinkTimeout(server, 1000); });
    // The 1 ms delay per message makes the reader slower than the message stream.
    struct SlowEar : ClientEar {
        void OnMessage(int host, NetPacket& packet) override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ClientEar::OnMessage(host, packet);
        }
    } ear;
    ConnectionManager slow;
    ConnectionBounds::SetLinkTimeout(slow, 1000);
    // Caps what the client may hold unread at 1000 bytes, so most of the 300 messages must wait
    // elsewhere until read.
    ConnectionBounds::SetMaxHeldBytes(slow, 1000);
    ASSERT_TRUE(slow.Connect("127.0.0.1", server.GetListenPort()));
    talking = 300;
    // 60 × 50 ms is 3 s, three times the link bound, with no Service call to read anything.
    for (int i = 0; i < 60; ++i) {
        slow.KeepAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(Departures().empty());
    slow.SetListener(&ear);
    // The first read yields some messages but not all of them, which shows the held cap limited
    // what was buffered.
    slow.Service(5);
    EXPECT_GT(ear.numbers.size(), 0u);
    EXPECT_LT(ear.numbers.size(), 300u);
    // Up to 2000 reads, each followed by Flush so that the client's acknowledgements let more come
    // down.
    for (int reads = 0; reads < 2000 && ear.numbers.size() < 300; ++reads) {
        slow.Service(5);
        slow.Flush();
    }
    EXPECT_TRUE(slow.IsConnected());
    EXPECT_EQ(ear.numbers.size(), 300u);
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
}

// Kept past ENet's own timeout of what waits unacknowledged: the link's bound is its silence.
TEST_F(ConnectionTransport, AClientWhoseReaderIsBehindIsStillHeardAndKept)
{
    // The client holds at most 1000 unread bytes and lets at most 4096 wait, while 4000 messages
    // are queued for it.
    OnServer([&] { ConnectionBounds::SetLinkTimeout(server, 1000); });
    ConnectionManager behind;
    ConnectionBounds::SetLinkTimeout(behind, 1000);
    ConnectionBounds::SetMaxHeldBytes(behind, 1000);
    ConnectionBounds::SetMaxWaitingBytes(behind, 4096);
    ASSERT_TRUE(behind.Connect("127.0.0.1", server.GetListenPort()));
    talking = 4000;
    uint32_t loudest = 0;
    // 150 × 50 ms is 7.5 s. The server's measured silence is sampled every 500 ms, fifteen samples
    // in all.
    for (int i = 0; i < 150; ++i) {
        behind.KeepAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (i % 10 == 0)
            OnServer([&] { loudest = std::max(loudest, server.GetSilentMs(1)); });
    }
    EXPECT_EQ(Departures(), std::vector<std::string>{});
    // The server keeps hearing the client under 1 s apart, even though the client is far behind in
    // reading.
    EXPECT_LT(loudest, 1000u);
    EXPECT_TRUE(behind.IsConnected());
}

TEST_F(ConnectionTransport, AClientsBacklogKeepsTheLatestStateAndPastItsBoundItIsTooSlow)
{
    // Records state numbers separately, then passes every message on so that counted numbers are
    // kept too.
    struct Ear : ClientEar {
        void OnMessage(int host, NetPacket& packet) override
        {
            if (packet.GetType() == StatePacket::kType)
                states.push_back(static_cast<CountedPacket&>(packet).number);
            ClientEar::OnMessage(host, packet);
        }
        std::vector<uint32_t> states;
    } ear;
    ConnectionManager idle;
    ASSERT_TRUE(idle.Connect("127.0.0.1", server.GetListenPort()));
    // Each number goes out twice, once as a counted message and once as a state message, with
    // every pair broadcast within a single task.
    const auto tell = [&](uint32_t from, uint32_t count) {
        OnServer([&] {
            for (uint32_t number = from; number < from + count; ++number) {
                CountedPacket counted(number);
                server.BroadcastPacket(counted);
                StatePacket state(number);
                server.BroadcastPacket(state);
            }
        });
    };
    tell(1, 2000);
    uint64_t replaced = 0;
    OnServer([&] { replaced = server.GetCounters(1).replaced; });
    // More than half of the 2000 waiting states were overwritten by later ones before the client
    // read.
    EXPECT_GT(replaced, 1000u);
    idle.SetListener(&ear);
    ASSERT_TRUE(
        ServiceUntil(idle, [&] { return !ear.states.empty() && ear.states.back() == 2000; }));
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    // Every state that was not replaced is heard. Those that remain arrive in rising order and end
    // at 2000.
    EXPECT_EQ(ear.states.size(), 2000 - replaced);
    EXPECT_TRUE(std::is_sorted(ear.states.begin(), ear.states.end()));

    // A 4096-byte backlog bound, with 30000 more pairs, is far beyond what an idle client's link
    // can take.
    OnServer([&] { ConnectionBounds::SetMaxBacklogBytes(server, 4096); });
    tell(2001, 30000);
    ASSERT_TRUE(ServerUntil([&] { return !departures.empty(); }));
    // The server records the slow client as left, and the client reads its farewell as TooSlow.
    EXPECT_EQ(Departures(), std::vector<std::string>{"left 1"});
    ASSERT_TRUE(ServiceUntil(idle, [&] { return !idle.IsConnected(); }));
    EXPECT_EQ(idle.GetFarewell(), Farewell::TooSlow);
    EXPECT_EQ(idle.GetFarewellText(), "too slow: the server's messages piled up");
}

// What waited while it loaded ages from when it plays.
TEST_F(ConnectionTransport, AClientWhoseOldestUpdateWaitsPastTheBoundInPlayIsToldItIsTooSlow)
{
    // keeps is welcomed while bringsPlayer is still true, so only idle waits unplayed under the
    // 1500 ms backlog bound.
    OnServer([&] { ConnectionBounds::SetMaxBacklogMs(server, 1500); });
    ClientEar ear;
    ConnectionManager keeps;
    ASSERT_TRUE(keeps.Connect("127.0.0.1", server.GetListenPort()));
    bringsPlayer = false;
    ConnectionManager idle;
    ASSERT_TRUE(idle.Connect("127.0.0.1", server.GetListenPort()));
    TellEveryone(20000);
    const Clock::time_point told = Clock::now();
    keeps.SetListener(&ear);
    ASSERT_TRUE(ServiceUntil(keeps, [&] { return ear.numbers.size() == 20000; }));
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    // Sleeps until 2000 ms after the broadcast, past the 1500 ms bound, before idle is marked
    // playing.
    std::this_thread::sleep_until(told + std::chrono::milliseconds(2000));
    OnServer([&] {
        server.MarkPlaying(2);
        server.Flush();
    });
    // Right after MarkPlaying there is still no departure; the drop of host 2 comes later, and
    // ServerUntil allows for that delay.
    EXPECT_EQ(Departures(), std::vector<std::string>{});
    ASSERT_TRUE(ServerUntil([&] { return departures == std::vector<std::string>{"left 2"}; }));
    ASSERT_TRUE(ServiceUntil(idle, [&] { return !idle.IsConnected(); }));
    EXPECT_EQ(idle.GetFarewell(), Farewell::TooSlow);
    EXPECT_TRUE(keeps.IsConnected());
}

TEST_F(ConnectionTransport, LongMessagesWaitOnTheServerBeyondWhatTheLinkHoldsUnsent)
{
    ClientEar ear;
    ConnectionManager idle;
    ASSERT_TRUE(idle.Connect("127.0.0.1", server.GetListenPort()));
    // Each bulk message is over 1000 bytes. The expected backlog is above 272 × 1000 bytes, so at
    // most 128 messages' worth can have been handed to the link.
    constexpr uint32_t kCount = 400;
    size_t waiting = 0;
    OnServer([&] {
        for (uint32_t number = 1; number <= kCount; ++number) {
            BulkPacket bulk(number);
            server.BroadcastPacket(bulk);
        }
        waiting = server.GetBacklogBytes(1);
    });
    EXPECT_GT(waiting, size_t(kCount - 128) * 1000);
    idle.SetListener(&ear);
    // Once the client reads, every message that waited on the server still arrives in order.
    ASSERT_TRUE(ServiceUntil(idle, [&] { return ear.numbers.size() == kCount; }));
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
}

// On a simulated clock, so that the link does the same on an idle and a loaded machine.
class ConnectionOnSimulatedTime : public ListeningServerFixture {
protected:
    // A repeating frame: everyMs is its period and nextMs the simulated millisecond at which it is
    // next due.
    struct Frames {
        uint32_t everyMs = 33;
        uint64_t nextMs = 0;
    };

    void OnHostJoined(int host) override
    {
        Welcome(host, 41);
        server.MarkPlaying(host);
    }
    void OnMessage(int, NetPacket&) override {}
    void OnHostLeft(int) override {}
    void OnHostLost(int, uint32_t) override {}
    // The server says its goodbyes on the clock of the wall.
    void TearDown() override
    {
        // The relay and the simulated clock go first, so the base TearDown runs on wall time.
        relay.reset();
        time.reset();
        ListeningServerFixture::TearDown();
    }

    // Milliseconds of simulated time since the clock was made.
    uint64_t NowMs() const { return uint64_t(time->Elapsed().count()); }
    // Advances simulated time 1 ms and steps the relay. A server frame runs only when one is due:
    // Service, then the serverFrame hook, then Flush.
    void Tick()
    {
        time->Advance(std::chrono::milliseconds(1));
        if (relay != nullptr)
            relay->Step();
        if (NowMs() < serverFrames.nextMs)
            return;
        // The next frame is scheduled from the last due time, not from now, so a stall pushed into
        // nextMs delays every later frame.
        serverFrames.nextMs += serverFrames.everyMs;
        ++serverRounds;
        server.Service();
        if (serverFrame)
            serverFrame();
        server.Flush();
    }
    // `lookMs` turns each look of the client's (a look waits 20 ms of the wall meanwhile).
    bool Join(ConnectionManager& client, int lookMs = 1)
    {
        // Every time the client looks while connecting, lookMs ticks of simulated time pass, so
        // the server and relay move on during the handshake.
        return client.Connect("127.0.0.1",
                              relay != nullptr ? relay->GetPort() : server.GetListenPort(),
                              [this, lookMs] {
                                  for (int turn = 0; turn < lookMs; ++turn)
                                      Tick();
                                  return false;
                              });
    }
    // Ticks until done holds or limitMs of simulated time pass. The client services and flushes on
    // its own frame, which is offset from the current time. The result is done() as checked at
    // exit.
    bool RunUntil(ConnectionManager& client, Frames clientFrames, uint64_t limitMs,
                  const std::function<bool()>& done)
    {
        clientFrames.nextMs += NowMs();
        const uint64_t end = NowMs() + limitMs;
        while (!done() && NowMs() < end) {
            Tick();
            if (NowMs() < clientFrames.nextMs)
                continue;
            clientFrames.nextMs += clientFrames.everyMs;
            client.Service();
            client.Flush();
        }
        return done();
    }
    // Broadcasts count bulk messages numbered from told + 1, leaving told at the last number sent.
    void Tell(uint32_t count)
    {
        for (const uint32_t last = told + count; told < last;) {
            BulkPacket bulk(++told);
            server.BroadcastPacket(bulk);
        }
    }

    // Created with the fixture, so simulated time is in place before any server frame runs.
    std::unique_ptr<SimulatedTime> time = std::make_unique<SimulatedTime>();
    std::unique_ptr<UdpRelay> relay;
    Frames serverFrames;
    std::function<void()> serverFrame;
    uint32_t serverRounds = 0;
    uint32_t told = 0;
};

TEST_F(ConnectionOnSimulatedTime, ABigWorldsPlayerBehindASlowLinkLosesLittleAtItsQueue)
{
    // Each pass should end with the client dropped as too slow. Only a small share of bytes may be
    // lost at the relay's queue.
    ConnectionBounds::SetMaxBacklogMs(server, 5000);
    LogCapture log;
    for (const auto& [kibPerSecond, queueBytes] :
         {std::pair<uint32_t, uint32_t>{256, 52000}, {64, 32 * 1024}}) {
        SCOPED_TRACE(std::to_string(kibPerSecond) + " KiB/s");
        // A stepped relay with a byte rate and a queue limit, once at 256 KiB/s and once at 64
        // KiB/s.
        relay =
            std::make_unique<UdpRelay>(UdpRelay::Options{.targetPort = server.GetListenPort(),
                                                         .rateBytesPerSecond = kibPerSecond * 1024,
                                                         .queueBytes = queueBytes,
                                                         .stepped = true});
        // The server's frames run long as the player joins (it sends another his world).
        serverFrames.everyMs = 150;
        serverFrame = [] {};
        ConnectionManager client;
        ASSERT_TRUE(Join(client));
        const uint32_t joined = serverRounds;
        // After eight 150 ms rounds the server speeds up to 33 ms frames. Sixteen bulk messages
        // per frame is about 485,000 bytes/s, above 256 × 1024 = 262,144, so the backlog grows
        // until the 5 s bound.
        serverFrame = [&] {
            if (serverRounds == joined + 8)
                serverFrames.everyMs = 33;
            Tell(told == 0 ? 1024 : serverRounds > joined + 8 ? 16 : 0);
        };
        RunUntil(client, {}, 60000, [&] { return !client.IsConnected(); });
        EXPECT_EQ(client.GetFarewell(), Farewell::TooSlow);
        EXPECT_EQ(log.CountContaining("dropped: too slow, its oldest update waited 5 s and what "
                                      "waits for it did not come down"),
                  1u);
        log.Clear();
        const UdpRelay::Counts counts = relay->GetCounts();
        // Bytes offered to the client are those delivered plus those dropped, so the check below
        // allows at most 5% dropped.
        const uint64_t sent = counts.bytesToClients + counts.bytesDroppedToClients;
        EXPECT_LE(counts.bytesDroppedToClients * 20, sent)
            << counts.bytesDroppedToClients / 1024 << " KiB of " << sent / 1024 << " KiB dropped";
        relay.reset();
        // Both the relay and the numbering are reset, so the second pass starts again from message
        // 1.
        told = 0;
    }
}

// A link taken for a full queue would be narrowed, his news falling further behind.
TEST_F(ConnectionOnSimulatedTime, APlayerBehindALossyJitteryLinkKeepsUpWithAStallingServer)
{
    // A stepped relay adds 50 to 300 ms of delay and 20% loss on the simulated clock.
    relay = std::make_unique<UdpRelay>(UdpRelay::Options{.targetPort = server.GetListenPort(),
                                                         .minDelayMs = 50,
                                                         .maxDelayMs = 300,
                                                         .lossPercent = 20,
                                                         .seed = 7,
                                                         .stepped = true});
    // One server frame every 4 ms. Join ticks 10 ms per look, to get through the lossy handshake.
    serverFrames.everyMs = 4;
    serverFrame = [] {};
    ClientEar ear;
    ConnectionManager client;
    ASSERT_TRUE(Join(client, 10));
    client.SetListener(&ear);
    // Every 500 rounds the server stalls for 230 ms. Every tenth message is bulk and the rest are
    // counted.
    serverFrame = [&] {
        if (serverRounds % 500 == 0)
            serverFrames.nextMs += 230;
        if (++told % 10 == 0) {
            BulkPacket bulk(told);
            server.BroadcastPacket(bulk);
        } else {
            CountedPacket counted(told);
            server.BroadcastPacket(counted);
        }
    };
    // Runs the full 60 s of simulated time, because done never holds.
    RunUntil(client, {.everyMs = 4}, 60000, [] { return false; });
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    // Four seconds of his stream at most.
    EXPECT_LE(told - ear.numbers.size(), 4u * 1000 / 4) << ear.numbers.size() << " of " << told;
    EXPECT_GT(relay->GetCounts().lost, 0u);
}

TEST_F(ConnectionOnSimulatedTime, APlayerWhoseBacklogComesDownIsWaitedForHoweverOldItsOldest)
{
    // The first frame sends 1024 bulk messages, each over 1000 bytes, into a 64 KiB/s link. That
    // alone needs about 1024 × 1000 / 65536 ≈ 15.6 s, far past the 5 s bound.
    ConnectionBounds::SetMaxBacklogMs(server, 5000);
    relay = std::make_unique<UdpRelay>(UdpRelay::Options{.targetPort = server.GetListenPort(),
                                                         .rateBytesPerSecond = 64 * 1024,
                                                         .queueBytes = 32 * 1024,
                                                         .stepped = true});
    ClientEar ear;
    ConnectionManager client;
    client.SetListener(&ear);
    ASSERT_TRUE(Join(client));
    // After the first burst, one message every eighth frame keeps the stream alive.
    serverFrame = [&] { Tell(told == 0 ? 1024 : serverRounds % 8 == 0 ? 1 : 0); };
    ASSERT_TRUE(RunUntil(client, {}, 40000, [&] {
        return !client.IsConnected() || (told > 1024 && ear.numbers.size() == told);
    }));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    // The client is kept although its oldest message waited past 5 s, because its backlog kept
    // coming down.
    EXPECT_GT(NowMs(), 15000u);
}

// Held back, he would have it in 630 server frames.
TEST_F(ConnectionOnSimulatedTime, AFastPlayersBigWorldIsSentAtOnce)
{
    // No relay here, so the only limit is the client servicing every 100 ms.
    ClientEar ear;
    ConnectionManager client;
    client.SetListener(&ear);
    ASSERT_TRUE(Join(client));
    const uint32_t joined = serverRounds;
    serverFrame = [&] {
        if (told == 0)
            Tell(4096);
    };
    ASSERT_TRUE(
        RunUntil(client, {.everyMs = 100}, 60000, [&] { return ear.numbers.size() == 4096; }));
    EXPECT_TRUE(InOrderFromOne(ear.numbers));
    // 203 rounds of 33 ms is about 6.7 s of simulated time to deliver all 4096 messages.
    EXPECT_LE(serverRounds - joined, 203u);
}

// Resent at the link's wait, not a doubling one, it would be sent over a MiB a second.
TEST_F(ConnectionTransport, AClientThatNeverAcknowledgesIsSentLittleBeforeItIsLetGo)
{
    // No relay runs here, so the test uses the wall clock again.
    OnServer([&] { ConnectionBounds::SetMaxBacklogMs(server, 10000); });
    UdpRelay relay({.targetPort = server.GetListenPort()});
    ConnectionManager client;
    ASSERT_TRUE(client.Connect("127.0.0.1", relay.GetPort()));
    // The relay stops passing the client's acknowledgements, so everything the server sends looks
    // unacknowledged.
    relay.SetAcknowledgementsCut(true);
    const uint64_t before = relay.GetCounts().bytesToClients;
    uint32_t told = 0;
    Clock::time_point next = Clock::now();
    // Every 10 ms the server is sent one bulk message without waiting. Every tenth tick the client
    // sends a counted message, so the server still hears it.
    ASSERT_TRUE(ServiceUntil(client, [&] {
        if (Clock::now() >= next) {
            next += std::chrono::milliseconds(10);
            OnServer(
                [this, number = ++told] {
                    BulkPacket bulk(number);
                    server.BroadcastPacket(bulk);
                },
                false);
            if (told % 10 == 0) {
                CountedPacket counted(told);
                client.SendPacket(counted);
            }
        }
        return !client.IsConnected();
    }));
    EXPECT_EQ(client.GetFarewell(), Farewell::TooSlow);
    EXPECT_EQ(Departures(), std::vector<std::string>{"left 1"});
    const uint64_t sent = relay.GetCounts().bytesToClients - before;
    // told / 100 is the run's length in seconds, since one message goes out per 10 ms. The client
    // must have been sent under 2 MiB in all.
    EXPECT_LT(sent, 2u << 20) << sent / 1024 << " KiB in " << told / 100 << " s";
}

// ENet answers none of its fragments, so all its sender sends after it would wait for ever.
TEST_F(ConnectionTransport, AMessageLongerThanTheLinkCarriesIsRefusedAtOnce)
{
    // 1100 four-byte words make 4400 bytes, over the client's 4096-byte bound.
    struct Long final : NetPacket {
        Long() : NetPacket(CountedPacket::kType) {}
        uint32_t PrepareOutBuffer() override
        {
            NetPacketOutBuffer out(*this);
            for (uint32_t word = 0; word < 1100; ++word)
                out.AddUInt(word);
            return out.Done();
        }
        // Never read, because the client refuses the message before decoding it.
        void CopyInbound(const uint8_t*, int) override {}
        std::string GetPacketDescription(bool) const override { return {}; }
    };
    LogCapture log;
    ClientEar ear;
    ConnectionManager client;
    ConnectionBounds::SetMaxMessageBytes(client, 4096);
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetListenPort()));
    client.SetListener(&ear);
    OnServer([&] {
        CountedPacket counted(1);
        server.BroadcastPacket(counted);
        Long message;
        server.BroadcastPacket(message);
    });
    ASSERT_TRUE(ServiceUntil(client, [&] { return !client.IsConnected(); }));
    // The message sent before the long one is still delivered, and the link is then closed.
    EXPECT_EQ(ear.numbers, std::vector<uint32_t>{1});
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 0 dropped: over 4096 bytes"), 1u);
}

TEST_F(ConnectionTransport, AStoppedClientKnowsAtItsFirstServiceThatItWasLetGoAndForHowLong)
{
    // The client is left unserviced for 2 s, twice the server's 1 s bound, while the server sends
    // 50 messages.
    OnServer([&] { ConnectionBounds::SetLinkTimeout(server, 1000); });
    ConnectionManager stopped;
    ConnectionBounds::SetLinkTimeout(stopped, 1000);
    ASSERT_TRUE(stopped.Connect("127.0.0.1", server.GetListenPort()));
    talking = 50;
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ASSERT_TRUE(ServerUntil([&] { return departures == std::vector<std::string>{"lost 1"}; }));
    stopped.Service();
    EXPECT_FALSE(stopped.IsConnected());
    EXPECT_EQ(stopped.GetFarewell(), Farewell::Stopped);
    const std::string text = stopped.GetFarewellText();
    // The prefix "this machine did not run for " is 29 characters long, so substr(29) starts at
    // the seconds.
    ASSERT_EQ(text.rfind("this machine did not run for ", 0), 0u) << text;
    EXPECT_GE(std::stoi(text.substr(29)), 2) << text;
}

// A message about a subject. The place rule keys replacement on subject, and number gives a global
// order to check against.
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

// A default constructor, so that a type can be registered without arguments.
template <uint32_t Type> struct Typed : AboutPacket {
    Typed() : AboutPacket(Type) {}
};

// Given to the place rule as its subject function. It assumes that every packet of that type is an
// AboutPacket.
uint32_t SubjectOf(const NetPacket& packet)
{
    return static_cast<const AboutPacket&>(packet).subject;
}

// Places are states kept per subject. Events use the default rule, and the test below shows that
// none of them is replaced.
const bool statesRegistered =
    ConnectionManager::RegisterPacketClass<Typed<kPlace>>() &&
    ConnectionManager::RegisterPacketRule(kPlace, {.state = true, .subject = &SubjectOf}) &&
    ConnectionManager::RegisterPacketClass<Typed<kEvent>>() &&
    ConnectionManager::RegisterPacketRule(kEvent, {});

struct Heard {
    uint32_t type;
    uint32_t subject;
    uint32_t number;
};

// Records type, subject and number for places and events, in arrival order.
struct StateEar : ConnectionManager::Listener {
    void OnMessage(int, NetPacket& packet) override
    {
        if (packet.GetType() == kPlace || packet.GetType() == kEvent) {
            const auto& about = static_cast<const AboutPacket&>(packet);
            heard.push_back({packet.GetType(), about.subject, about.number});
        }
    }
    std::vector<Heard> heard;
};

// No worker thread: tests service the server themselves, either inline or on a thread of their
// own.
class ConnectionStates : public ListeningServerFixture {
protected:
    void OnMessage(int, NetPacket&) override {}
    void OnHostJoined(int host) override
    {
        Welcome(host);
        server.MarkPlaying(host);
    }
    void OnHostLost(int, uint32_t) override { ++lost; }

    // Atomic because the upstream-cut test updates it on its serving thread and reads it on the
    // test thread.
    std::atomic<int> lost{0};
};

TEST_F(ConnectionStates, OnlyTheLatestOfEachSubjectWaitsAndEveryEventIsKeptInOrder)
{
    auto clients = JoinClients(server, 1);
    ASSERT_EQ(clients.size(), 1u);
    constexpr uint32_t kSteps = 3000;
    for (uint32_t step = 1; step <= kSteps; ++step) {
        // Odd steps speak of subject 9 and even steps of subject 7. Place numbers are odd and
        // event numbers even, so the interleaved stream rises by one each message.
        AboutPacket place(kPlace, 7 + step % 2 * 2, 2 * step - 1);
        server.BroadcastPacket(place);
        AboutPacket event(kEvent, 0, 2 * step);
        server.BroadcastPacket(event);
    }
    const uint64_t replaced = server.GetCounters(1).replaced;
    // All 6000 messages are broadcast before any service, so more than half of the places are
    // replaced while they wait.
    EXPECT_GT(replaced, kSteps / 2);

    StateEar ear;
    clients[0]->SetListener(&ear);
    const auto events = [&ear] {
        return size_t(std::count_if(ear.heard.begin(), ear.heard.end(),
                                    [](const Heard& h) { return h.type == kEvent; }));
    };
    // Both sides are serviced from this thread until every event has arrived.
    ASSERT_TRUE(ServiceUntil(*clients[0], [&] {
        server.Service();
        server.Flush();
        return events() == kSteps;
    }));
    clients[0]->SetListener(nullptr);

    // Every event survives, and only the replaced places are missing.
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

TEST_F(ConnectionStates, AClientWhoseUpstreamAloneIsCutHearsThatItWasDropped)
{
    // Only the server has the short bound, so the server judges the silence and the client learns
    // of it from the server's goodbye.
    ConnectionBounds::SetLinkTimeout(server, 1000);
    std::atomic<bool> stop{false};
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
        relay.SetCut(true, false);
        ServiceUntil(client, [&] { return !client.IsConnected(); });
    }
    stop = true;
    serving.join();
    // Asserted only after the serving thread is joined, so a failed join cannot leave that thread
    // running.
    ASSERT_TRUE(joined);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.GetFarewell(), ConnectionManager::Farewell::Silent);
    EXPECT_EQ(client.GetFarewellText(),
              "dropped by the server: no answer from this machine for 1 s");
    EXPECT_EQ(lost, 1);
}

using Act = ConnectionAdmission::Act;
constexpr uint32_t kHello = ConnectionAdmission::kHello;

// Formats a decision as its act, host and word. %#x prints 0 as "0" and any other value with a 0x
// prefix. kActs is indexed by Act's value, so its order must follow that enum.
std::string Said(const ConnectionAdmission::Decision& decision)
{
    static const char* const kActs[] = {"keep", "admit", "refuse", "forget", "lose", "let go"};
    char word[16];
    snprintf(word, sizeof word, "%#x", decision.word);
    return std::string(kActs[int(decision.act)]) + " " + std::to_string(decision.host) + " " + word;
}

TEST(ConnectionAdmission, ClientsTakeTheLowestFreeIndexAndOthersAreRefusedWithoutOne)
{
    ConnectionAdmission door;
    door.SetClientLimit(2);
    std::vector<std::string> said;
    // The arguments are slot, word and the time in ms. A word other than kHello is refused without
    // using an index.
    said.push_back(Said(door.Connected(3, kHello, 0)));
    said.push_back(Said(door.Connected(7, 0x1234, 0)));
    said.push_back(Said(door.Connected(8, kHello, 0)));
    said.push_back(Said(door.Connected(9, kHello, 0)));
    // Freeing index 1 lets the next hello take it again, ahead of index 2.
    door.Gone(1, 0);
    said.push_back(Said(door.Connected(10, kHello, 0)));
    door.SetUnderWay(true);
    door.Gone(2, 0);
    said.push_back(Said(door.Connected(11, kHello, 0)));
    // A refused peer's slot taken again before it is tended is a new peer.
    said.push_back(Said(door.Connected(11, kHello, 0)));
    EXPECT_EQ(said,
              (std::vector<std::string>{"admit 1 0", "refuse 0 0", "admit 2 0", "refuse 0 0x20203",
                                        "admit 1 0", "refuse 0 0x4", "refuse 0 0x4"}));
    // Only index 1 is held, by slot 10. Slot 3's host is gone, so HostOf gives 0.
    EXPECT_EQ(door.HostMask(), 1u << 1);
    EXPECT_EQ(door.SlotOf(1), 10u);
    EXPECT_EQ(door.HostOf(3), 0);
    const ConnectionAdmission::Counts& counts = door.GetCounts();
    EXPECT_EQ(counts.noHello, 1u);
    EXPECT_EQ(counts.full, 1u);
    EXPECT_EQ(counts.underWay, 2u);
    // Refused() sums noHello, full and the two under-way refusals.
    EXPECT_EQ(counts.Refused(), 4u);
}

// 0x3000f02: dropped, silent, 15 s.
TEST(ConnectionAdmission, SilenceOrTheBoundOfWhatItCameForLetsGoAndAPlayerStays)
{
    // Tend takes a slot, a flag, whether the peer was heard, its silence in ms and the time in ms.
    ConnectionAdmission door;
    std::vector<std::string> said;
    const auto tend = [&](size_t slot, bool heard, uint32_t silent, uint64_t at) {
        said.push_back(Said(door.Tend(slot, true, heard, silent, at)));
    };
    tend(0, false, 0, 1000);
    // Slot 0 was first seen at 1000, so it is kept at 60999 and forgotten at 61000, 60000 ms
    // later. Silence of 14999 ms does not yet count.
    tend(0, false, 14999, 60999);
    tend(0, false, 0, 61000);
    tend(5, false, 0, 1000);
    tend(5, false, 15000, 16000);
    said.push_back(Said(door.Connected(1, kHello, 0)));
    tend(1, false, 14999, 59999);
    // 15000 ms of silence loses an admitted host.
    tend(1, false, 15000, 59999);
    said.push_back(Said(door.Connected(2, kHello, 0)));
    tend(2, true, 0, 100);
    // Slot 2 was admitted at time 0. It is kept at 119999 and let go at 120000 for bringing no
    // player.
    tend(2, false, 14999, 119999);
    tend(2, false, 0, 120000);
    // Its goodbye has the handshake's time to be answered, or the link's silence.
    tend(2, false, 14999, 150000);
    tend(2, false, 15000, 150001);
    said.push_back(Said(door.Connected(3, kHello, 0)));
    door.Playing(1);
    // Once host 1 plays, no deadline applies at any time, and only 15000 ms of silence can lose
    // it.
    tend(3, false, 14999, 1000000);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "keep 0 0", "keep 0 0", "forget 0 0", "keep 0 0", "forget 0 0", "admit 1 0",
                        "keep 0 0", "lose 1 0x3000f02", "admit 1 0", "keep 0 0", "keep 0 0",
                        "let go 1 0x7807", "keep 0 0", "forget 0 0", "admit 1 0", "keep 0 0"}));
    EXPECT_TRUE(door.HasPlayed(1));
    EXPECT_EQ(door.GetCounts().unfinished, 3u);
    EXPECT_EQ(door.GetCounts().noPlayer, 1u);
    EXPECT_EQ(Said(door.Tend(3, true, false, 15000, 1000001)), "lose 1 0x3000f02");
    // A player's slot that ENet let go without a word is a client lost.
    ASSERT_EQ(Said(door.Connected(6, kHello, 0)), "admit 1 0");
    door.Playing(1);
    // Tending with the flag false loses a playing host, with a word of its own.
    EXPECT_EQ(Said(door.Tend(6, false, false, 0, 100001)), "lose 1 0x2");
    EXPECT_EQ(door.HostMask(), 0u);
    // The handshake's time runs from its first datagram, not from ENet's part done.
    said.clear();
    tend(4, false, 0, 1000);
    // The slot was first seen at 1000, so at 61000 the handshake's 60000 ms has run out, even
    // though it was admitted at 4000.
    said.push_back(Said(door.Connected(4, kHello, 4000)));
    tend(4, false, 0, 60999);
    tend(4, false, 0, 61000);
    EXPECT_EQ(said, (std::vector<std::string>{"keep 0 0", "admit 1 0", "keep 0 0", "lose 1 0x2"}));
}

TEST(ConnectionAdmission, AClientIsJoiningFromItsWelcomeUntilItPlaysOrGoes)
{
    ConnectionAdmission door;
    // Joining is true from admission until the host plays or is lost. Tending an unknown slot does
    // not count.
    std::vector<bool> joining{door.IsAnyJoining()};
    door.Tend(0, true, false, 0, 0);
    joining.push_back(door.IsAnyJoining());
    ASSERT_EQ(Said(door.Connected(1, kHello, 0)), "admit 1 0");
    joining.push_back(door.IsAnyJoining());
    door.Tend(1, true, true, 0, 100);
    joining.push_back(door.IsAnyJoining());
    door.Playing(1);
    joining.push_back(door.IsAnyJoining());
    ASSERT_EQ(Said(door.Connected(2, kHello, 0)), "admit 2 0");
    joining.push_back(door.IsAnyJoining());
    ASSERT_EQ(Said(door.Tend(2, true, false, 15000, 200)), "lose 2 0x3000f02");
    joining.push_back(door.IsAnyJoining());
    EXPECT_EQ(joining, (std::vector<bool>{false, false, true, true, false, true, false}));
}

TEST(ConnectionAdmission, AnIdlePlaceGoesToAClientThatComes)
{
    ConnectionAdmission door;
    door.SetClientLimit(2);
    // Slot 2 is refused at 4999 as full. Slot 3 at 7000 is admitted by displacing index 2, which
    // has never spoken since 1000.
    std::vector<std::string> said{Said(door.Connected(0, kHello, 0)),
                                  Said(door.Connected(1, kHello, 1000)),
                                  Said(door.Connected(2, kHello, 4999))};
    door.Spoke(1);
    const ConnectionAdmission::Decision took = door.Connected(3, kHello, 7000);
    said.push_back(Said(took));
    // gave and gaveSlot name the host and slot let go to make room. Host 1 is kept because it
    // spoke.
    EXPECT_EQ(took.gave, 2);
    EXPECT_EQ(took.gaveSlot, 1u);
    door.Playing(2);
    // Once index 2 plays, its place is no longer given up, so the server is full again.
    said.push_back(Said(door.Connected(4, kHello, 60000)));
    door.SetUnderWay(true);
    said.push_back(Said(door.Connected(5, kHello, 60000)));
    EXPECT_EQ(said,
              (std::vector<std::string>{"admit 1 0", "admit 2 0", "refuse 0 0x20203",
                                        "admit 2 0x20203", "refuse 0 0x20203", "refuse 0 0x4"}));
    EXPECT_EQ(door.SlotOf(2), 3u);
    EXPECT_EQ(door.GetCounts().noPlayer, 1u);
    EXPECT_EQ(door.GetCounts().full, 2u);
}

TEST(ConnectionAdmission, ACrowdLetsTheOldestPeersWithoutAnIndexGoFirst)
{
    ConnectionAdmission door;
    ASSERT_EQ(door.Connected(0, kHello, 0).act, Act::Admit);
    // Every slot is tended as a handshaking peer, the later slots at later times.
    for (size_t slot = 0; slot < ConnectionAdmission::kSlots; ++slot)
        door.Tend(slot, true, false, 0, 1000 + slot);
    std::vector<size_t> oldest;
    for (size_t slot = 1; slot <= ConnectionAdmission::kSlots / 8; ++slot)
        oldest.push_back(slot);
    // The oldest kSlots/8 slots without an index are let go. Slot 0 holds index 1 and is passed
    // over. A second call finds none left.
    EXPECT_EQ(door.Crowd(), oldest);
    EXPECT_TRUE(door.Crowd().empty());
    EXPECT_EQ(door.GetCounts().unfinished, oldest.size());
    EXPECT_EQ(door.HostOf(0), 1);
}

TEST(ConnectionAdmission, RefusalsAreLoggedAsACountAtMostOnceASecond)
{
    ConnectionAdmission door;
    door.SetClientLimit(1);
    door.Connected(0, kHello, 0);
    door.Connected(1, kHello, 0);
    // The first line can be written at time 0 and counts the single full refusal.
    std::vector<std::string> lines{door.TakeCountLine(0, false)};
    door.Connected(2, 7, 500);
    door.SetUnderWay(true);
    door.Gone(1, 500);
    door.Connected(3, kHello, 500);
    door.Tend(4, true, false, 0, 500);
    // The tend at 60500 is 60000 ms after slot 4 was first seen, so it counts as an unfinished
    // handshake.
    door.Tend(4, true, false, 0, 60500);
    // At 999, less than a second after the last line at 0, nothing is written. At 1000 the line
    // counts the three new refusals and 4 in all. At 1001 there is nothing new, so it is empty.
    lines.push_back(door.TakeCountLine(999, false));
    lines.push_back(door.TakeCountLine(1000, false));
    lines.push_back(door.TakeCountLine(1001, true));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1 peers refused (1 full), 1 in all", "",
                         "3 peers refused (1 without a hello, 1 under way, 1 with the handshake "
                         "unfinished), 4 in all",
                         ""}));
}

TEST(ConnectionAdmission, EveryGoodbyeWordReadsAsAFarewellOfItsOwn)
{
    const struct {
        uint32_t word;
        bool timedOut;
        const char* text;
    } rows[] = {
        {0, false, "the server said goodbye"},
        {0, true, "no answer for 20 s"},
        {ConnectionAdmission::Word(Farewell::Full, 2, 3), false,
         "the server is full: 2 of 3 clients"},
        {ConnectionAdmission::Word(Farewell::NoPlayer, 10), true, "no player within 10 s"},
        {ConnectionAdmission::Word(Farewell::UnderWay), false, "the session is under way"},
        {ConnectionAdmission::Word(Farewell::SessionEnded), false, "the session ended"},
        {0x050500u | uint32_t(Farewell::Dropped), false, "dropped by the server"},
        {0x0300u, false, "the server said goodbye"},
        {0xffu, false, "the server said goodbye"},
        // What no server says is a plain goodbye.
        {ConnectionAdmission::Word(Farewell::NoAnswer, 255), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Full, 255, 255), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Full, 3, 2), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Full, 15, 15), false,
         "the server is full: 15 of 15 clients"},
        {ConnectionAdmission::Word(Farewell::NoPlayer, 0), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::NoPlayer, 121), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Stopped, 20, 20), false, "the server said goodbye"},
        // A cause no client knows, or one without its seconds, is a plain drop.
        {ConnectionAdmission::Word(Farewell::RouteLate, 30), false,
         "dropped by the server: this machine's route not done within 30 s of the server's"},
        {ConnectionAdmission::Word(Farewell::PartLate, 30), false,
         "dropped by the server: this machine's part not settled within 30 s of the server's "
         "call"},
        {ConnectionAdmission::Word(Farewell::Silent, 300), false,
         "dropped by the server: no answer from this machine for 255 s"},
        {0x02000002u, false, "dropped by the server"},
        {0x04001e02u, false, "dropped by the server"},
        {0xff001e02u, false, "dropped by the server"},
        {0x01000008u, false, "too slow: the server's messages piled up"},
    };
    // Each word is read with a 20 s silence, the figure shown by the timed-out "no answer for 20
    // s" row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        // Unreadable or out-of-range words fall back to a plain goodbye. Full needs a count no
        // higher than its limit, and NoPlayer's seconds are read at 10 but not at 0 or 121.
        // Silent's 300 s reads as 255 s.
        EXPECT_EQ(ConnectionAdmission::Text(ConnectionAdmission::Read(row.word, row.timedOut, 20)),
                  row.text);
    }
    // An empty farewell reads as an empty string.
    EXPECT_EQ(ConnectionAdmission::Text({}), "");
    // A client's own finding: it did not run for the silence, or for some of it.
    EXPECT_EQ(ConnectionAdmission::Text({Farewell::Stopped, 20, 20}),
              "this machine did not run for 20 s");
    // Stopped is never read from a server's word; its text comes only from the client's own pair
    // of figures. When the two figures differ, the text gives both.
    EXPECT_EQ(ConnectionAdmission::Text({Farewell::Stopped, 16, 6}),
              "no answer for 16 s, 6 of them while this machine did not run");
}

} // namespace
} // namespace GAME::Test
