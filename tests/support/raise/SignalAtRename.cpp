// Preloaded (LD_PRELOAD), this signals the program as a player pressing ^C twice while it saves:
// SIGTERM as the rename GAME_SIGNAL_AT_RENAME counts (from 1, renameat2 too) starts, and again
// 0.6 s later, past the wait that tells one signal sent twice, before that rename is done.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <dlfcn.h>

namespace {

void Signal()
{
    static std::atomic<int> renames{0};
    const char* at = std::getenv("GAME_SIGNAL_AT_RENAME");
    if (at != nullptr && ++renames == std::atoi(at)) {
        std::raise(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        std::raise(SIGTERM);
    }
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    Signal();
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags)
{
    Signal();
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
    return next(fromFolder, from, toFolder, to, flags);
}
