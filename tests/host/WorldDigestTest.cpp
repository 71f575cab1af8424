/*
 * Checks that WorldDigest::Of gives a number that changes with the level the loader reads and with
 * the scenario, but not with how the level path is spelt. InFolder switches the working directory
 * for one scope and restores it afterwards. DigestOf fills HostOptions with a database, a level
 * and a scenario and asks for the digest.
 */
#include "host/route/WorldDigest.h"
#include "host/HostOptions.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace GAME::Test {
namespace {

namespace fs = std::filesystem;

class InFolder {
public:
    // The old directory is stored before the change so the destructor can return there; copying is
    // deleted so the restore happens once.
    explicit InFolder(const fs::path& folder) : before(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(before); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before;
};

uint32_t DigestOf(const std::string& database, const std::string& level,
                  const std::string& scenario = "")
{
    HostOptions options;
    options.databaseFolder = database;
    options.levelFile = level;
    options.scenario = scenario;
    return WorldDigest::Of(options);
}

TEST(WorldDigest, NamesTheLevelTheLoaderReadsNotThePath)
{
    TempDatabase database;
    database.WriteFile("Levels/Village.lvl", "region 1\n");
    database.WriteFile("Levels/Other.lvl", "region 2\n");
    TempDatabase elsewhere;
    elsewhere.WriteFile("Mine.lvl", "region 1\nregion 2\n");
    elsewhere.WriteFile("Copy/Mine.lvl", "region 1\nregion 2\n");
    const std::string root = database.GetRoot();
    // An empty level must give the same digest as Levels/Village.lvl named in any of the ways
    // below.
    const uint32_t own = DigestOf(root, "");
    ASSERT_NE(own, 0u);
    uint32_t fromInside = 0;
    {
        InFolder inside(root);
        fromInside = DigestOf(root, "Levels/Village.lvl");
        EXPECT_EQ(DigestOf(".", "Levels/Village.lvl"), own);
    }
    EXPECT_EQ(fromInside, own);
    // From here on the working directory is the other folder, so relative level names must still
    // resolve against the database.
    const InFolder outside(elsewhere.GetRoot());
    EXPECT_EQ(DigestOf(root, "Levels/Village.lvl"), own);
    EXPECT_EQ(DigestOf(root, root + "/Levels/Village.lvl"), own);
    EXPECT_EQ(DigestOf(root, root + "/Levels/../Levels/Village.lvl"), own);
    // Case and backslashes in the level name make no difference.
    EXPECT_EQ(DigestOf(root, "levels\\village.LVL"), own);
    EXPECT_NE(DigestOf(root, "Levels/Other.lvl"), own);
    const uint32_t outsideFile = DigestOf(root, "Mine.lvl");
    EXPECT_NE(outsideFile, own);
    // A file outside the database gives the same digest as another copy of the same text at a
    // different path.
    EXPECT_EQ(DigestOf(root, elsewhere.GetRoot() + "/Copy/Mine.lvl"), outsideFile);
    EXPECT_EQ(DigestOf(root, fs::current_path().string() + "/Mine.lvl"), outsideFile);
}

TEST(WorldDigest, NamesTheScenarioStaged)
{
    TempDatabase database;
    database.WriteFile("Levels/Village.lvl", "region 1\n");
    const std::string root = database.GetRoot();
    const uint32_t level = DigestOf(root, "");
    // Naming a scenario changes the digest, and with one named, an empty level and
    // Levels/Village.lvl give the same digest.
    EXPECT_NE(DigestOf(root, "", "pack"), level);
    EXPECT_EQ(DigestOf(root, "", "pack"), DigestOf(root, "Levels/Village.lvl", "pack"));
}

} // namespace
} // namespace GAME::Test
