#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace GAME::Test {

// A bad network between UDP clients and one server on loopback; each client it hears from gets a
// socket of its own towards the server, so the server sees one peer per client. Each datagram,
// either way, may be lost or sent twice and is held for a delay drawn from the range, so that
// datagrams overtake each other. Each way may be a router's bottleneck: a rate in bytes a second
// (kHeaderBytes of headers counted a datagram) served in order from a queue bounded in bytes,
// tail dropped, the delay running from when the link has carried it. The clients'
// acknowledgements may be held apart or lost alone. It runs on a thread of its own, or,
// `stepped`, only as its test calls `Step`, for a test on simulated time.
class UdpRelay {
public:
    struct Options {
        uint16_t targetPort = 0; // the server's, on 127.0.0.1
        uint16_t listenPort = 0; // 0 takes one the system picks
        uint32_t minDelayMs = 0;
        uint32_t maxDelayMs = 0;
        uint32_t lossPercent = 0;
        uint32_t duplicatePercent = 0;
        uint32_t seed = 1;
        // Each way; 0 carries at once.
        uint32_t rateBytesPerSecond = 0;
        // Each way, what waits for the link, not what it is carrying; 0 bounds nothing.
        uint32_t queueBytes = 0;
        // When the maximum is not 0, the clients' acknowledgements go apart, held this long.
        uint32_t minAcknowledgementDelayMs = 0;
        uint32_t maxAcknowledgementDelayMs = 0;
        bool stepped = false;
    };
    struct Counts {
        uint64_t forwarded = 0;
        uint64_t lost = 0;
        uint64_t duplicated = 0;
        uint64_t clients = 0;
        uint64_t queueDropped = 0;
        uint64_t bytesToServer = 0;
        uint64_t bytesToClients = 0;
        // Of the above, by way; the bytes dropped are without headers.
        uint64_t forwardedToClients = 0;
        uint64_t queueDroppedToClients = 0;
        uint64_t bytesDroppedToClients = 0;
        uint64_t queueDroppedToServer = 0;
        uint64_t bytesDroppedToServer = 0;
    };
    // A datagram's IP and UDP headers.
    static constexpr uint32_t kHeaderBytes = 28;
    // Clients past this many are not carried.
    static constexpr int kMaxClients = 1024;

    explicit UdpRelay(const Options& options);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // False when the port could not be bound; nothing runs then.
    bool IsRunning() const { return state != nullptr; }
    uint16_t GetPort() const { return port; }
    // While cut, all that goes that way is lost, what was held for its delay too.
    void SetCut(bool value) { SetCut(value, value); }
    void SetCut(bool toServer, bool toClients)
    {
        cutToServer = toServer;
        cutToClients = toClients;
    }
    void SetAcknowledgementsCut(bool value) { cutAcknowledgements = value; }
    void SetLossPercent(uint32_t percent) { lossPercent = percent; }
    Counts GetCounts() const;
    void Stop();
    void Step();

private:
    struct State;
    void Run();

    Options options;
    int listenSocket = -1;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> cutToServer{false};
    std::atomic<bool> cutToClients{false};
    std::atomic<bool> cutAcknowledgements{false};
    std::atomic<uint32_t> lossPercent{0};
    mutable std::mutex countsLock;
    Counts counts;
    std::unique_ptr<State> state;
    std::thread worker;
};

} // namespace GAME::Test
