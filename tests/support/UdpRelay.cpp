#include "tests/support/UdpRelay.h"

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
#include <iterator>
#include <map>
#include <queue>
#include <random>
#include <vector>

namespace GAME::Test {

namespace {
using Clock = std::chrono::steady_clock;

// How long the thread sleeps at most, so that Stop is heard soon.
constexpr int kPollMs = 5;
constexpr size_t kMaxDatagram = 65536;

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int OpenSocket(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    const sockaddr_in address = Loopback(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// ENet's wire format, as far as the relay reads it: a datagram's header is its peer's 16-bit id,
// big-endian, whose top bit says a 16-bit send time follows and the next that the rest is
// compressed; then its commands, each a byte whose low four bits number it, a channel byte and a
// 16-bit sequence number, then its fixed fields and, for those that carry data, that data, whose
// length stands big-endian among the fields.
constexpr unsigned kSentTimeFlag = 0x80;
constexpr unsigned kCompressedFlag = 0x40;
constexpr unsigned kCommandMask = 0x0f;
constexpr uint8_t kAcknowledge = 1;

// A command's fixed part, header and fields, and where its data's length stands (0 for none).
struct Shape {
    size_t size = 0;
    size_t lengthAt = 0;
};

// By command number: none, acknowledge, connect, verify connect, disconnect, ping, reliable,
// unreliable, fragment, unsequenced, bandwidth limit, throttle configure, unreliable fragment.
constexpr Shape kShapes[] = {{0, 0}, {8, 0},  {48, 0}, {44, 0}, {8, 0},  {4, 0}, {6, 4},
                             {8, 6}, {24, 6}, {8, 6},  {12, 0}, {16, 0}, {24, 6}};

bool ShapeOf(uint8_t command, Shape& shape)
{
    const unsigned number = command & kCommandMask;
    if (number == 0 || number >= std::size(kShapes))
        return false;
    shape = kShapes[number];
    return true;
}

// Parts an ENet datagram into its acknowledgements and the rest of its commands, each after the
// datagram's own header; the header's length, or 0 when the datagram cannot be read so (it is
// compressed, cut short or not ENet's), and then goes whole.
size_t PartAcknowledgements(const uint8_t* bytes, size_t count,
                            std::vector<uint8_t>& acknowledgements, std::vector<uint8_t>& rest)
{
    if (count < 2 || (bytes[0] & kCompressedFlag) != 0)
        return 0;
    const size_t header = (bytes[0] & kSentTimeFlag) != 0 ? 4 : 2;
    if (count < header)
        return 0;
    acknowledgements.assign(bytes, bytes + header);
    rest.assign(bytes, bytes + header);
    for (size_t at = header; at < count;) {
        Shape shape;
        if (!ShapeOf(bytes[at], shape) || count - at < shape.size)
            return 0;
        size_t length = shape.size;
        if (shape.lengthAt != 0)
            length += size_t(bytes[at + shape.lengthAt]) << 8 | bytes[at + shape.lengthAt + 1];
        if (count - at < length)
            return 0;
        const bool acknowledgement = (bytes[at] & kCommandMask) == kAcknowledge;
        std::vector<uint8_t>& part = acknowledgement ? acknowledgements : rest;
        part.insert(part.end(), bytes + at, bytes + at + length);
        at += length;
    }
    return header;
}

uint64_t KeyOf(const sockaddr_in& address)
{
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
        return due != other.due ? due > other.due : order > other.order;
    }
};

struct Client {
    sockaddr_in address{};
    int fd = -1;
};

// One way's bottleneck, a router's: when its link is free again, and when each datagram waiting
// in its queue will go onto the link, in order, with its size as the router counts it.
struct Bottleneck {
    Clock::time_point free{};
    std::deque<std::pair<Clock::time_point, size_t>> waiting;
    size_t bytes = 0;
};
} // namespace

struct UdpRelay::State {
    explicit State(UdpRelay& relay)
        : relay(relay), random(relay.options.seed), target(Loopback(relay.options.targetPort))
    {}
    ~State()
    {
        for (auto& [key, client] : clients)
            ::close(client.fd);
    }

    uint32_t Roll(uint32_t low, uint32_t high)
    {
        return std::uniform_int_distribution<uint32_t>(low, std::max(low, high))(random);
    }

    // What goes through the listening socket goes to a client.
    bool IsCut(int fd) const
    {
        return fd == relay.listenSocket ? relay.cutToClients : relay.cutToServer;
    }

    void Schedule(int fd, const sockaddr_in& to, const uint8_t* bytes, size_t count)
    {
        Schedule(fd, to, bytes, count, relay.options.minDelayMs, relay.options.maxDelayMs);
    }

    void Schedule(int fd, const sockaddr_in& to, const uint8_t* bytes, size_t count,
                  uint32_t minDelayMs, uint32_t maxDelayMs)
    {
        if (IsCut(fd) || Roll(0, 99) < relay.lossPercent) {
            ++relay.lost;
            return;
        }
        const int copies = Roll(0, 99) < relay.options.duplicatePercent ? 2 : 1;
        relay.duplicated += uint64_t(copies - 1);
        for (int copy = 0; copy < copies; ++copy) {
            Clock::time_point sent = Clock::now();
            if (!Carry(fd == relay.listenSocket ? down : up, count, sent)) {
                const bool toClients = fd == relay.listenSocket;
                ++relay.queueDropped;
                ++(toClients ? relay.queueDroppedToClients : relay.queueDroppedToServer);
                (toClients ? relay.bytesDroppedToClients : relay.bytesDroppedToServer) += count;
                continue;
            }
            const auto delay = std::chrono::milliseconds(Roll(minDelayMs, maxDelayMs));
            queue.push({sent + delay, ++order, fd, to, std::vector<uint8_t>(bytes, bytes + count)});
        }
    }

    // Queues a datagram of `count` bytes for the way's link; false when its queue has no room for
    // it. `at` becomes when the link has carried it. A datagram leaves the queue as the link
    // begins to carry it.
    bool Carry(Bottleneck& way, size_t count, Clock::time_point& at)
    {
        const uint32_t rate = relay.options.rateBytesPerSecond;
        if (rate == 0)
            return true;
        while (!way.waiting.empty() && way.waiting.front().first <= at) {
            way.bytes -= way.waiting.front().second;
            way.waiting.pop_front();
        }
        const size_t size = count + kHeaderBytes;
        const Clock::time_point start = std::max(way.free, at);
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
        if (clients.size() >= size_t(kMaxClients))
            return nullptr;
        const int fd = OpenSocket(0);
        if (fd < 0)
            return nullptr;
        ++relay.clients;
        return &(clients[KeyOf(from)] = Client{from, fd});
    }

    // Towards the server: a client's acknowledgements apart from the rest while they are cut or
    // held for a delay of their own.
    void ScheduleUp(int fd, const uint8_t* bytes, size_t count)
    {
        const bool cut = relay.cutAcknowledgements;
        const Options& options = relay.options;
        const size_t header = cut || options.maxAcknowledgementDelayMs != 0
                                  ? PartAcknowledgements(bytes, count, acknowledgements, rest)
                                  : 0;
        if (header == 0) {
            Schedule(fd, target, bytes, count);
            return;
        }
        if (rest.size() > header)
            Schedule(fd, target, rest.data(), rest.size());
        if (acknowledgements.size() > header && cut)
            ++relay.lost;
        else if (acknowledgements.size() > header)
            Schedule(fd, target, acknowledgements.data(), acknowledgements.size(),
                     options.minAcknowledgementDelayMs, options.maxAcknowledgementDelayMs);
    }

    // From the clients, each towards the server through its own socket.
    void ReadClients()
    {
        for (;;) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t count = ::recvfrom(relay.listenSocket, buffer.data(), buffer.size(), 0,
                                             reinterpret_cast<sockaddr*>(&from), &length);
            if (count < 0)
                return;
            if (Client* client = ClientOf(from))
                ScheduleUp(client->fd, buffer.data(), size_t(count));
        }
    }

    // From the server, back to the client whose socket heard it.
    void ReadServer(const Client& client)
    {
        for (;;) {
            const ssize_t count = ::recv(client.fd, buffer.data(), buffer.size(), 0);
            if (count < 0)
                return;
            Schedule(relay.listenSocket, client.address, buffer.data(), size_t(count));
        }
    }

    void SendDue()
    {
        const Clock::time_point now = Clock::now();
        while (!queue.empty() && queue.top().due <= now) {
            const Datagram& datagram = queue.top();
            // A cut loses what was still on its way too.
            if (IsCut(datagram.fd))
                ++relay.lost;
            else if (::sendto(datagram.fd, datagram.bytes.data(), datagram.bytes.size(), 0,
                              reinterpret_cast<const sockaddr*>(&datagram.to),
                              sizeof datagram.to) >= 0) {
                ++relay.forwarded;
                (datagram.fd != relay.listenSocket ? relay.bytesToServer : relay.bytesToClients) +=
                    datagram.bytes.size();
                relay.forwardedToClients += datagram.fd == relay.listenSocket ? 1 : 0;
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
        return int(std::clamp<int64_t>(until.count(), 0, kPollMs));
    }

    UdpRelay& relay;
    std::mt19937 random;
    sockaddr_in target;
    std::map<uint64_t, Client> clients;
    std::priority_queue<Datagram> queue;
    uint64_t order = 0;
    // Towards the server, and towards the clients.
    Bottleneck up;
    Bottleneck down;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kMaxDatagram);
    // A client's datagram parted, kept to spare the allocations.
    std::vector<uint8_t> acknowledgements;
    std::vector<uint8_t> rest;
};

UdpRelay::UdpRelay(const Options& options) : options(options), lossPercent(options.lossPercent)
{
    listenSocket = OpenSocket(options.listenPort);
    if (listenSocket < 0)
        return;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listenSocket, reinterpret_cast<sockaddr*>(&bound), &length);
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
    return {forwarded,
            lost,
            duplicated,
            clients,
            queueDropped,
            bytesToServer,
            bytesToClients,
            forwardedToClients,
            queueDroppedToClients,
            bytesDroppedToClients,
            queueDroppedToServer,
            bytesDroppedToServer};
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
    State& state = *this->state;
    std::vector<pollfd> polled;
    std::vector<const Client*> owners;
    while (!stopping) {
        polled.assign(1, pollfd{listenSocket, POLLIN, 0});
        owners.assign(1, nullptr);
        for (const auto& [key, client] : state.clients) {
            polled.push_back({client.fd, POLLIN, 0});
            owners.push_back(&client);
        }
        if (::poll(polled.data(), polled.size(), state.WaitMs()) > 0) {
            // Read the servers' sockets before a new client may be added to the map.
            for (size_t i = 1; i < polled.size(); ++i)
                if ((polled[i].revents & POLLIN) != 0)
                    state.ReadServer(*owners[i]);
            if ((polled[0].revents & POLLIN) != 0)
                state.ReadClients();
        }
        state.SendDue();
    }
}

} // namespace GAME::Test
