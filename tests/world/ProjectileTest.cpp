/*
 * Tests each projectile kind and their shared base inside a combat world fixture. Records are
 * written to the fixture's database and turned into projectiles, which get launch info and
 * modifiers and are then stepped frame by frame. A reporting skill collects the characters each
 * hit reached. ProjectileKindsTest launches from a player-team owner at the origin.
 * ProjectileFlightTest keeps one seeded projectile in the world, so the test can count its random
 * draws against a fresh generator with the same seed. The small subclasses re-export protected
 * base methods so tests can call the arc solver, straight flight and fragmentation directly.
 */
#include "world/ProjectileAreaEffect.h"
#include "world/ProjectileArrowLike.h"
#include "world/ProjectileFireballLike.h"
#include "world/ProjectileGrenade.h"
#include "world/ProjectileTelekinesis.h"

#include "characters/Character.h"
#include "characters/TeamManager.h"
#include "combat/CombatAttributeType.h"
#include "core/MathUtils.h"
#include "engine/CollisionData.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/ReportedSkill.h"
#include "world/ProjectileBase.h"

#include <cmath>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

// Re-exports the protected arc solver so a test can aim a projectile in place without launching
// it.
class OpenArc : public ProjectileBase {
public:
    using ProjectileBase::MoveTrajectory;
};

// Each test starts with a player-team owner at the origin and a fresh reporting skill that
// launched projectiles credit their hits to. Make, Aimed and Launch are used in that order.
class ProjectileKindsTest : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        owner = PlaceCharacter({0, 0, 0}, TeamManager::DefaultPlayerTeam());
        // Tests read this skill's reported ids and reports count, and reset them between loop rows
        // because the skill outlives each row.
        own = ReportedSkill::Create();
    }

    Character* Foe(const Vec3& position)
    {
        return PlaceCharacter(position, TeamManager::DefaultMonsterTeam());
    }

    template <typename T> T* Make(std::initializer_list<std::string> lines)
    {
        // The counter keeps every record path in a test distinct, Kind1 then Kind2, so a loop row
        // never reuses a record written by an earlier row.
        const std::string path = "Records/Projectiles/Kind" + std::to_string(++made) + ".dbr";
        database.WriteRecord(path, lines);
        return ObjectManager::Instance().CreateObjectFromFile<T>(path);
    }

    ProjectileInfo Aimed(const Vec3& point, float piercing = 0.0f, int32_t duration = 0) const
    {
        // Launch point, team and owner always come from the owner at the origin. Piercing and
        // duration pass through unchanged and default to zero for tests that do not care about
        // them.
        ProjectileInfo info;
        info.skillId = own->GetObjectId();
        info.ownerId = owner->GetObjectId();
        info.launchCoords = WorldAt({0, 0, 0});
        info.targetPoint = WorldVec3(kRegion, point);
        info.team = owner->GetTeam();
        info.piercingChance = piercing;
        info.duration = duration;
        return info;
    }

    // Launched with a modifier of our skill, and one of `alsoFor` when given.
    template <typename T>
    T* Launch(T* projectile, const ProjectileInfo& info, float radius = 0.0f, uint32_t alsoFor = 0)
    {
        // LoadInfo must come before the modifiers and ProjectileGo must come last. The second
        // argument seeds the projectile's generator, as ProjectileFlightTest's replay of kSeed
        // shows.
        projectile->LoadInfo(info, 11);
        ProjectileBase::ProjectileModifierStruct modifier;
        modifier.explosionRadius = radius;
        // One struct is reused, and only the skill id changes between passes, so both modifiers
        // carry the same explosion radius. An alsoFor of 0 means no second skill, and that pass is
        // skipped.
        for (const uint32_t skill : {own->GetObjectId(), alsoFor}) {
            modifier.ownerSkillId = skill;
            if (skill != 0)
                projectile->AddProjectileModifier(modifier);
        }
        projectile->ProjectileGo();
        return projectile;
    }

    static Vec3 Forward(const Entity& entity)
    {
        // The heading of the entity in its region, where y is up.
        return entity.GetCoords().GetRegionCoords().forward;
    }

    int made = 0;
    Character* owner = nullptr;
    ReportedSkill* own = nullptr;
};

TEST_F(ProjectileKindsTest, LaunchSpeedOfAnArcAndTheFlatRelaunch)
{
    const WorldCoords from = WorldAt({0, 0, 0});
    const float quarter = DegreesToRadians(45.0f);
    // A target at the launch point leaves nothing to arc over, and the solver returns 0.0001 for
    // it instead of zero.
    EXPECT_FLOAT_EQ(ProjectileBase::CalculateLaunchSpeed(from, WorldVec3(kRegion, {}), quarter),
                    0.0001f);

    struct Row {
        const char* what;
        Vec3 target;
        float pitchDegrees;
        float speed;
    };
    // 0.918367 level needs exactly 3.0 at 45 degrees and is thrown flat, at the speed that
    // reaches it at 0.1 degrees; a wall 5 high a unit away has no arc.
    for (const Row& row :
         {Row{"lob", {10, 0, 0}, 45.0f, 9.8995f}, Row{"too slow", {0.918367f, 0, 0}, 0.1f, 50.777f},
          Row{"no arc", {1, 5, 0}, 0.0f, 20.0f}}) {
        SCOPED_TRACE(row.what);
        // A fresh stone for each row; the record's velocity of 20 is the speed used when no arc
        // fits.
        auto* stone = Make<OpenArc>({"Class = ProjectileBase", "projectileVelocity = 20"});
        TheWorld().AddEntity(stone, from, true);
        static_cast<OpenArc*>(stone)->MoveTrajectory(WorldVec3(kRegion, row.target), quarter,
                                                     false);
        // Pitch is read back as asin of forward.y. For the lob, range 10 at 45 degrees needs
        // sqrt(10 × 9.8 / sin 90°) ≈ 9.8995. The same gravity gives 3² / 9.8 = 0.918367 for the
        // flat row.
        EXPECT_NEAR(std::asin(Forward(*stone).y), DegreesToRadians(row.pitchDegrees), 1e-4f);
        // The tolerance is 0.1% of the expected speed, so the large flat-row speed gets a matching
        // slack.
        EXPECT_NEAR(stone->GetFlightVelocity().Length(), row.speed, 1e-3f * row.speed);
        // Deleted so the next row's stone is alone in the world.
        stone->DeleteProjectile();
    }
}

TEST_F(ProjectileKindsTest, AFireballPiercesEachFoeOncePerModifierToItsRangeOrStopsAtTheFirst)
{
    // Foes sit at z 3 and 6 on the path toward (0, -1, 20), well inside the 12-unit range.
    const uint32_t near = Foe({0, 0, 3})->GetObjectId();
    const uint32_t far = Foe({0, 0, 6})->GetObjectId();
    const ReportedSkill* other = ReportedSkill::Create();
    struct Row {
        float piercing;
        std::vector<uint32_t> reported;
    };
    for (const Row& row : {Row{100.0f, {near, far}}, Row{0.0f, {near}}}) {
        SCOPED_TRACE(row.piercing);
        own->reported.clear();
        // The second modifier belongs to another skill, so both skills must see the same foes,
        // each foe once per skill.
        auto* fireball = Launch(
            Make<ProjectileFireballLike>({"Class = ProjectileFireballLike",
                                          "projectileVelocity = 10", "projectileDistance = 12"}),
            Aimed({0, -1, 20}, row.piercing), 0.0f, other->GetObjectId());
        // Short frames: every foe lies on several overlapping path checks.
        int frames = 0;
        // The 100-frame cap keeps a fireball that never leaves flight from hanging the test.
        for (; fireball->GetState() == ProjectileFireballLike::State_Flying && frames < 100;
             ++frames)
            fireball->UpdateSelf(50);
        EXPECT_EQ(own->reported, row.reported);
        if (row.piercing > 0.0f) {
            EXPECT_EQ(other->reported, row.reported);
            // 12 units at 10 per second is 1.2 s, which is 24 frames of 50 ms.
            EXPECT_EQ(frames, 24) << "12 units at 10 per second";
        }
        const uint32_t id = fireball->GetObjectId();
        // The update after the fireball leaves flight removes it from the object manager.
        fireball->UpdateSelf(50);
        EXPECT_FALSE(Exists(id));
    }
}

TEST_F(ProjectileKindsTest, ArrowStruckByAnEntityStopsAtOnceAndSticksInScenery)
{
    struct Row {
        uint32_t surface;
        int32_t updatesToGo;
        float depth;
    };
    // Only the entity surface is named here. Any other surface value, 3 in the second row, pushes
    // the arrow 0.5 along z and lets it live two 500 ms updates, which is the record's 1-second
    // miss time.
    for (const Row& row : {Row{CollisionData::kSurfaceEntity, 1, 0.0f}, Row{3, 2, 0.5f}}) {
        SCOPED_TRACE(row.surface);
        auto* arrow = Make<ProjectileArrowLike>(
            {"Class = ProjectileArrowLike", "projectileVelocity = 10", "projectileDistance = 20",
             "projectileMissTimeToLive = 1.0"});
        Launch(arrow, Aimed({0, -1, 20}));
        CollisionData data;
        data.surface = row.surface;
        arrow->CollisionCallback(data);
        EXPECT_EQ(arrow->GetState(), ProjectileArrowLike::State_Stopped);
        // The z of the origin shows how far the arrow moved on impact, because it was launched
        // from the origin.
        EXPECT_NEAR(arrow->GetCoords().GetRegionCoords().origin.z, row.depth, 1e-5f);
        const uint32_t id = arrow->GetObjectId();
        // The arrow must still exist before each of the counted updates and be gone after the last
        // one.
        for (int32_t update = 0; update < row.updatesToGo; ++update) {
            ASSERT_TRUE(Exists(id));
            arrow->UpdateSelf(500);
        }
        EXPECT_FALSE(Exists(id));
    }
}

TEST_F(ProjectileKindsTest, AreaEffectPulsesEachSecondAndEndsBeforeAPulseDueWithIt)
{
    // The foe stands at the cloud's target point, inside the 3-unit radius that Launch passes.
    Foe({0, 0, 8});
    struct Row {
        int32_t duration;
        std::vector<int> reportsAfterEachSecond;
    };
    // A zero duration pulses once at launch and is gone after one frame. A 3-second duration
    // pulses at 1 and 2 seconds and is removed at 3 without the pulse due then.
    for (const Row& row : {Row{0, {1}}, Row{3, {1, 2, 2}}}) {
        SCOPED_TRACE(row.duration);
        own->reports = 0;
        auto* cloud = Make<ProjectileAreaEffect>({"Class = ProjectileAreaEffect"});
        Launch(cloud, Aimed({0, 0, 8}, 0.0f, row.duration), 3.0f);
        const uint32_t id = cloud->GetObjectId();
        // Only a zero-duration effect pulses during Launch itself.
        const int atOnce = row.duration == 0 ? 1 : 0;
        EXPECT_EQ(own->reports, atOnce);
        for (size_t second = 0; second < row.reportsAfterEachSecond.size(); ++second) {
            ASSERT_TRUE(Exists(id));
            // RunFrame advances the whole engine, so the cloud updates and pulses through the
            // normal frame path.
            gEngine->RunFrame(1000);
            EXPECT_EQ(own->reports, row.reportsAfterEachSecond[second]);
        }
        EXPECT_FALSE(Exists(id));
    }
}

TEST_F(ProjectileKindsTest, HarmlessGrenadeHurtsNothingInFlightAndBurstsWhereItRests)
{
    // The foe at z 3 is directly under the flight toward z 6, so any damage in flight would reach
    // it.
    Foe({0, 0, 3});
    auto* grenade = Make<ProjectileGrenade>({"Class = ProjectileGrenade", "harmlessInFlight = 1",
                                             "projectileVelocity = 10", "launchAngle = 45"});
    Launch(grenade, Aimed({0, 0, 6}), 10.0f);
    const uint32_t id = grenade->GetObjectId();
    int frames = 0;
    // 200 frames of 20 ms, or 4 seconds, bound the flight. Each flying frame must leave the report
    // count at zero.
    while (grenade->GetState() == ProjectileGrenade::State_Flying && frames < 200) {
        EXPECT_EQ(own->reports, 0);
        grenade->UpdateSelf(20);
        ++frames;
    }
    // A harmless grenade leaves flight by bouncing, and it bursts only after that.
    ASSERT_EQ(grenade->GetState(), ProjectileGrenade::State_Bounced);
    for (; Exists(id) && frames < 400; ++frames)
        grenade->UpdateSelf(20);
    EXPECT_FALSE(Exists(id));
    // The 10-unit burst covers the foe, and the foe is reported exactly once.
    EXPECT_EQ(own->reported.size(), 1u);
}

// Exploding on its first impact is pinned by the puppet test.
TEST_F(ProjectileKindsTest, AFallingStoneIsAHazardToAllLandsIdleBlocksPathsAndGoesOnceExploded)
{
    auto* stone = Make<ProjectileTelekinesis>({"Class = ProjectileTelekinesis"});
    ProjectileInfo info = Aimed({});
    // The stone starts 5 above the ground at (2, 5, 2), with the rest of the info from Aimed.
    info.launchCoords = WorldAt({2, 5, 2});
    stone->LoadInfo(info, 1);
    // ProjectileFall takes the place of ProjectileGo for this kind.
    stone->ProjectileFall();
    EXPECT_EQ(stone->GetState(), ProjectileTelekinesis::State_Falling);
    // Falling replaces the owner's team from Aimed with team major 3.
    EXPECT_EQ(stone->GetInfo().team.GetTeamMajor(), 3u);
    // The loop stops as soon as the stone blocks paths, capped at 4 seconds of 20 ms frames.
    for (int frame = 0; frame < 200 && !stone->IsPathObstacle(); ++frame)
        stone->UpdateSelf(20);
    EXPECT_TRUE(stone->IsIdle());
    EXPECT_TRUE(stone->IsPathObstacle());

    // Landing alone leaves the stone idle, so the explosion has to be triggered here.
    stone->Explode(true);
    EXPECT_EQ(stone->GetState(), ProjectileTelekinesis::State_Exploded);
    const uint32_t id = stone->GetObjectId();
    // One update after exploding removes the stone.
    stone->UpdateSelf(10);
    EXPECT_FALSE(Exists(id));
}

// Bare skill ids for the modifiers of ProjectileFlightTest. No skill objects are created for them.
constexpr uint32_t kOwnSkill = 40;
constexpr uint32_t kOtherSkill = 41;

ProjectileBase::ProjectileModifierStruct Modifier(uint32_t skill, float radius,
                                                  const char* fragments, float piercing = 0.0f)
{
    ProjectileBase::ProjectileModifierStruct modifier;
    modifier.ownerSkillId = skill;
    modifier.explosionRadius = radius;
    modifier.fragmentsName = fragments;
    modifier.piercingChance = piercing;
    return modifier;
}

// Record seconds become milliseconds: 1.2 becomes 1200, and 0.0015 becomes 1. The launch angle is
// clamped to 10..80 degrees, so 5 becomes 10 and 95 becomes 80.
TEST_F(ProjectileKindsTest, TimesInWholeMillisecondsAndLaunchAngleKeptInRange)
{
    auto* low = Make<ProjectileBase>({"Class = ProjectileBase", "launchAngle = 5",
                                      "projectileHitTimeToLive = 1.2",
                                      "projectileMissTimeToLive = 0.0015"});
    EXPECT_FLOAT_EQ(low->GetLaunchAngle(), 10.0f);
    EXPECT_FLOAT_EQ(low->GetHitTime(), 1200.0f);
    EXPECT_FLOAT_EQ(low->GetMissTime(), 1.0f);
    auto* high = Make<ProjectileBase>({"Class = ProjectileBase", "launchAngle = 95"});
    EXPECT_FLOAT_EQ(high->GetLaunchAngle(), 80.0f);

    const uint32_t id = high->GetObjectId();
    // A second delete is tolerated. The object disappears from lookup at once, and its destruction
    // is processed afterward.
    high->DeleteProjectile();
    high->DeleteProjectile();
    EXPECT_TRUE(high->IsDeleted());
    EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
    ObjectManager::Instance().ProcessDestroyedObjects();
}

// Re-exports the generator, straight flight and fragmentation so a test can drive them without a
// full launch.
class OpenProjectile : public ProjectileBase {
public:
    using ProjectileBase::GetRandomGen;
    using ProjectileBase::MoveStraightLine;
    using ProjectileBase::ProcessFragmentation;
};

// The owner is created bare and never placed. The projectile is a member of the test, added to the
// world in SetUp and removed in TearDown before the fixture's own teardown.
class ProjectileFlightTest : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        owner = static_cast<Character*>(ObjectManager::Instance().CreateObject("Character"));
        info.ownerId = owner->GetObjectId();
        info.skillId = kOwnSkill;
        info.launchCoords = WorldAt({0, 0, 0});
        // Seeding with kSeed lets DrewExactly replay the same sequence from a fresh generator.
        projectile.LoadInfo(info, kSeed);
        TheWorld().AddEntity(&projectile, info.launchCoords, true);
    }

    void TearDown() override
    {
        TheWorld().RemoveEntity(&projectile);
        CombatWorldFixture::TearDown();
    }

    // The generator's next value, against a fresh one drawn `skipped` times.
    bool DrewExactly(int skipped)
    {
        // Each call draws one value from the projectile's generator and compares it with draw
        // number skipped+1 of a fresh kSeed generator. A match shows the projectile had drawn
        // exactly skipped values. Each call also advances the projectile's generator.
        RandomUniform reference;
        reference.Seed(kSeed);
        for (int i = 0; i < skipped; ++i)
            reference.FGenerate(0.0f, 1.0f);
        return projectile.GetRandomGen().FGenerate(0.0f, 1.0f) == reference.FGenerate(0.0f, 1.0f);
    }

    static constexpr uint32_t kSeed = 99;
    Character* owner = nullptr;
    ProjectileInfo info;
    OpenProjectile projectile;
};

TEST_F(ProjectileFlightTest, NoFumbleChanceDrawsNothingAndACertainOneTurnsTheFlight)
{
    // With no fumble damage on the owner, flight toward +z keeps its heading and draws nothing.
    projectile.MoveStraightLine(WorldVec3(1, {0, 0, 10}));
    EXPECT_TRUE(DrewExactly(0));
    EXPECT_EQ(projectile.GetCoords().GetRegionCoords().forward, Vec3(0, 0, 1));

    DurationDamageManager& lasting = owner->GetCombatManager().GetDurationDamageMgr();
    lasting.AddFixedDamage(CombatAttributeType_ProjectileFumble, 100.0f, 10.0f);
    lasting.EndAttack();
    // The owner must report the 100 fumble damage once EndAttack has run, before the flight is
    // tried again.
    ASSERT_EQ(owner->GetProjectileFumbleDamage(), 100.0f);
    // Reloading reseeds with kSeed, which undoes the draw consumed by the first DrewExactly.
    projectile.LoadInfo(info, kSeed);
    projectile.MoveStraightLine(WorldVec3(1, {0, 0, 10}));
    // Two chance rolls, yaw, pitch and the sign choice.
    EXPECT_TRUE(DrewExactly(5));
    const Vec3 forward = projectile.GetCoords().GetRegionCoords().forward;
    // The angle between the new heading and +z, in degrees. A certain fumble must turn it between
    // 10 and 23.
    const float degreesOff = std::acos(forward.z) / DegreesToRadians(1.0f);
    EXPECT_GE(degreesOff, 10.0f);
    EXPECT_LE(degreesOff, 23.0f);
}

TEST_F(ProjectileFlightTest, FragmentsThatFailToSpawnAreLoggedAndTheirSiblingsFly)
{
    database.WriteRecord("Records/Projectiles/Shard.dbr", {"Class = ProjectileBase"});
    ProjectileBase::ProjectileModifierStruct missing = Modifier(kOwnSkill, 0.0f, "Missing.dbr");
    // The missing record asks for exactly 2 fragments and the shard record for exactly 3, so the
    // log count and the spawn count are both known.
    missing.fragmentsMin = missing.fragmentsMax = 2;
    ProjectileBase::ProjectileModifierStruct shards =
        Modifier(kOtherSkill, 2.5f, "Records/Projectiles/Shard.dbr");
    shards.fragmentsMin = shards.fragmentsMax = 3;
    projectile.AddProjectileModifier(missing);
    projectile.AddProjectileModifier(shards);

    ObjectManager& objects = ObjectManager::Instance();
    LogCapture log;
    WorldCoords at(WorldVec3(1, {4, 0, 4}));
    // Fresh ids taken before and after fragmentation bracket every id it used, so the loop checks
    // only ids strictly between them.
    const uint32_t first = objects.CreateObjectID();
    projectile.ProcessFragmentation(77, at);
    const uint32_t last = objects.CreateObjectID();
    EXPECT_EQ(log.Count(1, "Failed to spawn projectile fragments (Missing.dbr)"), 2u);

    size_t count = 0;
    for (uint32_t id = first + 1; id < last; ++id) {
        auto* fragment = objects.GetObject<ProjectileBase>(id);
        if (fragment == nullptr)
            continue;
        ++count;
        EXPECT_EQ(fragment->GetInfo().skillId, kOtherSkill);
        EXPECT_EQ(fragment->GetInfo().ownerId, owner->GetObjectId());
        // Fragments start one unit above the given point, because y is up.
        EXPECT_EQ(fragment->GetInfo().launchCoords.GetPosition().GetRegionPosition(),
                  Vec3(4, 1, 4));
        // They explode like the parent but never fragment again.
        EXPECT_EQ(fragment->GetExplosionModifierCount(), 1u);
        EXPECT_EQ(fragment->GetFragmentModifierCount(), 0u);
    }
    EXPECT_EQ(count, 3u);

    // A record asking for more than a full fan of whole degrees gets a full fan.
    missing.fragmentsMin = missing.fragmentsMax = 2000000000;
    OpenProjectile greedy;
    greedy.LoadInfo(info, kSeed);
    greedy.AddProjectileModifier(missing);
    log.Clear();
    greedy.ProcessFragmentation(0, at);
    EXPECT_EQ(log.Count(1, "Failed to spawn projectile fragments (Missing.dbr)"), 360u);
}

} // namespace
} // namespace GAME::Test
