// Preloaded (LD_PRELOAD), this stops the program (SIGSTOP) right after its standard output has
// taken the text GAME_STOP_AT_LINE names, before it can act on that line, however busy the
// machine. SIGCONT lets it go on.
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* bytes, size_t count)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    const ssize_t written = next(fd, bytes, count);
    static const char* const wanted = std::getenv("GAME_STOP_AT_LINE");
    if (fd != STDOUT_FILENO || wanted == nullptr || written <= 0)
        return written;
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    // What came out lately, so that a text split across two writes is seen whole.
    static std::string tail;
    static bool stopped = false;
    if (stopped)
        return written;
    tail.append(static_cast<const char*>(bytes), static_cast<size_t>(written));
    const std::string text(wanted);
    if (tail.find(text) != std::string::npos) {
        stopped = true;
        std::raise(SIGSTOP);
    } else if (tail.size() > text.size()) {
        tail.erase(0, tail.size() - text.size());
    }
    return written;
}
