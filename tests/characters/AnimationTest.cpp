/*
 * Tests animation pieces against a fixture graphics engine that is told which files exist or are
 * missing before anything loads. AnimationHandle plays on an actor's body channel, and
 * AnimationPool refuses entries that can't load. AnimationSet maps kinds outside its table to None
 * and caches its existence answers. AnimationSound owns the sound pack objects it creates, and
 * characters keep and reuse their per-hand-state sets when allocating again.
 * CharacterAnimationTest's TearDown checks that the loaded animation count returns to its value
 * from before Start, so any kept animation fails the test.
 */
#include "characters/AnimationBase.h"
#include "characters/AnimationHandle.h"
#include "characters/AnimationPool.h"
#include "characters/AnimationSet.h"
#include "characters/AnimationSound.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "engine/Actor.h"
#include "engine/GraphicsEngine.h"
#include "engine/Name.h"
#include "engine/SoundPak.h"
#include "items/EquipLocations.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/support/AnimationFixture.h"
#include "tests/support/EngineFixture.h"

namespace GAME::Test {
namespace {

class AnimationHandleTest : public AnimationFixture {
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        graphics.DescribeAnimation("Anims/Swing.anm", {12, 24, 3.0f});
        // The handle has speed 1.5 and no blend; TearDown unloads its animation before the fixture
        // tears down.
        handle = AnimationHandle(graphics.LoadAnimation("Anims/Swing.anm"), 1.5f, 0.0f);
    }
    void TearDown() override
    {
        graphics.UnloadAnimation(handle.animation);
        AnimationFixture::TearDown();
    }

    AnimationHandle handle;
};

TEST_F(AnimationHandleTest, PlaysOnTheBodyChannelWithScaledSpeedAndASaturatedBlend)
{
    // The channel speed is the handle's 1.5 times the requested 2.0, giving 3.0; no loop and no
    // repeat leave keepPlaying off.
    ASSERT_TRUE(handle.Play(actor, 2.0f, false, 0));
    const AnimationChannel* body = Must(actor.GetAnimationChannel(0));
    EXPECT_FALSE(body->keepPlaying);
    EXPECT_EQ(body->speed, 3.0f);

    // A blend time too large for an int is clamped to INT32_MAX; a repeat count of 2 or a loop
    // turns keepPlaying on.
    handle.blendTime = 1e20f;
    handle.Play(actor, 1.0f, false, 2);
    EXPECT_TRUE(body->keepPlaying);
    EXPECT_EQ(body->blendTimeMs, INT32_MAX);
    handle.Play(actor, 1.0f, true, 0);
    EXPECT_TRUE(body->keepPlaying);

    // Adjust multiplies in the same way: 1.5 times 2.0 is the speedMultiplier 3.0.
    handle.Adjust(actor, 2.0f);
    EXPECT_EQ(body->speedMultiplier, 3.0f);
}

TEST_F(AnimationHandleTest, RepeatTwoAnswersTheFirstEndTrueAndTheSecondFalse)
{
    const Name end = Name::Create("End");
    // With two repeats, a callback other than "End" answers false, the first "End" true and the
    // second false.
    handle.Play(actor, 1.0f, false, 2);
    EXPECT_FALSE(handle.HandleAnimationCallback(Name::Create("Hit")));
    EXPECT_TRUE(handle.HandleAnimationCallback(end));
    EXPECT_FALSE(handle.HandleAnimationCallback(end));

    // While looping, "End" answers false and repeatCount stays 2.
    handle.Play(actor, 1.0f, true, 2);
    EXPECT_FALSE(handle.HandleAnimationCallback(end));
    EXPECT_EQ(handle.repeatCount, 2);
}

using AnimationPoolTest = AnimationFixture;

TEST_F(AnimationPoolTest, AnEmptyNameOrAnAnimationThatDoesNotLoadLeavesThePoolEmpty)
{
    graphics.DeclareMissing("Anims/Gone.anm");
    AnimationPool pool;
    // Neither the empty name nor the missing file is added; only the missing file logs a line.
    pool.AddAnimation("", 1.0f, 5.0f, "");
    pool.AddAnimation("Anims/Gone.anm", 1.0f, 5.0f, "");
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_FALSE(pool.PlayAnimation(actor, Name::noName, 1.0f, false, 0));
    EXPECT_EQ(pool.GetAnimSpeed(), 0.0f);
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "AnimationPool:: Unable to load animation (Anims/Gone.anm)"}}));
}

using AnimationSetTest = AnimationFixture;

TEST_F(AnimationSetTest, AKindOutsideTheTableIsNone)
{
    // Kinds 32 and -1 both have empty text.
    EXPECT_EQ(AnimationSet::GetAnimTypeAsText(static_cast<AnimationSet_Type>(32)), "");
    EXPECT_EQ(AnimationSet::GetAnimTypeAsText(static_cast<AnimationSet_Type>(-1)), "");
    AnimationSet set;
    // Kind 40 falls back to the None holder, so it exists and plays, and the current type becomes
    // None.
    const auto outside = static_cast<AnimationSet_Type>(40);
    EXPECT_EQ(&set.GetAnimationBase(outside), &set.GetAnimationBase(AnimationSet_None));
    EXPECT_TRUE(set.DoesAnimationExist(outside));
    EXPECT_TRUE(set.PlayAnimation(actor, outside, Name::noName, 1.0f, false, 0));
    EXPECT_EQ(set.GetCurrentType(), AnimationSet_None);
}

// One case: the kind asked about, the kind filled, the file used, whether to fill through the
// holder GetAnimationBase hands out, and the expected answer afterwards.
struct Row {
    const char* name;
    AnimationSet_Type asked;
    AnimationSet_Type filled;
    const char* file;
    bool throughHolder;
    bool existsAfter;
};

// The set remembers its answers: each way of filling a holder must make it ask again.
TEST_F(AnimationSetTest, FillingAHolderAfterTheQuestionChangesTheAnswer)
{
    graphics.DeclareMissing("Anims/Gone.anm");
    const Row rows[] = {
        {"added through the set", AnimationSet_Walk, AnimationSet_Walk, "Anims/Walk.anm", false,
         true},
        {"added through the holder handed out", AnimationSet_Attack, AnimationSet_Attack,
         "Anims/Hit.anm", true, true},
        {"a name that does not load", AnimationSet_Spawn, AnimationSet_Spawn, "Anims/Gone.anm",
         false, false},
        {"another kind filled", AnimationSet_Run, AnimationSet_Walk, "Anims/Walk.anm", false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimationSet set;
        // Asking first stores an answer, so filling afterwards must make the set ask again; the
        // second ask checks that the new answer holds.
        EXPECT_FALSE(set.DoesAnimationExist(row.asked));
        if (row.throughHolder)
            set.GetAnimationBase(row.filled).AddAnimation(row.file, 1.0f, 1.0f, "");
        else
            set.AddAnimation(row.filled, row.file, 1.0f, 0.0f, "");
        EXPECT_EQ(set.DoesAnimationExist(row.asked), row.existsAfter);
        EXPECT_EQ(set.DoesAnimationExist(row.asked), row.existsAfter) << "asked twice";
    }
}

class AnimationSoundTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord("Records/Sounds/Roar.dbr", {"Class = SoundPak"});
        database.WriteRecord("Records/Sounds/Growl.dbr", {"Class = SoundPak"});
    }

    ObjectManager& objects = ObjectManager::Instance();
    // One sound name shared by every pack added in these tests.
    const Name roar = Name::Create("voxSound");
    Actor actor;
};

TEST_F(AnimationSoundTest, ANameKeepsItsFirstPackAndEveryPackIsDestroyedWithTheMap)
{
    {
        AnimationSound sounds;
        // An empty path, a chance of 0, a NaN chance and a missing record all leave the name
        // without a pack.
        sounds.AddSound(roar, "", 50.0f);
        sounds.AddSound(roar, "Records/Sounds/Roar.dbr", 0.0f);
        sounds.AddSound(roar, "Records/Sounds/Roar.dbr", NAN);
        sounds.AddSound(roar, "Records/Sounds/Missing.dbr", 50.0f);
        EXPECT_EQ(sounds.GetSound(roar), nullptr);

        // The first valid pack stays for the name; the Growl pack does not replace it.
        sounds.AddSound(roar, "Records/Sounds/Roar.dbr", 50.0f);
        sounds.AddSound(roar, "Records/Sounds/Growl.dbr", 80.0f);
        ASSERT_NE(sounds.GetSound(roar), nullptr);
        EXPECT_EQ(sounds.GetSound(roar)->GetObjectName(), "Records/Sounds/Roar.dbr");
        // One object exists inside the scope, and it is destroyed when the map goes, leaving one
        // entry in the destroy history.
        EXPECT_EQ(objects.GetObjectCount(), 1u);
    }
    EXPECT_EQ(objects.GetObjectCount(), 0u);
    EXPECT_EQ(objects.GetDestroyHistory().size(), 1u);
}

TEST_F(AnimationSoundTest, APackTornDownFirstIsLeftAlone)
{
    AnimationSound sounds;
    sounds.AddSound(roar, "Records/Sounds/Roar.dbr", 100.0f);
    // The pack is destroyed from outside; the map then finds no sound, and playing and preloading
    // still run.
    objects.DestroyAllObjects();
    EXPECT_EQ(sounds.GetSound(roar), nullptr);
    sounds.PlaySound(actor, roar, nullptr);
    sounds.PreLoad();
}

template <class Base> class Reallocating : public Base {
public:
    using Base::AllocateAnimSets;
};

class CharacterAnimationTest : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        graphics.Reset();
        loadedBefore = graphics.GetLoadedAnimationCount();
        Start();
    }
    void TearDown() override
    {
        GameEngineFixture::TearDown();
        EXPECT_EQ(graphics.GetLoadedAnimationCount(), loadedBefore) << "an animation was kept";
        graphics.Reset();
    }

    template <class T>
    T* Make(const std::string& path, std::initializer_list<std::string> lines,
            const char* weapon = nullptr, EquipLocations location = EquipLocations_LeftHand)
    {
        return Place<T>(database, path, lines, [&](T& character) {
            // The weapon, when given, is held in the given location while the character is placed.
            if (weapon != nullptr)
                Hold(character, weapon, location);
        });
    }

    static uint32_t Hold(Character& character, const char* weapon, EquipLocations location)
    {
        Object* item = ObjectManager::Instance().CreateObject(weapon);
        character.GetCombatManager().AttachItemAction(item->GetObjectId(), location);
        return item->GetObjectId();
    }

    // Switches the hand state, then returns whichever set is current.
    AnimationSet* SetOf(Character& character, EquipManager_HandState handState)
    {
        character.SetAnimation(handState);
        return character.GetAnimationSet();
    }

    GraphicsEngine& graphics = GraphicsEngine::Instance();
    size_t loadedBefore = 0;
};

TEST_F(CharacterAnimationTest, AllocatingAgainKeepsTheSetsAndAddsOnlyMissingOnes)
{
    auto* monster = Make<Reallocating<Monster>>(
        "Records/Creatures/Archer.dbr", {"bowAttackAnim1 = Bow", "spearAttackAnim1 = Spear"},
        "WeaponHunting_Bow");
    AnimationSet* bow = monster->GetAnimationSet();
    // Allocating again with the same bow keeps the very same set.
    monster->AllocateAnimSets();
    EXPECT_EQ(monster->GetAnimationSet(), bow);

    const uint32_t bowId = monster->GetCombatManager().GetEquipManager().GetLeftHandWeapon();
    // After the bow is swapped for a spear, allocating again adds a spear set while the bow set
    // survives.
    monster->GetCombatManager().DetachItemAction(bowId);
    Hold(*monster, "WeaponHunting_Spear", EquipLocations_RightHand);
    monster->AllocateAnimSets();
    AnimationSet* spear = monster->GetAnimationSet();
    EXPECT_NE(spear, bow);
    EXPECT_EQ(SetOf(*monster, EquipManager_HandState_Bow), bow);
    // The unarmed state was never allocated, so the bow set stays current.
    EXPECT_EQ(SetOf(*monster, EquipManager_HandState_Unarmed), bow) << "never allocated";

    auto* player = Make<Reallocating<Player>>("Records/Creatures/Hero.dbr", {"bowAttackAnim1 = B"});
    AnimationSet* playerBow = SetOf(*player, EquipManager_HandState_Bow);
    AnimationSet* unarmed = SetOf(*player, EquipManager_HandState_Unarmed);
    // For the player, allocating again keeps the unarmed set current and the bow set unchanged,
    // still able to play an attack.
    player->AllocateAnimSets();
    EXPECT_EQ(player->GetAnimationSet(), unarmed);
    EXPECT_EQ(SetOf(*player, EquipManager_HandState_Bow), playerBow);
    EXPECT_TRUE(player->CanPlayAnimation(AnimationSet_Attack)) << "still filled";
}

} // namespace
} // namespace GAME::Test
