#pragma once

#include <chrono>

namespace GAME::Test {

// While one lives, this process's monotonic clock (under the steady clock, the sessions' and the
// relay's) and ENet's stand still but as the test advances them, so that a session runs the same
// on an idle and a loaded machine. Its test never waits on the clock: it would wait for ever.
// Once it is gone the clocks run on from where it left them, never back.
class SimulatedTime {
public:
    SimulatedTime();
    ~SimulatedTime();
    SimulatedTime(const SimulatedTime&) = delete;
    SimulatedTime& operator=(const SimulatedTime&) = delete;

    void Advance(std::chrono::milliseconds step);
    std::chrono::milliseconds Elapsed() const;
};

} // namespace GAME::Test
