#include "tests/support/SimulatedTime.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <ctime>

// Both clocks are taken over where the process asks the dynamic linker for them.
namespace {

using RealClock = int (*)(clockid_t, timespec*);
using RealEnetTime = uint32_t (*)();

RealClock RealClockGettime()
{
    static const auto real = reinterpret_cast<RealClock>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

RealEnetTime RealEnetTimeGet()
{
    static const auto real = reinterpret_cast<RealEnetTime>(dlsym(RTLD_NEXT, "enet_time_get"));
    return real;
}

int64_t RealMonotonicNs()
{
    timespec now{};
    RealClockGettime()(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// While simulated, both clocks read where the simulation stands; after it, the real clocks with
// what the simulation ran ahead of them added, so that neither goes back.
std::atomic<bool> simulated{false};
std::atomic<int64_t> standingNs{0};
std::atomic<int64_t> aheadNs{0};
std::atomic<int64_t> startNs{0};
std::atomic<uint32_t> enetStandingMs{0};
std::atomic<uint32_t> enetAheadMs{0};

} // namespace

extern "C" int clock_gettime(clockid_t id, timespec* at)
{
    if (id != CLOCK_MONOTONIC)
        return RealClockGettime()(id, at);
    const int64_t ns = simulated ? standingNs.load() : RealMonotonicNs() + aheadNs;
    at->tv_sec = time_t(ns / 1000000000);
    at->tv_nsec = long(ns % 1000000000);
    return 0;
}

extern "C" uint32_t enet_time_get()
{
    return simulated ? enetStandingMs.load() : RealEnetTimeGet()() + enetAheadMs;
}

namespace GAME::Test {

SimulatedTime::SimulatedTime()
{
    standingNs = RealMonotonicNs() + aheadNs;
    startNs = standingNs.load();
    enetStandingMs = RealEnetTimeGet()() + enetAheadMs;
    simulated = true;
}

SimulatedTime::~SimulatedTime()
{
    simulated = false;
    const int64_t realNs = RealMonotonicNs();
    if (standingNs > realNs + aheadNs)
        aheadNs = standingNs - realNs;
    const uint32_t realMs = RealEnetTimeGet()();
    if (int32_t(enetStandingMs - (realMs + enetAheadMs)) > 0)
        enetAheadMs = enetStandingMs - realMs;
}

void SimulatedTime::Advance(std::chrono::milliseconds step)
{
    standingNs += std::chrono::nanoseconds(step).count();
    enetStandingMs += uint32_t(step.count());
}

std::chrono::milliseconds SimulatedTime::Elapsed() const
{
    return std::chrono::milliseconds((standingNs - startNs) / 1000000);
}

} // namespace GAME::Test
