/*
 * Sends, decodes and routes packets, and meters the path-search work each client may spend. Record
 * encodes a packet once; it then either dispatches it over the transport or keeps a copy in
 * `sent`. The four send methods only choose the route and host. A static table, filled by
 * registration, holds a factory and a rule for each type number. CreatePacket, DecodePacket,
 * FitsKind and RouteMask read that table. ReceiveBundle checks a bundle's framing whole before any
 * message reaches Receive or Hold, while MaySearch, PaySearch and SearchGrant share each client
 * window's search budget.
 */
#include "engine/ConnectionManager.h"

#include "engine/Engine.h"
#include "engine/NetPacket.h"

namespace GAME {

namespace {
// Packet classes register during static initialisation, on one thread and before anyone sends
// or receives, so the tables are flat and read without a lock afterwards.
struct PacketTable {
    std::array<ConnectionManager::PacketFactory, ConnectionManager::kMaxTypes> factories{};
    std::array<ConnectionManager::PacketRule, ConnectionManager::kMaxTypes> rules{};
    // A default-constructed rule cannot be told from no rule, so this flag is what makes a second
    // RegisterPacketRule for a type fail.
    std::array<bool, ConnectionManager::kMaxTypes> ruled{};
};

PacketTable& Table()
{
    // As a function-local static, the table is built on first use, so registrations running from
    // other files' static initialisers never find it unconstructed.
    static PacketTable table;
    return table;
}

uint32_t WordAt(const uint8_t* b)
{
    // Little-endian: bytes 01 02 00 00 read as 0x0201, 513.
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

constexpr uint32_t Bit(int host)
{
    // Hosts outside 0 to kMaxClients, kPeerHosts among them, add no bit to a mask; Bit(3) is 8.
    return host >= 0 && host <= ConnectionManager::kMaxClients ? 1u << host : 0u;
}
} // namespace

void ConnectionManager::Record(Route route, int host, NetPacket& packet)
{
    const uint32_t size = packet.PrepareOutBuffer();
    // Encoding must fill exactly the buffer it reports and hold at least a header; otherwise the
    // packet is logged and neither sent nor recorded.
    if (size != packet.GetOutBufferSize() || size < NetPacketHeader::kSize) {
        gEngine->Log(Engine::LogRuntime, "ConnectionManager: packet %u prepared %u bytes, holds %u",
                     packet.GetType(), size, packet.GetOutBufferSize());
        return;
    }
    if (transport != nullptr) {
        Dispatch(route, host, packet);
        return;
    }
    const uint8_t* bytes = packet.GetOutBuffer();
    // The bytes are copied, so the caller may refill the packet as soon as this returns.
    sent.push_back({route, host, std::vector<uint8_t>(bytes, bytes + size)});
}

bool ConnectionManager::MaySearch(int host)
{
    const Window* window = SearchWindow(host);
    // A search starts with any positive work left, even 1, and its payment may drive the budget
    // below zero; the granted host bypasses the budget.
    return window == nullptr || host == grantedHost || window->searchWork > 0;
}

void ConnectionManager::PaySearch(int host, uint64_t work)
{
    // No window, for the server's own host or off a server, means nothing is charged.
    if (Window* window = SearchWindow(host))
        window->searchWork -= int64_t(work);
}

ConnectionManager::SearchGrant::SearchGrant(ConnectionManager& connection, int host)
    : connection(connection), previous(connection.grantedHost)
{
    // The previous host is restored on destruction, so grants nest last-in, first-out.
    connection.grantedHost = host;
}

ConnectionManager::SearchGrant::~SearchGrant()
{
    connection.grantedHost = previous;
}

ConnectionManager::Window* ConnectionManager::SearchWindow(int host)
{
    if (host <= kServerHost || host > kMaxClients || !IsServer())
        return nullptr;
    Window& window = windows[Slot(host)];
    const uint64_t now = clock.Ms();
    // Refill by elapsed session time: 5 ms since the last read adds 5 × 200 = 1000, capped at
    // kSearchWorkHeld. A debt of −50000 needs more than 250 ms to turn positive again.
    if (now > window.searchWorkMs) {
        window.searchWork =
            std::min(kSearchWorkHeld,
                     window.searchWork + int64_t(now - window.searchWorkMs) * kSearchWorkEachMs);
        window.searchWorkMs = now;
    }
    return &window;
}

void ConnectionManager::SendPacket(NetPacket& packet)
{
    Record(Route::Send, kPeerHosts, packet);
}

void ConnectionManager::BroadcastPacket(NetPacket& packet)
{
    Record(Route::Broadcast, kPeerHosts, packet);
}

void ConnectionManager::BroadcastPacketExcept(int excludedHost, NetPacket& packet)
{
    // The excluded host travels in the record's host field, under the Broadcast route.
    Record(Route::Broadcast, excludedHost, packet);
}

void ConnectionManager::SendPacketToHost(int host, NetPacket& packet)
{
    Record(Route::ToHost, host, packet);
}

std::vector<ConnectionManager::SentPacket> ConnectionManager::TakeSentPackets()
{
    std::vector<SentPacket> taken;
    // Swapping leaves `sent` empty and hands back every record without copying.
    taken.swap(sent);
    return taken;
}

uint32_t ConnectionManager::RouteMask(const NetPacket& packet, int fromHost, uint32_t clients)
{
    // The server is always counted, as bit 0.
    const uint32_t everyone = clients | Bit(kServerHost);
    const PacketRule& rule = GetPacketRule(packet.GetType());
    switch (rule.addressee) {
    case Addressee::Server:
        return Bit(kServerHost);
    case Addressee::Relayed:
        // From the server it goes to the connected clients; from any client, to the server alone.
        return fromHost == kServerHost ? clients : Bit(kServerHost);
    case Addressee::Player: {
        const uint32_t player = rule.player != nullptr ? rule.player(packet) : 0;
        if (player != 0)
            return Bit(HostOfId(player)) & everyone;
        return everyone & ~Bit(fromHost);
    }
    case Addressee::PlayerAndClients: {
        const uint32_t player = rule.player != nullptr ? rule.player(packet) : 0;
        // The named player's host, if any, plus every connected client.
        return ((player != 0 ? Bit(HostOfId(player)) : 0u) | clients) & everyone;
    }
    case Addressee::EveryoneButSender:
        return everyone & ~Bit(fromHost);
    case Addressee::Everyone:
        break;
    }
    return everyone;
}

bool ConnectionManager::RegisterPacketType(uint32_t type, PacketFactory factory)
{
    PacketTable& table = Table();
    // A null factory, a type past the table and a type already filled are all refused with the
    // same log line.
    if (factory == nullptr || type >= kMaxTypes || table.factories[type] != nullptr) {
        gEngine->Log(Engine::LogData, "ConnectionManager: packet type %u registered twice", type);
        return false;
    }
    table.factories[type] = factory;
    return true;
}

bool ConnectionManager::RegisterPacketRule(uint32_t type, const PacketRule& rule)
{
    PacketTable& table = Table();
    if (type >= kMaxTypes || table.ruled[type]) {
        gEngine->Log(Engine::LogData, "ConnectionManager: rule of packet %u registered twice",
                     type);
        return false;
    }
    table.rules[type] = rule;
    table.ruled[type] = true;
    return true;
}

const ConnectionManager::PacketRule& ConnectionManager::GetPacketRule(uint32_t type)
{
    static const PacketRule everyone;
    // Types past the table, and registered types without a rule, read the default rule: Everyone,
    // with no limits.
    return type < kMaxTypes ? Table().rules[type] : everyone;
}

bool ConnectionManager::FitsKind(int fromHost, const uint8_t* bytes, size_t count)
{
    // One without a header is the decoder's to refuse.
    if (bytes == nullptr || count < NetPacketHeader::kSize)
        return true;
    const uint32_t most = GetPacketRule(WordAt(bytes)).maxBytes;
    // A maxBytes of 0 sets no bound; Refuse returns false, so an overlong message yields false
    // after being counted.
    return most == 0 || count <= most || Refuse(fromHost, "longer than its kind allows");
}

std::unique_ptr<NetPacket> ConnectionManager::CreatePacket(uint32_t type)
{
    const PacketFactory factory = type < kMaxTypes ? Table().factories[type] : nullptr;
    return factory != nullptr ? factory() : nullptr;
}

std::unique_ptr<NetPacket> ConnectionManager::DecodePacket(const uint8_t* bytes, size_t count,
                                                           const char*& why)
{
    why = nullptr;
    if (bytes == nullptr || count < NetPacketHeader::kSize) {
        why = "no header";
        return nullptr;
    }
    const uint32_t type = WordAt(bytes);
    const uint32_t size = WordAt(bytes + 4);
    // The size word must equal the field bytes exactly, and the INT32_MAX bound keeps the later
    // conversion to int non-negative.
    if (size != count - NetPacketHeader::kSize || size > INT32_MAX) {
        why = "size word wrong";
        return nullptr;
    }
    std::unique_ptr<NetPacket> packet = CreatePacket(type);
    if (packet == nullptr) {
        why = "unknown type";
        return nullptr;
    }
    packet->CopyInbound(bytes + NetPacketHeader::kSize, static_cast<int>(size));
    // A packet whose fields do not consume exactly what was given is refused.
    if (!packet->IsInboundComplete()) {
        why = "fields do not read back";
        return nullptr;
    }
    return packet;
}

std::unique_ptr<NetPacket> ConnectionManager::DecodePacket(const uint8_t* bytes, size_t count)
{
    const char* why = nullptr;
    std::unique_ptr<NetPacket> packet = DecodePacket(bytes, count, why);
    if (packet != nullptr)
        return packet;
    if (count < NetPacketHeader::kSize || bytes == nullptr) {
        gEngine->Log(Engine::LogRuntime, "ConnectionManager: message of %zu bytes has no header",
                     count);
        return nullptr;
    }
    // The quiet decode's checks are repeated here only to choose which line to log; a fresh packet
    // is created just to learn whether the type is registered.
    const uint32_t type = WordAt(bytes);
    const uint32_t size = WordAt(bytes + 4);
    if (size != count - NetPacketHeader::kSize || size > INT32_MAX)
        gEngine->Log(Engine::LogRuntime,
                     "ConnectionManager: packet %u claims %u bytes of fields, message has %zu",
                     type, size, count - NetPacketHeader::kSize);
    else if (CreatePacket(type) == nullptr)
        gEngine->Log(Engine::LogRuntime, "ConnectionManager: unknown packet type %u", type);
    else
        gEngine->Log(Engine::LogRuntime, "ConnectionManager: packet %u does not read back", type);
    return nullptr;
}

std::unique_ptr<NetPacket> ConnectionManager::DecodePacket(const std::vector<uint8_t>& bytes)
{
    return DecodePacket(bytes.data(), bytes.size());
}

// All or nothing: a bundle whose messages do not fill it exactly, that holds none or holds another
// bundle, is refused whole. A client holds what came with its welcome, as it holds what follows
// it, until its world is whole.
bool ConnectionManager::ReceiveBundle(int fromHost, const uint8_t* bytes, size_t count)
{
    constexpr size_t kHeader = NetPacketHeader::kSize;
    // False means these bytes are no bundle, so the caller handles them as a single message.
    if (bytes == nullptr || count < kHeader || WordAt(bytes) != kBundleType)
        return false;
    const Engine::PeerWord word(clock.Ms(), fromHost);
    // A flooded client's bundle is read and discarded, still answered true so it is not taken for
    // a single message.
    if (IsServer() && fromHost != kServerHost && windows[Slot(fromHost)].flooded)
        return true;
    bool whole = count > kHeader && WordAt(bytes + 4) == count - kHeader;
    // Each inner message needs a header, a size that fits what remains and a non-bundle type;
    // advancing by header plus size lands exactly on `count` only when they tile it. A bundle
    // holding one message with 4 field bytes passes; if that message's size word said 5, the check
    // fails.
    for (size_t at = kHeader; whole && at < count;) {
        whole = count - at >= kHeader && WordAt(bytes + at + 4) <= count - at - kHeader &&
                WordAt(bytes + at) != kBundleType;
        at += whole ? kHeader + WordAt(bytes + at + 4) : 0;
    }
    if (!whole) {
        Refuse(fromHost, "bundle's messages do not fit it");
        return true;
    }
    // Captured before delivery, so on a client that has not yet been welcomed, a welcome heard
    // inside this bundle makes every later message of the same bundle held rather than received.
    const bool welcomed = welcome.heard;
    for (size_t at = kHeader; at < count;) {
        const size_t length = kHeader + WordAt(bytes + at + 4);
        if (!IsServer() && !welcomed && welcome.heard)
            Hold(bytes + at, length);
        else
            Receive(fromHost, bytes + at, length);
        at += length;
    }
    return true;
}

void ConnectionManager::Hold(const uint8_t* bytes, size_t count)
{
    // The cost includes a per-entry allowance beyond the raw bytes.
    heldBytes += HeldCost(count);
    held.emplace_back(bytes, bytes + count);
}

} // namespace GAME
