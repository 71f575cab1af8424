#pragma once

#include <chrono>

namespace GAME::Test {

// While one lives, this process's monotonic clock (the standard library's steady clock, and so
// the session clocks and the relay's router) and ENet's clock stand still, and move only as the
// test advances them: a session on it runs the same on an idle and a loaded machine, as fast as
// the machine can. Its test services every machine on its own thread, and never waits on the
// clock (a wait for the clock to pass would wait for ever). Once it is gone the clocks run on
// from where it left them, never back.
class SimulatedTime {
public:
    SimulatedTime();
    ~SimulatedTime();
    SimulatedTime(const SimulatedTime&) = delete;
    SimulatedTime& operator=(const SimulatedTime&) = delete;

    void Advance(std::chrono::milliseconds step);
    // How long it has run.
    std::chrono::milliseconds Elapsed() const;
};

} // namespace GAME::Test
