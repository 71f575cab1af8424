// Why record locks on one file, and not the file's being there: a file made to say "taken" stays
// taken when its maker is killed, while a record lock goes with the process. Why ranges of it: a
// run that is to save a name holds it for minutes, while loads of the same name must still come
// and go, and a save inside that run must take its own lock beside the run's; the run holds the
// first byte, a save or a load the second (a save alone, loads together). The locks are those of
// an open file description, so two holders in one process keep each other off as two processes
// do, and closing one descriptor never lets go of another's.
//
// The file goes with its last holder: one that finds no other holder of any byte removes it while
// it still holds it all. One that opened the file as it went finds, once it holds its lock, that
// the name no longer names what it locked, and starts again with the file the name now holds.
//
// Why the file is made unnamed and then linked: made under its name, it would stand there empty
// between its making and its line, and a kill there would leave a file no one could tell from one
// a live run is about to write. Made whole before it is named, it never stands cut short; where the
// folder makes files so, one that does is surely a killed run's, and goes as a whole one does.
// Elsewhere it is made under its name, and what a kill leaves there stays, serving.
#include "engine/SaveLock.h"

#include "core/ShownName.h"
#include "engine/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GAME {

namespace {

constexpr char kLine[] = "A lock: one save at a time of the file this one is named after. It goes "
                         "once they end.\n";
constexpr size_t kLineSize = sizeof kLine - 1;

// Whether the file open as `fd` holds the lock's line, or (`orItsStart`) the start of it, and
// nothing else: a regular file with one name.
bool HoldsLine(int fd, bool orItsStart)
{
    struct stat info {};
    char bytes[kLineSize];
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)
        return false;
    const size_t size = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
    return (size == kLineSize || (orItsStart && size < kLineSize)) &&
           pread(fd, bytes, size, 0) == static_cast<ssize_t>(size) &&
           std::memcmp(bytes, kLine, size) == 0;
}

// Why the file open as `fd` is no lock's file: it holds the lock's line, or the start of it (a
// file its maker was killed making), and nothing else.
const char* WhyNoLock(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return "it cannot be read";
    if (!S_ISREG(info.st_mode))
        return "no regular file";
    if (info.st_nlink != 1)
        return "a second name of a file";
    return HoldsLine(fd, true) ? nullptr : "it holds something else";
}

// Where a folder makes no unnamed files, or cannot name one by its descriptor.
bool Unsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT ||
           error == EPERM || error == EXDEV;
}

// The folder of the lock's file `path`, as the path names it.
std::string FolderOfLock(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A file without a name in the folder of the lock's file `path`, or -1 with errno.
int OpenUnnamed(const std::string& path)
{
    return open(FolderOfLock(path).c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
}

// Whether the folder of `path` makes a lock's file whole before naming it: a file there holding
// only the start of the line is then surely one a killed run left, never a live one's.
bool MakesWhole(const std::string& path)
{
    const int probe = OpenUnnamed(path);
    if (probe < 0)
        return !Unsupported(errno);
    close(probe);
    return true;
}

// Built in place: g++ 12 at -O3 takes '"'" + temporary' for an overlapping copy.
std::string Quoted(const std::string& name)
{
    std::string quoted = ShownName(name);
    quoted.insert(quoted.begin(), '\'');
    quoted += '\'';
    return quoted;
}

std::string Seconds(std::chrono::milliseconds wait)
{
    return std::to_string((wait.count() + 999) / 1000) + " s";
}

} // namespace

SaveLock::~SaveLock()
{
    Release();
}

std::string SaveLock::PathOf(const std::string& path)
{
    return FileSystem::WrittenName(path) + kSuffix;
}

SaveLock::Taken SaveLock::Take(const std::string& name, Kind kind, std::chrono::milliseconds wait,
                               std::string* why)
{
    Release();
    path = PathOf(name);
    const std::string held = " (it holds " + Quoted(path) + ")";
    const auto until = std::chrono::steady_clock::now() + wait;
    std::string unusable = Quoted(path) + " keeps being replaced";
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string reason;
        if (!Open(reason)) {
            if (reason.empty())
                continue;
            unusable = std::move(reason);
            break;
        }
        if (!Lock(kind, until)) {
            Release();
            if (why != nullptr)
                *why = kind == Kind::Run
                           ? "another run is to save it" + held
                           : std::string(kind == Kind::Save ? "another save or a load of it"
                                                            : "a save of it") +
                                 " was still under way after " + Seconds(wait) + held;
            return Taken::Held;
        }
        if (StillNamed())
            return Taken::Yes;
        // Its last holder took it away as this one came: the file the name holds now.
        close(fd);
        fd = -1;
    }
    if (fd >= 0)
        close(fd);
    fd = -1;
    if (why != nullptr)
        *why = unusable;
    return Taken::Unusable;
}

// True once the lock's file is open, a holder's before this one or one made now; else why no lock
// can be had there, empty when the file came or went between the looking and the opening.
bool SaveLock::Open(std::string& reason)
{
    fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool making = fd < 0 && errno == ENOENT;
    if (making)
        fd = Make();
    const int error = fd >= 0 ? 0 : errno;
    if (making && error == EEXIST)
        return false;
    const char* wrong = fd >= 0           ? WhyNoLock(fd)
                        : error == ELOOP  ? "a symbolic link"
                        : error == EISDIR ? "no regular file"
                                          : nullptr;
    if (fd >= 0 && wrong == nullptr)
        return true;
    const std::string shown = Quoted(path);
    if (wrong != nullptr)
        reason = shown + ", where its lock goes, is no lock of a save (" + wrong + ")";
    else if (making && error == ENOENT)
        reason = "its folder " + Quoted(FolderOfLock(path)) + " does not exist";
    else if (error != ENOENT || making)
        reason = shown + ", its lock, cannot be " + (making ? "made: " : "opened: ") +
                 std::generic_category().message(error);
    if (fd >= 0)
        close(fd);
    fd = -1;
    return false;
}

// The lock's file made anew, -1 with errno when it cannot be (EEXIST when another made it first):
// whole before it is named where the folder makes files so, and there a failure is the reason,
// never a cue to make it the other way.
int SaveLock::Make() const
{
    int made = OpenUnnamed(path);
    bool whole = made >= 0 || !Unsupported(errno);
    if (made >= 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(made);
        if (FileSystem::WriteAll(made, std::string_view(kLine, kLineSize)) &&
            linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return made;
        const int error = errno;
        close(made);
        whole = !Unsupported(error);
        errno = error;
    }
    if (whole)
        return -1;
    made = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // A kill before the line is whole leaves its start, which the next holder still knows.
    if (made >= 0)
        static_cast<void>(pwrite(made, kLine, kLineSize, 0));
    return made;
}

bool SaveLock::Lock(Kind kind, std::chrono::steady_clock::time_point until) const
{
    struct flock range {};
    range.l_type = kind == Kind::Load ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kind == Kind::Run ? 0 : 1;
    range.l_len = 1;
    std::chrono::milliseconds pause{1};
    while (fcntl(fd, F_OFD_SETLK, &range) != 0) {
        // Where files take no record locks, no other save can take one either: on unlocked.
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, until - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return true;
}

bool SaveLock::StillNamed() const
{
    struct stat named {};
    struct stat held {};
    return lstat(path.c_str(), &named) == 0 && fstat(fd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

void SaveLock::Release()
{
    if (fd < 0)
        return;
    // No other holder of any of it, and still the file of that name: it goes with this one.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &whole) == 0 && StillNamed() &&
        (HoldsLine(fd, false) || (HoldsLine(fd, true) && MakesWhole(path))))
        unlink(path.c_str());
    close(fd);
    fd = -1;
}

} // namespace GAME
