#pragma once

#include <chrono>
#include <string>

namespace GAME {

// One save of a name at a time. The saves and loads of a file lock a file beside it named after it
// (`hero.sav.lock`), each its own way: whoever is to save the name (a host's run, a program from
// its load of the name to its save) holds it throughout, so that a second one learns at once
// that it may not; a save holds it while it writes, and a load while it reads, so that no save
// starts while another of that name is under way and no load reads a save and a quest state of
// two different ones. A name reached through symbolic links is the file they lead to, whatever
// path names it (`FileSystem::WrittenName`); a hard link is a name of its own, for a save
// replaces the name it is given and leaves the other with the old file.
//
// The locks are the system's record locks of an open file, which a kill releases with the
// process, whatever instant it comes at. The file itself holds a line saying what it is: the last
// holder to let go removes it, and a file of that name holding anything else is never touched.
class SaveLock {
public:
    enum class Kind {
        // Whoever is to save the name: one at a time.
        Run,
        // A save under way: one at a time, and no load meanwhile.
        Save,
        // A load: any number at once, and no save meanwhile.
        Load,
    };
    enum class Taken {
        Yes,
        // Another holds it past the wait.
        Held,
        // No lock can be had there: its file cannot be made, or something else bears its name.
        Unusable,
    };
    static constexpr const char* kSuffix = ".lock";
    // What a save or a load waits for another of that name at most.
    static constexpr std::chrono::milliseconds kWait{30000};

    SaveLock() = default;
    // Released as it goes.
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock of `kind` on the file `path`, waiting up to `wait` for the holders it must
    // not run beside. Anything but `Yes` leaves nothing held, with why in `why`: "another run is
    // to save it (it holds 'hero.sav.lock')", "'hero.sav.lock' ... cannot be made: ...".
    Taken Take(const std::string& path, Kind kind, std::chrono::milliseconds wait,
               std::string* why);
    // Lets go; the lock's file goes with the last holder.
    void Release();

    static std::string PathOf(const std::string& path);
    // The lock's file as it was taken, whatever its name's links lead to since.
    const std::string& GetPath() const { return path; }

private:
    bool Open(std::string& reason);
    int Make() const;
    bool Lock(Kind kind, std::chrono::steady_clock::time_point until) const;
    bool StillNamed() const;

    std::string path;
    int fd = -1;
};

} // namespace GAME
