/*
 * Exercises ObjectManager: id creation and typed look-up, refusal of a taken id, deferred deletion
 * of destroyed objects, and making objects from database records that may name further records.
 * The Actor classes registered below are the objects made. ObjTestUnit counts loads and deletions,
 * and its destructor can run a frame or destroy another object. ObjTestMaker makes or reads other
 * records from inside its own Load, which nests record loading. The ObjectIdMap tests compare the
 * map with std::unordered_map under random churn and repeat the colliding-id scenarios.
 */
#include "engine/ObjectManager.h"

#include "core/RandomUniform.h"
#include "engine/Actor.h"
#include "engine/LoadTable.h"
#include "engine/ObjectIdMap.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeObject.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace GAME {

class ObjTestUnit : public Actor {
    GAME_DECLARE_CLASS(ObjTestUnit)

public:
    // The optional actions run in this order while the manager is deleting the unit, so a test can
    // make deletion re-enter RunFrame and DestroyObjectEx.
    ~ObjTestUnit() override
    {
        if (deletions != nullptr)
            ++*deletions;
        if (runFrameOnDelete)
            gEngine->RunFrame(0);
        if (destroyOnDelete != nullptr)
            ObjectManager::Instance().DestroyObjectEx(destroyOnDelete, "test", 2);
    }
    // Stores the table's level, or -1 when the key is absent, and counts every Load so a test can
    // tell whether a record was loaded at all.
    void Load(const LoadTable& table) override
    {
        loadedLevel = table.GetInt("level", -1);
        ++loads;
    }

    // Shared by all instances and never reset here, so tests compare it before and after an action
    // instead of expecting a fixed value.
    static inline int loads = 0;
    int loadedLevel = 0;
    // When set, points at a counter that the destructor increments. The counter must outlive the
    // unit.
    int* deletions = nullptr;
    Object* destroyOnDelete = nullptr;
    bool runFrameOnDelete = false;
};

// Used only as the wrong type in look-ups and as the refused class.
class ObjTestOtherUnit : public Actor {
    GAME_DECLARE_CLASS(ObjTestOtherUnit)
};

class ObjTestMaker : public Actor {
    GAME_DECLARE_CLASS(ObjTestMaker)

public:
    // Making this record makes the record named by makes, so a chain of ObjTestMaker records nests
    // CreateObjectFromFile calls. The key reads nests a plain table load. made keeps the result,
    // which is nullptr when that make is refused.
    void Load(const LoadTable& table) override
    {
        made = ObjectManager::Instance().CreateObjectFromFile(table.GetString("makes", ""));
        if (table.HasKey("reads"))
            ObjectManager::Instance().LoadTableFile(table.GetString("reads"));
    }

    Object* made = nullptr;
};

GAME_IMPLEMENT_CLASS(ObjTestUnit, Actor);
GAME_IMPLEMENT_CLASS(ObjTestOtherUnit, Actor);
GAME_IMPLEMENT_CLASS(ObjTestMaker, Actor);

namespace Test {
namespace {

class ObjectManagerTest : public EngineFixture {
protected:
    // Casts by class name without a check, so ObjTestUnit must be registered. The counter is
    // bumped when the unit is finally deleted.
    ObjTestUnit* MakeUnit(int* deletions)
    {
        auto* unit = static_cast<ObjTestUnit*>(objects.CreateObject("ObjTestUnit"));
        unit->deletions = deletions;
        return unit;
    }

    // Copies the newest destroy record into a tuple so one EXPECT can compare it. The history must
    // not be empty, since back() is taken.
    std::tuple<uint32_t, std::string, int32_t> LastDestroyed() const
    {
        const ObjectManager::DestroyRecord last = objects.GetDestroyHistory().back();
        return {last.objectId, last.file, last.line};
    }

    ObjectManager& objects = ObjectManager::Instance();
};

TEST_F(ObjectManagerTest, IdsAndTypedLookUps)
{
    const uint32_t first = objects.CreateObjectID();
    const uint32_t second = objects.CreateObjectID();
    // Zero is never handed out, and ObjectIdMap refuses to insert it.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    Object* unit = objects.CreateObject("ObjTestUnit");
    ASSERT_NE(unit, nullptr);
    const uint32_t id = unit->GetObjectId();
    // GetObject<T> returns the object only when it is a T: the unit is found as an Entity but not
    // as ObjTestOtherUnit.
    EXPECT_EQ(objects.GetObject<Entity>(id), unit);
    EXPECT_EQ(objects.GetObject<ObjTestOtherUnit>(id), nullptr);

    EXPECT_EQ(objects.CreateObject("NoSuchClass"), nullptr);

    // After SetHostIndex(3), the top four bits of each new id hold 3, whether the id comes from
    // CreateObjectID or from CreateObject.
    objects.SetHostIndex(3);
    EXPECT_EQ(objects.CreateObjectID() >> 28, 3u);
    EXPECT_EQ(objects.CreateObject("ObjTestUnit")->GetObjectId() >> 28, 3u);
}

TEST_F(ObjectManagerTest, ATakenIdIsRefusedAndTheFirstObjectKept)
{
    Object* first = objects.CreateObject("ObjTestUnit", 0x42);
    ASSERT_NE(first, nullptr);

    // LeakSanitizer fails the run should the refused object leak.
    EXPECT_EQ(objects.CreateObject("ObjTestOtherUnit", 0x42), nullptr);
    // Exactly one line is logged, printing the id as eight hex digits and naming the refused
    // class.
    EXPECT_EQ(
        log.GetLines(),
        (std::vector<LogCapture::Line>{
            {1, "ObjectManager: object id 0x00000042 is already in use (ObjTestOtherUnit)"}}));
    EXPECT_EQ(objects.GetObject(0x42), first);
}

TEST_F(ObjectManagerTest, DestroyedObjectsVanishAtOnceAndAreDeletedAtFrameEnd)
{
    int deletions = 0;
    ObjTestUnit* unit = MakeUnit(&deletions);
    const uint32_t id = unit->GetObjectId();
    EXPECT_EQ(objects.GetObjectIds(), std::vector<uint32_t>{id});
    objects.DestroyObjectEx(unit, "Units/Test.cpp", 7);
    objects.DestroyObjectEx(unit, "Units/Test.cpp", 8);
    // Look-ups and the id list drop the unit at once, but its destructor has not run yet.
    EXPECT_EQ(objects.GetObject(id), nullptr);
    EXPECT_TRUE(objects.GetObjectIds().empty());
    EXPECT_EQ(deletions, 0);
    ASSERT_EQ(objects.GetDestroyHistory().size(), 1u);
    EXPECT_EQ(LastDestroyed(), std::tuple(id, "Units/Test.cpp", 7));

    // The next frame deletes the queued unit. A second frame finds nothing more, so the unit is
    // deleted exactly once.
    gEngine->RunFrame(16);
    EXPECT_EQ(deletions, 1);
    gEngine->RunFrame(16);
    EXPECT_EQ(deletions, 1);
}

TEST_F(ObjectManagerTest, DestructorsMayRunAFrameAndDestroyThemselvesAndOthers)
{
    int deletions[5] = {};
    ObjTestUnit* units[5];
    for (int i = 0; i < 5; ++i)
        units[i] = MakeUnit(&deletions[i]);
    units[0]->destroyOnDelete = units[0]; // itself, after running a frame of its own
    units[0]->runFrameOnDelete = true;
    units[1]->destroyOnDelete = units[2]; // one not yet destroyed
    units[3]->destroyOnDelete = units[4]; // one already waiting
    // Unit 2 is never destroyed directly; only unit 1's destructor destroys it, while processing
    // is under way.
    for (int i : {0, 1, 3, 4})
        objects.DestroyObjectEx(units[i], "a", i);

    // This one call must also handle objects destroyed during it, including those destroyed from a
    // frame run inside a destructor: each unit is deleted exactly once and none remains.
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(std::vector<int>(deletions, deletions + 5), std::vector<int>(5, 1));
    EXPECT_EQ(objects.GetObjectCount(), 0u);
}

TEST_F(ObjectManagerTest, AnOwnerDeletedAfterWhatItOwnsInOnePassTouchesNothingTwice)
{
    // Shut-down queues everything at once; whichever of two goes second names the first again.
    int deletions[2] = {};
    ObjTestUnit* owned = MakeUnit(&deletions[0]);
    ObjTestUnit* owner = MakeUnit(&deletions[1]);
    owner->destroyOnDelete = owned;
    owned->destroyOnDelete = owner;
    objects.DestroyAllObjects();
    EXPECT_EQ(std::pair(deletions[0], deletions[1]), std::pair(1, 1));
    EXPECT_EQ(objects.GetObjectCount(), 0u);
}

TEST_F(ObjectManagerTest, CreateObjectFromFileNamesAndLoadsTheObject)
{
    // Records are written as key = value lines. Ghost names a class with no registration.
    database.WriteRecord("Records/Units/Grunt.dbr", {"Class = ObjTestUnit", "level = 12"});
    database.WriteRecord("Records/Units/Ghost.dbr", {"Class = NoSuchClass"});

    auto* unit = objects.CreateObjectFromFile<ObjTestUnit>("Records/Units/Grunt.dbr");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->loadedLevel, 12);
    // With the last argument false the object is made without Load, so loadedLevel keeps its
    // default of 0 instead of 12.
    EXPECT_EQ(
        objects.CreateObjectFromFile<ObjTestUnit>("Records/Units/Grunt.dbr", 0, false)->loadedLevel,
        0);
    EXPECT_EQ(objects.CreateObjectFromFile("Records/Units/Missing.dbr"), nullptr);
    EXPECT_EQ(objects.CreateObjectFromFile("Records/Units/Ghost.dbr"), nullptr);

    // Refused before it loads: a record read as the wrong class could name itself again.
    const int loads = ObjTestUnit::loads;
    // Grunt's class is ObjTestUnit, not ObjTestOtherUnit. The object is destroyed before Load, so
    // loads is unchanged, only the two earlier units remain, and one destroy record is written
    // under the manager's own file.
    EXPECT_EQ(objects.CreateObjectFromFile<ObjTestOtherUnit>("Records/Units/Grunt.dbr"), nullptr);
    EXPECT_EQ(ObjTestUnit::loads, loads);
    EXPECT_EQ(objects.GetObjectCount(), 2u);
    ASSERT_EQ(objects.GetDestroyHistory().size(), 1u);
    EXPECT_EQ(std::get<1>(LastDestroyed()), "Engine/ObjectManager");
    EXPECT_EQ(std::get<2>(LastDestroyed()), 25);

    database.WriteRecord("Records/Units/Gap.dbr",
                         {"Class = ObjTestMaker", "makes = records/units/MISSING.dbr",
                          "reads = Records/Units/Lost.dbr"});
    // Gap is made twice, yet the log holds one line for each failing key, so the repeat adds no
    // lines.
    for (int made = 0; made < 2; ++made)
        ASSERT_NE(objects.CreateObjectFromFile("Records/Units/Gap.dbr"), nullptr);
    const std::string gap = "Record 'Records/Units/Gap.dbr' line ";
    // A failure inside another record's Load is reported against the outer record and the line of
    // its key (2 for makes, 3 for reads), not in the plain form that top-level calls get.
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "ObjectManager: record 'Records/Units/Missing.dbr' could not be loaded"},
                  {1, "ObjectManager: record 'Records/Units/Ghost.dbr' names no class that can be "
                      "made (NoSuchClass)"},
                  {1, gap + "2: key 'makes' names record 'records/units/MISSING.dbr', which could "
                            "not be loaded"},
                  {1, gap + "3: key 'reads' names record 'Records/Units/Lost.dbr', which could "
                            "not be loaded"}}));
}

TEST_F(ObjectManagerTest, ARecordNamingItselfOrARingOfRecordsIsRefusedInOneLine)
{
    // Self names itself with a backslash and in different case.
    database.WriteRecord("Records/Self.dbr", {"Class = ObjTestMaker", "makes = records\\SELF.dbr"});
    database.WriteRecord("Records/A.dbr", {"Class = ObjTestMaker", "makes = Records/B.dbr"});
    database.WriteRecord("Records/B.dbr", {"Class = ObjTestMaker", "makes = Records/A.dbr"});
    database.WriteRecord("Records/Leaf.dbr", {"Class = ObjTestUnit"});
    database.WriteRecord("Records/Top.dbr", {"Class = ObjTestMaker", "makes = Records/Leaf.dbr"});

    // The same record spelt otherwise is still the same record.
    auto* self = objects.CreateObjectFromFile<ObjTestMaker>("Records/Self.dbr");
    ASSERT_NE(self, nullptr);
    // Self is made, but its nested make of itself is refused, so made stays null. The one logged
    // line uses the spelling from the key.
    EXPECT_EQ(self->made, nullptr);
    const char* again = "ObjectManager: record 'records\\SELF.dbr' names itself, directly or "
                        "through the records it names; not made";
    EXPECT_EQ(log.GetLines(), (std::vector<LogCapture::Line>{{Engine::LogData, again}}));

    log.Clear();
    // A makes B, and B's make of A is refused because A is still loading. The log names A once.
    auto* a = static_cast<ObjTestMaker*>(objects.CreateObjectFromFile("Records/A.dbr"));
    ASSERT_NE(a, nullptr);
    auto* b = DynamicCast<ObjTestMaker>(a->made);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->made, nullptr);
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.CountContaining("record 'Records/A.dbr' names itself"), 1u);

    // A record named twice, but not within its own loading, is made each time.
    log.Clear();
    // Leaf is made inside Top and then again on its own, and no line is logged.
    auto* top = static_cast<ObjTestMaker*>(objects.CreateObjectFromFile("Records/Top.dbr"));
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->made, nullptr);
    EXPECT_NE(objects.CreateObjectFromFile("Records/Leaf.dbr"), nullptr);
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(ObjectManagerTest, AChainOfRecordsDeeperThanTheBoundStopsInOneLine)
{
    const size_t length = ObjectManager::kMaxRecordDepth + 10;
    for (size_t i = 0; i < length; ++i)
        database.WriteRecord(
            "Records/Chain" + std::to_string(i) + ".dbr",
            {"Class = ObjTestMaker", "makes = Records/Chain" + std::to_string(i + 1) + ".dbr"});
    // Chain0 through Chain(kMaxRecordDepth - 1) are made, so the count equals the bound. The
    // record at index kMaxRecordDepth is refused and nothing past it is read.
    ASSERT_NE(objects.CreateObjectFromFile("Records/Chain0.dbr"), nullptr);
    EXPECT_EQ(objects.GetObjectCount(), ObjectManager::kMaxRecordDepth);
    // The text spells the depth as 64, so it matches only while kMaxRecordDepth is 64.
    const std::string line = "ObjectManager: record 'Records/Chain" +
                             std::to_string(ObjectManager::kMaxRecordDepth) +
                             ".dbr' is named 64 records deep; not made";
    EXPECT_EQ(log.GetLines(), (std::vector<LogCapture::Line>{{Engine::LogData, line}}));
}

// Backward-shift deletion must keep every surviving id reachable.
TEST(ObjectIdMap, MatchesReferenceMapUnderChurn)
{
    ObjectIdMap map;
    // Id 0 is refused on insert.
    EXPECT_FALSE(map.Insert(0, FakeObject(1)));
    std::unordered_map<uint32_t, Object*> reference;
    RandomUniform random;
    random.Seed(99);
    for (int step = 0; step < 20000; ++step) {
        // Random host bits above bit 28 over small serials make ids often share a serial or a
        // slot.
        const uint32_t id =
            (uint32_t(random.IGenerate(0, 3)) << 28) | uint32_t(random.IGenerate(1, 3000));
        if (random.IGenerate(0, 2) == 0) {
            auto found = reference.find(id);
            // Erase returns the removed object, or nullptr when the id was absent, just as the
            // reference lookup does.
            EXPECT_EQ(map.Erase(id), found != reference.end() ? found->second : nullptr);
            if (found != reference.end())
                reference.erase(found);
        } else {
            // Insert reports true only for a new id, like emplace. A repeated id keeps its first
            // object.
            EXPECT_EQ(map.Insert(id, FakeObject(id)), reference.emplace(id, FakeObject(id)).second);
        }
    }
    // After the churn, the size, every Find and a full ForEach must all agree with the reference.
    ASSERT_EQ(map.Size(), reference.size());
    for (const auto& [id, object] : reference)
        ASSERT_EQ(map.Find(id), object) << id;
    size_t visited = 0;
    map.ForEach([&](uint32_t id, Object* object) {
        EXPECT_EQ(reference.at(id), object);
        ++visited;
    });
    EXPECT_EQ(visited, reference.size());
}

// Sets bit 28, so kHost1 | 5 differs from 5 only above the serial bits.
constexpr uint32_t kHost1 = 1u << 28;
// The first insertion makes 64 slots: these ids share one.
constexpr uint32_t kSameSlot = 5 + 64;

struct Step {
    enum Kind { Insert, Erase, Clear } kind;
    uint32_t id;
    uint32_t tag; // the fake object inserted
};

struct Row {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::pair<uint32_t, uint32_t>> finds; // an id and its tag, 0 if not found
};

// A stale slot would answer a destroyed object for its id.
const std::vector<Row> kRows = {
    {"another host's id on the same serial",
     {{Step::Insert, 5, 1}, {Step::Insert, kHost1 | 5, 2}},
     {{5, 1}, {kHost1 | 5, 2}}},
    {"the other host's id outlives the slot holder",
     {{Step::Insert, 5, 1}, {Step::Insert, kHost1 | 5, 2}, {Step::Erase, 5, 0}},
     {{5, 0}, {kHost1 | 5, 2}}},
    {"slot freed by the other host is taken again",
     {{Step::Insert, 5, 1},
      {Step::Insert, kHost1 | 5, 2},
      {Step::Erase, 5, 0},
      {Step::Insert, 5, 3},
      {Step::Erase, kHost1 | 5, 0}},
     {{5, 3}, {kHost1 | 5, 0}}},
    {"clear forgets every serial",
     {{Step::Insert, 5, 1}, {Step::Insert, 900, 2}, {Step::Clear, 0, 0}, {Step::Insert, 900, 3}},
     {{5, 0}, {900, 3}}},
    {"ids sharing a slot",
     {{Step::Insert, 5, 1}, {Step::Insert, kSameSlot, 2}},
     {{5, 1}, {kSameSlot, 2}, {kSameSlot + 64, 0}}},
    {"slot freed under a shared id",
     {{Step::Insert, 5, 1},
      {Step::Insert, kSameSlot, 2},
      {Step::Erase, 5, 0},
      {Step::Insert, kSameSlot + 64, 3},
      {Step::Erase, kSameSlot, 0}},
     {{5, 0}, {kSameSlot, 0}, {kSameSlot + 64, 3}}},
    {"id zero is never found", {{Step::Insert, kHost1, 1}}, {{0, 0}, {kHost1, 1}}},
};

TEST(ObjectIdMapDirect, FindFollowsEveryChange)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ObjectIdMap map;
        for (const Step& step : row.steps) {
            if (step.kind == Step::Insert)
                ASSERT_TRUE(map.Insert(step.id, FakeObject(step.tag)));
            else if (step.kind == Step::Erase)
                ASSERT_NE(map.Erase(step.id), nullptr);
            else
                map.Clear();
        }
        for (const auto& [id, tag] : row.finds)
            EXPECT_EQ(map.Find(id), tag == 0 ? nullptr : FakeObject(tag)) << id;
    }
}

TEST(ObjectIdMapDirect, IdsMovedIntoFreedSlotsByGrowthStayFound)
{
    ObjectIdMap map;
    map.Insert(5, FakeObject(1));
    map.Insert(kHost1 | 5, FakeObject(2));
    // After this erase, kHost1 | 5 is still in the table past the freed slot.
    map.Erase(5);
    // Growth re-places the other host's id in the freed slot, so 5 now lives in the table alone.
    for (uint32_t id = 100; id < 300; ++id)
        map.Insert(id, FakeObject(id));
    // Both ids must resolve to their own objects, and erasing kHost1 | 5 must leave 5 found.
    map.Insert(5, FakeObject(3));
    EXPECT_EQ(map.Find(5), FakeObject(3));
    EXPECT_EQ(map.Find(kHost1 | 5), FakeObject(2));
    map.Erase(kHost1 | 5);
    EXPECT_EQ(map.Find(5), FakeObject(3));
    EXPECT_EQ(map.Find(kHost1 | 5), nullptr);
}

} // namespace
} // namespace Test
} // namespace GAME
