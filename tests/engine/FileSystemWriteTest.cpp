/*
 * Tests FileSystem's whole-file writes, SaveLock, IOStreamWrite::SaveToFile and FolderReplacement
 * against real files in a temporary folder. Each case checks three things: the bytes read back,
 * the modes seen through lstat, and the count of entries in the folder, which shows that nothing
 * was left beside a target. Refusals are compared as exact reason strings. Cases that need root
 * (chown, or acting as a second user through a forked child) skip without it. Cases that depend on
 * extended attributes skip, or adapt their counts, where the file system keeps none. The two later
 * fixtures derive from WriteWholeFileTest to reuse its root and helpers.
 */
#include "engine/FileSystem.h"
#include "engine/FolderReplacement.h"
#include "engine/IOStreamWrite.h"
#include "engine/SaveLock.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace GAME {
namespace {

namespace fs = std::filesystem;

// Every case in a folder of its own, so that a file left beside a target shows as an entry.
class WriteWholeFileTest : public ::testing::Test {
protected:
    // Counts only the direct entries of root, not those of subfolders; directory_iterator never
    // yields "." or "..".
    size_t Entries() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(root), {}));
    }
    // Reads every byte in binary mode; a missing file yields an empty string because the stream
    // fails at once.
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Uses lstat so a link reports its own type, not its target's; a failed call gives 0, so every
    // S_IS check on a missing path is false.
    static mode_t Mode(const std::string& path)
    {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
    }
    // Folds success and failure into one string, "written" or the reason, so a single EXPECT_EQ
    // checks both the outcome and its wording.
    static std::string Refusal(const std::string& path)
    {
        std::string why;
        return FileSystem::WriteWholeFile(path, "new", &why) ? "written" : why;
    }

    // temp must stay declared before root: members are built in declaration order, and root calls
    // GetRoot on temp.
    GAME::Test::TempDatabase temp;
    const std::string root = temp.GetRoot();
};

// A rename would have put a file in place of the pipe, the folder or the device.
TEST_F(WriteWholeFileTest, ANameThatIsNoRegularFileIsRefusedBeforeAnythingIsMade)
{
    const std::string fifo = root + "/pipe.sav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A relative link is resolved against the link's own folder, so it names root/pipe.sav.
    fs::create_symlink("pipe.sav", root + "/link.sav");
    // The reason names the FIFO, not the link, so the link is followed before the file's type is
    // checked.
    EXPECT_EQ(Refusal(root + "/link.sav"), "it is a FIFO, not a regular file");
    // The trailing slash makes the path name root itself, a folder.
    EXPECT_EQ(Refusal(root + "/"), "it is a folder, not a regular file");
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
    // Only the pipe and the link exist, so nothing was created before refusing.
    EXPECT_EQ(Entries(), 2u);

    // A device of our own making (only root may make one), never one of the system's.
    const std::string device = root + "/null";
    // mknod fails without privilege; the checks run only where it succeeded. Three entries are
    // then the pipe, the link and the device.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_EQ(Refusal(device), "it is a device, not a regular file");
        EXPECT_TRUE(S_ISCHR(Mode(device)));
        EXPECT_EQ(Entries(), 3u);
    }
}

TEST_F(WriteWholeFileTest, ALinkIsFollowedToTheFileItNamesAndKept)
{
    temp.WriteFile("saves/hero.sav", "old");
    fs::create_symlink("saves/hero.sav", root + "/relative.sav");
    // An absolute link leading to the relative one, so WrittenName must follow a chain of two.
    fs::create_symlink(root + "/relative.sav", root + "/chained.sav");
    // This link leads to a file that does not exist yet.
    fs::create_symlink("saves/new.sav", root + "/dangling.sav");
    // What goes beside a file (its lock, its quests) goes beside the one written.
    EXPECT_EQ(FileSystem::WrittenName(root + "/chained.sav"), root + "/saves/hero.sav");
    // A dangling link still yields its target's name, so a first write through it creates
    // saves/new.sav.
    EXPECT_EQ(FileSystem::WrittenName(root + "/dangling.sav"), root + "/saves/new.sav");
    // With no link on the way the spelling is kept as given, "./" included, even through folders
    // not yet made.
    EXPECT_EQ(FileSystem::WrittenName(root + "/./saves/new/x.sav"), root + "/./saves/new/x.sav");

    EXPECT_TRUE(FileSystem::WriteWholeFile(root + "/chained.sav", "first"));
    // Both links in the chain stay links after the write; only the file at the end was replaced.
    EXPECT_TRUE(S_ISLNK(Mode(root + "/chained.sav")));
    EXPECT_TRUE(S_ISLNK(Mode(root + "/relative.sav")));
    EXPECT_EQ(Contents(root + "/saves/hero.sav"), "first");
    EXPECT_TRUE(FileSystem::WriteWholeFile(root + "/dangling.sav", "second"));
    EXPECT_TRUE(S_ISLNK(Mode(root + "/dangling.sav")));
    EXPECT_EQ(Contents(root + "/saves/new.sav"), "second");
    // The four entries are saves and the three links; saves then holds only hero.sav and new.sav.
    EXPECT_EQ(Entries(), 4u);
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/saves"), {}), 2);

    // A link to itself; the refusal carries the system's loop error text.
    fs::create_symlink("loop.sav", root + "/loop.sav");
    EXPECT_EQ(Refusal(root + "/loop.sav"), "Too many levels of symbolic links");
}

// A replaced file keeps its permissions but not the set-id bits granted to its old bytes.
TEST_F(WriteWholeFileTest, ModesAreThoseACarefulToolKeeps)
{
    for (const mode_t mode : {0600, 0640, 04755, 06711, 0444}) {
        // std::to_string prints decimal, so 0600 gives "hero384.sav" and 0444 gives "hero292.sav",
        // names used below.
        const std::string path = root + "/hero" + std::to_string(mode) + ".sav";
        temp.WriteFile("hero" + std::to_string(mode) + ".sav", "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        // Root passes the system's permission check, so the function's own mode check speaks for
        // root; for anyone else open fails with EACCES.
        EXPECT_EQ(Refusal(path), mode != 0444 ? "written"
                                 : geteuid() == 0
                                     ? "it cannot be written (its mode 0444 lets no one write)"
                                     : "it cannot be written (Permission denied)");
        // The expected mode drops the set-id bits: 04755 must come back as 0755 and 06711 as 0711.
        // The refused 0444 file keeps 0444.
        EXPECT_EQ(Mode(path) & 07777, mode & 0777) << mode;
    }
    // A second hard name for the 0600 file, which holds "new" from the loop.
    ASSERT_EQ(link((root + "/hero384.sav").c_str(), (root + "/copy.sav").c_str()), 0);
    EXPECT_TRUE(FileSystem::WriteWholeFile(root + "/copy.sav", "newer"));
    // Writing through copy.sav replaced that name with a new file, so the first name keeps the
    // earlier bytes.
    EXPECT_EQ(Contents(root + "/hero384.sav"), "new");
    // The refused 0444 file still holds its old bytes.
    EXPECT_EQ(Contents(root + "/hero292.sav"), "old");
    // With umask 077, a file with no old mode to copy must come out 0600. The previous mask is
    // restored at once so later cases are unaffected.
    const mode_t previous = umask(077);
    EXPECT_TRUE(FileSystem::WriteWholeFile(root + "/fresh.sav", "new"));
    umask(previous);
    EXPECT_EQ(Mode(root + "/fresh.sav") & 07777, 0600u);
    // Seven entries: the five hero files, copy.sav and fresh.sav.
    EXPECT_EQ(Entries(), 7u);
}

// What `check` answers in a child process that runs as the user nobody, whom no mode spares.
std::string AsNobody(const std::function<std::string()>& check)
{
    // The pipe carries the child's answer back to the parent.
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // Supplementary groups and the group are dropped before the user, because after setuid the
        // process can no longer change them. If any step fails, the answer "still root" makes the
        // caller's comparison fail.
        const bool nobody = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        const std::string answer = nobody ? check() : "still root";
        // _exit leaves the child without running the exit handlers and destructors it inherited
        // from the parent.
        _exit(write(ends[1], answer.data(), answer.size()) < 0 ? 1 : 0);
    }
    // The parent closes its write end so that read reaches end-of-file once the child exits.
    close(ends[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    // Reaps the child; its status is not inspected, since the answer alone decides the test.
    waitpid(child, &status, 0);
    return answer;
}

// Followed, another user's link in a sticky folder open to all could lead our write elsewhere.
TEST_F(WriteWholeFileTest, AnotherUsersLinkInAStickyFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const std::string shared = root + "/shared";
    temp.WriteFile("shared/precious.txt", "precious");
    temp.WriteFile("elsewhere/kept", "kept");
    // 01777 makes the folder writable by all with the sticky bit set.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    fs::create_symlink("precious.txt", shared + "/hero.sav");
    fs::create_symlink(root + "/elsewhere", shared + "/folder");
    for (const char* link : {"/hero.sav", "/folder"})
        ASSERT_EQ(lchown((shared + link).c_str(), 12345, 12345), 0);
    fs::create_symlink("shared/hero.sav", root + "/chained.sav");
    fs::create_symlink("shared/folder", root + "/through");
    // The paths use the foreign link directly, through a chain of root's links, as a folder
    // component, and through a ".." spelling; every one is refused with the same reason.
    for (const std::string& path : {shared + "/hero.sav", root + "/chained.sav",
                                    shared + "/folder/x.sav", root + "/through/../through/x.sav"})
        EXPECT_EQ(Refusal(path), "it leads through a link another user left in a sticky folder "
                                 "open to all, which this program does not follow");
    std::string why;
    EXPECT_FALSE(FileSystem::IsWritableFolder(shared + "/folder/new", &why));
    EXPECT_EQ(Contents(shared + "/precious.txt"), "precious");
    // Nothing moved: shared still holds precious.txt and both links, and elsewhere still holds
    // only kept.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/elsewhere"), {}), 1);

    // When the folder's owner is the link's owner, the link is followed and precious.txt is
    // written.
    ASSERT_EQ(chown(shared.c_str(), 12345, 12345), 0);
    EXPECT_EQ(Refusal(shared + "/hero.sav"), "written");
    ASSERT_EQ(chown(shared.c_str(), 0, 0), 0);
    // Without the sticky bit the owner of the link no longer matters.
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    EXPECT_EQ(Refusal(root + "/chained.sav"), "written");
    EXPECT_EQ(Refusal(root + "/through/x.sav"), "written");
    EXPECT_TRUE(S_ISLNK(Mode(shared + "/hero.sav")));
    EXPECT_EQ(Contents(root + "/elsewhere/x.sav"), "new");
}

// A rename in a sticky folder is the file's owner's, the folder's or a privileged user's.
TEST_F(WriteWholeFileTest, AnotherUsersFileInAStickyFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can act as two users";
    const std::string shared = root + "/shared";
    temp.WriteFile("shared/root.sav", "root's");
    temp.WriteFile("shared/own.sav", "nobody's");
    temp.WriteFile("blind/kept", "");
    // 0755 lets nobody traverse root to reach shared and blind.
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    // Writable by all, yet owned by root: the refusal comes from the sticky rule, not from the
    // mode.
    ASSERT_EQ(chmod((shared + "/root.sav").c_str(), 0666), 0);
    ASSERT_EQ(chown((shared + "/own.sav").c_str(), 65534, 65534), 0);
    // A folder that can be written but not read cannot be synced; no file there is said kept.
    ASSERT_EQ(chmod((root + "/blind").c_str(), 0333), 0);
    // All four writes run in one child, so their answers are joined with "; " in the order called.
    EXPECT_EQ(AsNobody([&] {
                  return Refusal(shared + "/root.sav") + "; " + Refusal(shared + "/own.sav") +
                         "; " + Refusal(shared + "/new.sav") + "; " +
                         Refusal(root + "/blind/new.sav");
              }),
              "it is another user's file in a sticky folder, which only its owner or the "
              "folder's may replace; written; written; its folder cannot be opened to sync the "
              "file (Permission denied)");
    // Root's file kept its bytes after the refused replace.
    EXPECT_EQ(Contents(shared + "/root.sav"), "root's");
    // Once nobody owns the folder, nobody may replace root's file in it.
    ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
    EXPECT_EQ(AsNobody([&] { return Refusal(shared + "/root.sav"); }), "written");
    ASSERT_EQ(chown(shared.c_str(), 0, 0), 0);
    // Run as root, the privileged case replaces nobody's file in root's sticky folder.
    EXPECT_EQ(Refusal(shared + "/own.sav"), "written");
}

TEST_F(WriteWholeFileTest, OneFileIsKnownHoweverItsPathIsSpelled)
{
    temp.WriteFile("sub/kept", "");
    fs::create_symlink("sub", root + "/linked");
    ASSERT_EQ(link((root + "/sub/kept").c_str(), (root + "/hard").c_str()), 0);
    // The current folder is saved and restored because relative names resolve against it; only
    // EXPECTs come before the restore, so it always runs.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    // Each pair must name one file: "linked/../x" is root/x because ".." applies after following
    // linked to sub, and "hard" is the same file as sub/kept by a second hard name.
    const std::pair<std::string, std::string> one[] = {
        {"run.sav", "./run.sav"},
        {"sub/../x", "x"},
        {"linked/../x", root + "/x"},
        {"linked/new", "sub/new"},
        {"hard", "linked/kept"},
        {"sub//kept", "./linked/./kept"},
        // In folders a write would make first.
        {"new/x", "./new//x"},
        {"linked/new/deeper/x", root + "/sub/new/deeper/x"}};
    for (const auto& [first, second] : one)
        EXPECT_TRUE(FileSystem::NameOneFile(first, second)) << first << " " << second;
    // Each pair must stay apart. "new/x/../x" is not folded onto "new/x" while new does not exist,
    // and two empty names are not one file.
    const std::pair<std::string, std::string> apart[] = {
        {"run.sav", "sub/run.sav"}, {"x", "linked/x"},   {"new/x", "new/x/../x"}, {"", ""},
        {"new/x", "sub/new/x"},     {"new/x/y", "new/y"}};
    for (const auto& [first, second] : apart)
        EXPECT_FALSE(FileSystem::NameOneFile(first, second)) << first << " " << second;
    fs::current_path(before);
}

// The file beside a name as long as the folder allows would pass the limit.
TEST_F(WriteWholeFileTest, ANameAsLongAsTheFolderAllowsIsWritten)
{
    const long limit = pathconf(root.c_str(), _PC_NAME_MAX);
    // At least 250 is needed, since a 250-character name is written below.
    ASSERT_GE(limit, 250);
    // limit - 4 plus ".sav" fills the limit exactly: with 255, 251 n's and ".sav" make 255
    // characters.
    const std::string name(static_cast<size_t>(limit) - 4, 'n');
    const std::string mark = FileSystem::kSavingMark;
    // A leftover from a killed save of that name: the front of the name cut so that it, the mark
    // and six letters fill the limit. So the temporary name is shortened to fit, not rejected.
    const std::string leftover =
        name.substr(0, static_cast<size_t>(limit) - mark.size() - 6) + mark + "a1B2c3";
    temp.WriteFile(leftover, "killed");
    // setxattr fails where the file system keeps no user attributes, and marked records whether
    // the mark was set.
    const bool marked =
        setxattr((root + "/" + leftover).c_str(), FileSystem::kSavingAttribute, "", 0, 0) == 0;
    for (const std::string& file : {name + ".sav", std::string(250, 'm')}) {
        EXPECT_TRUE(FileSystem::WriteWholeFile(root + "/" + file, "bytes")) << file.size();
        EXPECT_EQ(Contents(root + "/" + file), "bytes");
    }
    // The leftover is removed only if it bore the mark. The count is then the two written files,
    // or three when it stays.
    EXPECT_NE(fs::exists(root + "/" + leftover), marked);
    EXPECT_EQ(Entries(), marked ? 2u : 3u);
    // One character over the limit gives the system's name-too-long text.
    EXPECT_EQ(Refusal(root + "/" + std::string(static_cast<size_t>(limit) + 1, 'x')),
              "File name too long");
}

TEST_F(WriteWholeFileTest, AFinishedFileMovedBesideItsTargetStays)
{
    // A name in the shape of a temporary file's, yet holding a finished write.
    const std::string moved = root + "/hero.sav" + FileSystem::kSavingMark + "Moved0";
    ASSERT_TRUE(FileSystem::WriteWholeFile(root + "/hero.sav", "first"));
    fs::rename(root + "/hero.sav", moved);
    ASSERT_TRUE(FileSystem::WriteWholeFile(root + "/hero.sav", "second"));
    EXPECT_EQ(Contents(moved), "first");
    // The moved file survives the next write beside it, so a name in the temporary shape is not
    // enough to remove a file.
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(WriteWholeFileTest, ASaveLockKeepsOneSaveOfANameAtATime)
{
    using Kind = SaveLock::Kind;
    const SaveLock::Taken yes = SaveLock::Taken::Yes;
    const SaveLock::Taken held = SaveLock::Taken::Held;
    const std::string save = root + "/hero.sav";
    // The lock lives in a file named after the save with ".lock" added, and reasons name it.
    const std::string holds = " (it holds '" + save + ".lock')";
    std::string why;
    SaveLock run;
    ASSERT_EQ(run.Take(save, Kind::Run, {}, &why), yes) << why;
    SaveLock second;
    // A second Run on the same name is refused, with an empty wait, at once.
    EXPECT_EQ(second.Take(save, Kind::Run, {}, &why), held);
    EXPECT_EQ(why, "another run is to save it" + holds);
    fs::create_symlink("hero.sav", root + "/link.sav");
    // A link to the save reaches the same lock, since the lock goes beside the file written.
    EXPECT_EQ(second.Take(root + "/link.sav", Kind::Run, {}, &why), held);
    EXPECT_EQ(why, "another run is to save it" + holds);
    fs::remove(root + "/link.sav");
    temp.WriteFile("hero.sav", "a hero");
    fs::create_hard_link(save, root + "/other.sav");
    // A hard link has its own name, so its lock is other.sav.lock and is free.
    EXPECT_EQ(second.Take(root + "/other.sav", Kind::Run, {}, &why), yes) << why;
    fs::remove(save);
    fs::remove(root + "/other.sav");
    SaveLock load;
    SaveLock again;
    ASSERT_EQ(load.Take(save, Kind::Load, {}, &why), yes);
    // Load locks share: two are held together, and neither blocks the Run locks still held.
    ASSERT_EQ(again.Take(save, Kind::Load, {}, &why), yes);
    SaveLock writing;
    EXPECT_EQ(writing.Take(save, Kind::Save, {}, &why), held);
    // A Save waits for no load when given no time, and the reason reports that 0 s passed.
    EXPECT_EQ(why, "another save or a load of it was still under way after 0 s" + holds);
    load.Release();
    again.Release();
    ASSERT_EQ(writing.Take(save, Kind::Save, {}, &why), yes);
    EXPECT_EQ(load.Take(save, Kind::Load, {}, &why), held);
    EXPECT_EQ(why, "a save of it was still under way after 0 s" + holds);
    // The thread frees the Save after 100 ms, inside the minute the next Take may wait.
    std::thread done([&writing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        writing.Release();
    });
    EXPECT_EQ(again.Take(save, Kind::Save, std::chrono::minutes(1), &why), yes) << why;
    done.join();
    again.Release();
    // The lock file stays while run still holds it.
    EXPECT_TRUE(fs::exists(save + ".lock"));
    run.Release();
    second.Release();
    // With every lock released, both lock files, hero.sav.lock and other.sav.lock, are gone.
    EXPECT_EQ(Entries(), 0u);
}

// The waiter takes the file the name holds now, so that no third holds the name beside it.
TEST_F(WriteWholeFileTest, ALockWhoseFileWentWhileItWaitedIsTakenOnTheFileNamedNow)
{
    const std::string save = root + "/hero.sav";
    const std::string named = save + ".lock";
    SaveLock first;
    ASSERT_EQ(first.Take(save, SaveLock::Kind::Save, {}, nullptr), SaveLock::Taken::Yes);
    struct stat held {};
    // The device and inode identify the lock file first holds, whatever its name later names.
    ASSERT_EQ(stat(named.c_str(), &held), 0);
    std::thread last([&first, &held] {
        // Counts this process's descriptors open on that lock file; two means the waiter has
        // opened it as well as first.
        const auto opened = [&held] {
            size_t count = 0;
            std::error_code error;
            for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
                struct stat info {};
                count += stat(entry.path().c_str(), &info) == 0 && info.st_dev == held.st_dev &&
                         info.st_ino == held.st_ino;
            }
            return count;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (opened() < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Released only once the waiter is blocked on the old file, or after a minute if it never
        // opens it.
        first.Release();
    });
    SaveLock waiter;
    std::string why;
    EXPECT_EQ(waiter.Take(save, SaveLock::Kind::Save, std::chrono::minutes(1), &why),
              SaveLock::Taken::Yes)
        << why;
    last.join();
    SaveLock load;
    // A new Load is refused with the waiter named as a save, so the waiter holds the file the name
    // names now.
    EXPECT_EQ(load.Take(save, SaveLock::Kind::Load, {}, &why), SaveLock::Taken::Held);
    EXPECT_EQ(why, "a save of it was still under way after 0 s (it holds '" + named + "')");
    waiter.Release();
    EXPECT_EQ(Entries(), 0u);
}

// A lock's file cut short, as a kill may leave it, serves; whatever else bears the lock's name
// keeps any lock from being had there and is never touched.
TEST_F(WriteWholeFileTest, ASaveLockGoesWithAKillAndTouchesNoOtherFile)
{
    const std::string save = root + "/hero.sav";
    const std::string named = save + ".lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    // The child takes a Save lock, reports through the pipe, and waits in pause until killed.
    if (holder == 0) {
        SaveLock lock;
        const bool taken =
            lock.Take(save, SaveLock::Kind::Save, {}, nullptr) == SaveLock::Taken::Yes;
        static_cast<void>(write(ready[1], taken ? "y" : "n", 1));
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(taken, 'y');
    SaveLock lock;
    EXPECT_EQ(lock.Take(save, SaveLock::Kind::Load, {}, nullptr), SaveLock::Taken::Held);
    // SIGKILL ends the holder without any release; its lock goes only as the kernel closes its
    // descriptors.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_EQ(lock.Take(save, SaveLock::Kind::Load, {}, nullptr), SaveLock::Taken::Yes);
    lock.Release();
    // The lock file the killed holder left was removed by the next release.
    EXPECT_EQ(Entries(), 0u);

    const std::string noLock = "'" + named + "', where its lock goes, is no lock of a save (";
    // Each maker puts something that is no lock file in the lock's place: other bytes, a folder, a
    // link.
    const std::vector<std::pair<std::function<void()>, std::string>> inTheWay{
        {[&] { temp.WriteFile("hero.sav.lock", "a user's notes"); }, "it holds something else"},
        {[&] { fs::create_directory(named); }, "no regular file"},
        {[&] { fs::create_symlink("hero.sav", named); }, "a symbolic link"},
    };
    for (const auto& [make, what] : inTheWay) {
        make();
        std::string why;
        EXPECT_EQ(lock.Take(save, SaveLock::Kind::Run, {}, &why), SaveLock::Taken::Unusable);
        EXPECT_EQ(why, noLock + what + ")");
        // The single entry is that thing, left untouched; it is removed before the next case.
        EXPECT_EQ(Entries(), 1u);
        fs::remove(named);
    }
    // An empty file and a cut-short one, as a kill may leave, are taken as lock files and removed
    // on release.
    for (const char* cut : {"", "A lock: one"}) {
        temp.WriteFile("hero.sav.lock", cut);
        ASSERT_EQ(lock.Take(save, SaveLock::Kind::Run, {}, nullptr), SaveLock::Taken::Yes);
        lock.Release();
        EXPECT_EQ(Entries(), 0u);
    }
}

class SaveToFileTest : public WriteWholeFileTest {
protected:
    // Builds a stream of one closed block holding one value, so each call gives a complete save.
    static IOStreamWrite Stream(uint32_t gold)
    {
        IOStreamWrite writer;
        writer.BeginBlock();
        writer.StreamUInt("gold", gold);
        writer.EndBlock();
        return writer;
    }

    const fs::path folder = root;
};

TEST_F(SaveToFileTest, ASaveReplacesTheOldFileWholeOrFailingLeavesItByteForByte)
{
    const fs::path target = folder / "hero.chr";
    // The length is given because the text holds a NUL byte, at which the constructor would
    // otherwise stop.
    const std::string old("old\0save\xff", 9);
    temp.WriteFile("hero.chr", old);
    IOStreamWrite open; // a block never closed
    open.BeginBlock();
    EXPECT_FALSE(open.SaveToFile(target.string()));
    IOStreamWrite failedStream;
    // An EndBlock with no open block leaves the stream failed, so nothing may be saved from it.
    failedStream.EndBlock();
    EXPECT_FALSE(failedStream.SaveToFile(target.string()));
    std::string why;
    EXPECT_FALSE(Stream(1).SaveToFile((folder / "missing" / "hero.chr").string(), &why));
    EXPECT_EQ(why, "its folder does not exist");
    EXPECT_EQ(Contents(target), old);
    // After three refusals the old bytes are unchanged and no other entry was made.
    EXPECT_EQ(Entries(), 1u);

    const IOStreamWrite writer = Stream(77);
    ASSERT_TRUE(writer.SaveToFile(target.string()));
    EXPECT_EQ(Contents(target), std::string(writer.GetBytes().begin(), writer.GetBytes().end()));
    EXPECT_EQ(Entries(), 1u);

    // Everything is written but the swap itself is refused: the temporary file goes away.
    const fs::path occupied = folder / "occupied.chr";
    // occupied.chr is a folder with a file inside, so the final rename over it fails.
    temp.WriteFile("occupied.chr/inside", "x");
    EXPECT_FALSE(Stream(2).SaveToFile(occupied.string()));
    EXPECT_TRUE(fs::is_directory(occupied));
    // The two entries are hero.chr and the folder: the temporary file was removed.
    EXPECT_EQ(Entries(), 2u);
}

// Only what a killed save left goes: a file marked, or empty under the name it is made under;
// whatever else bears such a name stays, named in one line.
TEST_F(SaveToFileTest, TheNextSaveRemovesOnlyWhatAKilledOneLeft)
{
    const std::string mark = "hero.chr" + std::string(FileSystem::kSavingMark);
    // Writes a file and, when asked, sets the mark attribute; it returns false only when marking
    // failed.
    const auto made = [this](const std::string& name, const std::string& bytes, bool marked) {
        temp.WriteFile(name, bytes);
        const std::string path = (folder / name).string();
        return !marked || setxattr(path.c_str(), FileSystem::kSavingAttribute, "", 0, 0) == 0;
    };
    if (!made(mark + "Own000", "killed", true))
        GTEST_SKIP() << "no extended attributes here";
    made(mark + "Live00", "writing", true);
    made(mark + "Plain0", "a user's", false);
    const std::string making = "hero.chr" + std::string(FileSystem::kMakingMark);
    // Empty and unmarked, but under the making name, so it counts as a killed save's leftover.
    made(making + "Born00", "", false);
    made(mark + "Input0", "read", true);
    temp.WriteFile("kept.txt", "someone's");
    fs::create_hard_link(folder / "kept.txt", folder / (mark + "Link00"));
    // Names carry six letters after the mark, the shape the test above shows temporary names
    // taking.
    fs::create_directory(folder / (mark + "Dir000"));
    // Only root can give a file to another user.
    const bool root = geteuid() == 0;
    if (root) {
        made(mark + "Other0", "another's", true);
        ASSERT_EQ(chown((folder / (mark + "Other0")).c_str(), 65534, 65534), 0);
    }
    // An exclusive flock stands for a write still under way.
    const int live = ::open((folder / (mark + "Live00")).c_str(), O_RDONLY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    made(mark + "Range0", "ranged", true);
    made(mark + "Read00", "shared", true);
    const int ranged = ::open((folder / (mark + "Range0")).c_str(), O_RDWR);
    struct flock two {};
    two.l_type = F_WRLCK;
    two.l_start = 2;
    two.l_len = 2;
    // An open-file-description write lock on bytes 2 and 3 only is enough to keep the file.
    ASSERT_EQ(fcntl(ranged, F_OFD_SETLK, &two), 0);
    const int shared = ::open((folder / (mark + "Read00")).c_str(), O_RDONLY);
    struct flock whole {};
    whole.l_type = F_RDLCK;
    // A classic read lock with l_len 0, which covers the whole file, also keeps it.
    ASSERT_EQ(fcntl(shared, F_SETLK, &whole), 0);
    // Registering Input0 as a file this run uses keeps it though it is marked; the list is cleared
    // after the save, since Instance is shared.
    FileSystem::Instance().SetRunFiles({(folder / (mark + "Input0")).string()});
    GAME::Test::LogCapture log;
    EXPECT_TRUE(Stream(4).SaveToFile((folder / "hero.chr").string()));
    FileSystem::Instance().SetRunFiles({});
    close(live);
    close(ranged);
    close(shared);
    EXPECT_FALSE(fs::exists(folder / (mark + "Own000")));
    EXPECT_FALSE(fs::exists(folder / (making + "Born00")));
    EXPECT_EQ(Contents(folder / (mark + "Link00")), "someone's");
    EXPECT_EQ(Contents(folder / (mark + "Range0")), "ranged");
    EXPECT_TRUE(fs::is_directory(folder / (mark + "Dir000")));
    // The nine entries are hero.chr, kept.txt, Live00, Plain0, Input0, Link00, Dir000, Range0 and
    // Read00; root adds Other0.
    EXPECT_EQ(Entries(), root ? 10u : 9u);
    // Every kept file is named in a single line, in name order, each with its reason.
    EXPECT_EQ(log.Count(Engine::LogRuntime, "'" + (folder / "hero.chr").string() +
                                                "': kept beside it, named as an unfinished save: " +
                                                mark + "Dir000 (no regular file), " + mark +
                                                "Input0 (a file this run reads or writes), " +
                                                mark + "Link00 (a second name of a file), " + mark +
                                                "Live00 (a write under way holds it), " +
                                                (root ? mark + "Other0 (another user's), " : "") +
                                                mark + "Plain0 (no mark of an unfinished save), " +
                                                mark + "Range0 (a record lock holds it), " + mark +
                                                "Read00 (a record lock holds it)"),
              1u);
}

// Copies each character of the text into a byte, the form Write takes.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

class FolderReplacementTest : public WriteWholeFileTest {
protected:
    // Sets modes on a and on the folder so the cases can check that replacements carry them over.
    void SetUp() override
    {
        temp.WriteFile("state/a", "old a");
        temp.WriteFile("state/b", "old b");
        chmod((folder + "/a").c_str(), 0640);
        chmod(folder.c_str(), 0750);
    }
    // Sorted so comparisons do not depend on the order the folder lists its entries.
    std::vector<std::string> Names(const std::string& path) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Makes a folder named like a leftover beside state, holding the given files. A failed mark
    // only clears xattrs, so the caller can skip after building everything.
    std::string Leftover(const std::string& letters, const std::vector<std::string>& files,
                         bool marked = true, const char* kind = FileSystem::kSavingMark)
    {
        const std::string name = "state" + std::string(kind) + letters;
        fs::create_directory(root + "/" + name);
        for (const std::string& file : files)
            temp.WriteFile(name + "/" + file, "left");
        if (marked &&
            setxattr((root + "/" + name).c_str(), FileSystem::kSavingAttribute, "", 0, 0) != 0)
            xattrs = false;
        return name;
    }

    const std::string folder = root + "/state";
    // The names a replacement writes; a leftover holding any other name is kept.
    const FolderReplacement::OwnFile ours = [](const std::string& name) {
        return name == "a" || name == "b" || name == "c";
    };
    bool xattrs = true;
};

TEST_F(FolderReplacementTest, TheOldFilesKeepTheNameUntilTheNewOnesAreWholeInPlace)
{
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"a", Bytes("new a")}, {"c", Bytes("new c")}}));
        // Until PutInPlace the old folder keeps its name and its files.
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"a", "b"}));
        const std::vector<std::string> beside = FolderReplacement::Leftovers(folder);
        ASSERT_EQ(beside.size(), 1u);
        // The built folder holds only the files written: b is not carried over, and the folder
        // copies the old 0750 mode.
        EXPECT_EQ(Names(beside.front()), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(Mode(beside.front()) & 07777, 0750u);
        ASSERT_TRUE(state.PutInPlace());
    }
    // After PutInPlace and destruction, state is the only entry in root: the old folder is gone.
    EXPECT_EQ(Names(root), std::vector<std::string>{"state"});
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Contents(folder + "/a"), "new a");
    // The new a takes the old a's mode 0640.
    EXPECT_EQ(Mode(folder + "/a") & 07777, 0640u);
    EXPECT_EQ(Mode(folder) & 07777, 0750u);
    EXPECT_TRUE(FolderReplacement::Leftovers(folder).empty());

    fs::rename(folder, root + "/real");
    // state becomes a link to real; the replacement goes into real and the link stays a link.
    fs::create_directory_symlink("real", folder);
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"b", Bytes("linked b")}}));
        ASSERT_TRUE(state.PutInPlace());
    }
    EXPECT_TRUE(fs::is_symlink(folder));
    EXPECT_EQ(Names(root + "/real"), std::vector<std::string>{"b"});
}

TEST_F(FolderReplacementTest, AReplacementNotPutInPlaceLeavesTheOldFolderAsItWas)
{
    {
        FolderReplacement state(folder, ours);
        // Destroyed after Write but before PutInPlace, the built folder is discarded and state is
        // not touched.
        ASSERT_TRUE(state.Write({{"a", Bytes("new a")}}));
    }
    {
        FolderReplacement state(folder, ours);
        // SetAside moves the old folder off its name.
        ASSERT_TRUE(state.SetAside());
        EXPECT_FALSE(fs::exists(folder));
    }
    // Destroyed without PutInPlace, the set-aside folder returns to its name with its old bytes.
    EXPECT_EQ(Names(root), std::vector<std::string>{"state"});
    EXPECT_EQ(Contents(folder + "/a"), "old a");
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.SetAside());
        // SetAside then PutInPlace with nothing written leaves no folder at all.
        ASSERT_TRUE(state.PutInPlace());
    }
    EXPECT_TRUE(Names(root).empty());
    temp.WriteFile("state", "a file");
    std::string why;
    // A regular file under the name is refused before anything is built.
    EXPECT_FALSE(FolderReplacement(folder, ours).Write({{"a", Bytes("new a")}}, &why));
    EXPECT_EQ(why, "it is not a folder");
}

// A leftover goes only when marked, held by no write, and holding only this user's files of the
// names a replacement writes, or empty under the name a new folder is made under.
TEST_F(FolderReplacementTest, OnlyWhatSurelyIsAKilledReplacementsLeftoverGoes)
{
    // killed is marked and holds only names a replacement writes, so it goes. foreign holds
    // notes.txt, so it stays.
    const std::string killed = Leftover("Killed", {"a", "c"});
    const std::string foreign = Leftover("Other1", {"a", "notes.txt"});
    const std::string unmarked = Leftover("Plain1", {"a"}, false);
    const std::string held = Leftover("Held01", {"b"});
    const char* making = FileSystem::kMakingMark;
    // born is empty under the making name and goes; bornMarked is marked and goes; filled is
    // unmarked with a file in it and stays.
    const std::string born = Leftover("Born01", {}, false, making);
    const std::string bornMarked = Leftover("Born02", {"a"}, true, making);
    const std::string filled = Leftover("Full01", {"a"}, false, making);
    // The skip comes after every leftover is made, so one failed mark decides for all.
    if (!xattrs)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    // A link named as a leftover is kept, and it is not named in the log line.
    fs::create_directory_symlink("state", root + "/state" + FileSystem::kSavingMark + "Link01");
    // An exclusive flock on held stands for a write under way.
    const int lock = open((root + "/" + held).c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const GAME::Test::LogCapture log;
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"a", Bytes("new a")}}));
        ASSERT_TRUE(state.PutInPlace());
    }
    close(lock);
    for (const std::string& gone : {killed, born, bornMarked})
        EXPECT_FALSE(fs::exists(root + "/" + gone)) << gone;
    EXPECT_EQ(Names(root), (std::vector<std::string>{"state", filled, held, "state.saving-Link01",
                                                     foreign, unmarked}));
    // One log line names each kept folder with its reason, in name order.
    EXPECT_EQ(log.Count(Engine::LogRuntime,
                        "'" + folder + "': kept beside it, named as an unfinished save: " + filled +
                            " (no mark of an unfinished save), " + held +
                            " (a write under way holds it), " + foreign +
                            " (it holds a file no save writes), " + unmarked +
                            " (no mark of an unfinished save)"),
              1u)
        << (log.GetLines().empty() ? "" : log.GetLines().back().text);
}

} // namespace
} // namespace GAME
