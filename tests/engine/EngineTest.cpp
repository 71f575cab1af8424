/*
 * Exercises the object manager (creation by class name and by record file, id assignment, deferred
 * destruction, record-depth and cycle limits), the object id map, engine logging and settings, the
 * locked random generator, the game timer, event dispatch, names and the session clock. The three
 * test actor classes are registered with the class macros so that the object manager can build
 * them from a class name or from a record's "Class" key. Their destructors and Load methods call
 * back into the manager, which lets tests provoke re-entrant destruction and nested record
 * loading. The fixture supplies the singleton manager, a writable record database and a log
 * capture. Deletion happens only when a frame runs or destroyed objects are processed, so tests
 * drive gEngine->RunFrame to observe it.
 */
#include "engine/ObjectManager.h"

#include "core/RandomUniform.h"
#include "engine/Actor.h"
#include "engine/Engine.h"
#include "engine/EventHandler.h"
#include "engine/EventManager.h"
#include "engine/GameTimer.h"
#include "engine/LoadTable.h"
#include "engine/Name.h"
#include "engine/ObjectIdMap.h"
#include "engine/RandomUniformLocked.h"
#include "engine/SessionClock.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeObject.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GAME {

// Test actor whose destructor can count its own deletion, run an engine frame and destroy another
// object, in that order, so tests can re-enter the manager while it is deleting objects.
class ObjTestUnit : public Actor {
    GAME_DECLARE_CLASS(ObjTestUnit)

public:
    ~ObjTestUnit() override
    {
        if (deletions != nullptr)
            ++*deletions;
        // Running a frame from inside a destructor makes the manager process its destroy queue
        // again while it is already processing it.
        if (runFrameOnDelete)
            gEngine->RunFrame(0);
        // The target may be this object itself, an object not yet destroyed, or one already
        // queued; each case must still end in exactly one deletion.
        if (destroyOnDelete != nullptr)
            ObjectManager::Instance().DestroyObjectEx(destroyOnDelete, "test", 2);
    }
    void Load(const LoadTable& table) override
    {
        // A record without a "level" key yields -1, while an object built without calling Load
        // keeps 0, which is how the test tells the two apart.
        loadedLevel = table.GetInt("level", -1);
        ++loads;
    }

    // Shared by all instances so a test can compare it before and after a creation to prove that
    // Load was never called.
    static inline int loads = 0;
    int loadedLevel = 0;
    int* deletions = nullptr;
    Object* destroyOnDelete = nullptr;
    bool runFrameOnDelete = false;
};

class ObjTestOtherUnit : public Actor {
    GAME_DECLARE_CLASS(ObjTestOtherUnit)
};

// Actor whose Load builds another object from the record named by "makes", so records can form
// chains and rings through nested CreateObjectFromFile calls.
class ObjTestMaker : public Actor {
    GAME_DECLARE_CLASS(ObjTestMaker)

public:
    void Load(const LoadTable& table) override
    {
        // A missing key gives an empty path, which yields no object; a failed nested creation
        // leaves made null without failing this object.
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
    // The static_cast assumes creation succeeds, which holds because ObjTestUnit is registered
    // above.
    ObjTestUnit* MakeUnit(int* deletions)
    {
        auto* unit = static_cast<ObjTestUnit*>(objects.CreateObject("ObjTestUnit"));
        unit->deletions = deletions;
        return unit;
    }

    // Callers assert the history is non-empty before calling, because back() needs at least one
    // record.
    std::tuple<uint32_t, std::string, int32_t> LastDestroyed() const
    {
        const ObjectManager::DestroyRecord last = objects.GetDestroyHistory().back();
        return {last.objectId, last.file, last.line};
    }

    ObjectManager& objects = ObjectManager::Instance();
};

TEST_F(ObjectManagerTest, IdsAndTypedLookUps)
{
    // Ids start above zero, and two successive calls never return the same value.
    const uint32_t first = objects.CreateObjectID();
    const uint32_t second = objects.CreateObjectID();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    Object* unit = objects.CreateObject("ObjTestUnit");
    ASSERT_NE(unit, nullptr);
    const uint32_t id = unit->GetObjectId();
    // The typed lookup returns the object when it converts to the requested class and null when it
    // does not, as the next line shows with an unrelated class.
    EXPECT_EQ(objects.GetObject<Entity>(id), unit);
    EXPECT_EQ(objects.GetObject<ObjTestOtherUnit>(id), nullptr);

    EXPECT_EQ(objects.CreateObject("NoSuchClass"), nullptr);

    objects.SetHostIndex(3);
    // The host index lives in the top four bits: with host 3, every new id shifted right by 28
    // gives 3, for both bare ids and object ids.
    EXPECT_EQ(objects.CreateObjectID() >> 28, 3u);
    EXPECT_EQ(objects.CreateObject("ObjTestUnit")->GetObjectId() >> 28, 3u);
}

TEST_F(ObjectManagerTest, ATakenIdIsRefusedAndTheFirstObjectKept)
{
    // The second argument fixes the object's id instead of drawing a fresh one.
    Object* first = objects.CreateObject("ObjTestUnit", 0x42);
    ASSERT_NE(first, nullptr);

    // LeakSanitizer fails the run should the refused object leak.
    EXPECT_EQ(objects.CreateObject("ObjTestOtherUnit", 0x42), nullptr);
    // The refusal is logged at level 1 with the id in eight hex digits and the refused class name.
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
    EXPECT_EQ(objects.GetObject(id), nullptr);
    EXPECT_TRUE(objects.GetObjectIds().empty());
    // Destruction only unlists the object; deleting it waits until the frame ends.
    EXPECT_EQ(deletions, 0);
    ASSERT_EQ(objects.GetDestroyHistory().size(), 1u);
    EXPECT_EQ(LastDestroyed(), std::tuple(id, "Units/Test.cpp", 7));

    gEngine->RunFrame(16);
    EXPECT_EQ(deletions, 1);
    gEngine->RunFrame(16);
    // A second frame finds nothing left to delete, so the count stays at 1.
    EXPECT_EQ(deletions, 1);
}

TEST_F(ObjectManagerTest, DestructorsMayRunAFrameAndDestroyThemselvesAndOthers)
{
    // Units 0, 1, 3 and 4 are queued directly; unit 2 is only destroyed from unit 1's destructor,
    // so processing must pick up objects queued while it runs.
    int deletions[5] = {};
    ObjTestUnit* units[5];
    for (int i = 0; i < 5; ++i)
        units[i] = MakeUnit(&deletions[i]);
    units[0]->destroyOnDelete = units[0]; // itself, after running a frame of its own
    units[0]->runFrameOnDelete = true;
    units[1]->destroyOnDelete = units[2]; // one not yet destroyed
    units[3]->destroyOnDelete = units[4]; // one already waiting
    for (int i : {0, 1, 3, 4})
        objects.DestroyObjectEx(units[i], "a", i);

    // Every unit, including the one destroyed from inside a destructor, must be deleted exactly
    // once, leaving no objects.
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
    // Each destructor destroys the other, which may already be deleted or queued in the same pass;
    // both must still be deleted exactly once.
    objects.DestroyAllObjects();
    EXPECT_EQ(std::pair(deletions[0], deletions[1]), std::pair(1, 1));
    EXPECT_EQ(objects.GetObjectCount(), 0u);
}

TEST_F(ObjectManagerTest, CreateObjectFromFileNamesAndLoadsTheObject)
{
    database.WriteRecord("Records/Units/Grunt.dbr", {"Class = ObjTestUnit", "level = 12"});
    database.WriteRecord("Records/Units/Ghost.dbr", {"Class = NoSuchClass"});

    // The typed overload returns the object cast to the requested class.
    auto* unit = objects.CreateObjectFromFile<ObjTestUnit>("Records/Units/Grunt.dbr");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->loadedLevel, 12);
    // Passing false as the third argument skips Load, so loadedLevel keeps its initial 0 instead
    // of 12.
    EXPECT_EQ(
        objects.CreateObjectFromFile<ObjTestUnit>("Records/Units/Grunt.dbr", 0, false)->loadedLevel,
        0);
    EXPECT_EQ(objects.CreateObjectFromFile("Records/Units/Missing.dbr"), nullptr);
    EXPECT_EQ(objects.CreateObjectFromFile("Records/Units/Ghost.dbr"), nullptr);

    // Refused before it loads: a record read as the wrong class could name itself again.
    const int loads = ObjTestUnit::loads;
    EXPECT_EQ(objects.CreateObjectFromFile<ObjTestOtherUnit>("Records/Units/Grunt.dbr"), nullptr);
    EXPECT_EQ(ObjTestUnit::loads, loads);
    EXPECT_EQ(objects.GetObjectCount(), 2u);
    ASSERT_EQ(objects.GetDestroyHistory().size(), 1u);
    EXPECT_EQ(std::get<1>(LastDestroyed()), "Engine/ObjectManager");
    EXPECT_EQ(std::get<2>(LastDestroyed()), 25);

    database.WriteRecord("Records/Units/Gap.dbr",
                         {"Class = ObjTestMaker", "makes = records/units/MISSING.dbr",
                          "reads = Records/Units/Lost.dbr"});
    // A maker whose "makes" and "reads" records are missing is still made, both times; the log
    // below shows each record-line complaint only once and names the line in the record (2 for
    // makes, 3 for reads).
    for (int made = 0; made < 2; ++made)
        ASSERT_NE(objects.CreateObjectFromFile("Records/Units/Gap.dbr"), nullptr);
    const std::string gap = "Record 'Records/Units/Gap.dbr' line ";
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
    // Lower case and a backslash still name Self.dbr, so the nested load is recognised as the
    // record already being loaded and refused.
    database.WriteRecord("Records/Self.dbr", {"Class = ObjTestMaker", "makes = records\\SELF.dbr"});
    database.WriteRecord("Records/A.dbr", {"Class = ObjTestMaker", "makes = Records/B.dbr"});
    database.WriteRecord("Records/B.dbr", {"Class = ObjTestMaker", "makes = Records/A.dbr"});
    database.WriteRecord("Records/Leaf.dbr", {"Class = ObjTestUnit"});
    database.WriteRecord("Records/Top.dbr", {"Class = ObjTestMaker", "makes = Records/Leaf.dbr"});

    // The same record spelt otherwise is still the same record.
    auto* self = objects.CreateObjectFromFile<ObjTestMaker>("Records/Self.dbr");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->made, nullptr);
    const char* again = "ObjectManager: record 'records\\SELF.dbr' names itself, directly or "
                        "through the records it names; not made";
    // The refusal is logged once, at LogData, quoting the path as it was spelt in the record.
    EXPECT_EQ(log.GetLines(), (std::vector<LogCapture::Line>{{Engine::LogData, again}}));

    log.Clear();
    // A makes B, and B's attempt to make A is refused because A is still loading; only that one
    // line is logged.
    auto* a = static_cast<ObjTestMaker*>(objects.CreateObjectFromFile("Records/A.dbr"));
    ASSERT_NE(a, nullptr);
    auto* b = DynamicCast<ObjTestMaker>(a->made);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->made, nullptr);
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.CountContaining("record 'Records/A.dbr' names itself"), 1u);

    // A record named twice, but not within its own loading, is made each time.
    log.Clear();
    // Leaf is made inside Top's load and again on its own, because a record is refused only while
    // it is within its own loading.
    auto* top = static_cast<ObjTestMaker*>(objects.CreateObjectFromFile("Records/Top.dbr"));
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->made, nullptr);
    EXPECT_NE(objects.CreateObjectFromFile("Records/Leaf.dbr"), nullptr);
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(ObjectManagerTest, AChainOfRecordsDeeperThanTheBoundStopsInOneLine)
{
    // Ten links past the bound: Chain0 through Chain63 are made, and Chain64 is refused, so the
    // object count equals the bound.
    const size_t length = ObjectManager::kMaxRecordDepth + 10;
    for (size_t i = 0; i < length; ++i)
        database.WriteRecord(
            "Records/Chain" + std::to_string(i) + ".dbr",
            {"Class = ObjTestMaker", "makes = Records/Chain" + std::to_string(i + 1) + ".dbr"});
    ASSERT_NE(objects.CreateObjectFromFile("Records/Chain0.dbr"), nullptr);
    EXPECT_EQ(objects.GetObjectCount(), ObjectManager::kMaxRecordDepth);
    // The literal 64 in the expected text makes this test pass only while kMaxRecordDepth is 64.
    const std::string line = "ObjectManager: record 'Records/Chain" +
                             std::to_string(ObjectManager::kMaxRecordDepth) +
                             ".dbr' is named 64 records deep; not made";
    EXPECT_EQ(log.GetLines(), (std::vector<LogCapture::Line>{{Engine::LogData, line}}));
}

TEST(ObjectIdMap, MatchesReferenceMapUnderChurn)
{
    ObjectIdMap map;
    // Id zero is refused by Insert.
    EXPECT_FALSE(map.Insert(0, FakeObject(1)));
    std::unordered_map<uint32_t, Object*> reference;
    RandomUniform random;
    // A fixed seed keeps the 20000 steps repeatable, so a failure reproduces.
    random.Seed(99);
    for (int step = 0; step < 20000; ++step) {
        // Ids span hosts 0 to 3 in the top bits over serials 1 to 3000, so the same serial often
        // appears under several hosts and erased ids are reused.
        const uint32_t id =
            (uint32_t(random.IGenerate(0, 3)) << 28) | uint32_t(random.IGenerate(1, 3000));
        if (random.IGenerate(0, 2) == 0) {
            auto found = reference.find(id);
            // Erase returns the object it removed, or null when the id was absent, matching the
            // reference map.
            EXPECT_EQ(map.Erase(id), found != reference.end() ? found->second : nullptr);
            if (found != reference.end())
                reference.erase(found);
        } else {
            // Insert reports whether the id was new; a duplicate insert must return false like
            // emplace does.
            EXPECT_EQ(map.Insert(id, FakeObject(id)), reference.emplace(id, FakeObject(id)).second);
        }
    }
    ASSERT_EQ(map.Size(), reference.size());
    for (const auto& [id, object] : reference)
        ASSERT_EQ(map.Find(id), object) << id;
    size_t visited = 0;
    // ForEach must visit every stored pair exactly once, which the count check below confirms
    // against the reference size.
    map.ForEach([&](uint32_t id, Object* object) {
        EXPECT_EQ(reference.at(id), object);
        ++visited;
    });
    EXPECT_EQ(visited, reference.size());
}

// Host index 1 in the top four bits, so kHost1 | 5 shares serial 5 with id 5 but is a different
// id.
constexpr uint32_t kHost1 = 1u << 28;
// The first insertion makes 64 slots: these ids share one.
constexpr uint32_t kSameSlot = 5 + 64;

// One operation replayed on a map; the tag is ignored for Erase and Clear.
struct Step {
    enum Kind { Insert, Erase, Clear } kind;
    uint32_t id;
    uint32_t tag; // the fake object inserted
};

// A scenario: the steps are applied in order to a fresh map, then every find is checked.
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

// Each row builds its own map; every Insert must succeed and every Erase must remove something, so
// a row checks lookups, not refusals. The rows cover the same serial under two hosts, ids 64 apart
// such as 5, 69 and 133 sharing a slot, reuse of freed slots, and Clear.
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

// After erasing 5, the two hundred inserts grow the table; growth must re-place kHost1 | 5
// correctly, so reinserting 5 later finds both, and erasing the other host's id must not disturb
// 5.
TEST(ObjectIdMapDirect, IdsMovedIntoFreedSlotsByGrowthStayFound)
{
    ObjectIdMap map;
    map.Insert(5, FakeObject(1));
    map.Insert(kHost1 | 5, FakeObject(2));
    map.Erase(5);
    // Growth re-places the other host's id in the freed slot, so 5 now lives in the table alone.
    for (uint32_t id = 100; id < 300; ++id)
        map.Insert(id, FakeObject(id));
    map.Insert(5, FakeObject(3));
    EXPECT_EQ(map.Find(5), FakeObject(3));
    EXPECT_EQ(map.Find(kHost1 | 5), FakeObject(2));
    map.Erase(kHost1 | 5);
    EXPECT_EQ(map.Find(5), FakeObject(3));
    EXPECT_EQ(map.Find(kHost1 | 5), nullptr);
}

TEST(Engine, LogFormatsLinesOfAnyLength)
{
    GAME::Test::LogCapture log;
    const std::string longText(3000, 'x');
    // The text is 3000 characters; the line must arrive whole with the formatted suffix, not
    // truncated to some fixed buffer.
    gEngine->Log(Engine::LogRuntime, "%s|%d", longText.c_str(), 7);
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.GetLines()[0].text, longText + "|7");
}

TEST(Engine, APeersLinesAreToldAsACountASecondAndTheCountedOnesOnTheGameClock)
{
    GAME::Test::LogCapture log;
    static constexpr const char* kRefused = "refused %u";
    // The PeerWord lives only for the Log call, marking that single line as a peer's and giving
    // its time in milliseconds.
    const auto peer = [](uint64_t nowMs, uint32_t number) {
        const Engine::PeerWord word(nowMs);
        gEngine->Log(Engine::LogRuntime, kRefused, number);
    };
    for (uint32_t number = 1; number <= 5; ++number)
        peer(number * 300, number);
    peer(1600, 6);
    gEngine->TellPeerLines(2000, false);
    gEngine->TellPeerLines(2000, true);
    gEngine->Log(Engine::LogRuntime, kRefused, 7u);
    // Counted lines keep a running total per format: 8 appears plain, 9 as "(2 in all)", and after
    // two frames 10 is reported by TellCounts as "(3 in all)".
    gEngine->LogCounted(Engine::LogData, kRefused, 8u);
    gEngine->LogCounted(Engine::LogData, kRefused, 9u);
    gEngine->RunFrame(999);
    gEngine->RunFrame(1);
    gEngine->LogCounted(Engine::LogData, kRefused, 10u);
    gEngine->TellCounts();
    const std::vector<LogCapture::Line> expected{
        {2, "refused 1"},
        {2, "refused 5 (and 3 more of its kind, 5 in all)"},
        {2, "refused 6 (6 in all)"},
        {2, "refused 7"},
        {1, "refused 8"},
        {1, "refused 9 (2 in all)"},
        {1, "refused 10 (3 in all)"}};
    EXPECT_EQ(log.GetLines(), expected);
}

TEST(Engine, SettingsStayInRange)
{
    GameInfo& info = gEngine->GetGameInfo();
    info.SetDifficulty(7);
    // Out-of-range difficulty is clamped, here from 7 down to 2.
    EXPECT_EQ(info.GetDifficulty(), 2u);
    // gEngine is shared by every test, so the difficulty is set back to 0 for the tests that
    // follow.
    info.SetDifficulty(0);
    Options& options = gEngine->GetOptions();
    options.SetBool(-1, true);
    // Switch indexes below zero or at kSwitchCount are ignored when set and read as false.
    options.SetBool(Options::kSwitchCount, true);
    EXPECT_FALSE(options.GetBool(-1));
    EXPECT_FALSE(options.GetBool(Options::kSwitchCount));
}

// The shared generator is used from the quest thread too: concurrent draws must not lose steps.
TEST(RandomUniformLocked, ConcurrentDrawsAdvanceTheSequenceOncePerDraw)
{
    // Four threads make 1000 draws each from one seed; the final state must equal 4000 draws made
    // in a single thread, so no draw is lost or doubled. Only the end state is compared, so the
    // order in which threads draw does not matter.
    RandomUniformLocked shared;
    shared.Seed(5);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 1000; ++i)
                shared.IGenerate(0, 10);
        });
    for (std::thread& thread : threads)
        thread.join();
    RandomUniform alone;
    alone.Seed(5);
    for (int i = 0; i < 4000; ++i)
        alone.IGenerate(0, 10);
    EXPECT_EQ(shared.GetState(), alone.GetState());
}

TEST(GameTimer, MeasuresScaledGameTime)
{
    GameTimer timer;
    const auto frame = [&timer](int32_t ms) {
        gEngine->RunFrame(ms);
        timer.Update();
        return timer.GetElapsedTime();
    };
    EXPECT_EQ(frame(16), 16);
    // This frame is never passed to Update, so the next Update counts it: 10 ms from this frame
    // plus a -5 ms frame that counts as 0.
    gEngine->RunFrame(10);
    EXPECT_EQ(frame(-5), 10); // the clock never runs backwards
    // 16 + 10 = 26.
    EXPECT_EQ(timer.GetTotalElapsedTime(), 26);

    // Half speed keeps the fraction: 7.5 ms twice is 7 then 8.
    timer.SetTimeScale(0.5f);
    // 15 ms at half speed is 7.5; the 0.5 left over is carried, so the next frame gives 8.
    EXPECT_EQ(frame(15), 7);
    EXPECT_EQ(frame(15), 8);
    timer.SetTimeScale(-1.0f);
    // A negative scale lets no time pass.
    EXPECT_EQ(frame(100), 0);
}

struct PingEvent : GameEvent {
    int value = 0;
};
struct OtherEvent : GameEvent {};

constexpr const char* kPing = "EventTestPing";

class Listener {
public:
    // Passing a null owner leaves the handler unattached, so such a listener never hears the
    // event.
    Listener(int id, std::vector<std::string>& journal, bool attached = true)
        : handler(kPing, &Listener::OnPing, attached ? this : nullptr), id(id), journal(journal)
    {}

    void OnPing(const PingEvent& event)
    {
        journal.push_back(std::to_string(id) + ":" + std::to_string(event.value));
        // The hook lets a test add or remove listeners from inside a dispatch.
        if (hook)
            hook();
    }

    // The handler is a member, so it goes away with its listener; after that, sends no longer
    // reach it.
    EventHandler<Listener, PingEvent> handler;
    std::function<void()> hook;

private:
    int id;
    std::vector<std::string>& journal;
};

void Send(int value)
{
    PingEvent event;
    event.value = value;
    EventManager::Instance().Send(kPing, event);
}

TEST(EventManager, ListenersHearInRegistrationOrderWhileTheyLive)
{
    LogCapture log;
    std::vector<std::string> journal;
    {
        Listener first(1, journal);
        Listener silent(2, journal, false);
        Listener third(3, journal);
        Send(7);
        Send(8);
        // A record of the wrong type under kPing is not delivered; the count of 2 log lines
        // matches the two attached listeners.
        EventManager::Instance().Send(kPing, OtherEvent());
    }
    // All listeners left scope above, so this send adds nothing to the journal.
    Send(9);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:7", "3:7", "1:8", "3:8"}));
    EXPECT_EQ(log.Count(2, "Event 'EventTestPing' carried a record of another kind"), 2u);
}

TEST(EventManager, ListenersMayComeAndGoDuringASend)
{
    std::vector<std::string> journal;
    auto first = std::make_unique<Listener>(1, journal);
    auto second = std::make_unique<Listener>(2, journal);
    auto third = std::make_unique<Listener>(3, journal);
    std::unique_ptr<Listener> late;
    // The second removes the one before it and the one after it, and adds a fourth.
    second->hook = [&] {
        if (late)
            return;
        late = std::make_unique<Listener>(4, journal);
        third.reset();
        first.reset();
    };
    // In send 1, listener 1 hears first, then 2, whose hook removes 1 and 3 and adds 4; 3 is
    // skipped, and 4, added mid-send, hears nothing until send 2.
    Send(1);
    Send(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:1", "2:1", "2:2", "4:2"}));
}

TEST(Name, NamesAreCaseSensitiveAndWordsOutsideTheFourOrUnknownAreEmpty)
{
    const Name end = Name::Create("End");
    // Case matters: "End" and "end" are different names.
    EXPECT_NE(end, Name::Create("end"));
    EXPECT_EQ(Name::Create(""), Name::noName);
    EXPECT_EQ(Name::Create(nullptr), Name::noName);
    // Words that form no known name give an empty string.
    EXPECT_EQ(Name::FromWords(1, 2, 3, 4).GetString(), "");
    // Valid word indexes stop before 4; index 4 or -1 yields 0.
    EXPECT_EQ(end.GetWord(4), 0u);
    EXPECT_EQ(end.GetWord(-1), 0u);
}

using namespace std::chrono_literals;

// A gap past the lag bound is a stop, which counts the pace of one frame.
TEST(SessionClock, CountsEveryFrameExactlyAndAStopAsOneFrame)
{
    SessionClock clock;
    clock.SetPaceMs(4);
    SessionClock::Wall::time_point now{};
    clock.Read(now);
    for (int frame = 0; frame < 1000; ++frame)
        clock.Read(now += 4300us);
    EXPECT_EQ(clock.Ms(), 4300u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    // 250 ms is under the lag bound, so it counts in full: 4300 + 250 = 4550.
    clock.Read(now += 250ms);
    EXPECT_EQ(clock.Ms(), 4550u);
    // 12001 ms is a stop: only the 4 ms pace is counted (4554), and the other 11997 ms is reported
    // as the stop.
    clock.Read(now += 12001ms);
    EXPECT_EQ(clock.Ms(), 4554u);
    EXPECT_EQ(clock.LastStopMs(), 11997u);
    // The wall time counts every gap: 4300 + 250 + 12001 = 16551, and 12 s later it reads 28551.
    EXPECT_EQ(clock.WallMs(), 16551u);
    // Read at the frame's start, the wall runs on through a stop before the frame goes on.
    EXPECT_EQ(clock.WallMsAt(now + 12s), 28551u);
    clock.Read(now += 1ms);
    EXPECT_EQ(clock.Ms(), 4555u);
    // A normal frame clears the last stop back to 0.
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Reset();
    // After Reset, the first read starts both clocks again from 0.
    clock.Read(now + 1s);
    EXPECT_EQ(clock.Ms(), 0u);
    EXPECT_EQ(clock.WallMs(), 0u);
}

// A gap it did not run for counts only its work, at least a frame's pace.
TEST(SessionClock, CountsALongFramesWorkAndOnlyTheRestAsAStop)
{
    SessionClock clock;
    clock.SetPaceMs(20);
    SessionClock::Wall::time_point now{};
    std::chrono::nanoseconds worked{};
    // The second argument is the time spent working, which limits how much of a long gap counts.
    clock.Read(now, worked);
    clock.Read(now += 400ms, worked += 390ms);
    // A 400 ms gap with 390 ms of work counts in full.
    EXPECT_EQ(clock.Ms(), 400u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Read(now += 7000ms, worked += 100ms);
    // With 100 ms of work in a 7000 ms gap, 100 ms counts (500) and the remaining 6900 ms is the
    // stop.
    EXPECT_EQ(clock.Ms(), 500u);
    EXPECT_EQ(clock.LastStopMs(), 6900u);
    clock.Read(now += 300ms, worked += 1ms);
    // 1 ms of work is raised to the 20 ms pace, giving 520; the stop is the other 280 ms of the
    // 300 ms gap.
    EXPECT_EQ(clock.Ms(), 520u);
    EXPECT_EQ(clock.LastStopMs(), 280u);
}

} // namespace
} // namespace Test
} // namespace GAME
