#include "host/HostInterrupt.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>

#include <unistd.h>

namespace GAME {

namespace {
// A signal sent to the program and then to its group (as `timeout` sends it) arrives twice
// within microseconds; a player insisting presses again well after the run could have stopped.
constexpr int64_t kAgainAfterMs = 500;

std::atomic<int> caught{0};
// Writes under way, and the signal that would have ended the program during one.
std::atomic<int> holds{0};
std::atomic<int> insisted{0};
std::atomic<bool> toldHeld{false};
// A write the program waited for is in place: it ends once it has said so.
std::atomic<bool> heldBack{false};
// When the first signal came, in the monotonic clock's milliseconds; 0 while none has.
std::atomic<int64_t> firstAt{0};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

int64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Never 0, which means no signal yet.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + 1;
}

void EndNow(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Catch(int signal)
{
    const int64_t now = NowMs();
    int64_t none = 0;
    if (firstAt.compare_exchange_strong(none, now)) {
        caught = signal;
        return;
    }
    if (now - none < kAgainAfterMs)
        return;
    // The player insisting: the run is stuck outside a frame loop, or he will not wait for it.
    // A file being replaced is finished first, never left beside its name.
    insisted = signal;
    if (holds > 0) {
        if (!toldHeld.exchange(true)) {
            static constexpr char kHeld[] = "gamehost: a file is being saved; the program ends "
                                            "once it is in place\n";
            static_cast<void>(write(STDERR_FILENO, kHeld, sizeof kHeld - 1));
        }
        return;
    }
    EndNow(signal);
}
} // namespace

void HostInterrupt::Install()
{
    struct sigaction action {};
    action.sa_handler = Catch;
    // One handler at a time, whichever of the three came: the first is told apart from the rest.
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // What the caller ignored stays ignored: `nohup` keeps a hang-up from the run, and a
        // shell's background job the terminal's ^C. Called again once the host has loaded, this
        // finds the ignored ones still ignored and the others caught.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader gone (`| head`) fails the write with EPIPE, told as output that cannot be written.
    std::signal(SIGPIPE, SIG_IGN);
}

void HostInterrupt::Hold(bool writing)
{
    if (writing) {
        ++holds;
        return;
    }
    // The handler marks the signal before it looks at the holds: one of the two ends the program,
    // here once the run has said what it wrote.
    if (holds.fetch_sub(1) == 1 && insisted.load() != 0)
        heldBack = true;
}

void HostInterrupt::EndIfHeldBack()
{
    const int signal = insisted.load();
    if (!heldBack || holds > 0 || signal == 0)
        return;
    const std::string line = std::string("gamehost: interrupted by ") + Name(signal) + '\n';
    static_cast<void>(write(STDERR_FILENO, line.data(), line.size()));
    EndNow(signal);
}

int HostInterrupt::Caught()
{
    return caught;
}

void HostInterrupt::Set(int signal)
{
    firstAt = signal != 0 ? NowMs() : 0;
    caught = signal;
}

const char* HostInterrupt::Name(int signal)
{
    if (signal == SIGINT)
        return "SIGINT";
    if (signal == SIGTERM)
        return "SIGTERM";
    if (signal == SIGHUP)
        return "SIGHUP";
    return "a signal";
}

} // namespace GAME
