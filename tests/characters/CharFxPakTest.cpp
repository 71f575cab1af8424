/*
 * Tests CharFxPak, which loads particle effects, mesh effects and sounds from a record and plays
 * them on a parent character, and PFxManager, which creates, starts, stops and removes effect
 * objects hung on an actor. Every effect is an object in ObjectManager reached by id, so the tests
 * check through the registry when effects exist, stay attached or are destroyed. A pack needs
 * LoadFromDatabase, then SetParent, then InitializeFxPak before Enable has any effect. The
 * settling and lifetime cases drive Update and engine frames to show that stopped or removed
 * effects leave once their particles die out.
 */
#include "characters/CharFxPak.h"

#include "characters/PFxManager.h"
#include "engine/Actor.h"
#include "engine/EffectEntity.h"
#include "engine/Engine.h"
#include "engine/SoundPak.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundPaks.h"
#include "world/FxMesh.h"

namespace GAME::Test {
namespace {

constexpr const char* kPack = "Records/Fx/Packs/Burn.dbr";

// Exposes the character's protected effect manager, so tests can count the effects a pack put on
// it.
class FxCharacter : public Character {
public:
    PFxManager& Effects() { return pfxManager; }
};

// Returns null once the effect has been destroyed, which is how the tests see removal.
EffectEntity* Particle(uint32_t id)
{
    return ObjectManager::Instance().GetObject<EffectEntity>(id);
}

class CharFxPakTest : public EngineFixture {
protected:
    // Writes an effect, a mesh with an attach point, three sound packs, and a pack record naming
    // them all. It then registers the character that packs are parented to.
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord("Records/Fx/A.dbr", {"Class = EffectEntity"});
        database.WriteRecord("Records/Fx/Shell.dbr", {"Class = FxMesh", "attachPoint = Body"});
        for (const char* sound : {"Start", "Stop", "Hum"})
            database.WriteRecord(std::string("Records/Sounds/") + sound + ".dbr",
                                 {"Class = SoundPak"});
        database.WriteRecord(kPack, {"particleEffectNames = Records/Fx/A.dbr",
                                     "meshEffectNames = Records/Fx/Shell.dbr",
                                     "startSound = Records/Sounds/Start.dbr",
                                     "stopSound = Records/Sounds/Stop.dbr",
                                     "activeSound = Records/Sounds/Hum.dbr"});
        character = new FxCharacter();
        ASSERT_TRUE(ObjectManager::Instance().RegisterObject(character));
    }

    // Follows the order a pack needs: load, then parent, then initialize.
    void LoadAndInitialize(CharFxPak& pack, const char* record = kPack) const
    {
        pack.LoadFromDatabase(record);
        pack.SetParent(character->GetObjectId());
        pack.InitializeFxPak();
    }

    FxCharacter* character = nullptr;
};

// UnLoad deactivates the pack and destroys its mesh effect at once, not on a later update.
TEST_F(CharFxPakTest, UnloadingStopsAndRemovesTheEffects)
{
    CharFxPak pack;
    LoadAndInitialize(pack);
    pack.Enable(true);
    const uint32_t mesh = pack.GetMeshEffectIds()[0];
    pack.UnLoad();
    EXPECT_FALSE(pack.IsActive());
    EXPECT_EQ(ObjectManager::Instance().GetObject(mesh), nullptr);
}

// Without a parent, initializing and enabling create no objects at all.
TEST_F(CharFxPakTest, WithoutItsCharacterThePackDoesNothing)
{
    CharFxPak pack;
    pack.LoadFromDatabase(kPack);
    const size_t objects = ObjectManager::Instance().GetObjectCount();
    pack.InitializeFxPak();
    pack.Enable(true);
    EXPECT_FALSE(pack.IsActive());
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objects);

    pack.SetParent(character->GetObjectId());
    pack.InitializeFxPak();
    pack.Enable(true);
    // The parent is destroyed while the pack is still enabled. Disabling and unloading afterward
    // must not touch it, and unloading still clears the effect ids.
    ObjectManager::Instance().DestroyObjectEx(character, "test", 1);
    ObjectManager::Instance().ProcessDestroyedObjects();
    pack.Enable(false);
    pack.UnLoad();
    EXPECT_TRUE(pack.GetParticleEffectIds().empty());
}

// The pack owns its sound objects. A reload destroys the three earlier ones and makes new ones,
// and destroying the pack removes those as well.
TEST_F(CharFxPakTest, OwnsItsSoundsAndReplacesThemOnAReload)
{
    uint32_t ids[3] = {};
    {
        CharFxPak pack;
        pack.LoadFromDatabase(kPack);
        const char* records[] = {"Records/Sounds/Start.dbr", "Records/Sounds/Stop.dbr",
                                 "Records/Sounds/Hum.dbr"};
        for (int i = 0; i < 3; ++i)
            ids[i] = Must(FindSound(records[i]))->GetObjectId();
        pack.LoadFromDatabase(kPack);
        for (uint32_t id : ids)
            EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
        ids[0] = FindSound("Records/Sounds/Start.dbr")->GetObjectId();
    }
    EXPECT_EQ(ObjectManager::Instance().GetObject(ids[0]), nullptr);
    EXPECT_EQ(FindSound("Records/Sounds/Hum.dbr"), nullptr);
}

// A missing pack record is logged once and leaves the pack empty.
TEST_F(CharFxPakTest, BadRecordsAreLoggedAndLeaveAnEmptyPack)
{
    database.WriteRecord("Records/Fx/Packs/Odd.dbr",
                         {"particleEffectNames = ;Records/Fx/Nothing.dbr",
                          "startSound = Records/Fx/A.dbr", "stopSound = Records/Sounds/None.dbr",
                          "useTintColor = perhaps"});
    CharFxPak pack;
    pack.LoadFromDatabase("Records/Fx/Packs/Missing.dbr");
    EXPECT_EQ(log.Count(1, "CharFxPak: record 'Records/Fx/Packs/Missing.dbr' could not be loaded"),
              1u);

    const uint32_t setsBefore = character->GetTintColorSetCount();
    // Both the empty entry and the missing entry keep a slot, each with id 0. The start sound,
    // whose record is not a sound pack, is never made, and the unreadable tint flag leaves the
    // character's tint untouched through enable and disable.
    LoadAndInitialize(pack, "Records/Fx/Packs/Odd.dbr");
    EXPECT_EQ(log.Count(1, "ObjectManager: record 'Records/Sounds/None.dbr' could not be loaded"),
              1u);
    EXPECT_EQ(log.Count(1, "ObjectManager: record 'Records/Fx/Nothing.dbr' could not be loaded"),
              1u);
    EXPECT_EQ(pack.GetParticleEffectIds(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(character->Effects().GetNumParticleEffects(), 0u);
    pack.Enable(true);
    pack.Enable(false);
    EXPECT_EQ(FindSound("Records/Fx/A.dbr"), nullptr);
    EXPECT_EQ(character->GetTintColorSetCount(), setsBefore);
}

constexpr const char* kSpark = "Records/Fx/Spark.dbr";
constexpr const char* kShell = "Records/Fx/Shell.dbr";

class PFxManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord(kSpark, {"Class = EffectEntity"});
        database.WriteRecord(kShell, {"Class = FxMesh", "attachPoint = Chest"});
        database.WriteRecord("Records/Sounds/Hum.dbr", {"Class = SoundPak"});
        // Every effect this manager makes hangs on this actor while it is started.
        manager.AttachActor(&actor);
    }

    static FxMesh* Mesh(uint32_t id) { return ObjectManager::Instance().GetObject<FxMesh>(id); }

    Actor actor;
    PFxManager manager;
};

// An empty name, a missing record and a non-effect record each give id 0. After the
// destroyed-object pass, no object made along the way remains.
TEST_F(PFxManagerTest, AddsParticleEffectsOnlyFromEffectRecords)
{
    const size_t before = ObjectManager::Instance().GetObjectCount();
    EXPECT_EQ(manager.AddParticleEffect("", "Chest"), 0u);
    EXPECT_EQ(manager.AddParticleEffect("Records/Fx/Missing.dbr", "Chest"), 0u);
    EXPECT_EQ(log.Count(1, "ObjectManager: record 'Records/Fx/Missing.dbr' could not be loaded"),
              1u);
    EXPECT_EQ(manager.AddParticleEffect("Records/Sounds/Hum.dbr", "Chest"), 0u);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), before);
    EXPECT_EQ(manager.GetNumParticleEffects(), 0u);

    EXPECT_NE(Particle(manager.AddParticleEffect(kSpark, "Chest")), nullptr);
}

TEST_F(PFxManagerTest, ARemovedIdleEffectCannotStartAndGoesAtTheFirstUpdate)
{
    uint32_t id = manager.AddParticleEffect(kSpark, "Chest");
    const uint32_t idle = id;
    // Removing an effect zeroes the caller's id. Starting it by its old id afterward does not make
    // it emit.
    manager.RemoveParticleEffect(id);
    EXPECT_EQ(id, 0u);
    manager.StartParticleEffect(idle);
    EXPECT_FALSE(Particle(idle)->IsEmitting());
    // An idle effect has no live particles, so the first update destroys it.
    manager.Update(16);
    EXPECT_EQ(Particle(idle), nullptr);
}

TEST_F(PFxManagerTest, MeshEffectsHangOnTheActorWhileStartedAndGoAtOnceWhenRemoved)
{
    // An empty name and a record that is not a mesh both give 0.
    EXPECT_EQ(manager.AddMeshEffect(""), 0u);
    EXPECT_EQ(manager.AddMeshEffect(kSpark), 0u);
    uint32_t id = manager.AddMeshEffect(kShell);
    const uint32_t kept = id;
    FxMesh* mesh = Must(Mesh(id));

    // Starting twice starts once, and stopping twice stops once. A stopped mesh is detached from
    // the actor.
    manager.StartMeshEffect(id);
    manager.StartMeshEffect(id);
    EXPECT_EQ(mesh->GetStartCount(), 1u);

    manager.StopMeshEffect(id);
    manager.StopMeshEffect(id);
    EXPECT_EQ(mesh->GetStopCount(), 1u);
    EXPECT_EQ(mesh->GetAttachParent(), nullptr);

    manager.StartMeshEffect(id);
    // Removing a started mesh stops it first and then destroys it immediately.
    manager.RemoveMeshEffect(id);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(mesh->GetStopCount(), 2u);
    EXPECT_EQ(Mesh(kept), nullptr);
}

// The manager's destructor destroys every effect, whether it was started or not. After the
// destroyed-object pass, the actor keeps no children.
TEST_F(PFxManagerTest, GoingAwayDestroysEveryEffectAttachedOrNot)
{
    uint32_t attached = 0, loose = 0, mesh = 0;
    {
        PFxManager local;
        local.AttachActor(&actor);
        attached = local.AddParticleEffect(kSpark, "Chest");
        loose = local.AddParticleEffect(kSpark, "Chest");
        mesh = local.AddMeshEffect(kShell);
        local.StartParticleEffect(attached);
        local.StartMeshEffect(mesh);
    }
    EXPECT_EQ(Particle(attached), nullptr);
    EXPECT_EQ(Particle(loose), nullptr);
    EXPECT_EQ(Mesh(mesh), nullptr);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_TRUE(actor.GetAttachedChildren().empty());
}

TEST_F(PFxManagerTest, EffectsDestroyedElsewhereOrWithoutAnActorAreHandledQuietly)
{
    // With no actor, a started effect emits but hangs on nothing.
    PFxManager bare;
    uint32_t id = bare.AddParticleEffect(kSpark, "Chest");
    bare.StartParticleEffect(id);
    EXPECT_TRUE(Particle(id)->IsEmitting());
    EXPECT_EQ(Particle(id)->GetAttachParent(), nullptr);
    // With no actor to hang it on, a one-shot would never go away: none is made.
    bare.OneShotParticleEffect(kSpark, "Head");
    // Only the one particle effect exists, which shows the one-shot was never made.
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), 1u);

    uint32_t gone = manager.AddParticleEffect(kSpark, "Chest");
    uint32_t goneMesh = manager.AddMeshEffect(kShell);
    manager.StartParticleEffect(gone);
    manager.StartMeshEffect(goneMesh);
    // Effects destroyed behind the manager's back must be dropped quietly, by remove, by update,
    // or by both.
    ObjectManager::Instance().DestroyObjectEx(Particle(gone), "test", 1);
    ObjectManager::Instance().DestroyObjectEx(Mesh(goneMesh), "test", 2);
    ObjectManager::Instance().ProcessDestroyedObjects();
    manager.RemoveParticleEffect(gone);
    manager.Update(16);
    manager.Update(16);
    manager.RemoveMeshEffect(goneMesh);
    EXPECT_EQ(manager.GetNumParticleEffects(), 0u);
    EXPECT_EQ(manager.GetNumMeshEffects(), 0u);
}

// The manager visits only effects that were stopped or removed; these cases change an effect
// after it joined that list, which must not leave the list stale.
using PFxSettlingTest = PFxManagerTest;

// Restarting after a stop takes the effect off the settling list. Two updates without live
// particles leave it attached.
TEST_F(PFxSettlingTest, ARestartedEffectStaysOnUntilItIsStoppedAgain)
{
    const uint32_t id = manager.AddParticleEffect(kSpark, "Chest");
    manager.StartParticleEffect(id);
    manager.StopParticleEffect(id);
    manager.StartParticleEffect(id);
    EffectEntity* effect = Particle(id);
    effect->SetHasActiveParticles(false);
    manager.Update(16);
    manager.Update(16);
    EXPECT_EQ(effect->GetAttachParent(), &actor);

    // Once stopped again, the first update with no live particles detaches it.
    manager.StopParticleEffect(id);
    effect->SetHasActiveParticles(false);
    manager.Update(16);
    EXPECT_EQ(effect->GetAttachParent(), nullptr);
}

TEST_F(PFxSettlingTest, EffectsThatSettleAtOnceAndLaterAllGoInIdOrder)
{
    uint32_t ids[3] = {};
    for (uint32_t& id : ids) {
        id = manager.AddParticleEffect(kSpark, "Chest");
        manager.StartParticleEffect(id);
    }
    const uint32_t first = ids[0];
    const uint32_t last = ids[2];
    // Removals and an outside destruction happen before any update. The middle effect is already
    // gone, so its removal has nothing left to settle.
    manager.RemoveParticleEffect(ids[2]);
    ObjectManager::Instance().DestroyObjectEx(Particle(ids[1]), "test", 1);
    ObjectManager::Instance().ProcessDestroyedObjects();
    manager.RemoveParticleEffect(ids[1]);
    manager.RemoveParticleEffect(ids[0]);
    // The first and last effects still have live particles, so one update keeps both attached.
    manager.Update(16);
    EXPECT_EQ(actor.GetAttachedChildren().size(), 2u);
    Particle(first)->SetHasActiveParticles(false);
    Particle(last)->SetHasActiveParticles(false);
    // Once their particles are dead, one update detaches both, and the next destroys them and
    // empties the manager.
    manager.Update(16);
    EXPECT_TRUE(actor.GetAttachedChildren().empty());
    manager.Update(16);
    EXPECT_EQ(Particle(first), nullptr);
    EXPECT_EQ(Particle(last), nullptr);
    EXPECT_EQ(manager.GetNumParticleEffects(), 0u);
}

// Nothing draws here, so the particles a stopped effect leaves must die on the game clock by
// themselves; otherwise every effect a character drops stays on it and in the manager.
struct LifetimeRow {
    // Used as the test-name suffix by the instantiation's name generator.
    const char* name;
    // Whether StopParticleEffect is called after the first lifetime.
    bool stop;
    // Whether RemoveParticleEffect is called after the first lifetime.
    bool remove;
    // Whether the effect should still hang on the actor after the second lifetime.
    bool attachedAfterLifetime;
    // How many manager entries should remain after the second lifetime.
    size_t entriesAfterLifetime;
};

class PFxLifetimeTest : public PFxSettlingTest, public ::testing::WithParamInterface<LifetimeRow> {
protected:
    // Advances in whole 50 ms frames, running the engine before the manager each time. A length
    // that is not a multiple of 50 therefore rounds up to the next frame.
    void Play(uint64_t ms)
    {
        constexpr int32_t kFrameMs = 50;
        for (uint64_t played = 0; played < ms; played += kFrameMs) {
            gEngine->RunFrame(kFrameMs);
            manager.Update(kFrameMs);
        }
    }
};

TEST_P(PFxLifetimeTest, StoppedParticlesDieOutWithinTheirLifetime)
{
    const LifetimeRow& row = GetParam();
    uint32_t id = manager.AddParticleEffect(kSpark, "Chest");
    manager.StartParticleEffect(id);
    // Playing a full lifetime first ensures live particles exist when the effect is stopped or
    // removed.
    Play(EffectEntity::kParticleLifetimeMs);
    if (row.stop)
        manager.StopParticleEffect(id);
    if (row.remove)
        manager.RemoveParticleEffect(id);
    // Just short of a lifetime after the stop, the particles are still alive, so every row remains
    // attached.
    Play(EffectEntity::kParticleLifetimeMs - 100);
    EXPECT_EQ(actor.GetAttachedChildren().size(), 1u) << "particles still alive";

    // After the lifetime has passed, stopped effects have detached. Removed ones have also left
    // the manager, while merely stopped ones keep their entry.
    Play(200);
    EXPECT_EQ(actor.GetAttachedChildren().size(), row.attachedAfterLifetime ? 1u : 0u);
    EXPECT_EQ(manager.GetNumParticleEffects(), row.entriesAfterLifetime);
}

// Names each case after its row, so a failure shows which of the four sequences broke.
INSTANTIATE_TEST_SUITE_P(Effects, PFxLifetimeTest,
                         ::testing::Values(LifetimeRow{"Looping", false, false, true, 1},
                                           LifetimeRow{"Stopped", true, false, false, 1},
                                           LifetimeRow{"Removed", false, true, false, 0},
                                           LifetimeRow{"StoppedThenRemoved", true, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace GAME::Test
