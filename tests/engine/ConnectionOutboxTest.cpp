#include "engine/ConnectionOutbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>

namespace GAME {
namespace {

constexpr enet_uint32 kOpen = ENET_PEER_PACKET_THROTTLE_SCALE;

// An empty list as ENet makes one, its sentinel its own neighbour both ways.
void Empty(ENetList& list)
{
    list.sentinel.next = list.sentinel.previous = &list.sentinel;
}

// The window a link's pace sets, frame by frame, from ENet's own figures for a made-up link:
// its round trip, what it sent and sent again, what flies.
class OutboxPace : public ::testing::Test {
protected:
    OutboxPace()
    {
        peer.host = &host;
        peer.state = ENET_PEER_STATE_CONNECTED;
        peer.windowSize = 64 * 1024;
        peer.mtu = 1392;
        peer.packetThrottle = peer.packetThrottleLimit = kOpen;
        Empty(peer.sentReliableCommands);
        Empty(peer.outgoingCommands);
    }
    ~OutboxPace() override { outbox.Clear(); }

    // `ms` of frames (33 ms unless `frameMs` says otherwise), each sending `sent` commands of which
    // `lost` went again (needlessly while `lateTwins`), at a round trip of `rttMs` (a quarter of it
    // its deviation unless `deviationMs` says otherwise); the widest throttle seen.
    enet_uint32 Run(uint64_t ms, enet_uint32 rttMs, enet_uint32 sent, enet_uint32 lost)
    {
        enet_uint32 widest = 0;
        for (const uint64_t end = nowMs + ms; nowMs < end; nowMs += frameMs) {
            host.serviceTime = peer.lastReceiveTime = enet_uint32(nowMs);
            peer.roundTripTime = rttMs;
            peer.roundTripTimeVariance = deviationMs != 0 ? deviationMs : rttMs / 4;
            peer.packetsSent += sent;
            peer.packetsLost += lost;
            needless += lateTwins ? lost : 0;
            outbox.Tend(peer, nowMs, 0, needless);
            widest = std::max(widest, peer.packetThrottleLimit);
            narrowest = std::min(narrowest, peer.packetThrottleLimit);
        }
        return widest;
    }

    // A frame on, ENet sends a command again with its own wait of `ownMs`, the peer last
    // acknowledging `quietMs` before and heard `silentMs` before, at a round trip of 100 ms (the
    // link's resend wait 200 ms); the wait left after the look. A first send (`attempts` 1)
    // is bounded as a resend is.
    enet_uint32 Resend(enet_uint32 ownMs, enet_uint32 quietMs, uint32_t silentMs,
                       enet_uint16 attempts = 2)
    {
        nowMs += 33;
        host.serviceTime = enet_uint32(nowMs);
        peer.lastReceiveTime = enet_uint32(nowMs - quietMs);
        peer.roundTripTime = 100;
        peer.roundTripTimeVariance = 25;
        peer.nextTimeout = host.serviceTime + ownMs;
        ENetOutgoingCommand& command = sent.emplace_back();
        command.sentTime = host.serviceTime;
        command.roundTripTimeout = ownMs;
        command.sendAttempts = attempts;
        ENetListNode& node = command.outgoingCommandList;
        node.previous = peer.sentReliableCommands.sentinel.previous;
        node.next = &peer.sentReliableCommands.sentinel;
        node.previous->next = node.next->previous = &node;
        outbox.Tend(peer, nowMs, silentMs);
        return command.roundTripTimeout;
    }

    ENetHost host{};
    ENetPeer peer{};
    ConnectionOutbox outbox;
    uint64_t nowMs = 1000;
    uint64_t frameMs = 33;
    // The narrowest throttle any frame of Run left.
    enet_uint32 narrowest = 2 * kOpen;
    // The round trip's deviation ENet measured; 0 for a quarter of the round trip.
    enet_uint32 deviationMs = 0;
    // Whether what is sent again was answered for a copy that had arrived, and how many so far.
    bool lateTwins = false;
    uint32_t needless = 0;
    // What the peer's list of commands in flight holds.
    std::deque<ENetOutgoingCommand> sent;
};

// A link that loses a third of what it sends with its round trip near its least loses by its
// nature: it may keep twice the agreed window in flight.
TEST_F(OutboxPace, ALinkLosingWithNoQueueStandingKeepsTwoWindows)
{
    EXPECT_EQ(Run(5000, 400, 10, 3), 2 * kOpen);
    EXPECT_EQ(peer.packetThrottle, 2 * kOpen);
}

// A link that loses only once much is in flight and its round trip has grown loses at a queue:
// it is narrowed, and once the queue drains it opens again to an eighth short of the window it
// overflowed at; only after 16 clean looks there (4.2 s of 33 ms frames) does it try a step more,
// back to the agreed window at most.
TEST_F(OutboxPace, ALinkLosingAtAnOverflowingQueueIsNarrowedAndOpensShortOfIt)
{
    EXPECT_EQ(Run(5000, 20, 10, 0), kOpen);
    Run(2000, 600, 10, 3);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen / 4);
    EXPECT_EQ(Run(8000, 20, 10, 0), kOpen * 7 / 8);
    EXPECT_EQ(Run(4500, 20, 10, 0), kOpen * 7 / 8 + 1);
    EXPECT_EQ(Run(20000, 20, 10, 0), kOpen);
    EXPECT_EQ(Run(20000, 20, 10, 0), kOpen);
}

// Two windows are a lossy link's, never one whose queue has overflowed: losing a third with its
// round trip near its least, it stays short of where its queue overflowed.
TEST_F(OutboxPace, ALinkWhoseQueueOverflowedIsNeverOpenedAsALossyOne)
{
    Run(5000, 20, 10, 0);
    Run(2000, 600, 10, 3);
    EXPECT_EQ(Run(20000, 40, 10, 3), kOpen * 7 / 8);
}

// A server whose frames ran 150 ms as a player joined measured his round trip then as 150 ms,
// most of it its own frame: at 33 ms frames again, a round trip of 230 ms that loses is a full
// queue, and narrowed while it loses, not a link near its least losing by its nature.
TEST_F(OutboxPace, ALinkJoinedDuringLongFramesSeesItsQueueOnceTheFramesAreShort)
{
    frameMs = 150;
    Run(1500, 150, 10, 0);
    frameMs = 33;
    Run(1000, 100, 10, 0);
    Run(600, 230, 10, 1);
    EXPECT_LT(peer.packetThrottleLimit, kOpen / 2);
    EXPECT_EQ(Run(5000, 230, 10, 1), kOpen / 4);
}

// A new link starts at a quarter of the agreed window and doubles it each look (264 ms of
// 33 ms frames) while no queue stands; once one stands it opens by 2 KiB a look while it loses
// nothing: a join's burst never overflows a slow link's queue, nor does a slow machine's round
// trip, queued-looking at every frame, keep a link from carrying what it can.
TEST_F(OutboxPace, ANewLinkStartsNarrowAndDoublesUntilAQueueStands)
{
    Run(33, 20, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen / 4);
    Run(264, 20, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen / 2);
    Run(264, 20, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen);
}

// A new link whose round trip is long from its first window, but no longer at twice that window,
// is a peer slow to answer (a client busy taking its world), not a queue: it opens whole at a
// doubling a window's worth. So is one whose resends were all answered for a copy that had
// arrived: they are no loss.
TEST_F(OutboxPace, ANewLinkSlowToAnswerOpensWhole)
{
    Run(33, 20, 10, 0);
    Run(264, 200, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen / 2);
    Run(264, 200, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen);
    lateTwins = true;
    EXPECT_EQ(Run(2000, 200, 10, 5), kOpen);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen);
}

// A queued link that loses nothing opens by a step a look; once its queue has overflowed, to an
// eighth short of the window in force a resend wait (600 ms, three looks) before the losses were
// counted, however its round trip falls: a busy machine's frames lengthen the round trip as a
// queue does, and would set any mark in it too high. A new link whose round trip doubled with its
// window has a queue: it goes back to the window before and opens from there by steps.
TEST_F(OutboxPace, AQueuedLinkThatLosesNothingOpensByAStepALookShortOfItsLastOverflow)
{
    Run(33, 20, 10, 0);
    Run(264, 200, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen / 2);
    Run(2736, 400, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, 34u * 1024 * kOpen / (64 * 1024));
    Run(300, 300, 10, 3);
    EXPECT_EQ(peer.packetThrottleLimit, 17u * 1024 * kOpen / (64 * 1024));
    const enet_uint32 shortOfIt = (30u * 1024 - 30u * 1024 / 8) * kOpen / (64 * 1024);
    EXPECT_EQ(Run(2000, 250, 10, 0), shortOfIt);
    EXPECT_EQ(Run(1500, 120, 10, 0), shortOfIt);
}

// A link whose datagrams each wait 100 to 150 ms, a fifth lost either way: its round trip stands
// about 250 ms, and a third of what it sends goes again. It loses by its nature and keeps two
// windows, on a busy machine too, whose frames stall 230 ms now and then: the round trip its
// acknowledgements measure holds a stall in a few of them, not in all, so a stall is no sign that
// its least is shorter.
TEST_F(OutboxPace, ALossyLinkOnABusyMachineKeepsTwoWindows)
{
    deviationMs = 20;
    frameMs = 4;
    EXPECT_EQ(Run(5000, 250, 3, 1), 2 * kOpen);
    narrowest = 2 * kOpen;
    for (int stall = 0; stall < 30; ++stall) {
        frameMs = 4;
        Run(2000, 250, 3, 1);
        frameMs = 230;
        Run(230, 250, 3, 1);
    }
    EXPECT_EQ(narrowest, 2 * kOpen);
}

// A link whose datagrams each wait 50 to 300 ms, overtaking each other, its first answer come at
// its quickest, 110 ms: its round trip wanders 300 to 440 ms, by 90 ms a sample, and stands no
// higher than that spread allows. It is no queue, and loses by its nature.
TEST_F(OutboxPace, AJitteryLossyLinkWhoseFirstAnswerWasItsQuickestKeepsTwoWindows)
{
    deviationMs = 90;
    frameMs = 4;
    Run(100, 110, 3, 1);
    EXPECT_EQ(Run(5000, 370, 3, 1), 2 * kOpen);
    narrowest = 2 * kOpen;
    for (int swing = 0; swing < 15; ++swing) {
        Run(1000, 300, 3, 1);
        Run(1000, 440, 3, 1);
    }
    EXPECT_EQ(narrowest, 2 * kOpen);
}

// A link lossy for 10 s and then clean goes back to one window once two samples running have
// lost next to nothing.
TEST_F(OutboxPace, ALinkLossyForAWhileThenCleanReturnsToOneWindow)
{
    EXPECT_EQ(Run(10000, 400, 10, 3), 2 * kOpen);
    // A look every 264 ms counts 80 sends, a sample 320; the first may still hold lossy looks.
    Run(1000, 400, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, 2 * kOpen);
    Run(2500, 400, 10, 0);
    EXPECT_EQ(peer.packetThrottleLimit, kOpen);
    // A tenth lost is no reason to widen it again.
    EXPECT_EQ(Run(20000, 400, 10, 1), kOpen);
}

// A resend waits the link's resend wait while the peer acknowledges; while it acknowledges
// nothing, ENet's own doubled wait stands up to as long as the peer has been quiet, at most 8 s
// while it is heard and 2 s once it is silent too. What went out meanwhile is bounded afresh
// when the bound falls.
TEST_F(OutboxPace, AResendWaitsTheRoundTripAndDoublesWhileNothingIsAcknowledged)
{
    nowMs = 100000;
    EXPECT_EQ(Resend(800, 0, 0), 200u);
    EXPECT_EQ(Resend(800, 1000, 0), 800u);
    EXPECT_EQ(Resend(1600, 1000, 0), 1000u);
    EXPECT_EQ(Resend(64000, 30000, 0), 8000u);
    EXPECT_EQ(Resend(64000, 30000, 2000), 2000u);
    EXPECT_EQ(sent[3].roundTripTimeout, 2000u);
    EXPECT_EQ(sent[2].roundTripTimeout, 1000u);
    EXPECT_EQ(Resend(64000, 0, 0), 200u);
    for (const ENetOutgoingCommand& command : sent)
        EXPECT_EQ(command.roundTripTimeout, 200u);
    EXPECT_EQ(peer.nextTimeout, sent.front().sentTime + 200);
    // ENet's own wait for a first send may be shorter than the link's, never a resend's.
    EXPECT_EQ(Resend(60, 0, 0, 1), 200u);
    EXPECT_EQ(Resend(60, 0, 0), 60u);
}

// Losses while this machine stalls are no evidence either way.
TEST_F(OutboxPace, LossesWhileStalledDoNotWidenTheWindow)
{
    for (int stall = 0; stall < 40; ++stall) {
        Run(300, 400, 10, 3);
        nowMs += 3000;
    }
    EXPECT_EQ(peer.packetThrottleLimit, kOpen);
}

// What waits for a peer whose link ENet queues to, its one channel its own.
class OutboxAge : public ::testing::Test {
protected:
    OutboxAge()
    {
        host.maximumPacketSize = ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE;
        peer.host = &host;
        peer.state = ENET_PEER_STATE_CONNECTED;
        peer.mtu = 1392;
        for (ENetList* list :
             {&peer.acknowledgements, &peer.sentReliableCommands, &peer.sentUnreliableCommands,
              &peer.outgoingCommands, &peer.dispatchedCommands})
            Empty(*list);
        Acknowledged();
    }
    ~OutboxAge() override
    {
        outbox.Clear();
        enet_peer_reset_queues(&peer);
    }

    // ENet sent all it held and its peer acknowledged it: the link holds nothing.
    void Acknowledged()
    {
        enet_peer_reset_queues(&peer);
        peer.channels = static_cast<ENetChannel*>(enet_malloc(sizeof(ENetChannel)));
        *peer.channels = ENetChannel{};
        Empty(peer.channels->incomingReliableCommands);
        Empty(peer.channels->incomingUnreliableCommands);
        peer.channelCount = 1;
        outbox.Recount(peer);
    }

    ENetHost host{};
    ENetPeer peer{};
    ConnectionOutbox outbox;
};

// What waits is asked about at each 250 ms frame, over a span of 8 s: each frame posts `posted`
// letters of 16 KiB and the link, emptied, takes four (64 KiB); the most BehindMs answered.
class OutboxTrend : public OutboxAge {
protected:
    static constexpr uint64_t kSpanMs = 8000;
    static constexpr uint64_t kFrameMs = 250;

    uint64_t Frames(int frames, int posted)
    {
        uint64_t most = 0;
        for (int frame = 0; frame < frames; ++frame, nowMs += kFrameMs) {
            for (int letter = 0; letter < posted; ++letter)
                outbox.Post(enet_packet_create(nullptr, 16 * 1024, ENET_PACKET_FLAG_RELIABLE), 1,
                            false, 0, nowMs);
            Acknowledged();
            outbox.Hand(peer);
            most = std::max(most, outbox.BehindMs(nowMs, kSpanMs));
        }
        return most;
    }

    uint64_t nowMs = 1000;
};

// Posted eight letters a frame, the link taking four of them, what waits keeps growing: once its
// oldest has waited the span it is behind, though the link took some at every frame. Posted two
// a frame, it comes down, and once it is below what it was a span before it is behind no more.
TEST_F(OutboxTrend, WhatKeepsGrowingIsBehindWhateverTheLinkTakes)
{
    EXPECT_LE(Frames(30, 8), kSpanMs);
    EXPECT_GT(Frames(40, 8), kSpanMs);
    Frames(40, 2);
    EXPECT_EQ(Frames(4, 2), 0u);
}

// A burst of 200 letters at once, then one a frame: the link takes four a frame and what waits
// comes down from the first look on, so it is never behind by the span, though the burst's last
// letters wait some 12 s (what was posted before the first ask ages from then).
TEST_F(OutboxTrend, WhatComesDownIsNotBehindHoweverLongItsOldestWaited)
{
    for (int letter = 0; letter < 200; ++letter)
        outbox.Post(enet_packet_create(nullptr, 16 * 1024, ENET_PACKET_FLAG_RELIABLE), 1, false, 0,
                    0);
    EXPECT_LT(Frames(80, 1), kSpanMs);
    EXPECT_LE(outbox.Bytes(), 16u * 1024);
}

// The same burst, then four a frame, as many as the link takes: what waits stays where it was,
// its oldest 49 frames old, and it is behind by that.
TEST_F(OutboxTrend, WhatStaysFlatIsBehindByItsOldest)
{
    for (int letter = 0; letter < 200; ++letter)
        outbox.Post(enet_packet_create(nullptr, 16 * 1024, ENET_PACKET_FLAG_RELIABLE), 1, false, 0,
                    0);
    EXPECT_EQ(Frames(80, 4), 49 * kFrameMs);
}

} // namespace
} // namespace GAME
