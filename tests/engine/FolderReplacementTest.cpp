/*
 * Tests FolderReplacement, which writes a new set of files into a marked folder beside a target
 * folder and swaps it in only when PutInPlace is called. The fixture builds a "state" folder
 * holding a and b under a temporary root, with set modes so the tests can see them carried over.
 * The first test covers writing, the swap, modes and a folder reached through a link. The second
 * covers a replacement dropped before PutInPlace, SetAside, and a plain file where the folder
 * should be. The third covers which leftover sibling folders a new replacement removes, which it
 * keeps, and how it logs those it keeps.
 */
#include "engine/FolderReplacement.h"

#include "engine/FileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace GAME {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

class FolderReplacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write("state/a", "old a");
        Write("state/b", "old b");
        // These modes differ from the defaults, so the later checks show that the folder mode and
        // each file's mode carry over to the replacement.
        chmod((folder + "/a").c_str(), 0640);
        chmod(folder.c_str(), 0750);
    }
    void Write(const std::string& name, const std::string& text) { temp.WriteFile(name, text); }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    std::vector<std::string> Names(const std::string& path) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Makes a sibling folder named "state", then the mark, then the letters, with each listed file
    // holding "left". It can give the folder the saving attribute, and it returns the name
    // relative to the root.
    std::string Leftover(const std::string& letters, const std::vector<std::string>& files,
                         bool marked = true, const char* kind = FileSystem::kSavingMark)
    {
        const std::string name = "state" + std::string(kind) + letters;
        fs::create_directory(root + "/" + name);
        for (const std::string& file : files)
            Write(name + "/" + file, "left");
        // A file system without extended attributes makes setxattr fail, so xattrs records that
        // and the third test skips.
        if (marked &&
            setxattr((root + "/" + name).c_str(), FileSystem::kSavingAttribute, "", 0, 0) != 0)
            xattrs = false;
        return name;
    }

    GAME::Test::TempDatabase temp;
    const std::string root = temp.GetRoot();
    const std::string folder = root + "/state";
    // Tells the replacement which names it writes; a leftover holding any other name, such as
    // notes.txt, is kept.
    const FolderReplacement::OwnFile ours = [](const std::string& name) {
        return name == "a" || name == "b" || name == "c";
    };
    // Cleared by Leftover when marking fails, because every kept-or-removed outcome in the third
    // test depends on the mark.
    bool xattrs = true;
};

TEST_F(FolderReplacementTest, TheOldFilesKeepTheNameUntilTheNewOnesAreWholeInPlace)
{
    {
        // The inner scope runs the destructor before the checks that follow, so they see the state
        // after the object is gone.
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"a", Bytes("new a")}, {"c", Bytes("new c")}}));
        // Until PutInPlace, the target still lists only the old names.
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"a", "b"}));
        const std::vector<std::string> beside = FolderReplacement::Leftovers(folder);
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_EQ(Names(beside.front()), (std::vector<std::string>{"a", "c"}));
        // The folder beside the target already has the target's mode, 0750, before the swap.
        EXPECT_EQ(Mode(beside.front()), 0750u);
        ASSERT_TRUE(state.PutInPlace());
    }
    // After the swap no sibling is left in the root, so the old contents are not kept beside the
    // folder.
    EXPECT_EQ(Names(root), std::vector<std::string>{"state"});
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Contents(folder + "/a"), "new a");
    EXPECT_EQ(Mode(folder + "/a"), 0640u);
    EXPECT_EQ(Mode(folder), 0750u);
    EXPECT_TRUE(FolderReplacement::Leftovers(folder).empty());

    // Through a link, the folder it names is replaced and the link stays one.
    fs::rename(folder, root + "/real");
    // The link is relative, so it resolves to root/real.
    fs::create_directory_symlink("real", folder);
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"b", Bytes("linked b")}}));
        ASSERT_TRUE(state.PutInPlace());
    }
    EXPECT_TRUE(fs::is_symlink(folder));
    // The replacement holds only what was written, so a and c from the first replacement are gone.
    EXPECT_EQ(Names(root + "/real"), std::vector<std::string>{"b"});
}

TEST_F(FolderReplacementTest, AReplacementNotPutInPlaceLeavesTheOldFolderAsItWas)
{
    {
        // Dropped without PutInPlace: the written files never reach the target.
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"a", Bytes("new a")}}));
    }
    {
        FolderReplacement state(folder, ours);
        // SetAside moves the folder out of its name; the destructor puts it back because
        // PutInPlace was never called.
        ASSERT_TRUE(state.SetAside());
        EXPECT_FALSE(fs::exists(folder));
    }
    EXPECT_EQ(Names(root), std::vector<std::string>{"state"});
    EXPECT_EQ(Contents(folder + "/a"), "old a");
    // A replacement by nothing takes the folder away.
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.SetAside());
        // With nothing written, PutInPlace leaves no folder at all.
        ASSERT_TRUE(state.PutInPlace());
    }
    EXPECT_TRUE(Names(root).empty());
    // A file in the folder's place is no folder to replace.
    Write("state", "a file");
    std::string why;
    EXPECT_FALSE(FolderReplacement(folder, ours).Write({{"a", Bytes("new a")}}, &why));
    EXPECT_EQ(why, "it is not a folder");
}

// A leftover goes only when marked, held by no write, and holding only this user's files of the
// names a replacement writes, or empty under the name a new folder is made under.
TEST_F(FolderReplacementTest, OnlyWhatSurelyIsAKilledReplacementsLeftoverGoes)
{
    // Of these, killed, born and bornMarked are expected to be removed; foreign, unmarked, held
    // and filled are expected to stay.
    const std::string killed = Leftover("Killed", {"a", "c"});
    const std::string foreign = Leftover("Other1", {"a", "notes.txt"});
    const std::string unmarked = Leftover("Plain1", {"a"}, false);
    const std::string held = Leftover("Held01", {"b"});
    const char* making = FileSystem::kMakingMark;
    const std::string born = Leftover("Born01", {}, false, making);
    const std::string bornMarked = Leftover("Born02", {"a"}, true, making);
    const std::string filled = Leftover("Full01", {"a"}, false, making);
    if (!xattrs)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    // A link carrying the saving mark in its name must be neither removed nor reported.
    fs::create_directory_symlink("state", root + "/state" + FileSystem::kSavingMark + "Link01");
    const int lock = open((root + "/" + held).c_str(), O_RDONLY | O_DIRECTORY);
    // The exclusive flock plays the part of a write under way, which the replacement must respect.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const GAME::Test::LogCapture log;
    {
        FolderReplacement state(folder, ours);
        ASSERT_TRUE(state.Write({{"a", Bytes("new a")}}));
        ASSERT_TRUE(state.PutInPlace());
    }
    // The lock is released only after the replacement has finished, so it was held during the
    // cleanup.
    close(lock);
    for (const std::string& gone : {killed, born, bornMarked})
        EXPECT_FALSE(fs::exists(root + "/" + gone)) << gone;
    // A link is no folder a replacement left.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"state", filled, held, "state.saving-Link01",
                                                     foreign, unmarked}));
    // One log message names each kept leftover with its reason, in the order of the sorted listing
    // above, with the link left out.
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
