// How far behind its server's news a client on a bad link runs, against a clean link's in the
// same run. A server streams what a session on the sample level sends each player (a message of
// 100 bytes each 4 ms frame, a kilobyte each tenth, about 50 KB/s) to two clients: one through a
// router that only carries, one through a link whose datagrams each wait 50 to 300 ms, overtaking
// each other, a fifth lost either way. The server's frames stall 230 ms every 2 s, as a machine
// running two sessions on one core stalls. Everything runs on simulated time
// (tests/support/SimulatedTime.h), a millisecond a turn of the routers, the server and the
// clients, so that the figures do not depend on how busy the machine is (the time reported is
// the simulated run's). Over 60 s of play: how late each client hears the news, in ms of the
// wall (the median, the 99th percentile, the worst), and how far behind the server's game the
// bad link's client plays at worst, in seconds of game time at the session's pace (33 ms a 4 ms
// frame). Budget: the clean link within two frames; the bad link's 99th percentile within 6 s
// and its worst within 8 s, what a resent datagram lost again holds back of an ordered stream
// (a pace that took such a link on a busy machine for a full queue let its news fall 18 s
// behind within the minute, and further every minute).
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/HostMessagePackets.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"
#include "engine/ObjectManager.h"
#include "tests/support/SimulatedTime.h"
#include "tests/support/UdpRelay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace GAME {
namespace {

constexpr uint64_t kFrameMs = 4;
constexpr uint64_t kPlayMs = 60000;
constexpr uint64_t kStallEveryMs = 2000;
constexpr uint64_t kStallMs = 230;
// Game time a frame of the session's pace plays.
constexpr double kGameMsAFrame = 33.0;

// A piece of the server's news, stamped with when it was sent, with `filler` bytes more.
class NewsPacket : public NetPacket {
public:
    static constexpr uint32_t kType = 245;
    explicit NewsPacket(uint32_t sentMs = 0, uint32_t filler = 0)
        : NetPacket(kType), sentMs(sentMs), filler(filler, 'x')
    {}
    uint32_t PrepareOutBuffer() override
    {
        NetPacketOutBuffer out(*this);
        out.AddUInt(sentMs);
        out.Add(filler);
        return out.Done();
    }
    void CopyInbound(const uint8_t* data, int length) override
    {
        NetPacketInBuffer in(*this, data, length);
        in.RemoveUInt(sentMs);
        in.Remove(filler);
    }
    std::string GetPacketDescription(bool) const override { return {}; }

    uint32_t sentMs = 0;
    std::string filler;
};

const bool registered = ConnectionManager::RegisterPacketClass<NewsPacket>() &&
                        ConnectionManager::RegisterPacketRule(
                            NewsPacket::kType, {ConnectionManager::Addressee::EveryoneButSender});

// The server welcomes whoever joins and takes him as playing.
class Door final : public ConnectionManager::Listener {
public:
    explicit Door(ConnectionManager& server) : server(server) {}
    void OnMessage(int, NetPacket&) override {}
    void OnHostJoined(int host) override
    {
        HostWelcomePacket welcome;
        welcome.hostIndex = host;
        server.SendPacketToHost(host, welcome);
        server.MarkPlaying(host);
    }

private:
    ConnectionManager& server;
};

// How late each piece of news came, in ms of the wall.
class Ear final : public ConnectionManager::Listener {
public:
    explicit Ear(const Test::SimulatedTime& time) : time(time) {}
    void OnMessage(int, NetPacket& packet) override
    {
        if (packet.GetType() == NewsPacket::kType)
            lateMs.push_back(uint64_t(time.Elapsed().count()) -
                             static_cast<NewsPacket&>(packet).sentMs);
    }
    // The lateness at a share of what was heard (1 for the worst).
    uint64_t At(double share)
    {
        if (lateMs.empty())
            return 0;
        std::sort(lateMs.begin(), lateMs.end());
        return lateMs[std::min(lateMs.size() - 1, size_t(share * double(lateMs.size())))];
    }

    std::vector<uint64_t> lateMs;

private:
    const Test::SimulatedTime& time;
};

// One run: the server, its two routers and their clients, on simulated time from the start.
class LinkLag {
public:
    LinkLag() : door(server)
    {
        gEngine->SetLogSink([](int, const std::string&) {});
        server.Listen(0);
        server.SetListener(&door);
        const uint16_t port = server.GetListenPort();
        relays[0] = std::make_unique<Test::UdpRelay>(
            Test::UdpRelay::Options{.targetPort = port, .stepped = true});
        relays[1] = std::make_unique<Test::UdpRelay>(Test::UdpRelay::Options{.targetPort = port,
                                                                             .minDelayMs = 50,
                                                                             .maxDelayMs = 300,
                                                                             .lossPercent = 20,
                                                                             .seed = 7,
                                                                             .stepped = true});
    }
    // The goodbyes wait on the wall's clock.
    ~LinkLag()
    {
        for (auto& relay : relays)
            relay.reset();
        time.reset();
        for (ConnectionManager& client : clients)
            client.Disconnect();
        server.Disconnect();
        ObjectManager::Instance().SetHostIndex(0);
    }
    LinkLag(const LinkLag&) = delete;
    LinkLag& operator=(const LinkLag&) = delete;

    // Both clients joined and playing, then kPlayMs of play; false when one did not join.
    bool Play()
    {
        for (; joined < 2; ++joined) {
            // A join waits on the wall between its looks: each look is a frame's turns.
            if (!relays[joined]->IsRunning() ||
                !clients[joined].Connect("127.0.0.1", relays[joined]->GetPort(), [this] {
                    for (uint64_t turn = 0; turn < kFrameMs; ++turn)
                        Turn(false);
                    return false;
                }))
                return false;
            clients[joined].SetListener(&ears[joined]);
        }
        ObjectManager::Instance().SetHostIndex(0);
        for (const uint64_t end = NowMs() + kPlayMs; NowMs() < end;)
            Turn(true);
        return true;
    }
    Ear& GetEar(size_t i) { return ears[i]; }

private:
    uint64_t NowMs() const { return uint64_t(time->Elapsed().count()); }
    // A millisecond on: the routers' turn, then the server's frame and the clients' when due.
    void Turn(bool playing)
    {
        time->Advance(std::chrono::milliseconds(1));
        for (const auto& relay : relays)
            relay->Step();
        const uint64_t now = NowMs();
        if (now % kFrameMs != 0)
            return;
        if (now % kStallEveryMs >= kStallMs) {
            server.Service();
            if (playing)
                Tell(now);
            server.Flush();
        }
        for (size_t i = 0; i < joined; ++i) {
            clients[i].Service();
            clients[i].Flush();
        }
    }
    void Tell(uint64_t now)
    {
        NewsPacket news(uint32_t(now), now % (10 * kFrameMs) == 0 ? 1024 : 100);
        server.BroadcastPacket(news);
    }

    std::unique_ptr<Test::SimulatedTime> time = std::make_unique<Test::SimulatedTime>();
    ConnectionManager server;
    Door door;
    // The clean router, then the bad one.
    std::unique_ptr<Test::UdpRelay> relays[2];
    ConnectionManager clients[2];
    size_t joined = 0;
    Ear ears[2]{Ear(*time), Ear(*time)};
};

void BM_LinkLag(benchmark::State& state)
{
    for (auto _ : state) {
        LinkLag run;
        if (!run.Play()) {
            state.SkipWithError("a client did not join");
            return;
        }
        Ear& clean = run.GetEar(0);
        Ear& bad = run.GetEar(1);
        state.counters["clean_p99_ms"] = double(clean.At(0.99));
        state.counters["clean_worst_ms"] = double(clean.At(1));
        state.counters["bad_p50_ms"] = double(bad.At(0.5));
        state.counters["bad_p99_ms"] = double(bad.At(0.99));
        state.counters["bad_worst_ms"] = double(bad.At(1));
        state.counters["behind_game_s"] =
            (double(bad.At(1)) - double(clean.At(1))) * kGameMsAFrame / double(kFrameMs) / 1000.0;
        state.counters["heard"] = double(bad.lateMs.size());
    }
}
BENCHMARK(BM_LinkLag)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace GAME
