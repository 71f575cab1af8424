/*
 * Tests two things. One is how a monster's movement manager plans paths, sizes its steps and walks
 * round obstacles. The other is how the interpenetration manager pushes overlapping characters
 * apart. Each movement test runs in a fresh world with one region and one monster at its origin. A
 * test asks the manager for a path with SetNewPathTarget or CanMoveTo, sets the action state, and
 * then steps Update in 100 ms frames. It reads the result from the path, the world's path-search
 * counter and the log. The interpenetration tests place characters in front of a camera and call
 * FixupCharacterCollisions once per check.
 */
#include "characters/CharacterMovementManager.h"

#include "characters/Character.h"
#include "characters/InterpenetrationManager.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "engine/ABBox.h"
#include "engine/DynamicObstacle.h"
#include "engine/Engine.h"
#include "engine/GraphicsAnim.h"
#include "engine/GraphicsEngine.h"
#include "engine/Path.h"
#include "engine/PathFinder.h"
#include "engine/Viewport.h"
#include "engine/World.h"
#include "engine/WorldVec3.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/GameEngineFixture.h"
#include "world/GameCamera.h"

namespace GAME::Test {
namespace {

constexpr uint32_t kRegion = 1;

// Every point here lies on the y = 0 plane of the single test region, so the distances the tests
// compare are horizontal.
WorldVec3 At(float x, float z)
{
    return WorldVec3(kRegion, Vec3(x, 0.0f, z));
}

class CharacterMovementManagerTest : public GameEngineFixture {
protected:
    // The previous world is swapped out so each test starts with no paths searched. The region
    // spans ±50 on x and z, which is wide enough for every target used here (the farthest is x =
    // 14).
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // The speed test's arithmetic rests on this 4.0 slow-down length.
        Start({"pathSlowdownLength = 4.0"});
        previousWorld = gEngine->SetWorld(std::make_unique<World>());
        TheWorld().CreateRegion(kRegion, {0, 0, 0}, ABBox({-50, -10, -50}, {50, 10, 50}));
        monster = static_cast<Monster*>(ObjectManager::Instance().CreateObject("Monster"));
        monster->SetObjectName("Records/Creatures/Walker.dbr");
        TheWorld().AddEntity(monster, WorldCoords(At(0, 0)), false);
        movement = monster->GetMovementManager();
    }

    void TearDown() override
    {
        GameEngineFixture::TearDown();
        // The world is handed back only after the base fixture has torn down, so teardown still
        // runs against the test world.
        gEngine->SetWorld(std::move(previousWorld));
    }

    World& TheWorld() { return *gEngine->GetWorld(); }
    uint32_t Searches() { return TheWorld().GetPathRequestCount(); }
    float X() const { return monster->GetCoords().GetRegionCoords().origin.x; }

    // PlayAnimation receives a raw pointer, so each animation is owned by `runs` and lives until
    // the test ends.
    void Run(Actor* actor, float speed)
    {
        runs.push_back(std::make_unique<GraphicsAnim>("Run", 30, 30, speed));
        actor->PlayAnimation(0, runs.back().get(), true, 1.0f, 0);
    }
    void Run(float speed) { Run(monster, speed); }

    // Walks the current path at run speed 5 and fails if the monster's horizontal distance to
    // `body` ever drops below the body radius plus the size-0 pathing radius. The 1e-3 slack
    // absorbs float error. A ForcedStop frame then ends the move.
    void WalkToTheEnd(const Sphere& body)
    {
        monster->SetActionState(ActionState_Move);
        Run(5.0f);
        const float clearance = body.radius + PathFinder::GetSizeRadius(0) - 1e-3f;
        int frames = 0;
        // Update returning false ends the walk. The frame counter caps it at 100 frames, and the
        // assertion after the loop fails if the cap, not the path end, stopped it.
        while (movement->Update(100) && ++frames < 100) {
            const Vec3 offset = monster->GetCoords().GetRegionCoords().origin - body.center;
            ASSERT_GE(Vec3(offset.x, 0.0f, offset.z).Length(), clearance) << "frame " << frames;
        }
        ASSERT_LT(frames, 100);
        monster->SetActionState(ActionState_ForcedStop);
        // A forced stop still counts as a handled frame, so Update reports true.
        EXPECT_TRUE(movement->Update(100));
    }

    std::unique_ptr<World> previousWorld;
    std::vector<std::unique_ptr<GraphicsAnim>> runs;
    Monster* monster = nullptr;
    CharacterMovementManager* movement = nullptr;
    // Out-parameter of SetNewPathTarget that reports whether the target was already reached.
    bool alreadyThere = false;
};

// The cut-off sits at half a metre. At 0.49 no search runs and no path is kept; at exactly 0.5 a
// real search runs.
TEST_F(CharacterMovementManagerTest, TargetWithinHalfAMetreIsReachedWithoutSearching)
{
    EXPECT_TRUE(movement->SetNewPathTarget(At(0, 0), At(0.49f, 0), alreadyThere));
    EXPECT_TRUE(alreadyThere);
    EXPECT_EQ(Searches(), 0u);
    EXPECT_EQ(movement->GetPath(), nullptr);

    monster->SetActionState(ActionState_Move);
    // The first Update in Move with no path after an "already there" target returns false without
    // logging.
    EXPECT_FALSE(movement->Update(100));
    EXPECT_EQ(log.CountContaining("Path == NULL"), 0u);
    // After ClearPath, the null path is logged once at level 2 even though two frames pass.
    movement->ClearPath();
    EXPECT_FALSE(movement->Update(100));
    EXPECT_FALSE(movement->Update(100));
    EXPECT_EQ(log.Count(2, "Path == NULL for Records/Creatures/Walker.dbr"), 1u);

    EXPECT_TRUE(movement->SetNewPathTarget(At(0, 0), At(0.5f, 0), alreadyThere));
    EXPECT_FALSE(alreadyThere);
    EXPECT_EQ(Searches(), 1u);
    ASSERT_NE(movement->GetPath(), nullptr);
}

TEST_F(CharacterMovementManagerTest,
       ReachabilityTestHandsItsPathToTheMoveWithTheSameEndsAndADetourOverNothingIsNone)
{
    EXPECT_TRUE(movement->CanMoveTo(At(0, 0), At(6, 0), 0.5f, 0.0f));
    EXPECT_TRUE(movement->SetNewPathTarget(At(0, 0), At(6, 0), alreadyThere));
    // Only one search ran, so the move reused the path that CanMoveTo found for the same two ends.
    EXPECT_EQ(Searches(), 1u);
    ASSERT_NE(movement->GetPath(), nullptr);
    EXPECT_FLOAT_EQ(movement->GetPath()->GetLength(), 6.0f);

    EXPECT_TRUE(movement->CanMoveTo(At(0, 0), At(6, 0), 0.5f, 0.0f));
    EXPECT_TRUE(movement->SetNewPathTarget(At(1, 0), At(6, 0), alreadyThere));
    // A different start point stops the reuse: the second CanMoveTo and the move each search,
    // giving 1 + 2 = 3.
    EXPECT_EQ(Searches(), 3u);
    EXPECT_FLOAT_EQ(movement->GetPath()->GetLength(), 5.0f);
    // The path runs from the path position; `from` and `to` coincide.
    EXPECT_FALSE(movement->CanMoveTo(At(5, 0), At(5, 0), 0.5f, 0.99f));
    // With `from` equal to `to`, the answer turns from false to true as the last argument goes
    // from 0.99 to 1.0.
    EXPECT_TRUE(movement->CanMoveTo(At(5, 0), At(5, 0), 0.5f, 1.0f));
}

TEST_F(CharacterMovementManagerTest, SpeedFallsTowardsTheEndButNeverBelowOne)
{
    ASSERT_TRUE(movement->SetNewPathTarget(At(0, 0), At(2, 0), alreadyThere));
    monster->SetActionState(ActionState_Move);

    // No animation plays yet, so the speed is held at its floor of 1. At 1 unit/s, 100 ms moves
    // the monster 0.1.
    ASSERT_TRUE(movement->Update(100));
    EXPECT_NEAR(X(), 0.1f, 1e-5f);

    // 6.0 over the 1.8 left (ahead, less the last step) of a 4.0 slow-down: 2.7.
    Run(6.0f);
    ASSERT_TRUE(movement->Update(100));
    // Continuing the comment above: 2.7 units/s × 0.1 s = 0.27, added to 0.1 gives 0.37.
    EXPECT_NEAR(X(), 0.37f, 1e-5f);
}

TEST_F(CharacterMovementManagerTest, CharacterCarriedByAParentIsNeverMoved)
{
    Entity parent;
    // Being attached to a parent means Update still reports the frame as handled but leaves the
    // monster's world coordinates untouched.
    parent.Attach(monster, Coords(), "");
    ASSERT_TRUE(movement->SetNewPathTarget(At(0, 0), At(8, 0), alreadyThere));
    monster->SetActionState(ActionState_Move);
    Run(5.0f);
    const WorldCoords before = monster->GetCoords();

    EXPECT_TRUE(movement->Update(100));
    monster->SetActionState(ActionState_ForcedStop);
    EXPECT_TRUE(movement->Update(100));
    EXPECT_EQ(monster->GetCoords(), before);
    parent.Detach(monster);
}

TEST_F(CharacterMovementManagerTest, FollowingAPathRoundAnObstacleReachesTheEnd)
{
    const Sphere rock(Vec3(5, 0, 0), 1.0f);
    std::unique_ptr<DynamicObstacle> obstacle = DynamicObstacle::Create(kRegion, rock);
    ASSERT_NE(obstacle, nullptr);
    obstacle->Attach();
    ASSERT_TRUE(movement->SetNewPathTarget(At(0, 0), At(10, 0), alreadyThere));
    // A rock of radius 1 at x = 5 sits on the straight line, so any path that avoids it is longer
    // than the direct 10.
    EXPECT_GT(movement->GetPath()->GetLength(), 10.0f);
    WalkToTheEnd(rock);
    // The walk must end exactly on the target, not merely near it.
    EXPECT_EQ(monster->GetCoords().GetPosition(), At(10, 0));
}

TEST_F(CharacterMovementManagerTest, WalkerSteersRoundACharacterComingTowardsIt)
{
    auto* other = static_cast<Monster*>(ObjectManager::Instance().CreateObject("Monster"));
    other->SetMeshBoundingBox(ABBox({-0.4f, 0.0f, -0.4f}, {0.4f, 0.6f, 0.4f}));
    // The other monster stands at x = 9 facing back along -x, straight in the walker's way.
    const Coords facingBack = Coords::LookAlong(Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(9, 0, 0));
    TheWorld().AddEntity(other, WorldCoords(kRegion, facingBack), false);
    Run(other, 2.0f);

    ASSERT_TRUE(movement->SetNewPathTarget(At(0, 0), At(14, 0), alreadyThere));
    // The other character does not bend the planned path, which stays the straight 14. Any
    // avoidance happens while walking.
    EXPECT_FLOAT_EQ(movement->GetPath()->GetLength(), 14.0f);
    // The bounding sphere is evaluated once, before the walk, and the clearance is checked against
    // that fixed sphere.
    WalkToTheEnd(other->GetRegionBoundingSphere());
    EXPECT_EQ(monster->GetCoords().GetPosition(), At(14, 0));
}

// Each test places characters with the camera 40 units away looking at the region origin, so
// everything placed near the origin is in view unless a test moves the camera.
class InterpenetrationManagerTest : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        camera.SetCameraDistance(40.0f);
        camera.SetTarget(WorldVec3(kRegion, Vec3(0, 0, 0)));
        camera.Update();
    }

    // The counter gives each character its own record path, so no two spawns share a record. Every
    // one has Medium pathing size.
    template <typename T = Character> T* Place(float x, float z, float mass)
    {
        const std::string path = "Records/Creatures/I" + std::to_string(++made) + ".dbr";
        T* character = Spawn<T>(path, {"pathingSize = Medium"});
        character->SetPathMass(mass);
        gEngine->GetWorld()->SetCoords(character,
                                       WorldCoords(kRegion, Coords::FromTranslation({x, 0, z})));
        return character;
    }

    static Vec3 At(const Character& character)
    {
        return character.GetCoords().GetRegionCoords().origin;
    }

    // Builds the camera frustum for the full screen and checks whether the world returns this
    // character among the entities inside it.
    bool InView(const Character& character) const
    {
        const GraphicsEngine& graphics = GraphicsEngine::Instance();
        std::vector<Entity*> seen;
        gEngine->GetWorld()->GetEntitiesInFrustum(
            seen, camera.GetFrustum(Viewport(0, 0, graphics.GetWidth(), graphics.GetHeight())));
        return std::find(seen.begin(), seen.end(), &character) != seen.end();
    }

    // Returns the number of separation passes the manager ran. The tests use 0 for "skipped
    // entirely".
    int32_t Fixup() { return manager.FixupCharacterCollisions(camera); }

    GameCamera camera;
    InterpenetrationManager manager;
    int made = 0;
};

// The pair starts 1 apart and ends 2 apart. The extra 1 is split inversely to mass: the heavy one
// moves 1 × 1/4 = 0.25 and the light one 1 × 3/4 = 0.75.
TEST_F(InterpenetrationManagerTest, HeavierCharacterTakesTheSmallerShare)
{
    // Standing still doubles both masses; the share is unchanged.
    Character* heavy = Place(0, 0, 3);
    Character* light = Place(1, 0, 1);
    Fixup();
    EXPECT_FLOAT_EQ(At(*heavy).x, -0.25f);
    EXPECT_FLOAT_EQ(At(*light).x, 1.75f);
}

TEST_F(InterpenetrationManagerTest, MassZeroOrBelowNeverMoves)
{
    // A mass of 0 pins the character, so the other one takes the whole push from z = 1 to z = 2.
    Character* pinned = Place(0, 0, 0);
    Character* other = Place(0, 1, 1);
    Fixup();
    EXPECT_EQ(At(*pinned), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(At(*other).z, 2.0f);
    // The first pair is removed so it cannot interfere with the negative-mass case.
    gEngine->GetWorld()->RemoveEntity(pinned);
    gEngine->GetWorld()->RemoveEntity(other);
    // With mass -1 and mass 0, both characters are pinned, so neither moves even though they
    // overlap.
    Character* a = Place(0, 0, -1);
    Character* b = Place(0.5f, 0, 0);
    Fixup();
    EXPECT_EQ(At(*a), Vec3(0, 0, 0));
    EXPECT_EQ(At(*b), Vec3(0.5f, 0, 0));
}

TEST_F(InterpenetrationManagerTest, PairsThatAreLeftAlone)
{
    // The overlapping pairs here are two Npcs, two characters at the identical spot, a dead
    // character with a neighbour, and a hidden character with a neighbour.
    Npc* npcA = Place<Npc>(0, 0, 1);
    Npc* npcB = Place<Npc>(1, 0, 1);
    Character* sameA = Place(0, 4, 1);
    Character* sameB = Place(0, 4, 1);
    Character* dead = Place(4, 0, 1);
    Character* deadsNeighbour = Place(5, 0, 1);
    Character* hidden = Place(4, 4, 1);
    Character* hiddensNeighbour = Place(5, 4, 1);
    dead->SetLifeState(LifeState_Dead);
    hidden->SetVisibility(false);
    const std::vector<const Character*> all{npcA, npcB,           sameA,  sameB,
                                            dead, deadsNeighbour, hidden, hiddensNeighbour};
    // Every character is confirmed in view first, so an unmoved pair shows a deliberate skip
    // rather than frustum culling.
    for (const Character* character : all)
        ASSERT_TRUE(InView(*character));
    Fixup();
    std::vector<Vec3> places;
    for (const Character* character : all)
        places.push_back(At(*character));
    EXPECT_EQ(places,
              (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 4), Vec3(0, 0, 4),
                                 Vec3(4, 0, 0), Vec3(5, 0, 0), Vec3(4, 0, 4), Vec3(5, 0, 4)}));
}

TEST_F(InterpenetrationManagerTest, PassesStopWhenNothingOverlaps)
{
    Character* a = Place(0, 0, 1);
    Character* b = Place(3, 0, 1);
    // With nothing overlapping, one pass finds no work and stops.
    EXPECT_EQ(Fixup(), 1);
    EXPECT_EQ(At(*b), Vec3(3, 0, 0));
    gEngine->GetWorld()->SetCoords(b, WorldCoords(kRegion, Coords::FromTranslation({1, 0, 0})));
    ASSERT_TRUE(InView(*a) && InView(*b));
    // Once the two overlap, one pass separates them and a second pass confirms nothing is left.
    EXPECT_EQ(Fixup(), 2);
}

TEST_F(InterpenetrationManagerTest, OnlyCharactersInViewAndNothingInTheEditor)
{
    Character* a = Place(0, 0, 1);
    Character* b = Place(1, 0, 1);
    // In the level editor no pass runs at all and nothing moves.
    gEngine->SetLevelEditor(true);
    EXPECT_EQ(Fixup(), 0);
    gEngine->SetLevelEditor(false);
    EXPECT_EQ(At(*a), Vec3(0, 0, 0));
    ASSERT_TRUE(InView(*a) && InView(*b));
    // Moving the camera target to (60, 0, 60) takes both characters out of the frustum.
    camera.SetTarget(WorldVec3(kRegion, Vec3(60, 0, 60)));
    camera.Update();
    ASSERT_FALSE(InView(*a) || InView(*b));
    // One pass still runs, but characters out of view are not pushed.
    EXPECT_EQ(Fixup(), 1);
    EXPECT_EQ(At(*b), Vec3(1, 0, 0));
}

} // namespace
} // namespace GAME::Test
