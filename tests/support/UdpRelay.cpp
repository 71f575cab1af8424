/*
 * Forwards UDP between loopback clients and one server while making the network worse. Datagrams
 * read by `Step` from the listening socket or from a client's own socket pass through `Schedule`,
 * which may lose, duplicate, hold them behind a way's bottleneck and delay them, then queues them
 * by due time; `SendDue` sends those that have fallen due. `Run` repeats `Step` on the worker
 * thread; a stepped relay leaves the calls to its test. The counts are shared with `GetCounts` on
 * other threads, so each change to them holds `countsLock`.
 */
#include "tests/support/UdpRelay.h"

#include "tests/support/EnetDatagram.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <queue>
#include <random>
#include <vector>

namespace GAME::Test {

namespace {
using Clock = std::chrono::steady_clock;

// How long the thread sleeps at most, so that Stop is heard soon.
constexpr int kPollMs = 5;
// Room for any UDP payload, so a read is never cut short.
constexpr size_t kMaxDatagram = 65536;

// Port 0 lets the system pick one; the socket is non-blocking so that the read loops end once it
// is drained, and on any failure it is closed and -1 returned.
int OpenSocket(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    const sockaddr_in address = Enet::Loopback(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A datagram parted into its acknowledgements and the rest of its commands, each after the
// datagram's header; the header's length, or 0 when it cannot be read so and goes whole.
size_t PartAcknowledgements(const uint8_t* bytes, size_t count,
                            std::vector<uint8_t>& acknowledgements, std::vector<uint8_t>& rest)
{
    // Compressed datagrams, and ones too short for a header, cannot be read command by command.
    if (count < 2 || (Enet::Word16(bytes) & Enet::kCompressed) != 0)
        return 0;
    // The header is 4 bytes when it carries a sent time, else 2.
    const size_t header = (Enet::Word16(bytes) & Enet::kSentTime) != 0 ? 4 : 2;
    if (count < header)
        return 0;
    // Both parts start with the same header, so each can go as a datagram of its own.
    acknowledgements.assign(bytes, bytes + header);
    rest.assign(bytes, bytes + header);
    for (size_t at = header; at < count;) {
        const size_t length = Enet::CommandLength(bytes, count, at);
        // One unreadable command leaves the whole datagram unparted, whatever was parted already.
        if (length == 0)
            return 0;
        const bool acknowledgement = Enet::CommandOf(bytes[at]) == Enet::kAcknowledge;
        std::vector<uint8_t>& part = acknowledgement ? acknowledgements : rest;
        part.insert(part.end(), bytes + at, bytes + at + length);
        at += length;
    }
    return header;
}

uint64_t KeyOf(const sockaddr_in& address)
{
    // The 32-bit address sits above the 16-bit port, so each address and port pair gets a key of
    // its own.
    return (uint64_t(address.sin_addr.s_addr) << 16) | address.sin_port;
}

struct Datagram {
    Clock::time_point due;
    uint64_t order = 0;
    int fd = -1;
    sockaddr_in to{};
    std::vector<uint8_t> bytes;

    // The queue's top is the earliest; among equals, the first scheduled.
    bool operator<(const Datagram& other) const
    {
        // Reversed, because `std::priority_queue` keeps its greatest at the top; `order` keeps two
        // copies due together in the order they were scheduled.
        return due != other.due ? due > other.due : order > other.order;
    }
};

struct Client {
    sockaddr_in address{};
    int fd = -1;
};

// One way's router: when its link is free again, and when each datagram queued goes onto it.
struct Bottleneck {
    // `free` is when the link finishes what it has taken; `waiting` and `bytes` cover only what
    // has not yet begun to be carried.
    Clock::time_point free{};
    std::deque<std::pair<Clock::time_point, size_t>> waiting;
    size_t bytes = 0;
};
} // namespace

struct UdpRelay::State {
    // Seeded from the options, so the same order of rolls draws the same losses and delays.
    explicit State(UdpRelay& relay)
        : relay(relay), random(relay.options.seed), target(Enet::Loopback(relay.options.targetPort))
    {}
    ~State()
    {
        // Only the clients' sockets; `Stop` closes the listening one.
        for (auto& [key, client] : clients)
            ::close(client.fd);
    }

    uint32_t Roll(uint32_t low, uint32_t high)
    {
        // A reversed range rolls its low end: a minimum of 30 and a maximum of 10 always give 30.
        return std::uniform_int_distribution<uint32_t>(low, std::max(low, high))(random);
    }

    bool IsCut(int fd) const
    {
        // A datagram on the listening socket goes to a client; one on a client's socket goes to
        // the server.
        return fd == relay.listenSocket ? relay.cutToClients : relay.cutToServer;
    }

    void Schedule(int fd, const sockaddr_in& to, const uint8_t* bytes, size_t count,
                  bool acknowledgements = false)
    {
        const Options& options = relay.options;
        const std::lock_guard<std::mutex> counting(relay.countsLock);
        Counts& counts = relay.counts;
        // With `lossPercent` at 5, the rolls 0 to 4 lose it, 5 in 100. A lost datagram takes no
        // room on the link.
        if (IsCut(fd) || Roll(0, 99) < relay.lossPercent) {
            ++counts.lost;
            return;
        }
        // Each copy is carried and delayed on its own, so the two may arrive in either order.
        const int copies = Roll(0, 99) < options.duplicatePercent ? 2 : 1;
        counts.duplicated += uint64_t(copies - 1);
        const bool toClients = fd == relay.listenSocket;
        for (int copy = 0; copy < copies; ++copy) {
            Clock::time_point sent = Clock::now();
            // On return `sent` is when the link has carried it, and the delay runs from there.
            if (!Carry(toClients ? down : up, count, sent)) {
                ++counts.queueDropped;
                ++(toClients ? counts.queueDroppedToClients : counts.queueDroppedToServer);
                (toClients ? counts.bytesDroppedToClients : counts.bytesDroppedToServer) += count;
                continue;
            }
            const auto delay = std::chrono::milliseconds(
                acknowledgements
                    ? Roll(options.minAcknowledgementDelayMs, options.maxAcknowledgementDelayMs)
                    : Roll(options.minDelayMs, options.maxDelayMs));
            queue.push({sent + delay, ++order, fd, to, std::vector<uint8_t>(bytes, bytes + count)});
        }
    }

    // False when the way's queue has no room; else `at` becomes when the link has carried it. A
    // datagram leaves the queue as the link begins to carry it.
    bool Carry(Bottleneck& way, size_t count, Clock::time_point& at)
    {
        const uint32_t rate = relay.options.rateBytesPerSecond;
        // `at` is left as it is, so the delay runs from now.
        if (rate == 0)
            return true;
        // Datagrams whose carrying has begun by `at` no longer count against the queue.
        while (!way.waiting.empty() && way.waiting.front().first <= at) {
            way.bytes -= way.waiting.front().second;
            way.waiting.pop_front();
        }
        const size_t size = count + kHeaderBytes;
        const Clock::time_point start = std::max(way.free, at);
        // Only a datagram that must wait counts against `queueBytes`. At 1000 bytes a second, 100
        // bytes plus 28 of headers take 128 ms: on a link busy for 50 ms more it starts then and
        // `free` moves 128 ms past that start.
        if (start > at) {
            if (relay.options.queueBytes != 0 && way.bytes + size > relay.options.queueBytes)
                return false;
            way.waiting.emplace_back(start, size);
            way.bytes += size;
        }
        way.free = start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(double(size) / rate));
        at = way.free;
        return true;
    }

    Client* ClientOf(const sockaddr_in& from)
    {
        const auto found = clients.find(KeyOf(from));
        if (found != clients.end())
            return &found->second;
        // A client past the limit gets no socket, and its datagrams are dropped without being
        // counted.
        if (clients.size() >= size_t(kMaxClients))
            return nullptr;
        const int fd = OpenSocket(0);
        if (fd < 0)
            return nullptr;
        const std::lock_guard<std::mutex> counting(relay.countsLock);
        ++relay.counts.clients;
        // Each client's own socket is a distinct peer to the server.
        return &(clients[KeyOf(from)] = Client{from, fd});
    }

    // A client's acknowledgements go apart while they are cut or held for a delay of their own.
    void ScheduleUp(int fd, const uint8_t* bytes, size_t count)
    {
        // Read once, so that the parting and the loss below see the same value.
        const bool cut = relay.cutAcknowledgements;
        const size_t header = cut || relay.options.maxAcknowledgementDelayMs != 0
                                  ? PartAcknowledgements(bytes, count, acknowledgements, rest)
                                  : 0;
        if (header == 0) {
            Schedule(fd, target, bytes, count);
            return;
        }
        if (rest.size() > header)
            Schedule(fd, target, rest.data(), rest.size());
        // A cut part counts as one loss, however many acknowledgements it holds.
        if (acknowledgements.size() > header && cut) {
            const std::lock_guard<std::mutex> counting(relay.countsLock);
            ++relay.counts.lost;
        } else if (acknowledgements.size() > header) {
            Schedule(fd, target, acknowledgements.data(), acknowledgements.size(), true);
        }
    }

    void ReadClients()
    {
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t count = ::recvfrom(relay.listenSocket, buffer.data(), buffer.size(), 0,
                                             reinterpret_cast<sockaddr*>(&from), &length);
            // The socket is drained, or the read failed.
            if (count < 0)
                return;
            if (Client* client = ClientOf(from))
                ScheduleUp(client->fd, buffer.data(), size_t(count));
        }
    }

    void ReadServer(const Client& client)
    {
        for (;;) {
            const ssize_t count = ::recv(client.fd, buffer.data(), buffer.size(), 0);
            if (count < 0)
                return;
            // Replies leave by the listening socket, so the client hears them from the port it
            // sent to.
            Schedule(relay.listenSocket, client.address, buffer.data(), size_t(count));
        }
    }

    void SendDue()
    {
        // Taken once, so a datagram that falls due during the loop waits for the next call.
        const Clock::time_point now = Clock::now();
        const std::lock_guard<std::mutex> counting(relay.countsLock);
        Counts& counts = relay.counts;
        while (!queue.empty() && queue.top().due <= now) {
            const Datagram& datagram = queue.top();
            const bool toClients = datagram.fd == relay.listenSocket;
            // Checked again here, so what was held for its delay when the cut began is lost as
            // well.
            if (IsCut(datagram.fd))
                ++counts.lost;
            else if (::sendto(datagram.fd, datagram.bytes.data(), datagram.bytes.size(), 0,
                              reinterpret_cast<const sockaddr*>(&datagram.to),
                              sizeof datagram.to) >= 0) {
                ++counts.forwarded;
                (toClients ? counts.bytesToClients : counts.bytesToServer) += datagram.bytes.size();
                counts.forwardedToClients += toClients ? 1 : 0;
            }
            queue.pop();
        }
    }

    int WaitMs() const
    {
        if (queue.empty())
            return kPollMs;
        const auto until =
            std::chrono::duration_cast<std::chrono::milliseconds>(queue.top().due - Clock::now());
        // An overdue datagram makes the wait 0; none is ever longer than `kPollMs`.
        return int(std::clamp<int64_t>(until.count(), 0, kPollMs));
    }

    UdpRelay& relay;
    std::mt19937 random;
    sockaddr_in target;
    std::map<uint64_t, Client> clients;
    std::priority_queue<Datagram> queue;
    uint64_t order = 0;
    Bottleneck up; // towards the server
    Bottleneck down;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kMaxDatagram);
    std::vector<uint8_t> acknowledgements;
    std::vector<uint8_t> rest;
};

// `lossPercent` is a copy of the option that `SetLossPercent` can change while datagrams flow.
UdpRelay::UdpRelay(const Options& options) : options(options), lossPercent(options.lossPercent)
{
    listenSocket = OpenSocket(options.listenPort);
    // Without a socket there is no state and no thread: `IsRunning` is false and `Step` does
    // nothing.
    if (listenSocket < 0)
        return;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listenSocket, reinterpret_cast<sockaddr*>(&bound), &length);
    // The port that was bound, which is the one the system picked when `listenPort` is 0.
    port = ntohs(bound.sin_port);
    state = std::make_unique<State>(*this);
    if (!options.stepped)
        worker = std::thread([this] { Run(); });
}

UdpRelay::~UdpRelay()
{
    Stop();
}

void UdpRelay::Stop()
{
    // `Run` sees this within one poll wait; the state goes only after the join, so the thread
    // never uses it freed. A second call, as from the destructor, finds nothing left to do.
    stopping = true;
    if (worker.joinable())
        worker.join();
    state.reset();
    if (listenSocket >= 0)
        ::close(listenSocket);
    listenSocket = -1;
}

UdpRelay::Counts UdpRelay::GetCounts() const
{
    const std::lock_guard<std::mutex> counting(countsLock);
    return counts;
}

void UdpRelay::Step()
{
    if (state == nullptr)
        return;
    // The servers' sockets before a new client may be added to the map.
    for (const auto& [key, client] : state->clients)
        state->ReadServer(client);
    state->ReadClients();
    state->SendDue();
}

void UdpRelay::Run()
{
    std::vector<pollfd> polled;
    while (!stopping) {
        // The poll only waits; `Step` then reads every socket whichever of them woke it.
        polled.assign(1, pollfd{listenSocket, POLLIN, 0});
        for (const auto& [key, client] : state->clients)
            polled.push_back({client.fd, POLLIN, 0});
        ::poll(polled.data(), polled.size(), state->WaitMs());
        Step();
    }
}

} // namespace GAME::Test
