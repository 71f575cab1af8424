#include "engine/SessionClock.h"

#include <gtest/gtest.h>

namespace GAME {
namespace {

using namespace std::chrono_literals;

// A gap past the lag bound is a stop, which counts the pace of one frame.
TEST(SessionClock, CountsEveryFrameExactlyAndAStopAsOneFrame)
{
    SessionClock clock;
    clock.SetPaceMs(4);
    SessionClock::Wall::time_point now{};
    clock.Read(now);
    for (int frame = 0; frame < 1000; ++frame)
        clock.Read(now += 4300us);
    EXPECT_EQ(clock.Ms(), 4300u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Read(now += 250ms);
    EXPECT_EQ(clock.Ms(), 4550u);
    clock.Read(now += 12001ms);
    EXPECT_EQ(clock.Ms(), 4554u);
    EXPECT_EQ(clock.LastStopMs(), 11997u);
    EXPECT_EQ(clock.WallMs(), 16551u);
    // Read at the frame's start, the wall runs on through a stop before the frame goes on.
    EXPECT_EQ(clock.WallMsAt(now + 12s), 28551u);
    clock.Read(now += 1ms);
    EXPECT_EQ(clock.Ms(), 4555u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Reset();
    clock.Read(now + 1s);
    EXPECT_EQ(clock.Ms(), 0u);
    EXPECT_EQ(clock.WallMs(), 0u);
}

// A gap it did not run for counts only its work, at least a frame's pace.
TEST(SessionClock, CountsALongFramesWorkAndOnlyTheRestAsAStop)
{
    SessionClock clock;
    clock.SetPaceMs(20);
    SessionClock::Wall::time_point now{};
    std::chrono::nanoseconds worked{};
    clock.Read(now, worked);
    clock.Read(now += 400ms, worked += 390ms);
    EXPECT_EQ(clock.Ms(), 400u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Read(now += 7000ms, worked += 100ms);
    EXPECT_EQ(clock.Ms(), 500u);
    EXPECT_EQ(clock.LastStopMs(), 6900u);
    clock.Read(now += 300ms, worked += 1ms);
    EXPECT_EQ(clock.Ms(), 520u);
    EXPECT_EQ(clock.LastStopMs(), 280u);
}

} // namespace
} // namespace GAME
