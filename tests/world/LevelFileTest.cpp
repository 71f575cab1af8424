/*
 * Tests the text level format and how World loads it. LevelFile::Parse reads region lines, then
 * group lines, then entity lines, each section before the next. On the first bad line it returns
 * false with a "file:line: message" error and leaves regions, groups and entities empty.
 * World::LoadLevel makes the entities, joins them to their regions and sets them up, and enters
 * the file's groups into the InstanceGroupManager. If any step fails or the level is refused, it
 * takes the whole level down again. The world tests use PatrolPoint records and destroy the group
 * manager singleton in TearDown.
 */
#include "engine/LevelFile.h"

#include "engine/Entity.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "tests/support/EngineWorldFixture.h"
#include "world/NpcWanderPoint.h"
#include "world/PatrolPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GAME::Test {
namespace {

TEST(LevelFile, ReadsRegionsThenEntitiesWithTheirIdsAndGroups)
{
    LevelFile level;
    std::string error;
    // A region line gives its id, an offset x y z, and then its low and high bounds. An entity
    // line gives a record path, a region id, x y z, a yaw in degrees, a unique id or '-' for none,
    // and an optional group. A group line gives a name, a quoted type, and the names of its
    // children. Lines starting with '#', blank lines and extra spaces are skipped.
    ASSERT_TRUE(LevelFile::Parse("# a level\n"
                                 "region 3 10 0 0 -50 -5 -50 50 5 50\n\n"
                                 "group Route \"Patrol Points\"\n"
                                 "group Point  \"Any\"\n"
                                 "group Patrol \"Patrollers\" Route Point\n"
                                 "Records/A.dbr 3 1 2 3 90 a-b-c-ff Patrol\n"
                                 "Records/B.dbr 3 0 0 0 -45 - \n",
                                 "L.lvl", level, error))
        << error;
    ASSERT_EQ(level.regions.size(), 1u);
    // The offset is read from the three numbers after the region id: here 10 0 0.
    EXPECT_EQ(level.regions[0].offset, Vec3(10, 0, 0));
    ASSERT_EQ(level.groups.size(), 3u);
    EXPECT_EQ(level.groups[0].type, "Patrol Points");
    EXPECT_EQ(level.groups[1].type, "Any");
    EXPECT_EQ(level.groups[2].name, "Patrol");
    EXPECT_EQ(level.groups[2].children, (std::vector<std::string>{"Route", "Point"}));
    EXPECT_EQ(level.groups[2].line, 6u);
    ASSERT_EQ(level.entities.size(), 2u);
    // Each word of the unique id is read as hexadecimal on its own, so a-b-c-ff gives 0xa, 0xb,
    // 0xc and 0xff.
    EXPECT_EQ(level.entities[0].uniqueId, UniqueId(0xa, 0xb, 0xc, 0xff));
    EXPECT_EQ(level.entities[0].group, "Patrol");
    EXPECT_EQ(level.entities[0].line, 7u);
    // A '-' in the id column means no unique id, and the trailing space after it is accepted.
    EXPECT_FALSE(level.entities[1].hasUniqueId);
    EXPECT_FLOAT_EQ(level.entities[1].yawDegrees, -45.0f);
}

TEST(LevelFile, ABrokenLineIsRefusedWithItsFileAndLineAndNothingKept)
{
    // Every malformed group line gives this one message, which spells out the whole form. The
    // cases are an unquoted type, an unclosed quote, an empty type, and no name at all.
    const std::string kGroupForm =
        "L.lvl:1: a group takes a name, its type in quotes and the names of its children";
    const struct {
        const char* text;
        std::string error;
    } rows[] = {
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nR 2 0 0 0 0\n", "L.lvl:2: no region 2 above this line"},
        {"region 1 nan 0 0 -1 -1 -1 1 1 1\n", "L.lvl:1: a region's numbers must be finite"},
        {"region 1 0 0 0 1 1 1 -1 -1 -1\n", "L.lvl:1: a region's bounds run from low to high"},
        {"region 0 0 0 0 -1 -1 -1 1 1 1\n", "L.lvl:1: a region id is a number above 0"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nR 1 0 0 0 0 1-2-3\n",
         "L.lvl:2: a unique id is four hexadecimal words joined by '-'"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nR 1 0 0 0 0\nregion 2 0 0 0 -1 -1 -1 1 1 1\n",
         "L.lvl:3: regions come before the entities"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nregion 1 0 0 0 -1 -1 -1 1 1 1\n",
         "L.lvl:2: region 1 is named twice"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nR 1 0 0 inf 0\n",
         "L.lvl:2: an entity's numbers must be finite"},
        {"group G Wander Points\n", kGroupForm},
        {"group G \"Wander Points\n", kGroupForm},
        {"group G \"\"\n", kGroupForm},
        {"group\n", kGroupForm},
        {"group G \"A\" H\ngroup H \"B\"\n", "L.lvl:1: no group H above this line"},
        {"group G \"A\"\ngroup G \"B\"\n", "L.lvl:2: group G is named twice"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nR 1 0 0 0 0\ngroup G \"A\"\n",
         "L.lvl:3: groups come before the entities"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\nR 1 0 0 0 0 1-2-3-4 G\n",
         "L.lvl:2: no group G above this line"},
        {"region 1 0 0 0 -1 -1 -1 1 1 1\ngroup G \"A\"\nR 1 0 0 0 0 - G\n",
         "L.lvl:3: an entity in a group has a unique id"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        LevelFile level;
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(row.text, "L.lvl", level, error));
        EXPECT_EQ(error, row.error);
        // Each row gets a fresh level, so this checks that lines parsed before the failing one are
        // not kept either.
        EXPECT_TRUE(level.regions.empty() && level.groups.empty() && level.entities.empty());
    }
}

TEST(LevelFile, AnEntityOrAGroupPastItsLimitIsRefusedWithItsLine)
{
    std::string text = "region 1 0 0 0 -9 -9 -9 9 9 9\n";
    // Exactly kMaxEntities entity lines are still accepted, so the limit is inclusive.
    for (size_t i = 0; i < LevelFile::kMaxEntities; ++i)
        text += "R 1 0 0 0 0\n";
    LevelFile level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(text, "L.lvl", level, error)) << error;
    EXPECT_EQ(level.entities.size(), LevelFile::kMaxEntities);

    text += "# the line after the limit\nR 1 0 0 0 0\n";
    EXPECT_FALSE(LevelFile::Parse(text, "L.lvl", level, error));
    // The error is on line kMaxEntities + 3: one region line, kMaxEntities entity lines, the
    // comment line, and then the extra entity.
    EXPECT_EQ(error,
              "L.lvl:" + std::to_string(LevelFile::kMaxEntities + 3) + ": too many entities");
    // The same level object, which held kMaxEntities entities from the successful parse, comes
    // back empty.
    EXPECT_TRUE(level.entities.empty());

    text.clear();
    // This writes kMaxGroups + 1 group lines and nothing else, so the refused one is on line
    // kMaxGroups + 1.
    for (size_t i = 0; i <= LevelFile::kMaxGroups; ++i)
        text += "group G" + std::to_string(i) + " \"Any Entity\"\n";
    EXPECT_FALSE(LevelFile::Parse(text, "L.lvl", level, error));
    EXPECT_EQ(error, "L.lvl:" + std::to_string(LevelFile::kMaxGroups + 1) + ": too many groups");
}

class WorldLevelTest : public EngineWorldFixture {
protected:
    void TearDown() override
    {
        // The group manager is a singleton, so destroying it here keeps one test's groups and
        // affiliations from reaching the next.
        InstanceGroupManager::Instance().Destroy();
        EngineWorldFixture::TearDown();
    }
};

// The groups join after those already known, in the level's order, each parent naming its
// children by their places in the manager's list, each member by its unique id in file order.
TEST_F(WorldLevelTest, TheGroupColumnReachesTheInstanceGroups)
{
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    // An affiliation ties a group type to the class its members must have. The typo test below
    // shows that a type with no affiliation accepts no entity.
    groups.AddGroupAffiliation("Patrol Points", PatrolPoint::classInfo);
    groups.AddGroupAffiliation("Any Entity", Entity::classInfo);
    // This group, added before the load, takes place 0, so the level's Route and Walkers take
    // places 1 and 2.
    groups.AddGroup(InstanceGroup("Any Entity", "earlier", {}));
    database.WriteRecord("Records/Mark.dbr", {"Class = PatrolPoint"});
    database.WriteFile("Levels/Grouped.lvl", "region 1 0 0 0 -9 -9 -9 9 9 9\n"
                                             "group Route \"Patrol Points\"\n"
                                             "group Walkers \"Any Entity\" Route\n"
                                             "Records/Mark.dbr 1 0 0 0 0 1-0-0-1 Route\n"
                                             "Records/Mark.dbr 1 1 0 0 0 1-0-0-2 Walkers\n"
                                             "Records/Mark.dbr 1 2 0 0 0 1-0-0-3 -\n"
                                             "Records/Mark.dbr 1 3 0 0 0 1-0-0-4 Route\n");
    ASSERT_TRUE(world->LoadLevel("Levels/Grouped.lvl"));
    ASSERT_EQ(groups.GetNumGroups(), 3);
    const InstanceGroup& route = *groups.GetGroup(1);
    const InstanceGroup& walkers = *groups.GetGroup(2);
    std::vector<UniqueId> ids;
    route.FillIdList(ids);
    EXPECT_EQ(route.GetType(), "Patrol Points");
    EXPECT_EQ(route.GetName(), "Route");
    EXPECT_EQ(ids, (std::vector<UniqueId>{UniqueId(1, 0, 0, 1), UniqueId(1, 0, 0, 4)}));
    EXPECT_EQ(route.GetNumChildren(), 0);
    walkers.FillIdList(ids);
    EXPECT_EQ(walkers.GetType(), "Any Entity");
    EXPECT_EQ(ids, std::vector<UniqueId>{UniqueId(1, 0, 0, 2)});
    ASSERT_EQ(walkers.GetNumChildren(), 1);
    // Walkers names its child Route by Route's place in the manager, which is 1.
    EXPECT_EQ(walkers.GetChildId(0), 1);
    std::vector<int32_t> holding;
    // The entity with '-' in its group column belongs to no group.
    groups.GetGroupsThatContain(UniqueId(1, 0, 0, 3), holding);
    EXPECT_TRUE(holding.empty());
}

TEST_F(WorldLevelTest, AnEntityItsGroupMayNotHoldRefusesTheLevel)
{
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    groups.AddGroupAffiliation("Wander Points", NpcWanderPoint::classInfo);
    database.WriteRecord("Records/Mark.dbr", {"Class = PatrolPoint"});
    database.WriteRecord("Records/Spot.dbr", {"Class = NpcWanderPoint"});
    database.WriteFile("Levels/Mixed.lvl", "region 1 0 0 0 -9 -9 -9 9 9 9\n"
                                           "group Square \"Wander Points\"\n"
                                           "Records/Spot.dbr 1 0 0 0 0 1-0-0-1 Square\n"
                                           "Records/Mark.dbr 1 1 0 0 0 1-0-0-2 Square\n");
    const size_t objectsBefore = ObjectManager::Instance().GetObjectCount();
    EXPECT_FALSE(world->LoadLevel("Levels/Mixed.lvl"));
    EXPECT_EQ(log.Count(Engine::LogData, "Levels/Mixed.lvl:4: 'Records/Mark.dbr': class "
                                         "PatrolPoint may not join a 'Wander Points' group"),
              1u);
    // Destroyed objects are processed before counting, so the ones removed by the failed load are
    // counted out.
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objectsBefore);
    EXPECT_EQ(world->GetRegionById(1), nullptr);
    EXPECT_EQ(groups.GetNumGroups(), 0);

    // A type spelled unlike any affiliation refuses even an entity of the class the intended type
    // allows.
    database.WriteFile("Levels/Typo.lvl", "region 1 0 0 0 -9 -9 -9 9 9 9\n"
                                          "group Square \"Wander Point\"\n"
                                          "Records/Spot.dbr 1 0 0 0 0 1-0-0-1 Square\n");
    EXPECT_FALSE(world->LoadLevel("Levels/Typo.lvl"));
    EXPECT_EQ(log.Count(Engine::LogData, "Levels/Typo.lvl:3: 'Records/Spot.dbr': class "
                                         "NpcWanderPoint may not join a 'Wander Point' group"),
              1u);
}

// A stop is asked at each entity of each stage (three made, three joined, three set up): the load
// ends at the one it has come to, without a word, what it made left standing for its asker.
TEST_F(WorldLevelTest, AStopEndsTheLoadAtTheEntityItHasComeTo)
{
    database.WriteRecord("Records/Mark.dbr", {"Class = PatrolPoint"});
    size_t joinedBefore = 0;
    // The stop comes at the 2nd ask (during making), the 5th (the second join) or the 8th (the
    // second set-up). That leaves 2 made and none joined; all 3 made and 2 joined; or all 3 joined
    // with 2 listed in made.
    for (const int stopAt : {2, 5, 8}) {
        // A region of its own each: the levels before stayed.
        const std::string region = std::to_string(stopAt);
        const std::string path = "Levels/Stop" + region + ".lvl";
        std::string text = "region " + region + " 0 0 0 -9 -9 -9 9 9 9\n";
        for (const char* x : {"0", "1", "2"})
            text += "Records/Mark.dbr " + region + ' ' + x + " 0 0 0\n";
        database.WriteFile(path, text);
        int asked = 0;
        // The callback counts its calls and asks to stop on call number stopAt.
        world->SetLoadStopping([&] { return ++asked == stopAt; });
        const size_t objectsBefore = ObjectManager::Instance().GetObjectCount();
        std::vector<uint32_t> made;
        EXPECT_FALSE(world->LoadLevel(path, &made)) << stopAt;
        EXPECT_EQ(asked, stopAt);
        EXPECT_EQ(ObjectManager::Instance().GetObjectCount() - objectsBefore,
                  stopAt == 2 ? 2u : 3u);
        EXPECT_EQ(world->GetEntityCount() - joinedBefore, stopAt == 2 ? 0u : stopAt == 5 ? 2u : 3u);
        // Made is filled only in the set-up stage, so only the stop at 8 leaves entries in it.
        EXPECT_EQ(made.size(), stopAt == 8 ? 2u : 0u);
        joinedBefore = world->GetEntityCount();
    }
    EXPECT_TRUE(log.GetLines().empty());
    // Clearing the callback keeps it from stopping loads in later tests.
    world->SetLoadStopping({});
}

// Each told with its line; the level loads as it always has. Entities without ids share none,
// and the region's faces are inside it.
TEST_F(WorldLevelTest, ASharedUniqueIdAndAnEntityOutsideItsRegionAreToldAndLoad)
{
    database.WriteRecord("Records/Mark.dbr", {"Class = PatrolPoint"});
    database.WriteFile("Levels/Doubt.lvl", "region 1 0 0 0 -9 -9 -9 9 9 9\n"
                                           "Records/Mark.dbr 1 0 0 0 0 0-0-0-1\n"
                                           "Records/Mark.dbr 1 9 -9 9 0\n"
                                           "Records/Mark.dbr 1 1 0 0 0 -\n"
                                           "Records/Mark.dbr 1 20 0 0 0 0-0-0-1\n");
    std::vector<uint32_t> made;
    ASSERT_TRUE(world->LoadLevel("Levels/Doubt.lvl", &made));
    // All four entities load despite the warnings.
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(log.GetLines().size(), 2u);
    const std::string at = "Levels/Doubt.lvl:5: 'Records/Mark.dbr' ";
    EXPECT_EQ(log.Count(1, at + "takes unique id 0-0-0-1, which line 2 gave"), 1u);
    EXPECT_EQ(log.Count(1, at + "stands at (20, 0, 0), outside region 1, which runs from (-9, -9, "
                                "-9) to (9, 9, 9)"),
              1u);
}

TEST_F(WorldLevelTest, ALevelIsMadeWholeOrNotAtAll)
{
    database.WriteRecord("Records/Mark.dbr", {"Class = PatrolPoint"});
    database.WriteFile("Levels/Bad.lvl", "region 1 0 0 0 -9 -9 -9 9 9 9\n"
                                         "Records/Mark.dbr 1 0 0 0 0\n"
                                         "Records/Missing.dbr 1 0 0 0 0\n");
    const size_t objectsBefore = ObjectManager::Instance().GetObjectCount();
    // The missing record fails the load after the first PatrolPoint has already been made, and
    // that PatrolPoint is destroyed with the rest.
    EXPECT_FALSE(world->LoadLevel("Levels/Bad.lvl"));
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objectsBefore);
    EXPECT_EQ(world->GetRegionById(1), nullptr);
    EXPECT_EQ(world->GetEntityCount(), 0u);

    database.WriteFile("Levels/Good.lvl", "region 1 0 0 0 -9 -9 -9 9 9 9\n"
                                          "Records/Mark.dbr 1 2 0 3 0 1-2-3-4\n");
    std::vector<uint32_t> made;
    ASSERT_TRUE(world->LoadLevel("Levels/Good.lvl", &made));
    ASSERT_EQ(made.size(), 1u);
    const auto* mark = ObjectManager::Instance().GetObject<Entity>(made[0]);
    // The entity's region coordinates are its x y z from the file: 2 0 3.
    EXPECT_EQ(mark->GetCoords().GetRegionCoords().origin, Vec3(2, 0, 3));
    EXPECT_EQ(mark->GetUniqueID(), UniqueId(1, 2, 3, 4));
    // The entity's initial update ran as part of the load.
    EXPECT_TRUE(mark->HasDoneInitialUpdate());
    // Loading the same file again is refused because region 1 is already in the world.
    EXPECT_FALSE(world->LoadLevel("Levels/Good.lvl")) << "its region is there already";
}

} // namespace
} // namespace GAME::Test
