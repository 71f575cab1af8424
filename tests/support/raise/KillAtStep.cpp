// Preloaded into the program (LD_PRELOAD), this kills it outright (SIGKILL, as a crash or a power
// cut would) as the step of its writes that GAME_KILL_AT_STEP counts (1 for the first) starts,
// or stops it there (SIGSTOP, as a slow disk would hold it) for GAME_STOP_AT_STEP, until SIGCONT:
// every mkdir, lock (flock, and a record lock taken), mark (fsetxattr), rename, link, fsync,
// unlink and rmdir is a step. GAME_STEP_LOG names a file that gets one line a step, "rename FROM
// TO", "fsync PATH", "unlinkat FOLDER/NAME", "lock PATH", "link TO" and the like, so that a test
// learns how many steps a write takes and in what order it makes them durable.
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

using Fcntl = int (*)(int, int, ...);

// fcntl and the name newer C libraries give it: the third argument, when any, is one word.
int Control(Fcntl next, int fd, int command, void* argument)
{
    if (TakesLock(command, argument))
        Step("lock " + PathOf(fd));
    return next(fd, command, argument);
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Step(std::string("rename ") + from + ' ' + to);
    return next(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags)
{
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    Step("rename " + In(fromFolder, from) + ' ' + In(toFolder, to));
    return next(fromFolder, from, toFolder, to, flags);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    Step("link " + In(toFolder, to));
    return next(fromFolder, from, toFolder, to, flags);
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
    Step("unlinkat " + In(folder, name));
    return next(folder, name, flags);
}

extern "C" int unlink(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("unlink");
    Step(std::string("unlink ") + path);
    return next(path);
}

extern "C" int rmdir(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("rmdir");
    Step(std::string("rmdir ") + path);
    return next(path);
}

extern "C" int mkdir(const char* path, mode_t mode)
{
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    Step(std::string("mkdir ") + path);
    return next(path, mode);
}

extern "C" int flock(int fd, int operation)
{
    static const auto next = Next<int (*)(int, int)>("flock");
    Step("flock " + PathOf(fd));
    return next(fd, operation);
}

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    static const auto next = Next<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    Step("fsetxattr " + PathOf(fd));
    return next(fd, name, value, size, flags);
}

extern "C" int fcntl(int fd, int command, ...)
{
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    static const auto next = Next<Fcntl>("fcntl");
    return Control(next, fd, command, argument);
}

extern "C" int fcntl64(int fd, int command, ...)
{
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    static const auto next = Next<Fcntl>("fcntl64");
    return Control(next, fd, command, argument);
}
