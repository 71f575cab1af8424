// Preloaded into the program (LD_PRELOAD), this kills it outright (SIGKILL, as a crash or a power
// cut would) as the step of its writes that GAME_KILL_AT_STEP counts (1 for the first) starts:
// every rename, fsync, unlinkat and rmdir is a step. GAME_STEP_LOG names a file that gets one
// line a step, "rename FROM TO", "fsync PATH", "unlinkat FOLDER/NAME" or "rmdir PATH", so that
// a test learns how many steps a write takes and in what order it makes them durable.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace {

std::string PathOf(int fd)
{
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "fd " + std::to_string(fd);
}

// Told before the step is made: a kill at it leaves everything before it done and it undone.
void Step(const std::string& line)
{
    static std::atomic<int> steps{0};
    const int step = ++steps;
    if (const char* log = std::getenv("GAME_STEP_LOG")) {
        if (FILE* file = std::fopen(log, "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
    const char* at = std::getenv("GAME_KILL_AT_STEP");
    if (at != nullptr && step == std::atoi(at))
        std::raise(SIGKILL);
}

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Step(std::string("rename ") + from + ' ' + to);
    return next(from, to);
}

extern "C" int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    Step("fsync " + PathOf(fd));
    return next(fd);
}

extern "C" int unlinkat(int folder, const char* name, int flags)
{
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    Step("unlinkat " + (folder == AT_FDCWD ? std::string(".") : PathOf(folder)) + '/' + name);
    return next(folder, name, flags);
}

extern "C" int rmdir(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("rmdir");
    Step(std::string("rmdir ") + path);
    return next(path);
}
