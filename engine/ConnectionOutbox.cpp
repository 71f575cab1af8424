#include "engine/ConnectionOutbox.h"

#include "engine/ConnectionManager.h"
#include "engine/NetPacket.h"

#include <enet/time.h>

#include <algorithm>
#include <utility>

namespace GAME {

namespace {
// How many keys of states gone may outnumber the letters waiting before they are forgotten.
constexpr size_t kStaleStates = 256;
} // namespace

bool ConnectionOutbox::Queue(ENetPacket& packet, const NetPacket& message, uint64_t nowMs)
{
    const uint32_t type = message.GetType();
    const ConnectionManager::PacketRule& rule = ConnectionManager::GetPacketRule(type);
    const uint32_t subject = rule.state && rule.subject != nullptr ? rule.subject(message) : 0;
    // A state about no one (no id read) replaces nothing.
    const bool state = rule.state && (rule.subject == nullptr || subject != 0);
    return Post(&packet, type, state, subject, nowMs);
}

bool ConnectionOutbox::Post(ENetPacket* packet, uint32_t type, bool state, uint32_t subject,
                            uint64_t nowMs)
{
    ++packet->referenceCount;
    bytes += packet->dataLength;
    bool replaced = false;
    if (state) {
        auto [at, fresh] =
            states.try_emplace(uint64_t(type) << 32 | subject, first + letters.size());
        replaced = !fresh && at->second >= first && letters[at->second - first].packet != nullptr;
        if (replaced)
            Drop(letters[at->second - first].packet);
        at->second = first + letters.size();
        // Each key forgotten was made by one post, and at least half of those walked go: a post
        // costs a constant on the whole.
        if (states.size() > 2 * letters.size() + kStaleStates)
            std::erase_if(states, [this](const auto& latest) { return latest.second < first; });
    }
    letters.push_back({packet, nowMs});
    Trim();
    return replaced;
}

size_t ConnectionOutbox::Hand(ENetPeer& peer, bool all)
{
    size_t handed = 0;
    Trim();
    while (!letters.empty() && (all || (holds < kLinkCommands && unsent < kLinkBytes))) {
        size_t count = 0;
        ENetPacket* packet = Bundle(peer, count);
        if (packet == nullptr)
            break;
        holds += Commands(peer, *packet);
        unsent += packet->dataLength;
        handed += enet_peer_send(&peer, 0, packet) == 0 ? count : 0;
        if (--packet->referenceCount == 0)
            enet_packet_destroy(packet);
        Trim();
    }
    return handed;
}

// A lone message goes as it is, its packet shared with every peer it goes to; a bundle is the
// bundle's header and its messages one after another, each with its own header. The caller holds
// a reference to what is answered.
ENetPacket* ConnectionOutbox::Bundle(const ENetPeer& peer, size_t& count)
{
    const size_t most = peer.mtu > 64 ? peer.mtu - 64 : 0;
    size_t length = NetPacketHeader::kSize;
    size_t letter = 0;
    for (; letter < letters.size(); ++letter) {
        const ENetPacket* packet = letters[letter].packet;
        if (packet == nullptr)
            continue;
        if (count > 0 && length + packet->dataLength > most)
            break;
        length += packet->dataLength;
        ++count;
    }
    if (count == 1) {
        ENetPacket* alone = letters.front().packet;
        ++alone->referenceCount;
        Drop(letters.front().packet);
        return alone;
    }
    ENetPacket* bundle = enet_packet_create(nullptr, length, ENET_PACKET_FLAG_RELIABLE);
    if (bundle == nullptr)
        return nullptr;
    ++bundle->referenceCount;
    const uint32_t words[] = {ConnectionManager::kBundleType,
                              uint32_t(length - NetPacketHeader::kSize)};
    uint8_t* at = bundle->data;
    for (const uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            *at++ = uint8_t(word >> shift);
    for (size_t taken = 0; taken < letter; ++taken) {
        ENetPacket*& packet = letters[taken].packet;
        if (packet == nullptr)
            continue;
        at = std::copy_n(packet->data, packet->dataLength, at);
        Drop(packet);
    }
    return bundle;
}

void ConnectionOutbox::Recount(ENetPeer& peer)
{
    holds = 0;
    unsent = 0;
    for (ENetListIterator at = enet_list_begin(&peer.outgoingCommands);
         at != enet_list_end(&peer.outgoingCommands) && holds < kLinkCommands &&
         unsent < kLinkBytes;
         at = enet_list_next(at)) {
        unsent += reinterpret_cast<const ENetOutgoingCommand*>(at)->fragmentLength;
        ++holds;
    }
}

uint64_t ConnectionOutbox::BehindMs(uint64_t nowMs, uint64_t spanMs)
{
    if (!ageFromMs)
        ageFromMs = nowMs;
    Trim();
    NoteTrend(nowMs, spanMs);
    if (letters.empty() || CameDown(spanMs))
        return 0;
    return nowMs - std::min(nowMs, std::max(letters.front().postedMs, *ageFromMs));
}

// A look's least, not each frame's count: what a frame posts waits a moment before its flush, and
// a lossy link hands out in bursts.
void ConnectionOutbox::NoteTrend(uint64_t nowMs, uint64_t spanMs)
{
    const uint64_t lookMs = std::max<uint64_t>(spanMs / kTrendLooks, 1);
    if (trendLooks > 0) {
        Look& latest = trend[(trendLooks - 1) % trend.size()];
        if (nowMs - std::min(nowMs, latest.startMs) < lookMs) {
            latest.least = std::min(latest.least, bytes);
            return;
        }
    }
    trend[trendLooks++ % trend.size()] = {nowMs, bytes};
}

bool ConnectionOutbox::CameDown(uint64_t spanMs) const
{
    const size_t kept = std::min(trendLooks, trend.size());
    const Look& latest = trend[(trendLooks - 1) % trend.size()];
    for (size_t back = 1; back < kept; ++back) {
        const Look& before = trend[(trendLooks - 1 - back) % trend.size()];
        if (latest.startMs - before.startMs >= spanMs || back + 1 == kept)
            return latest.least < before.least;
    }
    return false;
}

// Behind a queue every round trip is longer than the last until the window is halved, and a
// resend sent before its acknowledgement could come joins the queue it waits in: a narrowed
// link waits at least two mean round trips.
uint32_t ConnectionOutbox::ResendMs(const ENetPeer& peer) const
{
    const uint32_t measured = Measured(peer);
    return std::clamp<uint32_t>(window != 0 ? std::max(measured, 2 * peer.roundTripTime) : measured,
                                kMinResendMs, kMaxResendMs);
}

uint32_t ConnectionOutbox::TripMs(const ENetPeer& peer)
{
    return std::min(Measured(peer), kMaxResendMs);
}

// ENet's mean round trip and four of its deviations.
uint32_t ConnectionOutbox::Measured(const ENetPeer& peer)
{
    const uint64_t measured =
        uint64_t(peer.roundTripTime) + 4 * uint64_t(peer.roundTripTimeVariance);
    return uint32_t(std::min<uint64_t>(measured, UINT32_MAX));
}

// ENet's lastReceiveTime is when the peer last acknowledged something. A wait as long as it has
// been quiet doubles at each resend, as ENet's own does, and goes back to the link's the moment
// anything is acknowledged, however long ENet's own has grown.
uint32_t ConnectionOutbox::BackoffMs(const ENetPeer& peer, uint32_t silentMs) const
{
    const enet_uint32 acknowledged = peer.lastReceiveTime;
    const enet_uint32 now = peer.host->serviceTime;
    const uint32_t quiet =
        acknowledged != 0 && ENET_TIME_LESS(acknowledged, now) ? now - acknowledged : 0;
    const uint32_t most = silentMs < kMaxResendMs ? kMaxBackoffMs : kMaxResendMs;
    return std::min(std::max(ResendMs(peer), quiet), most);
}

void ConnectionOutbox::Tend(ENetPeer& peer, uint64_t nowMs, uint32_t silentMs, uint32_t needless)
{
    BoundResends(peer, silentMs);
    Pace(peer, nowMs, needless);
}

// A queue in the path shows as a round trip that grows with what is in flight, and as losses
// once it overflows: the window is halved, down to kLeastWindow, and opens again by kWindowStep
// a look while no queue stands, or while the link loses nothing, never past a share short of the
// window it overflowed at, so that a link narrowed keeps about what its queue holds in flight. A
// slow machine lengthens the round trip too (an answer waits for its next frame, so that every
// round trip may look queued) but loses nothing (what it leaves unacknowledged past the resend
// wait while it stalls is no loss, nor is what it answers late and is sent again), and a lossy
// link loses with no queue standing: neither is narrowed. A new link starts at kLeastWindow and
// doubles once a window has gone, while its round trip stays near its least or does not grow with
// the window: a join's burst of the whole window would overflow a slow link's queue before its
// first look, but a fast peer busy taking its world answers late at any window, and is held back
// by nothing it could not carry. The least round trip is the link's own since its handshake: a
// standing queue hides it from any recent look.
void ConnectionOutbox::Pace(ENetPeer& peer, uint64_t nowMs, uint32_t needless)
{
    if (peer.state != ENET_PEER_STATE_CONNECTED)
        return;
    if (!paced) {
        paced = true;
        pacedMs = tendedMs = nowMs;
        sentSeen = peer.packetsSent;
        lostSeen = peer.packetsLost;
        needlessSeen = needless;
        starting = kLeastWindow < OpenWindow(peer);
        window = starting ? kLeastWindow : 0;
        windows.fill(starting ? kLeastWindow : OpenWindow(peer));
    }
    const uint64_t frame = nowMs - std::min(nowMs, tendedMs);
    // An answer waits for this machine's next service, up to a frame: a link's least is what its
    // round trip holds beyond that, or a busy frame at the handshake would set it so high that a
    // full queue looked like none. The round trip is ENet's mean, which holds a frame only while
    // frames run that long one after another: a lone stall of a busy machine lengthens a few of
    // its answers, and taken whole would set the least below any round trip the link has.
    const uint64_t held = std::min(frame, previousFrameMs);
    previousFrameMs = frame;
    if (peer.roundTripTime != 0) {
        const enet_uint32 link =
            peer.roundTripTime - enet_uint32(std::min<uint64_t>(held, peer.roundTripTime - 1));
        if (leastRttMs == 0 || link < leastRttMs)
            leastRttMs = link;
    }
    const uint64_t silent = ENET_TIME_DIFFERENCE(peer.host->serviceTime, peer.lastReceiveTime);
    stalledMs = std::max({stalledMs, silent, frame});
    frameMs = std::max(frameMs, frame);
    tendedMs = nowMs;
    if (nowMs - pacedMs >= kPaceMs) {
        pacedMs = nowMs;
        lookFrameMs = std::exchange(frameMs, 0);
        const bool steady = std::max(stalledMs, lastStalledMs) + leastRttMs <= ResendMs(peer);
        lastStalledMs = std::exchange(stalledMs, 0);
        // ENet starts both counts afresh every few seconds.
        const enet_uint32 sent = peer.packetsSent - (peer.packetsSent >= sentSeen ? sentSeen : 0);
        // What was sent again only because the peer answered late was not lost.
        const enet_uint32 resent = peer.packetsLost - (peer.packetsLost >= lostSeen ? lostSeen : 0);
        const enet_uint32 lost = resent - std::min(needless - needlessSeen, resent);
        sentSeen = peer.packetsSent;
        lostSeen = peer.packetsLost;
        needlessSeen = needless;
        if (steady)
            JudgeLoss(peer, sent, lost);
        const bool queued =
            Standing(peer) > kQueuedFactor * leastRttMs + kQueuedSlackMs + lookFrameMs;
        const bool losing = lost * kLossShare > sent;
        const bool overflows = queued && steady && losing;
        starting = starting && !overflows;
        const enet_uint32 current = window != 0 ? window : OpenWindow(peer);
        if (overflows) {
            // An overflow's first look tells the window at which the queue filled: the one in
            // force a resend wait ago, when what is now counted lost went, not the one it has
            // grown to since.
            if (!overflowing) {
                const size_t ago = std::min<size_t>(ResendMs(peer) / kPaceMs + 1, kWindowsKept);
                const enet_uint32 full = std::min(current, windows[(looks - ago) % kWindowsKept]);
                ceiling = std::max(kLeastWindow, full - full / kOverflowShare);
            }
            window = std::max(kLeastWindow, current / 2);
            ceilingLooks = 0;
        } else if (window != 0 && (!queued || (steady && !losing))) {
            window = std::min(starting ? Doubled(peer, sent) : window + kWindowStep, Ceiling(peer));
            if (window >= OpenWindow(peer))
                window = ceiling = 0;
        }
        Probe(!losing);
        overflowing = overflows;
        windows[looks++ % kWindowsKept] = window != 0 ? window : OpenWindow(peer);
    }
    // ENet's window is its throttle's share of the window the two ends agreed on, which ENet may
    // agree again at any service: the throttle is what is set, at every look.
    const enet_uint32 scale = ENET_PEER_PACKET_THROTTLE_SCALE;
    const enet_uint32 open = OpenShare() * scale;
    peer.packetThrottleLimit =
        window == 0 ? open
                    : std::clamp<enet_uint32>(
                          window * scale / std::max<enet_uint32>(peer.windowSize, 1), 1, open);
    peer.packetThrottle = peer.packetThrottleLimit;
}

// A starting window doubles once a window's worth has gone since it last did, so that the round
// trip has had the time to show what the last one did: a look comes sooner than a slow link
// carries a window. Past its least, the round trip tells a queue only by growing with the window:
// the first window past it is doubled once to see, and one whose round trip grew goes back to
// the window before and starts no more.
enet_uint32 ConnectionOutbox::Doubled(const ENetPeer& peer, enet_uint32 sent)
{
    startSent += sent;
    if (uint64_t(startSent) * peer.mtu < window)
        return window;
    startSent = 0;
    if (!NearLeast(peer) && startRttMs != 0 && Filling(peer)) {
        starting = false;
        return std::max(kLeastWindow, startFrom);
    }
    startFrom = window;
    startRttMs = peer.roundTripTime;
    return 2 * window;
}

// A link whose datagrams wait longer one time than the next measures a round trip that wanders by
// its deviation, above a least that one quick answer set; a queue's stands high, its answers alike.
enet_uint32 ConnectionOutbox::Standing(const ENetPeer& peer)
{
    return peer.roundTripTime - std::min(peer.roundTripTime, 2 * peer.roundTripTimeVariance);
}

// A queue's round trip grows with what is in flight; a slow peer's, answering at its own frames,
// stays what it was.
bool ConnectionOutbox::Filling(const ENetPeer& peer) const
{
    const uint64_t before = startRttMs - std::min(startRttMs, leastRttMs);
    const uint64_t now = peer.roundTripTime - std::min(peer.roundTripTime, leastRttMs);
    return 2 * now > 3 * before;
}

bool ConnectionOutbox::NearLeast(const ENetPeer& peer) const
{
    return Standing(peer) <= kLossyFactor * leastRttMs + kQueuedSlackMs + lookFrameMs;
}

// A link whose queue has overflowed opens no further than an eighth short of the window it
// overflowed at, whatever its round trip says: a busy machine's frames and a standing queue alike
// lengthen every round trip, but the queue holds what it holds. A window that has stayed there a
// while without a loss may find that the link now carries more: the ceiling rises by a step.
enet_uint32 ConnectionOutbox::Ceiling(const ENetPeer& peer) const
{
    return ceiling != 0 ? std::min(ceiling, OpenWindow(peer)) : OpenWindow(peer);
}

void ConnectionOutbox::Probe(bool clean)
{
    if (ceiling == 0 || window != ceiling || !clean) {
        ceilingLooks = 0;
        return;
    }
    if (++ceilingLooks < kCeilingLooks)
        return;
    ceilingLooks = 0;
    ceiling += kWindowStep;
}

// A link that keeps losing one in kLossyShare of what it sends while its round trip stays near
// its least loses by its nature, not at an overflowing queue, and half its window waits on
// resends: it may keep kOpenShare windows in flight, until it loses next to nothing for as long.
// A busy machine's late answers look like losses for a moment, a lossy link's last; the margin
// between the two shares keeps a link near one of them from changing its judgement at each sample.
void ConnectionOutbox::JudgeLoss(const ENetPeer& peer, enet_uint32 sent, enet_uint32 lost)
{
    if (!NearLeast(peer))
        return;
    clearSent += sent;
    clearLost += lost;
    if (clearSent < kLossySample)
        return;
    const bool gainsaid =
        lossy ? clearLost * kCleanShare <= clearSent : clearLost * kLossyShare > clearSent;
    turningSamples = gainsaid ? turningSamples + 1 : 0;
    if (turningSamples >= kLossySamples) {
        lossy = !lossy;
        turningSamples = 0;
    }
    clearSent = clearLost = 0;
}

// ENet keeps what it sent in the order it sent it, a resend at the end again; ENet looks for one
// due only at the peer's next timeout, set when it last sent one with its doubled wait. Walked
// from the newest back to the last one seen (those sent within the same millisecond again); all
// of it once a backed-off bound falls (the peer acknowledged, or fell silent too), so that what
// went out while it was quiet waits no longer than what goes now.
void ConnectionOutbox::BoundResends(ENetPeer& peer, uint32_t silentMs)
{
    ENetList& sent = peer.sentReliableCommands;
    const enet_uint32 wait = BackoffMs(peer, silentMs);
    const bool all = !bounded || (backedOff && wait < boundMs);
    backedOff = wait > ResendMs(peer);
    boundMs = wait;
    const enet_uint32 since = boundSince;
    for (ENetListIterator at = enet_list_previous(enet_list_end(&sent)); at != enet_list_end(&sent);
         at = enet_list_previous(at)) {
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(at);
        if (!all && ENET_TIME_LESS(command->sentTime, since))
            break;
        // The newest comes first.
        if (at == enet_list_previous(enet_list_end(&sent)))
            boundSince = command->sentTime;
        bounded = true;
        // ENet sets a first send's wait from its round trip alone; the link's may be longer (a
        // narrowed link's is two round trips).
        if (command->sendAttempts == 1)
            command->roundTripTimeout = std::max(command->roundTripTimeout, ResendMs(peer));
        command->roundTripTimeout = std::min<enet_uint32>(command->roundTripTimeout, wait);
        const enet_uint32 due = command->sentTime + command->roundTripTimeout;
        if (ENET_TIME_LESS(due, peer.nextTimeout))
            peer.nextTimeout = due;
    }
}

// Its messages were not sent again, and what its peers sent waits in its socket.
void ConnectionOutbox::ForgiveStop(ENetPeer& peer, enet_uint32 stopMs)
{
    peer.lastReceiveTime += stopMs;
    if (peer.earliestTimeout != 0)
        peer.earliestTimeout += stopMs;
    for (ENetListIterator at = enet_list_begin(&peer.sentReliableCommands);
         at != enet_list_end(&peer.sentReliableCommands); at = enet_list_next(at))
        reinterpret_cast<ENetOutgoingCommand*>(at)->sentTime += stopMs;
    boundSince += stopMs;
}

// ENet's throttle, on a lossy slow link, shrinks what may be in flight to one datagram a round
// trip: an honest peer's messages then queue behind it and later arrive all at once, which the
// server must take for a flood. Once linked, the throttle never closes of itself (the pace alone
// narrows it); what is lost is sent again. Not before: the handshake's answer must echo the
// settings the request carried.
void ConnectionOutbox::KeepThrottleOpen(ENetPeer* peer)
{
    peer->packetThrottle = peer->packetThrottleLimit;
    peer->packetThrottleDeceleration = 0;
}

void ConnectionOutbox::Clear()
{
    for (Letter& letter : letters)
        if (letter.packet != nullptr)
            Drop(letter.packet);
    letters.clear();
    states.clear();
    holds = unsent = 0;
    bounded = backedOff = false;
    boundMs = 0;
    ageFromMs.reset();
    trendLooks = 0;
    leastRttMs = sentSeen = lostSeen = clearSent = clearLost = turningSamples = 0;
    lossy = false;
    paced = false;
    pacedMs = tendedMs = stalledMs = lastStalledMs = frameMs = lookFrameMs = previousFrameMs = 0;
    window = ceiling = ceilingLooks = 0;
    looks = 0;
    starting = overflowing = false;
    startSent = startFrom = startRttMs = needlessSeen = 0;
}

size_t ConnectionOutbox::Commands(const ENetPeer& peer, const ENetPacket& packet)
{
    const size_t fragment = peer.mtu > 64 ? peer.mtu - 64 : 1;
    return packet.dataLength / fragment + 1;
}

void ConnectionOutbox::Drop(ENetPacket*& packet)
{
    bytes -= packet->dataLength;
    if (--packet->referenceCount == 0)
        enet_packet_destroy(packet);
    packet = nullptr;
}

void ConnectionOutbox::Trim()
{
    while (!letters.empty() && letters.front().packet == nullptr) {
        letters.pop_front();
        ++first;
    }
}

} // namespace GAME
