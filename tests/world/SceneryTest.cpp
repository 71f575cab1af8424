/*
 * Checks three kinds of scenery object, each built from a record written during the test: an
 * apparatus's pause time, a puppet's fade and removal, and the states a telekinesis projectile
 * goes through as it is claimed, stopped or dropped. Each object is spawned through the fixture
 * from a fresh record path, so no two objects share a record.
 */
#include "world/Apparatus.h"
#include "world/Puppet.h"

#include "engine/CollisionData.h"
#include "engine/Name.h"
#include "tests/support/CombatWorldFixture.h"
#include "world/ProjectileTelekinesis.h"

#include <string>

namespace GAME::Test {
namespace {

class SceneryTest : public CombatWorldFixture {
protected:
    // Numbers each record path from the counter below, so successive calls in one test write
    // Piece1.dbr, Piece2.dbr and so on, and no record is reused.
    template <typename T> T* Make(std::initializer_list<std::string> lines)
    {
        const std::string path = "Records/Scenery/Piece" + std::to_string(++made) + ".dbr";
        return SpawnAt<T>(path, lines);
    }

    int made = 0;
};

TEST_F(SceneryTest, ApparatusPausesWithinItsRangeAndSaturatesHugeRecords)
{
    auto* fixed = Make<Apparatus>(
        {"Class = Apparatus", "apparatusPauseTimeMin = 1.5", "apparatusPauseTimeMax = 1.5"});
    // Seconds in the record become milliseconds, so 1.5 s gives 1500.
    EXPECT_EQ(fixed->GetPauseTime(), 1500);
    auto* reversed = Make<Apparatus>(
        {"Class = Apparatus", "apparatusPauseTimeMin = 2", "apparatusPauseTimeMax = 1"});
    // When the minimum is above the maximum, the minimum of 2 s is what comes back.
    EXPECT_EQ(reversed->GetPauseTime(), 2000);
    auto* huge = Make<Apparatus>(
        {"Class = Apparatus", "apparatusPauseTimeMin = -1e30", "apparatusPauseTimeMax = 1e30"});
    // A bound of 1e30 seconds cannot fit an int32 of milliseconds, so both bounds saturate at the
    // int32 limits.
    EXPECT_EQ(huge->GetPauseTimeMin(), INT32_MIN);
    EXPECT_EQ(huge->GetPauseTimeMax(), INT32_MAX);
    // The result is not checked; the call only has to run with the full int32 range as its bounds.
    huge->GetPauseTime();
}

TEST_F(SceneryTest, PuppetWithoutAnimationsIsReadyAtOnceFadesAndGoes)
{
    auto* puppet = Make<Puppet>(
        {"Class = Puppet", "fadeInTime = 0.5", "fadeOutTime = 0", "idleAnimation = Idle.anm"});
    puppet->StartAnimating();
    EXPECT_TRUE(puppet->IsReady());
    puppet->UpdateSelf(250);
    // At 250 ms, half of the 0.5 s fade-in has passed, so the colour channels stand at 0.5 while
    // alpha stays at 1.
    EXPECT_EQ(puppet->GetDiffuseColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Another channel's end, or one while ready, changes nothing.
    puppet->AnimationCallback(1, Name::Create("End"));
    puppet->AnimationCallback(0, Name::Create("End"));
    EXPECT_TRUE(puppet->IsReady());

    const uint32_t id = puppet->GetObjectId();
    puppet->ReleaseToWorld();
    ASSERT_TRUE(Exists(id));
    // With a zero fade-out, one update after release is enough to remove the puppet.
    puppet->UpdateSelf(10);
    EXPECT_FALSE(Exists(id));
}

TEST_F(SceneryTest, AClaimedObjectIsReleasedStoppedOrLandsByItsRecord)
{
    auto* rock = SpawnAt<ProjectileTelekinesis>("Records/Puppets/Rock.dbr",
                                                {"Class = ProjectileTelekinesis"});
    ASSERT_NE(rock, nullptr);
    rock->ProjectileCome(77);
    EXPECT_EQ(rock->GetCasterId(), 77u);
    rock->Release();
    EXPECT_TRUE(rock->IsIdle());

    rock->ProjectileCome(77);
    rock->ProjectileStop(false);
    EXPECT_TRUE(rock->IsIdle());
    // Stopping also clears the caster id that ProjectileCome set.
    EXPECT_EQ(rock->GetCasterId(), 0u);

    rock->ProjectileFall();
    rock->CollisionCallback(CollisionData());
    EXPECT_TRUE(rock->IsIdle());

    auto* brittle = SpawnAt<ProjectileTelekinesis>(
        "Records/Puppets/Brittle.dbr",
        {"Class = ProjectileTelekinesis", "explodeOnFirstImpact = 1"});
    ASSERT_NE(brittle, nullptr);
    brittle->ProjectileFall();
    brittle->CollisionCallback(CollisionData());
    // With explodeOnFirstImpact set, the same fall and impact end in the exploded state instead of
    // idle.
    EXPECT_EQ(brittle->GetState(), ProjectileTelekinesis::State_Exploded);
}

} // namespace
} // namespace GAME::Test
