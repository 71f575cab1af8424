/*
 * Tests projectile-launching skills: plain, ring, debuff, burst, pet-spawning and
 * dropped-telekinesis projectiles, the base spell's projectile and report paths, and the
 * lift-carry-throw telekinesis attack. Each test builds skills from records written into the
 * fixture's database, then calls skill methods directly. It checks the spawns, launches and
 * results that the fixture's services record, along with what the ObjectManager holds under the
 * ids it passed in. The first fixture needs only an owner. The telekinesis fixture also places
 * rocks in the world, because that skill claims nearby free objects instead of creating its own
 * projectiles.
 */
#include "skills/Skill_AttackProjectile.h"

#include "items/Weapon.h"
#include "skills/SkillActivatedSpell.h"
#include "skills/Skill_AttackProjectileBurst.h"
#include "skills/Skill_AttackProjectileDebuf.h"
#include "skills/Skill_AttackProjectileRing.h"
#include "skills/Skill_AttackProjectileSpawnPet.h"
#include "skills/Skill_AttackTelekinesis.h"
#include "skills/Skill_DropProjectileTelekinesis.h"
#include "tests/support/PlacedOwnerFixture.h"
#include "tests/support/SkillsFixture.h"
#include "world/ProjectileBase.h"
#include "world/ProjectileTelekinesis.h"

#include <cmath>

namespace GAME::Test {

// A concrete spell with no overrides of its own, so the tests below exercise SkillActivatedSpell's
// behaviour unchanged.
class TestSpell : public SkillActivatedSpell {
    GAME_DECLARE_CLASS(TestSpell)
};

GAME_IMPLEMENT_CLASS(TestSpell, SkillActivated);

namespace {

class AttackProjectileTest : public SkillsOwnerFixture {
protected:
    void SetUp() override
    {
        SkillsOwnerFixture::SetUp();
        MakeOwner();
        // Ring, plain and drop skills reference Bolt, and the Bow record written later points at
        // Arrow, so both must exist before any test runs.
        database.WriteRecord("Records/Projectiles/Bolt.dbr", {"Class = ProjectileBase"});
        database.WriteRecord("Records/Projectiles/Arrow.dbr", {"Class = ProjectileBase"});
    }

    // Every skill gets max level 3 so level-dependent lookups can go up to 3; an empty extra just
    // adds a blank record line.
    template <class Kind> Kind* Make(const std::string& extra = "")
    {
        return MakeEnabled<Kind>(manager, {"skillMaxLevel = 3", extra});
    }

    TestSpell* Spell(std::vector<std::string> lines)
    {
        // The level line goes first so any line the caller passes comes after it.
        lines.insert(lines.begin(), "skillMaxLevel = 1");
        return MakeEnabled<TestSpell>(manager, lines);
    }

    // Yaw in degrees from the forward vector, with +z as 0 and +x as 90; for example forward
    // (1,0,0) gives atan2(1,0) = π/2, which is 90. The result lies in (-180, 180], so -180 and 180
    // are the same heading.
    static float Heading(const WorldCoords& coords)
    {
        const Vec3& forward = coords.GetRegionCoords().forward;
        return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
    }
    std::vector<WorldCoords> Spawned() const
    {
        // Only the latest spawn batch is returned, and an empty vector when nothing spawned, so
        // the size asserts fail cleanly instead of indexing past the end.
        return services.spawns.empty() ? std::vector<WorldCoords>{} : services.spawns.back().coords;
    }
};

using SpellTest = AttackProjectileTest;

// A bad projectile record is logged and creates nothing under the requested id; a ring still fills
// its other ids when one id already belongs to another object, and it rejects a list longer than
// its launch number.
TEST_F(AttackProjectileTest, FailingRecordIsLoggedAndItsSiblingsStillFly)
{
    auto* ring = Make<Skill_AttackProjectileRing>(
        "skillProjectileName = Records/Projectiles/Bolt.dbr\nprojectileLaunchNumber = 3");
    auto* broken =
        Make<Skill_AttackProjectile>("skillProjectileName = Records/Projectiles/None.dbr");
    log.Clear();
    broken->CreateProjectile(*owner, WorldCoords(), 0, WorldVec3(), 0, 6000, 1);
    EXPECT_EQ(1u, log.Count(1, "Failed to spawn projectile (Records/Projectiles/None.dbr) (" +
                                   broken->GetObjectName() + ")"));
    EXPECT_EQ(ObjectManager::Instance().GetObject(6000), nullptr);

    // The middle id belongs to the broken skill; the check at 78 shows that object is left as a
    // Skill rather than replaced by a projectile.
    ring->SkillSpawnObject(*owner, WorldCoords(), 0, {}, {6001, broken->GetObjectId(), 6002}, 1);
    EXPECT_NE(ObjectManager::Instance().GetObject<ProjectileBase>(6001), nullptr);
    EXPECT_NE(ObjectManager::Instance().GetObject<ProjectileBase>(6002), nullptr);
    EXPECT_NE(ObjectManager::Instance().GetObject<Skill>(broken->GetObjectId()), nullptr);

    // Four ids against projectileLaunchNumber 3 rejects the whole list at log level 2, so even the
    // first id stays empty.
    ring->SkillSpawnObject(*owner, WorldCoords(), 0, {}, {6003, 6004, 6005, 6006}, 1);
    EXPECT_EQ(ObjectManager::Instance().GetObject(6003), nullptr);
    EXPECT_EQ(log.Count(2, "Spawn list too long (4) (" + ring->GetObjectName() + ")"), 1u);
}

// The ring starts at minus half its rotation and steps by rotation / count. With 4 over 360 that
// gives -180, -90, 0 and 90. A launch number of 0 still fires one projectile, and its heading of
// -45 matches one step across a 90° rotation.
TEST_F(AttackProjectileTest, RingSpreadsFromMinusHalfTheAngle)
{
    auto* single = Make<Skill_AttackProjectileRing>(
        "projectileLaunchNumber = 0\nprojectileLaunchRotation = 90");
    single->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_NEAR(Heading(Spawned()[0]), -45.0f, 1e-3f);

    auto* ring = Make<Skill_AttackProjectileRing>(
        "projectileLaunchNumber = 4\nprojectileLaunchRotation = 360");
    ring->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(Spawned().size(), 4u);
    // -180 and 180 are one heading.
    EXPECT_NEAR(std::fabs(Heading(Spawned()[0])), 180.0f, 1e-3f);
    EXPECT_NEAR(Heading(Spawned()[3]), 90.0f, 1e-3f);
}

TEST_F(AttackProjectileTest, DebuffAtLevelThreeUsesTheLastOfTwoNames)
{
    database.WriteRecord("Records/Skills/Weakness.dbr",
                         {"Class = SkillBuff_Debuf", "skillMaxLevel = 3"});
    auto* debuff = Make<Skill_AttackProjectileDebuf>(
        "projectileNames = Records/A.dbr;Records/B.dbr\nbuffSkillName = "
        "Records/Skills/Weakness.dbr");
    // Two names at level 3 yield the second one, so a level beyond the list uses the last entry;
    // level 1 picks the first.
    debuff->ReceiveStateUpdate(SkillState{3, true}, true);
    EXPECT_EQ(debuff->GetProjectileName(), "Records/B.dbr");
    debuff->ReceiveStateUpdate(SkillState{1, true}, true);
    EXPECT_EQ(debuff->GetProjectileName(), "Records/A.dbr");

    log.Clear();
    // Without buffSkillName the error names an empty record, hence the "()" in the expected text.
    auto* orphan = Make<Skill_AttackProjectileDebuf>("projectileNames = Records/A.dbr");
    EXPECT_EQ(1u, log.Count(1, "Debuff skill record could not be loaded () (" +
                                   orphan->GetObjectName() + ")"));
}

TEST_F(AttackProjectileTest, AreaCastOfThreeChargesOnceAndMarksTheFirst)
{
    auto* drop = Make<Skill_DropProjectileTelekinesis>();
    // Raising the hit iteration to 1 means only the launch that carries it is charged; the other
    // launches go out with 0.
    services.IncHitIteration();
    drop->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(services.launches.size(), 3u);
    EXPECT_EQ(services.launches[0].hitIteration, 1u);
    EXPECT_EQ(services.launches[1].hitIteration, 0u);
    for (const auto& launch : services.launches) {
        const Vec3& at = launch.origin.GetRegionCoords().origin;
        // Each of the three drops starts within 10 units of the origin horizontally and 14 to 34
        // units up.
        EXPECT_TRUE(std::fabs(at.x) <= 10.0f && std::fabs(at.z) <= 10.0f) << at.x << " " << at.z;
        EXPECT_TRUE(at.y >= 14.0f && at.y <= 34.0f) << at.y;
    }
}

TEST_F(AttackProjectileTest, BurstOfOneSendsNothingMoreAndStopEndsIt)
{
    auto* one = Make<Skill_AttackProjectileBurst>("projectileLaunchNumber = 1");
    one->ActivateNow(*owner, Name(), 0, WorldVec3(0, Vec3(0.0f, 0.0f, 5.0f)));
    // The single-shot burst fires at once and its later update adds nothing.
    EXPECT_EQ(services.launches.size(), 1u);
    one->Update(*owner, 500);
    EXPECT_EQ(services.launches.size(), 1u);

    auto* three = Make<Skill_AttackProjectileBurst>("projectileLaunchNumber = 3");
    three->ActivateNow(*owner, Name(), 0, WorldVec3(0, Vec3(0.0f, 0.0f, 5.0f)));
    three->Update(*owner, 1000);
    // The launch list also holds the single-shot's launch, so by now the three-burst has sent two;
    // after StopSkill its third never goes out.
    EXPECT_EQ(services.launches.size(), 3u);
    three->StopSkill(*owner);
    three->Update(*owner, 1000);
    EXPECT_EQ(services.launches.size(), 3u);
}

TEST_F(AttackProjectileTest, PetImpactSpawnsOneForABurstOfZeroAndTheLimitReleasesTheOldest)
{
    database.WriteRecord("Records/Creatures/Imp.dbr", {"Class = Monster"});
    // petLimit 1 with petBurstSpawn 0 allows exactly one id per spawn, and a new pet displaces the
    // oldest.
    auto* skill = Make<Skill_AttackProjectileSpawnPet>(
        "spawnObjects = Records/Creatures/Imp.dbr\npetLimit = 1\npetBurstSpawn = 0");
    log.Clear();
    // Two ids exceed the single allowed spawn, so the whole list is refused and 7001 is not
    // created.
    skill->SkillSpawnObject(*owner, WorldCoords(), 0, {}, {7001, 7002}, 1);
    EXPECT_EQ(log.Count(2, "Spawn list too long (2) (" + skill->GetObjectName() + ")"), 1u);
    EXPECT_EQ(ObjectManager::Instance().GetObject(7001), nullptr);

    skill->SkillSpawnObject(*owner, WorldCoords(), 0, {}, {7001}, 1);
    EXPECT_EQ(skill->GetPets(), (std::vector<uint32_t>{7001}));
    skill->SkillSpawnObject(*owner, WorldCoords(), 0, {}, {7002}, 1);
    EXPECT_EQ(skill->GetPets(), (std::vector<uint32_t>{7002}));

    auto* broken = Make<Skill_AttackProjectileSpawnPet>("spawnObjects = Records/Creatures/No.dbr");
    // An unknown creature record is logged and no pet id is kept.
    broken->SkillSpawnObject(*owner, WorldCoords(), 0, {}, {7003}, 1);
    EXPECT_EQ(log.Count(1, "Failed to spawn pet object (Records/Creatures/No.dbr)"), 1u);
    EXPECT_TRUE(broken->GetPets().empty());
}

TEST_F(AttackProjectileTest, DroppedTelekinesisFalls)
{
    database.WriteRecord("Records/Projectiles/Rock.dbr", {"Class = ProjectileTelekinesis"});
    // The list has an empty first entry that is not counted, which leaves two projectile names.
    auto* drop = Make<Skill_DropProjectileTelekinesis>(
        "skillProjectileName = ;Records/Projectiles/Rock.dbr;Records/Projectiles/Bolt.dbr");
    EXPECT_EQ(drop->GetSkillProjectileNames().size(), 2u);
    // Passing 1 in this position produces a telekinesis object that starts out falling; passing 0
    // at 182 produces a plain projectile instead.
    drop->CreateProjectile(*owner, WorldCoords(), 0, WorldVec3(), 1, 8000, 1);
    auto* rock = Made(ObjectManager::Instance().GetObject<ProjectileTelekinesis>(8000), "rock");
    EXPECT_EQ(rock->GetState(), ProjectileTelekinesis::State_Falling);
    drop->CreateProjectile(*owner, WorldCoords(), 0, WorldVec3(), 0, 8001, 1);
    EXPECT_NE(ObjectManager::Instance().GetObject<ProjectileBase>(8001), nullptr);
    EXPECT_EQ(ObjectManager::Instance().GetObject<ProjectileTelekinesis>(8001), nullptr);
}

TEST_F(SpellTest, ProjectileReportsGoOutUnchargedWhileTheOwnerLives)
{
    TestSpell* spell = Spell({});
    ProjectileInfo info;
    info.ownerId = owner->GetObjectId();
    info.weaponId = 77;
    services.IncHitIteration();
    // The report carries hitIteration 0 even though the counter was raised, so spell reports never
    // charge a hit.
    spell->TargetInformation(info, WorldCoords(), {5, 6});
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_EQ(services.results[0].targets, (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(services.results[0].hitIteration, 0u);

    // An owner id that resolves to no object makes TargetInformation report nothing.
    info.ownerId = 999999;
    spell->TargetInformation(info, WorldCoords(), {5});
    EXPECT_EQ(services.results.size(), 1u) << "an owner gone reports nothing";
}

TEST_F(SpellTest, RangedProjectileComesFromTheWeaponOrIsLogged)
{
    TestSpell* spell = Spell({"projectilePiercing = 10"});
    log.Clear();
    // With weapon id 0 there is no projectile name to use, so the failure is logged with empty
    // record and object names and nothing exists at 5000.
    spell->CreateProjectile(*owner, WorldCoords(), 3, WorldVec3(), 0, 5000, 1);
    EXPECT_EQ(log.Count(1, "Failed to spawn ranged projectile () ()"), 1u);
    EXPECT_EQ(ObjectManager::Instance().GetObject(5000), nullptr);

    database.WriteRecord("Records/Items/Bow.dbr",
                         {"Class = Weapon", "basicProjectileName = Records/Projectiles/Arrow.dbr",
                          "piercingProjectile = 15"});
    auto* bow =
        Made(ObjectManager::Instance().CreateObjectFromFile<Weapon>("Records/Items/Bow.dbr"), "");
    spell->CreateProjectile(*owner, WorldCoords(), 3, WorldVec3(), bow->GetObjectId(), 5001, 1);
    auto* arrow = Made(ObjectManager::Instance().GetObject<ProjectileBase>(5001), "the arrow");
    EXPECT_EQ(arrow->GetInfo().skillId, spell->GetObjectId());
    EXPECT_EQ(arrow->GetInfo().targetId, 3u);
    // The arrow's piercing chance of 25 is the spell's 10 plus the bow's 15.
    EXPECT_FLOAT_EQ(arrow->GetInfo().piercingChance, 25.0f);

    manager.DeleteProjectile(5001);
    // Deleting the same id a second time is expected to leave no object and not fail.
    manager.DeleteProjectile(5001);
    EXPECT_EQ(ObjectManager::Instance().GetObject(5001), nullptr);
    ObjectManager::Instance().ProcessDestroyedObjects();
}

// Places the owner in a world region so the telekinesis skill can search for rocks around it and
// carry them.
class TelekinesisSkillTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        database.WriteRecord("Records/Tk/Rock.dbr",
                             {"Class = ProjectileTelekinesis", "projectileVelocity = 20"});
        database.WriteRecord("Records/Tk/Beam.dbr", {"Class = ChaosBeam"});
    }

    // headVelocity is a parameter so tests can stall the beam with "0" or speed it up with "10".
    Skill_AttackTelekinesis* Telekinesis(const std::string& headVelocity = "4.0")
    {
        return Owned<Skill_AttackTelekinesis>({"headVelocity = " + headVelocity,
                                               "chaosBeamName = Records/Tk/Beam.dbr",
                                               "moveOverHeadVelocity = 3.0"});
    }

    ProjectileTelekinesis* Rock(const Vec3& at)
    {
        auto* rock = Made(ObjectManager::Instance().CreateObjectFromFile<ProjectileTelekinesis>(
                              "Records/Tk/Rock.dbr"),
                          "a rock");
        // Each rock gets a 2×2×2 box centred on itself, which makes the reach checks depend only
        // on its position.
        rock->SetMeshBoundingBox(ABBox({-1, -1, -1}, {1, 1, 1}));
        gEngine->GetWorld()->AddEntity(rock, WorldCoords(WorldVec3(kRegion, at)), false);
        return rock;
    }

    // Records each distinct sequence value, starting value included, while stepping 100 ms per
    // frame; it stops at state 5 or when the frames run out.
    std::vector<int32_t> Run(Skill_AttackTelekinesis& skill, int frames)
    {
        std::vector<int32_t> seen{skill.GetSequence()};
        for (int frame = 0; frame < frames && seen.back() != 5; ++frame) {
            skill.Update(*owner, 100);
            if (seen.back() != skill.GetSequence())
                seen.push_back(skill.GetSequence());
        }
        return seen;
    }
};

// A rock 13 units away is beyond the pickup reach, so the skill reports unavailable with code 6; a
// rock at 11 makes it available.
TEST_F(TelekinesisSkillTest, WithoutAFreeObjectNearTheSkillIsUnavailable)
{
    auto* skill = Telekinesis();
    Rock({13, 0, 0});
    EXPECT_EQ(Available(*skill, true, true), Availability(false, 6));
    Rock({11, 0, 0});
    EXPECT_EQ(Available(*skill, true, true), Availability(true, 0));
}

TEST_F(TelekinesisSkillTest, TheSequenceLiftsCarriesHoldsAndThrowsOnce)
{
    auto* skill = Telekinesis();
    auto* rock = Rock({3, 0, 0});
    auto* target = Foe<SkillsTarget>({0, 0, 6}, "SkillsTarget");
    skill->SwipeAction(*owner, Name::Create("Swipe"), target->GetObjectId(), At(0, 6));
    // Swiping claims the rock at once, and EndAction stays false while the rock is held.
    EXPECT_TRUE(rock->IsInUse());
    EXPECT_FALSE(skill->EndAction(*owner));
    // One swipe runs the sequence through states 1 to 5 and no further.
    EXPECT_EQ(Run(*skill, 40), (std::vector<int32_t>{1, 2, 3, 4, 5}));

    skill->ActivateNow(*owner, Name::Create("Hit"), target->GetObjectId(), At(0, 6));
    EXPECT_TRUE(skill->EndAction(*owner));
    // The thrown rock is stepped until it no longer exists, up to ten 50 ms frames, so its single
    // hit report is produced.
    for (int frame = 0;
         frame < 10 && ObjectManager::Instance().GetObject<Object>(rock->GetObjectId()); ++frame)
        rock->UpdateSelf(50);
    ASSERT_EQ(services.results.size(), 1u);
    skill->TargetResult(*owner, services.results[0].targets, owner->GetCoords(), 3, 0, false);
    EXPECT_EQ(target->attacks.size(), 1u);
    skill->Update(*owner, 100);
    // Applying that report attacks the target once, and the next update marks the skill finished.
    EXPECT_TRUE(skill->IsTelkineFinished());
}

TEST_F(TelekinesisSkillTest, AStalledBeamOrAVanishedObjectOrAGoneSkillLetsTheObjectGo)
{
    auto* stalled = Telekinesis("0");
    auto* rock = Rock({3, -4, 0});
    stalled->SwipeAction(*owner, Name::Create("Swipe"), 0, At(0));
    // With head velocity 0 the sequence never leaves state 1; stopping the skill puts the rock
    // back to idle.
    EXPECT_EQ(Run(*stalled, 20), std::vector<int32_t>{1});
    stalled->StopSkill(*owner);
    EXPECT_TRUE(rock->IsIdle());

    auto* lifting = Telekinesis("10");
    lifting->SwipeAction(*owner, Name::Create("Swipe"), 0, At(0));
    for (int frame = 0; frame < 3; ++frame)
        lifting->Update(*owner, 100);
    ASSERT_EQ(lifting->GetSequence(), 3);
    // Destroying the skill mid-lift, at state 3, must also release the rock.
    ObjectManager::Instance().DestroyObjectEx(lifting, "Test", __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_TRUE(rock->IsIdle());

    auto* skill = Telekinesis();
    skill->SwipeAction(*owner, Name::Create("Swipe"), 0, At(0));
    // Once the held rock explodes, the next skill update finishes the skill and clears its claimed
    // id to 0.
    rock->Explode(false);
    rock->UpdateSelf(0);
    skill->Update(*owner, 100);
    EXPECT_TRUE(skill->IsTelkineFinished());
    EXPECT_EQ(skill->GetClaimedObject(), 0u);
}

} // namespace
} // namespace GAME::Test
