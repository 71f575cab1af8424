#pragma once

#include <enet/enet.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

namespace GAME {

class NetPacket;

// What waits for one peer's link beyond what ENet holds for it, in order, how much ENet keeps in
// flight (a link whose path queues is narrowed to about what its queue holds) and how what ENet
// holds is resent. ENet walks the whole of a peer's unsent queue at every send while the peer's
// window is full, so that a slow or lossy peer's backlog would cost its server each frame in
// proportion to its length: ENet is handed only as much as kLinkCommands, the rest waits here,
// where a later state replaces an earlier one instead of joining it. A message kept here holds a
// reference to its packet, which every peer it goes to shares.
//
// Each packet ENet keeps in flight costs its server a step at every acknowledgement (ENet walks
// the peer's list of them to find the one answered), and a lossy link keeps its window full: a
// frame's messages to a peer leave together at the frame's flush, as few bundles as fit a
// datagram each (ConnectionManager::kBundleType), a lone message as its shared packet.
class ConnectionOutbox {
public:
    static constexpr size_t kLinkCommands = 512;
    // What ENet may hold unsent, so that what waits is seen here, its age and its states.
    static constexpr size_t kLinkBytes = 64 * 1024;
    // A message unacknowledged goes out again once the link's measured round trip (ENet's mean
    // and four deviations) has passed, within the first two bounds, while the peer acknowledges
    // what it is sent: ENet doubles the wait each time, and on a lossy link an unlucky message
    // would soon back off past any timeout. While the peer acknowledges nothing the wait doubles
    // as ENet's own does, to kMaxBackoffMs while the peer is still heard (one that never
    // acknowledges is sent its window again every so often, not every round trip), to
    // kMaxResendMs while it is silent too (a link back from an outage is answered soon).
    static constexpr uint32_t kMinResendMs = 50;
    static constexpr uint32_t kMaxResendMs = 2000;
    static constexpr uint32_t kMaxBackoffMs = 8000;
    // A link whose round trip stands at over kQueuedFactor times its least, kQueuedSlackMs and
    // this machine's frame has a queue in its path (its least is its round trip's beyond this
    // machine's frame, and where it stands is its mean less two deviations, for a jittery link's
    // wanders and a queue's does not); one that then loses one in kLossShare of what it sends,
    // looked at every kPaceMs, overflows it. Such a link's window is narrowed, to kLeastWindow at
    // the least, and opens by kWindowStep a look while no queue stands or it loses less, to
    // (kOverflowShare - 1) / kOverflowShare of the window it last overflowed at; one that has
    // stood there kCeilingLooks looks running without a loss may open a step further. A new
    // link's window starts at kLeastWindow and doubles once a window's worth has gone, while its
    // round trip stays near its least (below) or does not grow by half with the window.
    static constexpr uint32_t kQueuedFactor = 3;
    static constexpr uint32_t kQueuedSlackMs = 50;
    static constexpr uint32_t kLossShare = 50;
    static constexpr uint64_t kPaceMs = 250;
    static constexpr uint32_t kLeastWindow = 16 * 1024;
    static constexpr uint32_t kWindowStep = 2 * 1024;
    static constexpr uint32_t kOverflowShare = 8;
    static constexpr uint32_t kCeilingLooks = 16;
    // A link that loses one in kLossyShare of kLossySample sent, kLossySamples times running,
    // while its round trip stands at most kLossyFactor times its least, kQueuedSlackMs and a frame
    // may keep kOpenShare times the window the two ends agreed on in flight: ENet agrees on 64 KiB
    // at most, and a lossy link, half of whose window waits on resends, needs twice that to keep up
    // with what a crowd's server sends each player. A queue in its path narrows it as any other.
    // One that then loses at most one in kCleanShare, kLossySamples times running, is clean again.
    static constexpr uint32_t kLossyFactor = 2;
    static constexpr uint32_t kLossyShare = 4;
    static constexpr uint32_t kCleanShare = 8;
    static constexpr uint32_t kLossySample = 256;
    static constexpr uint32_t kLossySamples = 2;
    static constexpr uint32_t kOpenShare = 2;

    ConnectionOutbox() = default;
    ConnectionOutbox(const ConnectionOutbox&) = delete;
    ConnectionOutbox& operator=(const ConnectionOutbox&) = delete;
    ~ConnectionOutbox() { Clear(); }
    size_t Bytes() const { return bytes; }
    // Posts the packet, `message` encoded, for the next hand; true when it replaced a state still
    // waiting.
    bool Queue(ENetPacket& packet, const NetPacket& message, uint64_t nowMs);
    // Queues the packet for the peer at `nowMs` of the session's clock; true when it replaced a
    // state of the same type and subject still waiting.
    bool Post(ENetPacket* packet, uint32_t type, bool state, uint32_t subject, uint64_t nowMs);
    // Hands the peer the oldest, bundled, while its link holds fewer than kLinkCommands and
    // kLinkBytes unsent (all of them when `all`); how many messages it took.
    size_t Hand(ENetPeer& peer, bool all = false);
    // What the peer's link holds unsent, counted afresh (up to its bounds): ENet sends
    // between two counts, so what is counted in between only grows.
    void Recount(ENetPeer& peer);
    // How long the oldest message still here has waited, at `nowMs`, while what waits has not
    // come down over the last `spanMs`; 0 when none waits, or once it has come down: a link that
    // catches up, a starved while behind it, is behind, not too slow, however long its oldest
    // waited, and one that falls ever further behind is, whatever it still takes. What was posted
    // before the first ask ages from then: a peer is asked once it plays, at each frame's flush,
    // and what waited while it loaded its world was the load's to wait for.
    uint64_t BehindMs(uint64_t nowMs, uint64_t spanMs);
    // A frame's look at the link, at `nowMs` of the session's clock, its peer heard (any
    // datagram) `silentMs` before, `needless` of its resends so far answered for a copy that had
    // arrived: its resends and its window.
    void Tend(ENetPeer& peer, uint64_t nowMs, uint32_t silentMs, uint32_t needless = 0);
    // The link's resend wait, from its measured round trip.
    uint32_t ResendMs(const ENetPeer& peer) const;
    // How long a message of the peer's may have been on its way: its measured round trip, at
    // most kMaxResendMs, the longest a resend waits while the peer is heard.
    static uint32_t TripMs(const ENetPeer& peer);
    // What ENet timed while this machine did not run (`stopMs`) is no one's wait.
    void ForgiveStop(ENetPeer& peer, enet_uint32 stopMs);
    static void KeepThrottleOpen(ENetPeer* peer);
    void Clear();

private:
    struct Letter {
        ENetPacket* packet = nullptr;
        uint64_t postedMs = 0;
    };
    // Bounds the wait before a resend of what ENet sent since the last look: the work is what
    // the peer's window let out since, not all it has in flight.
    void BoundResends(ENetPeer& peer, uint32_t silentMs);
    static uint32_t Measured(const ENetPeer& peer);
    // The wait before a resend of what is sent now: the link's resend wait, or as long as the
    // peer has acknowledged nothing, within the bound its silence sets.
    uint32_t BackoffMs(const ENetPeer& peer, uint32_t silentMs) const;
    // Narrows the window of a link whose path queues and overflows, and opens it again once
    // the queue has drained.
    void Pace(ENetPeer& peer, uint64_t nowMs, uint32_t needless);
    // The widest the window may open: short of where the queue last overflowed, if it has.
    enet_uint32 Ceiling(const ENetPeer& peer) const;
    // Counts a look at the ceiling, `clean` when it lost nothing, and raises the ceiling after
    // kCeilingLooks of them running.
    void Probe(bool clean);
    // The starting window after a look that sent `sent` datagrams.
    enet_uint32 Doubled(const ENetPeer& peer, enet_uint32 sent);
    // Where the round trip stands, its jitter left out.
    static enet_uint32 Standing(const ENetPeer& peer);
    // Whether the round trip grew with the window since it last doubled, as a queue's does.
    bool Filling(const ENetPeer& peer) const;
    // Whether the round trip stands within kLossyFactor times its least, kQueuedSlackMs and this
    // machine's frame.
    bool NearLeast(const ENetPeer& peer) const;
    // Counts a steady look's sends and losses towards whether the link loses by its nature.
    void JudgeLoss(const ENetPeer& peer, enet_uint32 sent, enet_uint32 lost);
    uint32_t OpenShare() const { return lossy ? kOpenShare : 1; }
    enet_uint32 OpenWindow(const ENetPeer& peer) const { return OpenShare() * peer.windowSize; }
    // The commands a packet takes: its fragments.
    static size_t Commands(const ENetPeer& peer, const ENetPacket& packet);
    // The front letter with those behind it that fit one datagram with it, as one packet;
    // `count` says how many messages it carries.
    ENetPacket* Bundle(const ENetPeer& peer, size_t& count);
    void Drop(ENetPacket*& packet);
    // Letters replaced at the front go at once, so that the front is the oldest still waiting.
    void Trim();
    // Counts what waits now into the look under way, or begins the next.
    void NoteTrend(uint64_t nowMs, uint64_t spanMs);
    // Whether the latest look's least is below the least of the look begun a span before it (or
    // of the oldest kept, while none was).
    bool CameDown(uint64_t spanMs) const;

    std::deque<Letter> letters;
    // Where the latest of each state (its type above its subject) stands, counted from the
    // first letter ever posted. A key whose letter has left stays until the map outgrows what
    // waits, so that a subject gone for good costs nothing for long.
    std::unordered_map<uint64_t, uint64_t> states;
    uint64_t first = 0;
    size_t bytes = 0;
    size_t holds = 0;
    size_t unsent = 0;
    // Letters age from the first ask on.
    std::optional<uint64_t> ageFromMs;
    // What waited, at its least, in each of the last looks at the backlog, one begun every
    // kTrendLooks-th of the span asked about, from the first ask on; the latest at
    // `trendLooks - 1`.
    struct Look {
        uint64_t startMs = 0;
        size_t least = 0;
    };
    static constexpr size_t kTrendLooks = 8;
    std::array<Look, kTrendLooks + 1> trend{};
    size_t trendLooks = 0;
    // ENet's time of the latest send the resend bound has seen, and the bound it set then,
    // longer than the link's resend wait while the peer acknowledged nothing.
    enet_uint32 boundSince = 0;
    bool bounded = false;
    uint32_t boundMs = 0;
    bool backedOff = false;
    // The pace: the link's least round trip since it was made, ENet's counts of sends and
    // resends at the last look, and the window, 0 while it is the one the ends agreed on.
    bool paced = false;
    enet_uint32 leastRttMs = 0;
    enet_uint32 sentSeen = 0;
    enet_uint32 lostSeen = 0;
    uint32_t needlessSeen = 0;
    uint64_t pacedMs = 0;
    enet_uint32 window = 0;
    // A new link's window starts narrow and doubles while its round trip stays near its least.
    bool starting = false;
    // What it sent, in datagrams, since it last doubled; the window before, and the round trip
    // it had then (0 until it first doubles).
    enet_uint32 startSent = 0;
    enet_uint32 startFrom = 0;
    enet_uint32 startRttMs = 0;
    // The widest the window may open since the queue last overflowed, 0 while it has not (or
    // once the window is whole again), how many clean looks running it has stood there, and
    // whether the last look found the queue overflowing.
    enet_uint32 ceiling = 0;
    enet_uint32 ceilingLooks = 0;
    bool overflowing = false;
    // The window at each of the last kWindowsKept looks, the latest at `looks - 1`.
    static constexpr size_t kWindowsKept = 8;
    std::array<enet_uint32, kWindowsKept> windows{};
    size_t looks = 0;
    // What was sent and lost in the looks with no queue standing (neither machine stalled) since
    // the last sample, and how many samples running gainsaid the judgement.
    enet_uint32 clearSent = 0;
    enet_uint32 clearLost = 0;
    enet_uint32 turningSamples = 0;
    bool lossy = false;
    // The longest either machine stalled in this look and the last: the peer silent, or this
    // machine not here.
    uint64_t tendedMs = 0;
    uint64_t stalledMs = 0;
    uint64_t lastStalledMs = 0;
    // This machine's longest frame in this look, and in the last: its share of any round trip.
    uint64_t frameMs = 0;
    uint64_t lookFrameMs = 0;
    // The frame before the one just tended.
    uint64_t previousFrameMs = 0;
};

} // namespace GAME
