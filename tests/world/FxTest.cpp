/*
 * Tests how long effect objects live: mesh effects, effect packs, lightning, radius magic,
 * periodic sound objects and the SpecialFX holder. Each fixture writes records into the test
 * database, spawns objects from them, and drives them by hand through InitialUpdate, UpdateSelf,
 * Frame or animation callbacks. Object ids are stored before an update that may destroy an object,
 * and later checks go through Exists(id) rather than the pointer. LightningTest builds on
 * CombatWorldFixture; the other fixtures build on LevelObjectsFixture.
 */
#include "world/FxMesh.h"
#include "world/FxPak.h"

#include "core/RandomUniform.h"
#include "engine/EffectEntity.h"
#include "engine/GraphicsEngine.h"
#include "engine/GraphicsMeshInstance.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/SoundPak.h"
#include "engine/WorldVec3.h"
#include "game/GameEngine.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/LevelObjectsFixture.h"
#include "world/Lightning.h"
#include "world/RadiusMagic.h"
#include "world/SoundObject.h"
#include "world/SpecialFX.h"

#include <gtest/gtest.h>
#include <vector>

namespace GAME::Test {
namespace {

class FxTest : public LevelObjectsFixture {
protected:
    void SetUp() override
    {
        LevelObjectsFixture::SetUp();
        // Three seconds long: the effects here end on its End event, never by running out.
        GraphicsEngine::Instance().DescribeAnimation("Fx/Swirl.anm", {90, 30, 1.0f});
    }
    void TearDown() override
    {
        LevelObjectsFixture::TearDown();
        // The graphics engine is a singleton that outlives the fixture, so it is reset here to
        // drop the animation described in SetUp.
        GraphicsEngine::Instance().Reset();
    }

    // Spawns an FxMesh from the given lines and runs its InitialUpdate, so callers get an effect
    // ready for UpdateSelf. Paths run Mesh1.dbr, Mesh2.dbr and so on as made counts up.
    FxMesh* PlaceMesh(std::initializer_list<std::string> lines)
    {
        // A record path of its own each: records are read once.
        const std::string path = "Records/Effects/Mesh" + std::to_string(++made) + ".dbr";
        auto* mesh = SpawnAt<FxMesh>(path, lines);
        mesh->InitialUpdate();
        return mesh;
    }
    // Delivers the animation's End event directly, so a test can end the effect without three
    // seconds of updates.
    static void End(FxMesh& mesh) { mesh.AnimationCallback(0, Name::Create("End")); }
    // Counts the meshes placed in the current test, giving each one its own record path.
    int made = 0;
};

TEST_F(FxTest, WithoutFadeTimesAMeshEffectGoesAtItsEndUnlessItLoops)
{
    struct Row {
        const char* loop;
        bool gone;
    };
    // A non-looping mesh is expected to go after End; a looping one is expected to stay, because
    // the end of one pass of its animation does not end the effect.
    for (const Row& row : {Row{"loop = 0", true}, Row{"loop = 1", false}}) {
        SCOPED_TRACE(row.loop);
        FxMesh* mesh = PlaceMesh({"Class = FxMesh", "meshName = Fx/Swirl.msh",
                                  "animationName = Fx/Swirl.anm", row.loop});
        // No fade times are given, so the fade state starts at 0.
        EXPECT_EQ(mesh->GetFadeState(), 0);
        mesh->UpdateSelf(33);
        // An ASSERT is used because End would otherwise run on an object that is already gone.
        ASSERT_TRUE(Exists(mesh->GetObjectId()));
        End(*mesh);
        mesh->UpdateSelf(33);
        EXPECT_EQ(!Exists(mesh->GetObjectId()), row.gone);
    }
}

TEST_F(FxTest, APackSpawnsItsMembersOnceAndGoesOnTheFirstUpdateThatTakesTime)
{
    database.WriteRecord("Records/Effects/Spark.dbr", {"Class = EffectEntity"});
    database.WriteRecord(
        "Records/Effects/Ring.dbr",
        {"Class = FxMesh", "loop = 1", "meshName = Fx/Ring.msh", "animationName = Fx/Swirl.anm"});
    // The pack names a particle record, a record that was never written, and a looping mesh. The
    // missing record is skipped, so only two members are spawned.
    auto* pak = SpawnAt<FxPak>(
        "Records/Effects/Gate.dbr",
        {"Class = FxPak", "particleEffectNames = Records/Effects/Spark.dbr;Records/Nothing.dbr",
         "meshEffectNames = Records/Effects/Ring.dbr"},
        {4, 0, 4});
    const uint32_t id = pak->GetObjectId();
    const size_t before = TheWorld().GetEntityCount();
    pak->InitialUpdate();
    pak->LoadResources();
    // The count is taken after both InitialUpdate and LoadResources, and it rises by two: Spark
    // and Ring, with nothing from Records/Nothing.dbr.
    EXPECT_EQ(TheWorld().GetEntityCount(), before + 2);

    // A frame of zero time leaves the pack in place. The first frame that takes time removes it.
    Frame(0);
    EXPECT_TRUE(Exists(id));
    Frame(33);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(TheWorld().GetEntityCount(), before + 1) << "the looping ring stays";
}

class LightningTest : public CombatWorldFixture {
protected:
    // Spawns lightning under one record path with the given keys. Unlike PlaceMesh, it runs no
    // InitialUpdate.
    Lightning* Bolt(std::initializer_list<std::string> keys)
    {
        return SpawnAt<Lightning>("Records/Effects/Bolt.dbr", keys);
    }
};

TEST_F(LightningTest, NoBoltsOrABoltOfNoTimeGoOnTheFirstUpdate)
{
    Lightning* none = Bolt({"Class = Lightning"});
    none->SetTarget(WorldVec3(1, {0, 0, 0}), WorldVec3(1, {5, 0, 0}));
    // The id is kept before the update because that update is expected to destroy the object.
    const uint32_t noneId = none->GetObjectId();
    none->UpdateSelf(16);
    EXPECT_FALSE(Exists(noneId));

    Lightning* flash = Bolt({"Class = Lightning", "numberOfBolts = 1"});
    flash->SetTarget(WorldVec3(1, {0, 0, 0}), WorldVec3(1, {5, 0, 0}));
    // With one bolt and no travel time in its record, the bolt counts as having reached its target
    // as soon as the target is set.
    EXPECT_TRUE(flash->HasReachedTarget());
    const uint32_t flashId = flash->GetObjectId();
    flash->UpdateSelf(16);
    EXPECT_FALSE(Exists(flashId));
}

// Without an expansion time the ring ends at once, without dividing by zero.
TEST_F(LightningTest, AMagicRingGrowsToTwiceItsRadiusAndGoesOnTheUpdateAfterItsSecond)
{
    // An expansion of 100 checks growth over time. An expansion of 0 checks the path where the
    // ring reaches full size at once.
    for (const float expansion : {100.0f, 0.0f}) {
        SCOPED_TRACE(expansion);
        auto* magic =
            static_cast<RadiusMagic*>(ObjectManager::Instance().CreateObject("RadiusMagic"));
        TheWorld().AddEntity(magic, WorldAt({0, 0, 0}), false);
        magic->SetEffect(5.0f, expansion);
        const uint32_t id = magic->GetObjectId();
        if (expansion > 0.0f) {
            magic->UpdateSelf(1000);
            EXPECT_TRUE(Exists(id));
        }
        // A radius of 5 doubled gives 10. With an expansion of 100 this is reached after the 1000
        // update; with 0 it is reached at once. The next update of 1 then removes the ring.
        EXPECT_FLOAT_EQ(magic->GetCurrentRadius(), 10.0f);
        magic->UpdateSelf(1);
        EXPECT_FALSE(Exists(id));
    }
}

class SoundObjectTest : public LevelObjectsFixture {
protected:
    void SetUp() override
    {
        LevelObjectsFixture::SetUp();
        // This bell record is the periodicSound named by every sound object in these tests.
        database.WriteRecord("Records/Sounds/Bell.dbr", {"Class = SoundPak", "falloff = 4"});
    }

    SoundObject* Place(std::initializer_list<std::string> lines)
    {
        auto* object = SpawnAt<SoundObject>("Records/Sounds/Object.dbr", lines);
        object->InitialUpdate();
        return object;
    }
};

TEST_F(SoundObjectTest, AFixedPeriodDrawsNothingAndAPlayingSoundIsNotRestarted)
{
    SoundObject* object = Place(
        {"Class = SoundObject", "periodicSound = Records/Sounds/Bell.dbr", "soundPeriod = 1.5"});
    // The random generator's state is kept so the test can show that a fixed period draws no
    // random number.
    const uint32_t state = gGameEngine->GetRandomGen().GetState();
    std::vector<int32_t> waits{object->GetPeriodic().GetTimeLeft()};
    // Each update runs exactly the time left, so every update reaches the end of a period. The
    // wait is then reset to 1500 ms, from soundPeriod 1.5.
    for (int frame = 0; frame < 3; ++frame) {
        object->UpdateSelf(waits.back());
        waits.push_back(object->GetPeriodic().GetTimeLeft());
    }
    EXPECT_EQ(waits, (std::vector<int32_t>{1500, 1500, 1500, 1500}));
    EXPECT_EQ(gGameEngine->GetRandomGen().GetState(), state);

    SoundPak* bell = object->GetPeriodic().GetSound();
    // With the bell held playing, the update at the next period's end adds no request. The count
    // stays at the three from the earlier periods.
    bell->HoldPlaying(true);
    object->UpdateSelf(1500);
    EXPECT_EQ(bell->GetPlayRequests().GetSize(), 3u);
}

TEST_F(SoundObjectTest, HugeOrMissingTimesSaturateRatherThanWrap)
{
    SoundObject* object = Place({"Class = SoundObject", "periodicSound = Records/Sounds/Bell.dbr",
                                 "soundPeriod = 1e30", "randomPeriodMin = nan"});
    // A period of 1e30 seconds is clamped to INT32_MAX ms instead of overflowing the int32 wait.
    EXPECT_EQ(object->GetPeriodic().GetTimeLeft(), INT32_MAX);
    // Running the whole INT32_MAX wait ends the period once, which gives exactly one play request.
    object->UpdateSelf(INT32_MAX);
    EXPECT_EQ(object->GetPeriodic().GetSound()->GetPlayRequests().GetSize(), 1u);
}

class SpecialFXTest : public LevelObjectsFixture {
protected:
    void SetUp() override
    {
        LevelObjectsFixture::SetUp();
        database.WriteRecord("Records/Effects/Glow.dbr", {"Class = EffectEntity"});
        // The actor owns the effect that LoadFX creates. The effect pointer is kept so the tests
        // can still inspect it after SpecialFX lets go of it.
        owner = SpawnAt<Actor>("Records/Owner.dbr", {"Class = Actor"});
        fx.LoadFX("Records/Effects/Glow.dbr", owner);
        effect = fx.GetEffect();
    }
    SpecialFX fx;
    Actor* owner = nullptr;
    EffectEntity* effect = nullptr;
};

TEST_F(SpecialFXTest, ReleasedUnstartedTheEffectIsDestroyed)
{
    const uint32_t id = effect->GetObjectId();
    fx.ReleaseFx(WorldAt({3, 0, 3}));
    // Released before StartFx, the effect is already unknown to the object manager when ReleaseFx
    // returns, and it is detached from its owner.
    EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
    EXPECT_EQ(fx.GetEffect(), nullptr);
    EXPECT_EQ(owner->GetNumAttachedEntities(), 0u);
}

TEST_F(SpecialFXTest, ReleasedStartedTheEffectIsLeftToTheWorldAndForgotten)
{
    fx.StartFx();
    fx.ReleaseFx(WorldAt({3, 0, 3}));
    EXPECT_EQ(fx.GetEffect(), nullptr);
    ASSERT_TRUE(Exists(effect->GetObjectId()));
    EXPECT_TRUE(effect->IsInWorld());
    EXPECT_TRUE(effect->IsEmitting());
    EXPECT_EQ(effect->GetAttachParent(), nullptr);
    // Exactly one request was made to add the effect to the world, and it was made with its flag
    // set.
    ASSERT_EQ(effect->GetAddToWorldRequests().size(), 1u);
    EXPECT_TRUE(effect->GetAddToWorldRequests()[0].flag);
    // DeleteFx after a release leaves the effect alone, because SpecialFX no longer holds it.
    fx.DeleteFx();
    EXPECT_TRUE(Exists(effect->GetObjectId())) << "no longer ours to delete";
}

} // namespace
} // namespace GAME::Test
