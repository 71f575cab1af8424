/*
 * Tests bounding volumes: how entry and exit are seen across world frames, point containment, the
 * daylight and one-shot sound kinds, bounding and collision boxes, and editor picking. It also
 * covers the multi-sphere volumes that route enter and exit events to per-sphere callbacks. World
 * tests place the main player and volumes from records, step frames and read the enter and exit
 * lines from a VolumeEventLog. The multi-sphere tests drive the event manager directly with enter,
 * exit and death events, then check the sphere indices that reach OnEnterVolume and OnExitVolume.
 */
#include "world/BoundingVolume.h"
#include "world/BoundingVolumeBossMonster.h"
#include "world/BoundingVolumeKinds.h"
#include "world/BoundingVolumeMusicEvent.h"

#include "characters/Monster.h"
#include "characters/Player.h"
#include "engine/EventManager.h"
#include "engine/Intersection.h"
#include "engine/ObjectManager.h"
#include "engine/Ray.h"
#include "engine/SoundPak.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/LevelObjectsFixture.h"
#include "tests/support/Records.h"
#include "world/BoundingVolumeMultiple.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

class VolumeKindsTest : public LevelObjectsFixture {
protected:
    // The main player starts at (50, 0, 50), outside every volume the world tests place near the
    // origin, and stays there until a test moves it.
    void SetUp() override
    {
        LevelObjectsFixture::SetUp();
        hero = MakeMainPlayer();
        hero->SetIsControllingCharacter(true);
        TheWorld().AddEntity(hero, WorldAt({50, 0, 50}), false);
    }

    template <typename T = BoundingVolume>
    T* PlaceVolume(std::initializer_list<std::string> lines, const Vec3& at = {0, 0, 0})
    {
        // Each volume gets its own numbered record path and runs InitialUpdate at once; as the
        // first test shows, an occupant already inside is then counted without an enter event.
        T* volume = SpawnAt<T>("Records/Volumes/V" + std::to_string(++made) + ".dbr", lines, at);
        volume->InitialUpdate();
        return volume;
    }
    // Builds an event line the way the log writes it: the kind, then the volume id, then the
    // entity id.
    std::string Line(const char* kind, const Entity* volume, const Entity* entity) const
    {
        return std::string(kind) + " " + std::to_string(volume->GetObjectId()) + " " +
               std::to_string(entity->GetObjectId());
    }

    Player* hero = nullptr;
    // Collects, in order, the enter and exit lines that the world volumes report.
    VolumeEventLog events;
    int made = 0;
};

TEST_F(VolumeKindsTest, AnOccupantAtStartEntersSilentlyAndLeavesWithOneExit)
{
    MoveTo(hero, {1, 0, 1});
    auto* volume = PlaceVolume({"Class = BoundingVolume", "radius = 5"});
    // The volume stands at its own centre, so it counts itself among those inside.
    const std::vector<uint32_t> itself{volume->GetObjectId()};
    // The hero was already inside when the volume was created, so it is listed with no enter
    // event; the hero comes first, then the volume.
    EXPECT_EQ(volume->GetEntitiesInVolume(),
              (std::vector<uint32_t>{hero->GetObjectId(), volume->GetObjectId()}));
    Frame(33);
    MoveTo(hero, {20, 0, 0});
    Frame(33);
    Frame(33);
    // Only the exit is logged, with no enter ever reported for the starting occupant.
    EXPECT_EQ(events.lines, std::vector<std::string>{Line("exit", volume, hero)});
    EXPECT_EQ(volume->GetEntitiesInVolume(), itself);
}

TEST_F(VolumeKindsTest, InAndOutBetweenTwoUpdatesIsNeverSeenButAStayIs)
{
    auto* volume = PlaceVolume({"Class = BoundingVolume", "radius = 5"});
    MoveTo(hero, {1, 0, 0});
    // Entering and leaving before any frame runs leaves no trace, because only where the hero is
    // at update time counts.
    MoveTo(hero, {30, 0, 0});
    Frame(33);
    EXPECT_TRUE(events.lines.empty());
    MoveTo(hero, {1, 0, 0});
    Frame(33);
    Frame(33);
    EXPECT_EQ(events.lines, std::vector<std::string>{Line("enter", volume, hero)});
}

TEST_F(VolumeKindsTest, TheSurfaceIsOutsideAndRandomPointsAreInside)
{
    auto* volume = PlaceVolume({"Class = BoundingVolume", "radius = 4"}, {10, 0, 0});
    // The check is strict: 13.999 lies inside radius 4 about x = 10, while 14, on the surface, is
    // outside.
    EXPECT_TRUE(volume->IsPointInsideVolume(WorldVec3(kRegion, {13.999f, 0, 0})));
    EXPECT_FALSE(volume->IsPointInsideVolume(WorldVec3(kRegion, {14, 0, 0})));
    for (int draw = 0; draw < 50; ++draw) {
        // Random points are checked only against the cube of half-side 4 about (10, 0, 0), a
        // looser bound than the sphere itself.
        const Vec3 point = volume->GetRandomPointInsideVolume().GetRegionPosition();
        EXPECT_LE(std::fabs(point.x - 10.0f), 4.0f);
        EXPECT_LE(std::fabs(point.y), 4.0f);
        EXPECT_LE(std::fabs(point.z), 4.0f);
    }
}

TEST_F(VolumeKindsTest, DaylightWithoutAReachHoldsTheStartHourUntilTheFirstStep)
{
    auto* volume = PlaceVolume<BoundingVolumeLerpDaylight>(
        {"Class = BoundingVolumeLerpDaylight", "radius = 3", "startHour = 6", "endHour = 18"},
        {1, 0, 0});
    MoveTo(hero, {1, 0, 0});
    Frame(33);
    // With the hero at the centre, the volume sets the day start to its startHour of 6 and is
    // active.
    EXPECT_FLOAT_EQ(DayNightManager::Instance().GetStartTime(), 6.0f);
    EXPECT_TRUE(volume->IsActive());
    MoveTo(hero, {1.5f, 0, 0});
    Frame(33);
    // A step of half a unit, still within the radius of 3, leaves the volume inactive, and the
    // start time must still be a finite number.
    EXPECT_FALSE(volume->IsActive());
    EXPECT_TRUE(std::isfinite(DayNightManager::Instance().GetStartTime()));
}

TEST_F(VolumeKindsTest, AOneShotPlaysForTheMainPlayerOnlyAndStopsItsFrameThere)
{
    database.WriteRecord("Records/Sounds/Gate.dbr", {"Class = SoundPak"});
    auto* other = SpawnAt<Monster>("Records/Creatures/Wolf.dbr", {"Class = Monster"}, {40, 0, 0});
    const uint32_t otherId = other->GetObjectId();
    auto* shot = PlaceVolume<BoundingVolumeSoundFxOneShot>({"Class = BoundingVolumeSoundFxOneShot",
                                                            "radius = 5",
                                                            "soundPak = Records/Sounds/Gate.dbr"});
    const uint32_t shotId = shot->GetObjectId();
    MoveTo(other, {1, 0, 0});
    Frame(33);
    // The monster's entry is logged but the volume survives, because only the main player sets off
    // the sound.
    ASSERT_TRUE(Exists(shotId));
    ASSERT_EQ(events.lines.size(), 1u);

    // The monster leaves as the player comes; the player's id is the lower, so his entry comes
    // first and the volume is gone before it could report the monster's exit.
    ASSERT_LT(hero->GetObjectId(), otherId);
    MoveTo(other, {40, 0, 0});
    MoveTo(hero, {0, 0, 1});
    Frame(33);
    EXPECT_FALSE(Exists(shotId));
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{
                  "enter " + std::to_string(shotId) + " " + std::to_string(otherId),
                  "enter " + std::to_string(shotId) + " " + std::to_string(hero->GetObjectId())}));
    // Afterwards only the hero and the monster remain in the world.
    EXPECT_EQ(TheWorld().GetEntityCount(), 2u);
    size_t destroyed = 0;
    // Each destroy record names the source that asked for the destruction, and exactly two of them
    // come from the volume kinds code.
    for (const auto& record : ObjectManager::Instance().GetDestroyHistory())
        destroyed += record.file == "Project/Game/BoundingVolumeKinds" ? 1 : 0;
    EXPECT_EQ(destroyed, 2u) << "the sound pak and the volume, once each";
}

using VolumeBoundsTest = LevelObjectsFixture;

// Picked along +x from the region's origin, in the editor when asked.
float PickDistance(const Entity& entity, bool editor, int32_t surface = 1)
{
    // Sets editor mode before casting. A miss must leave the hit point at zero, and a hit must lie
    // on the +x ray at the returned distance.
    gEngine->SetLevelEditor(editor);
    Intersection hit;
    entity.GetIntersection(Ray({0, 0, 0}, {1, 0, 0}), hit, surface);
    EXPECT_EQ(hit.point, hit.IsHit() ? Vec3(hit.distance, 0, 0) : Vec3());
    return hit.distance;
}

TEST_F(VolumeBoundsTest, BoxesCollisionAndPickingFollowTheRadiusOrTheOutermostSphere)
{
    // Half-sides of the box (also the picking radius) and of the collision cube.
    const struct {
        const char* className;
        const char* record;
        float box, collision;
    } rows[] = {
        {"BoundingVolume", "radius = 4\n", 4, 4},
        {"BoundingVolume", "", 0, 0},
        {"BoundingVolumeMultiple", "", 1, 0},
        // Not yet ordered: the last sphere read counts.
        {"BoundingVolumeMultiple", "boundingVolumeRadius1 = 9\nboundingVolumeRadius2 = 3\n", 4, 3},
    };
    const Vec3 at(20, 0, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.className) + " " + row.record);
        // Created by class name and loaded from an in-memory record rather than spawned, so each
        // row starts from its own keys alone.
        auto* volume = DynamicCast<Entity>(ObjectManager::Instance().CreateObject(row.className));
        volume->Load(Record(row.record));
        TheWorld().AddEntity(volume, WorldAt(at), false);
        // From the rows, a plain volume's half-side is its radius, 4 or 0. A multiple volume's
        // half-side is the last sphere read plus 1, so an empty record gives 1 and radii 9 then 3
        // give 4. The collision half-side is that radius itself, 0 or 3.
        EXPECT_EQ(volume->GetRegionBoundingBox(),
                  ABBox::FromCenterAndExtents(at, Vec3(row.box, row.box, row.box)));
        EXPECT_EQ(volume->GetCollisionBox(0).extents,
                  Vec3(row.collision, row.collision, row.collision));
        // Outside the editor nothing is picked. In the editor, the ray from the origin meets the
        // box face at 20 minus the half-side, so 16 for radius 4. Surface 0 is never picked.
        EXPECT_EQ(PickDistance(*volume, false), gPositiveInfinity);
        EXPECT_FLOAT_EQ(PickDistance(*volume, true), 20.0f - row.box);
        EXPECT_EQ(PickDistance(*volume, true, 0), gPositiveInfinity);
        ObjectManager::Instance().DestroyObjectEx(volume, "test", __LINE__);
    }
}

TEST_F(VolumeBoundsTest, BoundsFollowTheOrderedSpheresAndEveryMove)
{
    auto* music = SpawnAt<BoundingVolumeMusicEvent>(
        "Records/Volumes/Music.dbr", {"Class = BoundingVolumeMusicEvent",
                                      "boundingVolumeRadius1 = 9", "boundingVolumeRadius2 = 3"});
    Frame(33);
    // After one frame the spheres are ordered and the outermost, 9, counts, so the box reaches 9 +
    // 1 = 10 on each side of the origin.
    EXPECT_EQ(music->GetRegionBoundingBox(), ABBox({-10, -10, -10}, {10, 10, 10}));
    const Coords turned(Coords::RotationAboutAxis(0.5f, {0, 1, 0}));
    TheWorld().SetCoords(
        music, WorldCoords(kRegion, Coords(turned.right, turned.up, turned.forward, {5, 1, -5})));
    // After the turn and the move, the box is centred on (5, 1, -5) with its half-side of 10
    // unchanged. The collision box keeps extents of 9 and turns with the volume.
    EXPECT_EQ(music->GetRegionBoundingBox(), ABBox({-5, -9, -15}, {15, 11, 5}));
    EXPECT_EQ(music->GetCollisionBox(0).extents, Vec3(9, 9, 9));
    EXPECT_EQ(music->GetCollisionBox(0).coords.forward, turned.forward);

    // An engine entity has no size, no collision box and is never picked.
    Entity plain;
    TheWorld().AddEntity(&plain, WorldAt({3, 4, 5}), false);
    EXPECT_EQ(plain.GetRegionBoundingBox(), ABBox({3, 4, 5}, {3, 4, 5}));
    EXPECT_EQ(plain.GetCollisionBox(0).extents, Vec3());
    EXPECT_EQ(PickDistance(plain, true), gPositiveInfinity);
}

// Wraps a multi-sphere volume so that it keeps, in order, the sphere index passed to each enter
// and exit callback.
template <typename Volumes> class Recording : public Volumes {
public:
    void OnEnterVolume(int index) override { entered.push_back(index); }
    void OnExitVolume(int index) override { exited.push_back(index); }
    std::vector<int> entered;
    std::vector<int> exited;
};
using RecordingVolumes = Recording<BoundingVolumeMultiple>;

class BoundingVolumeTest : public CombatGameFixture {
protected:
    // Creates an object of the named class through the object manager and returns just its id, for
    // use in the events below.
    static uint32_t Make(const char* className)
    {
        return ObjectManager::Instance().CreateObject(className)->GetObjectId();
    }
    // Sends the event announcing that the creature with this id has started to die.
    static void StartDeath(uint32_t id)
    {
        GameEvent_GenericEntity event;
        event.objectId = id;
        EventManager::Instance().Send("GameEvent_CreatureStartDeath", event);
    }
    // Fills both an enter and an exit event with the same ids and sends only the one asked for.
    static void Cross(bool enter, uint32_t volumeId, uint32_t entityId)
    {
        GameEvent_EnterBoundingVolume in;
        GameEvent_ExitBoundingVolume out;
        in.volumeId = out.volumeId = volumeId;
        in.entityId = out.entityId = entityId;
        if (enter)
            EventManager::Instance().Send("GameEvent_EnterBoundingVolume", in);
        else
            EventManager::Instance().Send("GameEvent_ExitBoundingVolume", out);
    }
};

// Spheres never attached go with the volume.
TEST_F(BoundingVolumeTest, RadiiNearZeroMakeNoSphereAndTheOthersKeepTheirOrder)
{
    std::vector<uint32_t> spheres;
    {
        RecordingVolumes volumes;
        // A radius of 0.00005 makes no sphere while -0.5 still does, so two entries remain in load
        // order: 12, then -0.5.
        volumes.Load(Record("boundingVolumeRadius1 = 0.00005\n"
                            "boundingVolumeRadius2 = 12\n"
                            "boundingVolumeRadius3 = -0.5\n"));
        const auto& entries = volumes.GetVolumeEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_FLOAT_EQ(entries[0].radius, 12.0f);
        EXPECT_FLOAT_EQ(
            ObjectManager::Instance().GetObject<BoundingVolume>(entries[1].volumeId)->GetRadius(),
            -0.5f);
        for (const auto& entry : entries)
            spheres.push_back(entry.volumeId);
    }
    for (const uint32_t id : spheres)
        EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
}

TEST_F(BoundingVolumeTest, AttachingSortsInnermostFirstAndSkipsSpheresAlreadyGone)
{
    ObjectManager& objects = ObjectManager::Instance();
    auto* carrier = static_cast<Monster*>(objects.CreateObject("Monster"));
    std::vector<uint32_t> leftOver;
    {
        RecordingVolumes volumes;
        volumes.Load(Record("boundingVolumeRadius1 = 30\nboundingVolumeRadius2 = 10\n"
                            "boundingVolumeRadius3 = 20\nboundingVolumeRadius4 = 40\n"));
        // Entry 3 is the radius-40 sphere, since entries are still in load order here, and it is
        // destroyed before attaching.
        const uint32_t gone = volumes.GetVolumeEntries()[3].volumeId;
        objects.DestroyObjectEx(objects.GetObject(gone), "test", 1);
        // Attaching sorts the entries by radius into 10, 20, 30, 40 and attaches the three
        // surviving spheres to the carrier, innermost first. The destroyed sphere stays listed but
        // unattached.
        volumes.AttachVolumes(carrier);

        const auto& entries = volumes.GetVolumeEntries();
        std::vector<std::pair<float, bool>> seen;
        for (const auto& entry : entries)
            seen.emplace_back(entry.radius, entry.attached);
        EXPECT_EQ(seen, (std::vector<std::pair<float, bool>>{
                            {10.0f, true}, {20.0f, true}, {30.0f, true}, {40.0f, false}}));
        ASSERT_EQ(carrier->GetNumAttachedEntities(), 3u);
        EXPECT_EQ(carrier->GetAttachedEntity(0)->GetObjectId(), entries[0].volumeId);
        for (const auto& entry : entries)
            leftOver.push_back(entry.volumeId);
    }
    // Processes the destroys left pending by leaving the scope before checking which spheres
    // remain.
    objects.ProcessDestroyedObjects();
    // The carried spheres outlive the volume; they go with their carrier.
    for (size_t index = 0; index < 3; ++index)
        EXPECT_NE(objects.GetObject(leftOver[index]), nullptr);
}

TEST_F(BoundingVolumeTest, OnlyPlayersCrossingOurSpheresAreReported)
{
    const uint32_t playerId = Make("Player");
    const uint32_t monsterId = Make("Monster");
    RecordingVolumes volumes;
    volumes.Load(Record("boundingVolumeRadius1 = 4\nboundingVolumeRadius2 = 8\n"));
    // Entries are ordered by radius, so index 0 is the radius-4 sphere and index 1 the radius-8
    // one.
    const uint32_t inner = volumes.GetVolumeEntries()[0].volumeId;
    const uint32_t outer = volumes.GetVolumeEntries()[1].volumeId;

    Cross(true, outer, playerId);
    Cross(true, inner, playerId);
    Cross(true, inner, monsterId);
    Cross(true, outer + 1000, playerId);
    Cross(false, outer, playerId);
    Cross(false, outer, monsterId);
    // Only the player's crossings of this volume's own spheres count: entering the outer gives 1,
    // entering the inner gives 0 and leaving the outer gives 1. The monster and the unknown volume
    // id are ignored.
    EXPECT_EQ(volumes.entered, (std::vector<int>{1, 0}));
    EXPECT_EQ(volumes.exited, (std::vector<int>{1}));
}

TEST_F(BoundingVolumeTest, OnlyItsOwnMonsterStartingToDieSilencesABossVolume)
{
    const uint32_t bossId = Make("Monster");
    const uint32_t otherId = Make("Monster");
    const uint32_t playerId = Make("Player");
    Recording<BoundingVolumeBossMonster> volumes;
    volumes.Load(Record("boundingVolumeRadius1 = 15\n"
                        "bossEventMusic = Music/Boss/Fight.mp3\n"));
    volumes.SetMonsterId(bossId);
    const uint32_t sphere = volumes.GetVolumeEntries()[0].volumeId;

    StartDeath(otherId);
    StartDeath(0);
    // Another monster starting to die, or id 0, leaves the boss volume untriggered.
    EXPECT_FALSE(volumes.IsTriggered());
    // An id that is no monster never triggers, even when set as the boss.
    BoundingVolumeBossMonster mistaken;
    mistaken.SetMonsterId(playerId);
    StartDeath(playerId);
    EXPECT_FALSE(mistaken.IsTriggered());
    // Before the boss starts to die, the player's entry into the sphere is reported as index 0.
    Cross(true, sphere, playerId);
    StartDeath(bossId);
    EXPECT_TRUE(volumes.IsTriggered());
    // Once the volume is triggered, the same entry is no longer reported, so entered stays {0}.
    Cross(true, sphere, playerId);
    EXPECT_EQ(volumes.entered, (std::vector<int>{0}));
}

} // namespace
} // namespace GAME::Test
