/*
 * Tests the character rag doll in three areas. The first is how an effect record becomes starting
 * velocities on its rigid bodies. The second is how the text parsers turn words into effects and
 * vectors. The third is when a character builds a rag doll or a rigid body and how the world stops
 * the simulation. Velocity tests use a four-body rag doll built by hand around a monster that
 * reports no current animation. Each Throw stores effect data on the monster, builds a fresh rag
 * doll and starts it. The physics tests instead let the character create its own physics object
 * from its physics type.
 */
#include "characters/CharacterRagDoll.h"

#include "characters/Monster.h"
#include "engine/ABBox.h"
#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/GraphicsAnim.h"
#include "engine/Name.h"
#include "engine/PhysicsObject.h"
#include "engine/PhysicsRigidBody.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "tests/characters/CharacterHelpers.h"

namespace GAME::Test {
namespace {

// Reporting no current animation is what drives the rag doll down its "no animation" paths in
// these tests.
class Posed : public Monster {
public:
    GraphicsAnim* GetCurrentAnimation() const override { return nullptr; }
};

// Chains four bodies Bone0→Bone1 … Bone3→Bone4, so each loop in the tests checks four bodies.
class TestRagDoll : public CharacterRagDoll {
public:
    explicit TestRagDoll(Character* character) : CharacterRagDoll(character)
    {
        for (int i = 0; i < 4; ++i)
            AddRigidBody(Name::Create("Bone" + std::to_string(i)),
                         Name::Create("Bone" + std::to_string(i + 1)));
    }
};

// Fields left unset default to zero, so an effect built with no other arguments has no direction,
// speed or amplification.
CharacterRagDoll::EffectData Effect(CharacterRagDoll::Effect effect, const Vec3& direction = {},
                                    float speed = 0.0f, float amplification = 0.0f)
{
    CharacterRagDoll::EffectData data;
    data.effect = effect;
    data.direction = direction;
    data.speed = speed;
    data.amplification = amplification;
    return data;
}

CharacterRagDoll::EffectData Hit(const Vec3& direction, float speed, float amplification)
{
    return Effect(CharacterRagDoll::TakeHit, direction, speed, amplification);
}

class CharacterRagDollTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        monster = Place<Posed>(database, "Records/Creatures/Limp.dbr", {"characterLife = 100"});
    }

    // Each call replaces, and so destroys, the previous rag doll. References from an earlier Throw
    // must not be kept.
    TestRagDoll& Throw(const CharacterRagDoll::EffectData& data)
    {
        monster->SetRagdollData(data, true);
        ragDoll = std::make_unique<TestRagDoll>(monster);
        ragDoll->SetSimulationTimeMs(1000);
        ragDoll->StartSimulation();
        return *ragDoll;
    }

    Posed* monster = nullptr;
    std::unique_ptr<TestRagDoll> ragDoll;
};

TEST_F(CharacterRagDollTest, ATakeHitIsClampedAndSpreadAroundTheLiftedBlow)
{
    // 0.5 amplifies by no less than 1: 20 clamps to 12, spread 6, lift 3.996.
    for (const auto& body : Throw(Hit(Vec3(1, 0, 0), 20.0f, 0.5f)).GetRigidBodies()) {
        ASSERT_TRUE(body.velocitySet);
        // Continuing the comment above: the x component lies within the clamped 12 ± 6 spread, and
        // z within ±6.
        EXPECT_THAT(body.linearVelocity.x, Within(6.0f, 18.0f));
        EXPECT_FLOAT_EQ(body.linearVelocity.y, 3.996f);
        EXPECT_THAT(body.linearVelocity.z, Within(-6.0f, 6.0f));
    }
    // Speed 1 rises to 3, spread 3, lift 0.999.
    for (const auto& body : Throw(Hit(Vec3(0, 0, -2), 1.0f, 1.0f)).GetRigidBodies()) {
        EXPECT_THAT(body.linearVelocity.x, Within(-3.0f, 3.0f));
        EXPECT_FLOAT_EQ(body.linearVelocity.y, 0.999f);
        // Continuing the comment above: the direction (0, 0, -2) is treated as unit length, so z
        // stays within -3 ± 3.
        EXPECT_THAT(body.linearVelocity.z, Within(-6.0f, 0.0f));
    }
    for (const auto& body : Throw(Hit(Vec3(0, 0, 0), 20.0f, 1.0f)).GetRigidBodies())
        EXPECT_FALSE(body.velocitySet) << "no direction, no push";
    for (const auto& body :
         Throw(Effect(static_cast<CharacterRagDoll::Effect>(7))).GetRigidBodies())
        EXPECT_FALSE(body.velocitySet) << "an unknown effect";
}

TEST_F(CharacterRagDollTest, WithoutAnAnimationEveryBodyCrumplesWithTheDampedCappedMotion)
{
    GraphicsAnim run("Run", 10, 30, 2.0f);
    ASSERT_TRUE(monster->PlayAnimation(0, &run, true, 1.0f, 0));
    const CharacterRagDoll::EffectData crumple = Effect(CharacterRagDoll::Crumple);
    for (const auto& body : Throw(crumple).GetRigidBodies())
        EXPECT_EQ(body.linearVelocity, Vec3(0.0f, 0.0f, 1.6f));

    run.SetSpeed(10.0f);
    for (const auto& body : Throw(crumple).GetRigidBodies())
        EXPECT_FLOAT_EQ(body.linearVelocity.z, 4.5f) << "8 capped";
}

TEST(CharacterRagDollText, TheParsersAreExactAndCaseSensitive)
{
    // The lower-case word matches no effect and falls back to Random.
    EXPECT_EQ(CharacterRagDoll::GetEffectEnum("takehit"), CharacterRagDoll::Random);
    const WorldVec3 from(1, Vec3(1, 0, 0));
    const WorldVec3 to(1, Vec3(1, 0, 4));
    // Pull points from `to` back towards `from` as a unit vector. With points 4 apart on z, that
    // gives (0, 0, -1).
    EXPECT_EQ(CharacterRagDoll::GetDirectionVec("Pull", from, to), Vec3(0, 0, -1));
    // Identical points give the zero vector instead of dividing by a zero length.
    EXPECT_EQ(CharacterRagDoll::GetDirectionVec("Push", from, from), Vec3()) << "no NaNs";
    const WorldCoords facing(1, Coords({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {5, 0, 5}));
    EXPECT_EQ(CharacterRagDoll::GetPushVec("Left", facing), Vec3(0, 1, 0));
    EXPECT_EQ(CharacterRagDoll::GetElevationVec("Downward"), Vec3(0, -3, 0));
}

class CharacterPhysicsTest : public GameEngineFixture {
protected:
    // The character is registered with the object manager before its physics type is set.
    Character* NewCharacter(int32_t physicsType)
    {
        auto* character = new Character();
        EXPECT_TRUE(ObjectManager::Instance().RegisterObject(character));
        character->SetPhysicsType(physicsType);
        return character;
    }
};

TEST_F(CharacterPhysicsTest, TypeThreeMakesARagDollAndAnyOtherARigidBodyOnce)
{
    for (int32_t type : {0, 2, 3, 4}) {
        SCOPED_TRACE(type);
        Character* character = NewCharacter(type);
        character->CreatePhysicsObject();
        PhysicsObject* made = Must(character->GetPhysicsObject());
        // Only type 3 yields a rag doll. Types 0, 2 and 4 each yield a plain rigid body.
        EXPECT_EQ(dynamic_cast<CharacterRagDoll*>(made) != nullptr, type == 3);
        EXPECT_EQ(dynamic_cast<PhysicsRigidBody*>(made) != nullptr, type != 3);
        character->CreatePhysicsObject();
        // A second CreatePhysicsObject keeps the first object instead of building another.
        EXPECT_EQ(character->GetPhysicsObject(), made);
    }
}

TEST_F(CharacterPhysicsTest, BecomingARagDollStartsTheFallAndTheWorldEndsIt)
{
    Start();
    std::unique_ptr<World> previous = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    world.CreateRegion(1, {0, 0, 0}, ABBox({-10, -10, -10}, {10, 10, 10}));
    Character* character = NewCharacter(1);
    // Two bone pairs give a rag doll of exactly two bodies.
    character->AddRigidBodyBones(Name::Create("Bip01 Pelvis"), Name::Create("Bip01 Spine"));
    character->AddRigidBodyBones(Name::Create("Bip01 Spine"), Name::Create("Bip01 Head"));
    world.AddEntity(character, WorldCoords(1, Coords()), false);
    character->SetRagdollData(Hit(Vec3(1, 0, 0), 1.0f, 1.0f), true);

    // Switching to type 3 builds the rag doll at once and applies the stored hit, so the first
    // body already has a velocity.
    character->SetPhysicsType(3);
    auto* ragDoll = Must(dynamic_cast<CharacterRagDoll*>(character->GetPhysicsObject()));
    ASSERT_EQ(ragDoll->GetRigidBodies().size(), 2u);
    EXPECT_TRUE(ragDoll->GetRigidBodies()[0].velocitySet);

    // With a 100 ms simulation, one 50 ms world update leaves it running and the second reaches
    // 100 ms and disables it.
    ragDoll->SetSimulationTimeMs(100);
    world.UpdateEntities(50);
    EXPECT_TRUE(ragDoll->IsEnabled());
    world.UpdateEntities(50);
    EXPECT_FALSE(ragDoll->IsEnabled());
    world.RemoveEntity(character);
    gEngine->SetWorld(std::move(previous));
}

} // namespace
} // namespace GAME::Test
