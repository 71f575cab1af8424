#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace GAME::Test {

// A bad network between UDP clients and one server on loopback. It listens on a port of its
// own; each client address it hears from gets a socket of its own towards the server, so the
// server sees one peer per client. Every datagram, either way, may be lost, is held for a delay
// drawn uniformly from the range (so datagrams overtake each other) and may be sent twice. The
// draws come from the seed. Each way may also be a bottleneck, as a router's: a link of a rate in
// bytes a second, each datagram counted with kHeaderBytes of IP and UDP headers, served first come
// first served from a queue bounded in bytes (headers counted), where a datagram that would
// overflow it is dropped at its tail; the delay runs from when the link has carried it. The
// clients' transport acknowledgements may go apart from what they came with, held for a delay of
// their own, or be lost while the rest is carried. It runs on a thread of its own from construction
// until `Stop` or destruction, or, `stepped`, only when its test calls `Step`: a test on simulated
// time moves the router with its clock.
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
        // What the server was sent, and what the clients were, in bytes.
        uint64_t bytesToServer = 0;
        uint64_t bytesToClients = 0;
        // Of the above, what went to the clients, and what each way's queue dropped, in
        // datagrams and in bytes (without headers).
        uint64_t forwardedToClients = 0;
        uint64_t queueDroppedToClients = 0;
        uint64_t bytesDroppedToClients = 0;
        uint64_t queueDroppedToServer = 0;
        uint64_t bytesDroppedToServer = 0;
    };
    // What a router counts of a datagram beyond its payload: its IP and UDP headers.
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
    // While cut, everything either way is lost, as if every client had vanished, what was held
    // for its delay too; or only what goes one way.
    void SetCut(bool value) { SetCut(value, value); }
    void SetCut(bool toServer, bool toClients)
    {
        cutToServer = toServer;
        cutToClients = toClients;
    }
    // While cut, every acknowledgement a client sends is lost, and only those.
    void SetAcknowledgementsCut(bool value) { cutAcknowledgements = value; }
    // From now on, each datagram is lost at this chance.
    void SetLossPercent(uint32_t percent) { lossPercent = percent; }
    Counts GetCounts() const;
    void Stop();
    // A stepped relay's turn: it takes what arrived either way and sends what is due.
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
    std::atomic<uint64_t> forwarded{0};
    std::atomic<uint64_t> lost{0};
    std::atomic<uint64_t> duplicated{0};
    std::atomic<uint64_t> clients{0};
    std::atomic<uint64_t> queueDropped{0};
    std::atomic<uint64_t> bytesToServer{0};
    std::atomic<uint64_t> bytesToClients{0};
    std::atomic<uint64_t> forwardedToClients{0};
    std::atomic<uint64_t> queueDroppedToClients{0};
    std::atomic<uint64_t> bytesDroppedToClients{0};
    std::atomic<uint64_t> queueDroppedToServer{0};
    std::atomic<uint64_t> bytesDroppedToServer{0};
    std::unique_ptr<State> state;
    std::thread worker;
};

} // namespace GAME::Test
