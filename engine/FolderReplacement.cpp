// Why the new files go into a folder of their own rather than over the old ones: a rename puts
// one name in place at once, and a folder's rename puts all its files. Each step is made durable
// before the next may rely on it, so that a power cut cannot undo an earlier step while keeping a
// later one: every file is synced before its folder, the folder before the one it stands in, and
// that one before the caller's next write (the save naming the new files) may replace anything.
// Once the caller's write stands, the old folder goes aside and the new one takes its name, the
// folder they stand in synced after; a kill between the two renames leaves no folder of that name
// but both beside it, and the caller's own mark tells which one belongs.
//
// Leftovers carry the mark a write sets (`FileSystem::kSavingAttribute`) on the folder itself,
// set before the folder is named as one: the new folder is made empty under a name only its
// making takes (`FileSystem::MakeBeside`) and marked before it takes a write's name, and the old
// one is marked before it is renamed aside. The next replacement removes them once its own folder
// is in place, never before: until then a leftover may be the only copy of what the caller's last
// write names.
#include "engine/FolderReplacement.h"

#include "engine/Engine.h"
#include "engine/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace GAME {

namespace {

bool WriteFailed(std::string* why, int error)
{
    if (why != nullptr)
        *why = std::generic_category().message(error);
    return false;
}

bool WriteRefused(std::string* why, const char* reason)
{
    if (why != nullptr)
        *why = reason;
    return false;
}

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mark goes on whatever the file system: where it keeps none, what a kill leaves stays,
// named by each later replacement, as for single files.
void MarkAsUnfinished(int fd, const std::string& folder)
{
    const std::string name = std::filesystem::path(folder).filename().string();
    static_cast<void>(fsetxattr(fd, FileSystem::kSavingAttribute, name.data(), name.size(), 0));
}

int OpenFolder(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Removes the folder a replacement left or set aside, when it surely is one; why it stays, or
// null when it went.
const char* RemoveLeftover(const std::string& path, const FolderReplacement::OwnFile& ownFile,
                           bool making)
{
    const int fd = OpenFolder(path);
    std::vector<std::string> names;
    const char* why = FileSystem::WhyKeptFolder(fd, ownFile, names, making);
    if (why == nullptr) {
        for (const std::string& name : names)
            unlinkat(fd, name.c_str(), 0);
    }
    if (fd >= 0)
        close(fd);
    if (why == nullptr && rmdir(path.c_str()) != 0)
        why = "it cannot be removed";
    return why;
}

} // namespace

FolderReplacement::FolderReplacement(const std::string& name, OwnFile ownFile)
    : folder(name), ownFile(std::move(ownFile))
{
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error))) {
        const std::filesystem::path named = std::filesystem::canonical(folder, error);
        if (!error)
            folder = named.string();
    }
    parent = ParentOf(folder);
}

FolderReplacement::~FolderReplacement()
{
    if (!placed) {
        Discard();
        // The old folder back in its name: the write that was to stop naming its files did not.
        if (!aside.empty() && std::rename(aside.c_str(), folder.c_str()) == 0) {
            const int fd = OpenFolder(folder);
            if (fd >= 0) {
                static_cast<void>(fremovexattr(fd, FileSystem::kSavingAttribute));
                close(fd);
            }
            if (parentFd >= 0)
                fsync(parentFd);
        }
    }
    if (madeFd >= 0)
        close(madeFd);
    if (parentFd >= 0)
        close(parentFd);
}

bool FolderReplacement::Write(const Files& files, std::string* why)
{
    struct stat old {};
    replacing = stat(folder.c_str(), &old) == 0;
    if (replacing && !S_ISDIR(old.st_mode))
        return WriteRefused(why, "it is not a folder");
    keptMode = old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (!FileSystem::IsWritableFolder(parent, why) || !MakeFolder(replacing, why))
        return false;
    for (const auto& [name, bytes] : files) {
        if (!WriteFile(name, bytes, why)) {
            Discard();
            return false;
        }
    }
    if ((replacing && fchmod(madeFd, keptMode) != 0) || fsync(madeFd) != 0 ||
        fsync(parentFd) != 0) {
        const int error = errno;
        Discard();
        return WriteFailed(why, error);
    }
    return true;
}

bool FolderReplacement::MakeFolder(bool privately, std::string* why)
{
    parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return WriteFailed(why, errno);
    // A replacement starts private and takes the old folder's permissions once whole.
    madeFd = FileSystem::MakeBeside(
        folder, parentFd,
        [privately](const std::string& name) {
            if (mkdir(name.c_str(), privately ? 0700 : 0777) != 0)
                return -1;
            const int fd = OpenFolder(name);
            const int error = errno;
            if (fd < 0)
                rmdir(name.c_str());
            errno = error;
            return fd;
        },
        made);
    if (madeFd < 0) {
        made.clear();
        return WriteFailed(why, errno);
    }
    return true;
}

bool FolderReplacement::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes,
                                  std::string* why)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return WriteRefused(why, "a file's name is no name within a folder");
    // A file that replaces one keeps that one's permissions; a new one takes the umask.
    struct stat old {};
    const bool kept = replacing && stat((folder + '/' + name).c_str(), &old) == 0;
    const mode_t mode = old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    const int fd = openat(madeFd, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kept ? 0600 : 0666);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool whole = fd >= 0 && (!kept || fchmod(fd, mode) == 0) &&
                       FileSystem::WriteAll(fd, view) && fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) {
        close(fd);
        written.push_back(name);
    }
    return whole || WriteFailed(why, error);
}

void FolderReplacement::Discard()
{
    if (made.empty())
        return;
    for (const std::string& name : written)
        unlinkat(madeFd, name.c_str(), 0);
    written.clear();
    rmdir(made.c_str());
    made.clear();
    close(madeFd);
    madeFd = -1;
}

bool FolderReplacement::SetAside(std::string* why)
{
    struct stat info {};
    if (!aside.empty())
        return true;
    if (lstat(folder.c_str(), &info) != 0)
        return errno == ENOENT || WriteFailed(why, errno);
    if (!S_ISDIR(info.st_mode))
        return WriteRefused(why, "it is not a folder");
    const int fd = OpenFolder(folder);
    if (fd < 0)
        return WriteFailed(why, errno);
    MarkAsUnfinished(fd, folder);
    close(fd);
    if (parentFd < 0 && (parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0)
        return WriteFailed(why, errno);
    // A rename over a folder of that name would take its place: the name must be free.
    std::string name;
    constexpr int kAttempts = 100;
    int error = EEXIST;
    for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
        name = FileSystem::SavingName(folder);
        error = FileSystem::RenameNoReplace(folder, name) == 0 ? 0 : errno;
    }
    if (error != 0)
        return WriteFailed(why, error);
    aside = name;
    return fsync(parentFd) == 0 || WriteFailed(why, errno);
}

bool FolderReplacement::PutInPlace(std::string* why)
{
    placed = true;
    if (!SetAside(why))
        return false;
    if (madeFd >= 0) {
        if (std::rename(made.c_str(), folder.c_str()) != 0 || fsync(parentFd) != 0)
            return WriteFailed(why, errno);
        static_cast<void>(fremovexattr(madeFd, FileSystem::kSavingAttribute));
        close(madeFd);
        madeFd = -1;
    }
    RemoveLeftovers(folder, ownFile);
    return true;
}

std::vector<std::string> FolderReplacement::Leftovers(const std::string& folder)
{
    return Beside(folder, FileSystem::SavingPrefix(folder));
}

std::vector<std::string> FolderReplacement::Beside(const std::string& folder,
                                                   const std::string& prefix)
{
    const std::string above = ParentOf(folder);
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(above, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (FileSystem::IsSavingName(it->path().filename().string(), prefix) &&
            it->is_directory(kind) && !it->is_symlink(kind))
            found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void FolderReplacement::RemoveLeftovers(const std::string& folder, const OwnFile& ownFile)
{
    std::vector<std::pair<std::string, const char*>> kept;
    for (const bool making : {false, true}) {
        const std::string prefix =
            making ? FileSystem::MakingPrefix(folder) : FileSystem::SavingPrefix(folder);
        for (const std::string& leftover : Beside(folder, prefix)) {
            if (const char* why = RemoveLeftover(leftover, ownFile, making))
                kept.emplace_back(std::filesystem::path(leftover).filename().string(), why);
        }
    }
    FileSystem::TellKept(folder, std::move(kept));
}

} // namespace GAME
