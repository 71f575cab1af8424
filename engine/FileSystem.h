#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GAME {

// The player's own files (saved characters and the like) in one user folder, and the one way
// the engine reads a whole file from outside.
class FileSystem {
public:
    // How reading a whole file ended.
    enum class ReadResult { Done, Missing, NotAFile, TooLarge, Unreadable };

    static FileSystem& Instance();

    void SetUserFolder(const std::string& folder) { userFolder = folder; }
    const std::string& GetUserFolder() const { return userFolder; }

    // Names of the files in the user folder matching a pattern of '*' and '?' ("*.chr", case
    // ignored), sorted so that every run lists them alike.
    std::vector<std::string> GetMatchingFiles(const std::string& pattern) const;

    static bool MatchesPattern(const char* name, const char* pattern);

    // The bytes of a regular file of at most `maxBytes`; anything else (a folder, a pipe, a
    // device, a larger file) is refused before a byte is read, and leaves `bytes` empty.
    // `Missing` only where no file stands: no name there, a link to none, or a folder on the way
    // that is none. `systemError`, when given, takes the system's error number of an `Unreadable`,
    // else 0.
    static ReadResult ReadWholeFile(const std::string& path, size_t maxBytes,
                                    std::vector<uint8_t>& bytes, int* systemError = nullptr);
    static ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes,
                                    int* systemError = nullptr);
    // "does not exist", "is not a regular file", "cannot be read: Permission denied" (the
    // system's reason, when given) and the like, to follow a file's name.
    static std::string Explain(ReadResult result, size_t maxBytes, int systemError = 0);

    // Puts `bytes` in place of the file at `path` whole or not at all: written beside it under
    // `kSavingMark`, synced, renamed over it, the folder synced, so hard links to the old file
    // keep the old bytes. On failure the old file is as it was and `why` (when given) holds the
    // reason. Refused before anything is made: a name that is no regular file or new name (a
    // folder, a device, a FIFO, a socket), the program's own standard input or output however
    // reached, a folder that is missing, that this user cannot write or that cannot be opened to
    // be synced, a file this user could not write (or, for root, one whose mode lets no one
    // write), and another user's file in a sticky folder, which the rename may not replace
    // unless the folder is this user's or the user is privileged. A symbolic link stays one and
    // the file it names is written, except that a link another user left in a sticky folder open
    // to all is refused at any step of the path, whether or not the system would follow it. A
    // new file takes the umask as open(2) gives it; a replaced one keeps its permissions but not
    // set-user-id or set-group-id. Once renamed the file counts as written: a folder sync failing
    // after that is logged. What a write killed before its rename left beside the same file goes
    // first, when it is this user's regular file with one name bearing `kSavingAttribute` (or an
    // empty one under the name it was made under, `MakeBeside`), which no write holds and the run
    // does not name (`SetRunFiles`); anything else of that name is left and named in one line. The
    // name beside is cut short where a long name would pass the folder's limit.
    static bool WriteWholeFile(const std::string& path, std::string_view bytes,
                               std::string* why = nullptr);
    // Every byte to the file open as `fd`, through interruptions; false with errno set (ENOSPC
    // for a file that takes no byte).
    static bool WriteAll(int fd, std::string_view bytes);
    // False, with `why`, when `WriteWholeFile` would refuse what `path` names as it stands now.
    static bool IsWritableTarget(const std::string& path, std::string* why = nullptr);
    // False, with `why`, unless files can be written in `folder`, or in the folder that would be
    // made there from the nearest one that stands, reached through no planted link.
    static bool IsWritableFolder(const std::string& folder, std::string* why = nullptr);
    // The name a write to `path` lands on: `path` as given, unless a symbolic link stands on the
    // way, which is followed as the write follows it (a link to a link, to a file yet to be made);
    // what a write would refuse is answered as given. What goes beside a file is named after this.
    static std::string WrittenName(const std::string& path);
    // Whether writes to the two paths would land on one file: one file that both name, or one
    // name in one folder (its device and inode), however each path spells it.
    static bool NameOneFile(const std::string& first, const std::string& second);
    // The first of `paths` whose write would land in `folder` or below it (a file there that it
    // would replace, or a new name in one of its folders or in a folder yet to be made there),
    // however either is spelled, through whatever links or mounts, or would replace a file that
    // `folder` holds under another name or links to; `paths.size()` for none.
    static size_t FirstWrittenInto(const std::vector<std::string>& paths,
                                   const std::string& folder);
    // The folder for scratch files (TMPDIR and the like, else /tmp); empty, with `why` naming
    // the variable, when the one set names no folder.
    static std::string TemporaryFolder(std::string* why);
    static constexpr const char* kSavingMark = ".saving-";
    // The start of the names a write beside `path` takes: its name and `kSavingMark`, the name
    // cut short where the whole would pass the folder's limit on a name.
    static std::string SavingPrefix(const std::string& path);
    // A fresh such name, six letters or digits after the start, in `path`'s folder.
    static std::string SavingName(const std::string& path);
    static bool IsSavingName(const std::string& name, const std::string& prefix);
    // What a write is first made under, before it bears `kSavingAttribute`: a name only that birth
    // ever takes, so that what a kill leaves there empty is surely a write's, mark or no mark.
    static constexpr const char* kMakingMark = ".making-";
    static std::string MakingPrefix(const std::string& path);
    // A new file or folder to write beside `path` (whose folder is open as `folder`), open as the
    // answer, locked by flock and marked (`kSavingAttribute`), under a write's fresh name (`name`,
    // `kSavingMark`). `make` makes it under a name of `kMakingMark`, and opens it; -1 with errno
    // when it cannot (EEXIST for a name taken). Renamed once marked, never over another: a kill at
    // any step leaves it empty under the birth's name or marked under the write's, and the next
    // clean-up tells it for a leftover either way. -1, with errno, when nothing could be made.
    static int MakeBeside(const std::string& path, int folder,
                          const std::function<int(const std::string&)>& make, std::string& name);
    // rename(2) that fails with EEXIST rather than replace what `to` names.
    static int RenameNoReplace(const std::string& from, const std::string& to);
    // Why the folder open as `fd`, named as a leftover of a write of files that belong together,
    // must stay: not this user's folder, held by a write, named by the run (`SetRunFiles`),
    // without `kSavingAttribute` (unless it is empty under a birth's name, `making`), or holding
    // anything but regular files of this user with one name, named by nothing the run reads or
    // writes, that `own` owns. Null when it may go, locked by `fd`, with `names` listing its files.
    static const char* WhyKeptFolder(int fd, const std::function<bool(const std::string&)>& own,
                                     std::vector<std::string>& names, bool making = false);
    // One log line naming what stays beside `target` and why; nothing for none.
    static void TellKept(const std::string& target,
                         std::vector<std::pair<std::string, const char*>> kept);
    // The extended attribute a write sets on the file it makes beside its target until its bytes
    // are whole, so that a clean-up tells what a killed write left from a file that merely bears
    // such a name.
    static constexpr const char* kSavingAttribute = "user.game.saving";

    // Called with true before a write makes its file beside the target and with false once that
    // file is renamed or removed, on the writing thread: a program that ends on a signal can let
    // a write under way finish rather than leave it beside its name. Null for none.
    using WriteGuard = void (*)(bool writing);
    static void SetWriteGuard(WriteGuard guard);
    // The guard told of a write from its first file to its last, however the write ends. Each
    // file's write holds one; a write of several files that belong together (a save and what
    // is kept beside it) holds one round them all, so that the program never ends between two.
    class GuardedWrite {
    public:
        GuardedWrite();
        ~GuardedWrite();
        GuardedWrite(const GuardedWrite&) = delete;
        GuardedWrite& operator=(const GuardedWrite&) = delete;

    private:
        const WriteGuard guard;
    };

    // The files the run reads or writes by name: no clean-up removes one, whatever its name.
    void SetRunFiles(std::vector<std::string> paths);
    std::vector<std::string> GetRunFiles() const;

private:
    std::string userFolder = ".";
    // A save in the background cleans up beside its file while the run goes on.
    mutable std::mutex runFilesLock;
    std::vector<std::string> runFiles;
};

} // namespace GAME
