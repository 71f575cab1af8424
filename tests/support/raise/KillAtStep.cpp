// Preloaded (LD_PRELOAD), this kills the program (SIGKILL, as a crash or a power cut would) as
// the step of its writes GAME_KILL_AT_STEP counts (from 1) starts, or stops it there (SIGSTOP,
// as a slow disk would) for GAME_STOP_AT_STEP: each call defined below is a step. GAME_STEP_LOG
// names a file that gets a line a step ("rename FROM TO", "fsync PATH", ...).
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string PathOf(int fd)
{
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "fd " + std::to_string(fd);
}

std::string In(int folder, const char* name)
{
    return folder == AT_FDCWD ? std::string(name) : PathOf(folder) + '/' + name;
}

bool At(const char* variable, int step)
{
    const char* at = std::getenv(variable);
    return at != nullptr && step == std::atoi(at);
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
    if (At("GAME_KILL_AT_STEP", step))
        std::raise(SIGKILL);
    if (At("GAME_STOP_AT_STEP", step))
        std::raise(SIGSTOP);
}

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool TakesLock(int command, void* argument)
{
    const bool setting = command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK ||
                         command == F_OFD_SETLKW;
    return setting && static_cast<struct flock*>(argument)->l_type != F_UNLCK;
}

} // namespace

// The C library's `name`, made a step told by `line`.
#define STEP(Return, name, parameters, arguments, line)                                            \
    extern "C" Return name parameters                                                              \
    {                                                                                              \
        static const auto next = Next<Return(*) parameters>(#name);                                \
        Step(line);                                                                                \
        return next arguments;                                                                     \
    }

STEP(int, rename, (const char* from, const char* to), (from, to),
     std::string("rename ") + from + ' ' + to)
STEP(int, renameat2,
     (int fromFolder, const char* from, int toFolder, const char* to, unsigned flags),
     (fromFolder, from, toFolder, to, flags),
     "rename " + In(fromFolder, from) + ' ' + In(toFolder, to))
STEP(int, linkat, (int fromFolder, const char* from, int toFolder, const char* to, int flags),
     (fromFolder, from, toFolder, to, flags), "link " + In(toFolder, to))
STEP(int, fsync, (int fd), (fd), "fsync " + PathOf(fd))
STEP(int, unlinkat, (int folder, const char* name, int flags), (folder, name, flags),
     "unlinkat " + In(folder, name))
STEP(int, unlink, (const char* path), (path), std::string("unlink ") + path)
STEP(int, rmdir, (const char* path), (path), std::string("rmdir ") + path)
STEP(int, mkdir, (const char* path, mode_t mode), (path, mode), std::string("mkdir ") + path)
STEP(int, flock, (int fd, int operation), (fd, operation), "flock " + PathOf(fd))
STEP(int, fsetxattr, (int fd, const char* name, const void* value, size_t size, int flags),
     (fd, name, value, size, flags), "fsetxattr " + PathOf(fd))

// fcntl and the name newer C libraries give it: the third argument, when any, is one word; only
// a record lock taken is a step.
#define STEP_AT_LOCK(name)                                                                         \
    extern "C" int name(int fd, int command, ...)                                                  \
    {                                                                                              \
        va_list rest;                                                                              \
        va_start(rest, command);                                                                   \
        void* argument = va_arg(rest, void*);                                                      \
        va_end(rest);                                                                              \
        static const auto next = Next<int (*)(int, int, ...)>(#name);                              \
        if (TakesLock(command, argument))                                                          \
            Step("lock " + PathOf(fd));                                                            \
        return next(fd, command, argument);                                                        \
    }

STEP_AT_LOCK(fcntl)
STEP_AT_LOCK(fcntl64)
