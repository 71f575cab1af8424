/*
 * Drives ControllerPlayer from a fixture that builds a CommandLogPlayer in a scoped world,
 * attaches the controller, and then feeds it mouse clicks, skill requests, pet orders and
 * condition changes. Tests read the outcome in three ways: the executing state's name, the
 * controller's remembered enemy, ally, pet or repeat target, and the command types the player
 * collected in sent. Place writes a record and adds the object on the x axis, while the player
 * stands at the origin, so each distance in the tests is a plain x offset. Two subclasses rebuild
 * the fixture with a melee range of 1.0 and a chosen default skill class. One uses a test skill
 * whose answers can be switched, the other the weapon attack.
 */
#include "ai/ControllerPlayer.h"

#include "ai/ControllerPlayerStateUseSkill.h"
#include "characters/CharacterConfigCommands.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "core/RTTI_ClassInfo.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/ActivityManager.h"
#include "items/HotSlotOption.h"
#include "items/Item.h"
#include "items/PlayerHotSlotCtrl.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "tests/ai/AiWorldFixture.h"
#include "tests/support/AiScopedWorld.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/MadeObjects.h"
#include "tests/support/RecordingPlayers.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GAME {

// Skill whose target query always succeeds and whose warm-up answer and repeat flag the tests set
// directly; SetReason is made public so a test can pick the refusal a use query reports.
class ControllerPlayerTestSkill : public Skill {
    GAME_DECLARE_CLASS(ControllerPlayerTestSkill)

public:
    // Accepts any target without looking at owner, point or radius, so the skill tests measure the
    // controller's own reach check rather than the skill's.
    bool GetValidTarget(const Character& /*owner*/, uint32_t& /*target*/,
                        const WorldVec3& /*point*/, bool /*aroundSelf*/, float /*radius*/) override
    {
        return true;
    }
    // AWarmingUpSkillSwallowsRequests flips warmingUp to make the controller see a warm-up in
    // progress.
    bool GetWarmUpWasActive() const override { return warmingUp; }
    // Writes the base Skill's repeatable field, which decides whether a repeat restarts the delay
    // at 200 or sets it to 0.
    void SetRepeatable(bool value) { repeatable = value; }
    using Skill::SetReason;
    bool warmingUp = false;
};

// Registers the class under its name, so the Class line that Build writes into
// DefaultWeaponAttack.dbr can create it.
GAME_IMPLEMENT_CLASS(ControllerPlayerTestSkill, Skill);

// Counts as lying in the world while its coordinates never got a region.
class ControllerPlayerTestLostItem : public Item {
    GAME_DECLARE_CLASS(ControllerPlayerTestLostItem)

public:
    bool IsInWorld() const override { return true; }
};

// Registered so CreateObject can make it by class name; the pickup test creates it but never adds
// it to a world.
GAME_IMPLEMENT_CLASS(ControllerPlayerTestLostItem, Item);

namespace Test {
namespace {

// Each test gets a fresh engine, a world, a CommandLogPlayer set as the main player at the origin
// of region 1, and a ControllerPlayer attached to it.
class ControllerPlayerTest : public GameEngineFixture {
protected:
    // The default build uses no extra settings and keeps the stock default skill record.
    void SetUp() override { Build({}); }

    // The default-skill record is written before Start and before the player is created, and the
    // controller is attached and given its InitialUpdate only after the player's InitialUpdate.
    void Build(std::initializer_list<std::string> settings, const char* defaultSkillClass = nullptr)
    {
        GameEngineFixture::SetUp();
        if (defaultSkillClass != nullptr)
            database.WriteRecord("Records/Skills/Default/DefaultWeaponAttack.dbr",
                                 {std::string("Class = ") + defaultSkillClass});
        Start(settings);
        // Held in the optional so the world lives exactly as long as the fixture.
        World& world = *scopedWorld.emplace(100.0f);
        ObjectManager& objects = ObjectManager::Instance();
        // A run animation lets the character walk.
        database.WriteRecord("Records/Creatures/PC/Tester.dbr",
                             {"Class = CommandLogPlayer", "unarmedRunAnim = Run"});
        player = objects.CreateObjectFromFile<CommandLogPlayer>("Records/Creatures/PC/Tester.dbr");
        // The player is named the main player before it is added to the world.
        Game().GetPlayerManagerClient()->SetMainPlayer(player->GetObjectId());
        world.AddEntity(player, WorldCoords(1, Coords::Identity()), false);
        player->InitialUpdate();
        controller = GiveController<ControllerPlayer>(*player);
        controller->InitialUpdate();
    }

    // Builds points on region 1 at height 0, the same region that Build and Place add entities to.
    static WorldVec3 At(float x, float z) { return WorldVec3(1, Vec3(x, 0, z)); }
    // Returns an empty string when no state executes, so EXPECT_EQ never compares against a null
    // pointer.
    std::string State() const
    {
        const char* name = controller->GetExecutingStateName();
        return name != nullptr ? name : "";
    }
    // Sets the first flag, clears the next two and passes repeat in the fourth, where true stands
    // for a held button; the controller may rewrite target through the reference, as the stale-id
    // case shows when it sets it to 0.
    bool Click(const WorldVec3& point, uint32_t target = 0, bool repeat = false)
    {
        return controller->HandleActionFromMouse(true, false, false, repeat, point, target);
    }
    // The record is the class line plus one optional extra line; the object is created from it and
    // added at (x, 0, 0), so x is also its distance from the player.
    template <class T>
    T* Place(const char* record, const char* className, float x, const char* extra = "")
    {
        database.WriteRecord(record, {std::string("Class = ") + className, extra});
        T* made = ObjectManager::Instance().CreateObjectFromFile<T>(record);
        gEngine->GetWorld()->AddEntity(made, WorldCoords(1, Coords::FromTranslation(Vec3(x, 0, 0))),
                                       false);
        return made;
    }

    // Owned by the ObjectManager; the fixture only keeps the pointers.
    CommandLogPlayer* player = nullptr;
    ControllerPlayer* controller = nullptr;
    std::optional<AiScopedWorld> scopedWorld;
};

// A held repeat ends in three cases: the target is dead, the id names no object, or the player is
// teleporting.
TEST_F(ControllerPlayerTest, AHeldTargetThatDiedOrVanishedOrATeleportEndsTheRepeat)
{
    Monster* enemy = Place<Monster>("Records/Creatures/Foe.dbr", "Monster", 4.0f);
    controller->SetMouseRepeat(enemy->GetObjectId(), At(4, 0));
    enemy->SetLifeState(LifeState_Dead);
    uint32_t target = 0;
    controller->HandleActionFromMouse(true, false, false, true, At(4, 0), target);
    EXPECT_EQ(controller->GetRepeatTarget(), 0u);

    // An id that names nothing any more: the same, where it used to act on a stale id.
    controller->SetMouseRepeat(123456, At(4, 0));
    // Nonzero, so the test can see the controller clear it.
    target = 5;
    EXPECT_FALSE(controller->HandleActionFromMouse(true, false, false, true, At(4, 0), target));
    EXPECT_EQ(target, 0u);

    // Neither the target nor the point matches anything real, so only the teleport can be what
    // ends this repeat.
    controller->SetMouseRepeat(7, At(1, 1));
    player->SetTeleporting(true);
    target = 9;
    EXPECT_FALSE(controller->HandleActionFromMouse(true, false, false, true, At(5, 0), target));
    EXPECT_EQ(controller->GetRepeatTarget(), 0u);
}

TEST_F(ControllerPlayerTest, NpcClicksTalkWithinThreeElseWalkThere)
{
    // Both extents 0.5: talking reaches 4.0.
    Npc* npc = Place<Npc>("Records/Creatures/Npc/Near.dbr", "Npc", 4.0f);
    EXPECT_FALSE(Click(At(4, 0), npc->GetObjectId()));
    EXPECT_EQ(State(), "TalkToNpc");

    controller->SetState("Idle", ControllerAIStateData());
    // At 4.1 the npc lies past the 4.0 talking reach, so the controller walks to it and keeps it
    // as the current ally.
    Npc* far = Place<Npc>("Records/Creatures/Npc/Far.dbr", "Npc", 4.1f);
    EXPECT_FALSE(Click(At(4.1f, 1), far->GetObjectId()));
    EXPECT_EQ(State(), "MoveToNpc");
    EXPECT_EQ(controller->GetCurrentAlly(), far->GetObjectId());
}

TEST_F(ControllerPlayerTest, ItemsWithinBothExtentsAndOneArePickedUpAndOnesWithoutARegionLogged)
{
    Item* item = Place<Item>("Records/Items/Coin.dbr", "Item", 1.8f);
    // An item extent of 0.3 plus the player's 0.5 plus one gives exactly 1.8, the item's distance,
    // so the pickup reach is met right at its edge.
    item->SetMeshBoundingBox(ABBox(Vec3(-0.3f, 0, 0), Vec3(0.3f, 0, 0)));
    EXPECT_FALSE(Click(At(1.8f, 0), item->GetObjectId()));
    EXPECT_EQ(State(), "PickupItem");
    EXPECT_EQ(controller->GetCurrentAlly(), item->GetObjectId());

    // Never added to any world, so its coordinates have no region.
    auto* lost =
        static_cast<Item*>(ObjectManager::Instance().CreateObject("ControllerPlayerTestLostItem"));
    // With a default point and the lost item, the controller logs the message once instead of
    // acting.
    Click(WorldVec3(), lost->GetObjectId());
    EXPECT_EQ(log.Count(Engine::LogData, "Player tried to pick up item when item and mouse "
                                         "position had no valid region"),
              1u);
}

TEST_F(ControllerPlayerTest, ConditionsBlockOrdersButNotItemUse)
{
    const uint32_t self = player->GetObjectId();
    // Each condition is paired with the Begin call that enters it, and every pass runs the same
    // checks.
    for (const auto& [condition, begin] : {std::pair{"Stunned", &ControllerPlayer::BeginStun},
                                           {"Trapped", &ControllerPlayer::BeginTrap},
                                           {"Immobilized", &ControllerPlayer::BeginImmobilize}}) {
        // Resetting to Idle makes each Begin start from the same state.
        controller->SetState("Idle", ControllerAIStateData());
        (controller->*begin)();
        // Neither a walk click nor a stun replaces the condition that is already running.
        Click(At(6, 0));
        EXPECT_EQ(State(), condition);
        controller->BeginStun();
        EXPECT_EQ(State(), condition);
        // Item, pet and relic commands still go out during a condition, one each and in call
        // order.
        player->sent.clear();
        EXPECT_TRUE(controller->UseItem(77, true));
        EXPECT_TRUE(controller->ReleasePet(78));
        EXPECT_TRUE(controller->UseRelic(79, 80));
        EXPECT_EQ(player->sent, (std::vector<uint32_t>{TypeOf<UseItemConfigCmd>(self, 77u, true),
                                                       TypeOf<ReleasePetConfigCmd>(self, 78u),
                                                       TypeOf<UseRelicConfigCmd>(self, 79u, 80u)}));
    }
    // After the loop the last condition, Immobilized, is current, and ending a stun leaves it in
    // place.
    controller->EndStun();
    EXPECT_EQ(State(), "Immobilized");
    // Trapped is set directly; EndTrap returns to Idle and sends exactly one release command.
    controller->SetState("Trapped", ControllerAIStateData());
    player->sent.clear();
    controller->EndTrap();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(player->sent, std::vector<uint32_t>{TypeOf<ReleaseTrapConfigCmd>(self)});
}

TEST_F(ControllerPlayerTest, TheDeadIgnoreOrdersAndRespawnWhenTheRespawnActivityIsOver)
{
    player->SetLifeState(LifeState_Dead);
    // Once the controller knows of the death, item use, clicks and stuns all leave the Dead state
    // untouched.
    controller->CharacterIsDead();
    EXPECT_FALSE(controller->UseItem(77, true));
    Click(At(6, 0));
    controller->BeginStun();
    EXPECT_EQ(State(), "Dead");
    // The first DeathUpdate starts a respawn activity; the second keeps the same id rather than
    // starting another.
    controller->DeathUpdate(100);
    const uint32_t activity = controller->GetRespawnActivity();
    EXPECT_NE(activity, 0u);
    controller->DeathUpdate(100);
    EXPECT_EQ(controller->GetRespawnActivity(), activity);

    // Once the activity manager is destroyed, the next DeathUpdate treats the activity as over,
    // clears the id and starts respawning.
    ActivityManager::Destroy();
    controller->DeathUpdate(100);
    EXPECT_EQ(controller->GetRespawnActivity(), 0u);
    EXPECT_EQ(State(), "Respawning");
}

TEST_F(ControllerPlayerTest, APetAttacksAHostileMonsterMovesElseAndAnOrderOnItselfKeepsIt)
{
    // Pet 42 names no object, and the click targets 42 itself, so the selection is kept and the
    // call returns false.
    uint32_t target = 42;
    controller->SetPet(42);
    EXPECT_FALSE(controller->HandlePetAction(*player, false, false, At(1, 1), target));
    EXPECT_EQ(controller->GetPet(), 42u);
    // Not a monster serving this player: refused, and the selection is spent.
    target = 0;
    EXPECT_FALSE(controller->HandlePetAction(*player, false, false, At(1, 1), target));
    EXPECT_EQ(controller->GetPet(), 0u);

    const uint32_t self = player->GetObjectId();
    // Making the player the monster's leader turns it into this player's pet.
    Monster* pet = Place<Monster>("Records/Creatures/Pet.dbr", "Monster", 1.0f);
    pet->SetLeader(self);
    const uint32_t petId = pet->GetObjectId();
    auto* hostile = Place<Monster>("Records/Creatures/Hostile.dbr", "Monster", 5.0f,
                                   "defaultTeamMajor = TeamMajor_Monster");
    auto* tame = Place<Monster>("Records/Creatures/Tame.dbr", "Monster", 6.0f,
                                "defaultTeamMajor = TeamMajor_Friendly");
    const WorldVec3 point = At(3, 3);
    // A hostile monster gets an attack request; a friendly monster or empty ground (0) gets a move
    // to the clicked point. Every order returns true and clears the selected pet.
    for (uint32_t clicked : {hostile->GetObjectId(), tame->GetObjectId(), 0u}) {
        controller->SetPet(petId);
        player->sent.clear();
        target = clicked;
        EXPECT_TRUE(controller->HandlePetAction(*player, false, false, point, target));
        EXPECT_EQ(controller->GetPet(), 0u);
        const uint32_t expected = clicked == hostile->GetObjectId()
                                      ? TypeOf<RequestAllyAttackConfigCmd>(petId, self, clicked)
                                      : TypeOf<RequestAllyMoveConfigCmd>(petId, self, point);
        EXPECT_EQ(player->sent, std::vector<uint32_t>{expected}) << clicked;
    }
}

TEST_F(ControllerPlayerTest, AHugeDeathDelaySaturates)
{
    // 1e12 is far beyond int32 range, so the stored death delay is held at INT32_MAX.
    database.WriteRecord("Records/Controllers/Player/Slow.dbr",
                         {"Class = ControllerPlayer", "controllerDeathDelay = 1e12"});
    auto* slow = ObjectManager::Instance().CreateObjectFromFile<ControllerPlayer>(
        "Records/Controllers/Player/Slow.dbr");
    EXPECT_EQ(slow->GetDeathDelay(), INT32_MAX);
}

// Own extent 0.5, the foe's 0.5 and a melee range of 1.0: a target distance of 2.0.
class ControllerPlayerSkillTest : public ControllerPlayerTest {
protected:
    void SetUp() override
    {
        // The test skill becomes the default skill, so skillId and skill below refer to the one
        // the controller uses.
        Build({"meleeRange = 1.0"}, "ControllerPlayerTestSkill");
        skillId = player->GetSkillManager().GetDefaultSkillId();
        skill =
            static_cast<ControllerPlayerTestSkill*>(player->GetSkillManager().GetSkill(skillId));
    }
    // Uses the default skill with the player's origin as the point; as the reach test shows,
    // setting flagA lets a target out of reach be used at once.
    bool Use(uint32_t target, bool flagA = false)
    {
        return controller->SendSkillAction(*player, flagA, false, skillId, At(0, 0), target);
    }

    uint32_t skillId = 0;
    ControllerPlayerTestSkill* skill = nullptr;
};

TEST_F(ControllerPlayerSkillTest, InReachWhenTargetDistanceAndToleranceExceedTheDistance)
{
    // The foe at 2.4 is inside 2.0 plus the tolerance and the one at 2.6 is outside it, so the
    // tolerance here lies between 0.4 and 0.6.
    Monster* near = Place<Monster>("Records/Creatures/Near.dbr", "Monster", 2.4f);
    EXPECT_TRUE(Use(near->GetObjectId()));
    EXPECT_EQ(State(), "UseSkill");
    EXPECT_EQ(controller->GetRepeatTarget(), near->GetObjectId());

    controller->SetState("Idle", ControllerAIStateData());
    Monster* far = Place<Monster>("Records/Creatures/Far.dbr", "Monster", 2.6f);
    const WorldVec3 clicked = At(2.6f, 0);
    uint32_t target = far->GetObjectId();
    EXPECT_TRUE(controller->SendSkillAction(*player, false, false, skillId, clicked, target));
    EXPECT_EQ(State(), "MoveToUseSkill");
    // Out of reach, the controller walks toward the target and keeps the clicked point as its
    // destination.
    EXPECT_EQ(controller->GetTargetPoint(), clicked);

    controller->SetState("Idle", ControllerAIStateData());
    // flagA makes the controller use the skill on the far foe in place instead of walking to it.
    EXPECT_TRUE(Use(far->GetObjectId(), true));
    EXPECT_EQ(State(), "UseSkill");
}

TEST_F(ControllerPlayerSkillTest, RepeatsWithin200MsOrOfANonRepeatableSkillChangeNothing)
{
    Monster* foe = Place<Monster>("Records/Creatures/Near.dbr", "Monster", 2.0f);
    const uint32_t foeId = foe->GetObjectId();
    ASSERT_TRUE(Use(foeId));
    auto* useSkill = static_cast<ControllerPlayerStateUseSkill*>(controller->GetState("UseSkill"));
    // Advances the running skill by 50 ms.
    useSkill->OnUpdate(50);
    // A held click on empty ground marks the command as repeated without changing the skill state.
    Click(At(30, 0), 0, true);
    ASSERT_TRUE(controller->IsCommandRepeated());
    // A repeat 50 ms in falls inside the 200 ms window, so the skill keeps running and the
    // remaining delay is 200 - 50 = 150.
    EXPECT_TRUE(Use(foeId));
    EXPECT_EQ(useSkill->GetRepeatDelay(), 150);
    EXPECT_EQ(State(), "UseSkill");

    // After another 150 ms, 200 in all, a repeat of a skill that is not repeatable sets the delay
    // to 0.
    useSkill->OnUpdate(150);
    skill->SetRepeatable(false);
    EXPECT_TRUE(Use(foeId));
    EXPECT_EQ(useSkill->GetRepeatDelay(), 0);

    skill->SetRepeatable(true);
    // Made repeatable again, the delay restarts at the full 200.
    EXPECT_TRUE(Use(foeId));
    EXPECT_EQ(useSkill->GetRepeatDelay(), 200);
}

TEST_F(ControllerPlayerSkillTest, APrimarySkillRefusedForManaFallsBackToTheDefault)
{
    database.WriteRecord("Records/Skills/Primary.dbr", {"Class = ControllerPlayerTestSkill"});
    // Loads one skill at level 1 from the text record, which makes Primary.dbr findable by its
    // path.
    player->GetSkillManager().LoadSkills(
        Record("skillName1 = Records/Skills/Primary.dbr\nskillLevel1 = 1\n"), 1);
    const uint32_t primaryId = player->GetSkillManager().FindSkillId("Records/Skills/Primary.dbr");
    auto* primary =
        static_cast<ControllerPlayerTestSkill*>(player->GetSkillManager().GetSkill(primaryId));
    // The primary refuses for lack of mana.
    primary->SetReason(Skill::UseQuery_NotEnoughMana);
    const HotSlotOptionSkill option(primaryId);
    // The option is a local, so the primary slot only points at it for the length of this test.
    player->GetPlayerHotSlotCtrl().SetPrimarySlot(&option);

    Monster* foe = Place<Monster>("Records/Creatures/Near.dbr", "Monster", 2.0f);
    // The primary is refused, so the default skill hits the foe at distance 2 and the click
    // returns false.
    EXPECT_FALSE(Click(At(2, 0), foe->GetObjectId()));
    EXPECT_EQ(State(), "UseSkill");
    EXPECT_EQ(controller->GetCurrentSkillID(), skillId);

    controller->SetState("Idle", ControllerAIStateData());
    // Now the default is cooling down as well and the foe stands at 6, so no skill fires and the
    // click becomes a plain walk that returns true.
    skill->SetReason(Skill::UseQuery_CoolingDown);
    Monster* far = Place<Monster>("Records/Creatures/Far.dbr", "Monster", 6.0f);
    EXPECT_TRUE(Click(At(6, 0), far->GetObjectId()));
    EXPECT_EQ(State(), "MoveTo");
}

TEST_F(ControllerPlayerSkillTest, AWarmingUpSkillSwallowsRequests)
{
    Monster* foe = Place<Monster>("Records/Creatures/Near.dbr", "Monster", 2.0f);
    Monster* other = Place<Monster>("Records/Creatures/Far.dbr", "Monster", -2.0f);
    ASSERT_TRUE(Use(foe->GetObjectId()));
    // While warming up, a request on another target is accepted and returns true, but the enemy
    // stays the first foe.
    skill->warmingUp = true;
    EXPECT_TRUE(Use(other->GetObjectId()));
    EXPECT_EQ(controller->GetCurrentEnemy(), foe->GetObjectId());
    skill->warmingUp = false;
    EXPECT_TRUE(Use(other->GetObjectId()));
    EXPECT_EQ(controller->GetCurrentEnemy(), other->GetObjectId());
}

TEST_F(ControllerPlayerSkillTest, ATrappedPlayerUsesASkillInReachAndIsTrappedAgain)
{
    const uint32_t self = player->GetObjectId();
    Monster* foe = Place<Monster>("Records/Creatures/Near.dbr", "Monster", 2.4f);
    Monster* far = Place<Monster>("Records/Creatures/Far.dbr", "Monster", 2.6f);
    controller->SetState("Idle", ControllerAIStateData());
    controller->BeginTrap();
    // Trapped, the far foe at 2.6 is refused outright, while the near one at 2.4 is used from the
    // trap.
    EXPECT_FALSE(Use(far->GetObjectId()));
    EXPECT_TRUE(Use(foe->GetObjectId()));
    EXPECT_EQ(State(), "UseSkillWhileTrapped");
    // The End event returns control to the trap rather than to Idle.
    controller->HandleEvent(Name::Create("End"));
    EXPECT_EQ(State(), "Trapped");
    // Put back into the trapped skill state directly; ending the trap from there also reaches Idle
    // with one release command.
    controller->SetState(
        "UseSkillWhileTrapped",
        ControllerAIStateData(foe->GetObjectId(), foe->GetObjectId(), skillId, At(2.4f, 0)));
    player->sent.clear();
    controller->EndTrap();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(player->sent, std::vector<uint32_t>{TypeOf<ReleaseTrapConfigCmd>(self)});
}

// The weapon attack aims at the combat enemy, and without one at the first foe near the click.
class ControllerPlayerWeaponTest : public ControllerPlayerTest {
protected:
    void SetUp() override
    {
        // The stock weapon-pool skill becomes the default skill, and the ASSERT stops the test if
        // no such skill was made.
        Build({"meleeRange = 1.0"}, "Skill_WeaponPool_Default");
        skillId = player->GetSkillManager().GetDefaultSkillId();
        ASSERT_NE(player->GetSkillManager().GetSkill(skillId), nullptr);
        // Held by the fixture, so the pointer handed to SetPrimarySlot stays valid for the whole
        // test.
        option = std::make_unique<HotSlotOptionSkill>(skillId);
        player->GetPlayerHotSlotCtrl().SetPrimarySlot(option.get());
    }
    // Every foe reuses the Hostile record, rewritten each call with the monster team, and is
    // updated once before it is returned.
    Monster* Foe(float x)
    {
        auto* foe = Place<Monster>("Records/Creatures/Hostile.dbr", "Monster", x,
                                   "defaultTeamMajor = TeamMajor_Monster");
        foe->InitialUpdate();
        return foe;
    }
    // Clicks the foe to start the attack, holds the button on empty ground so it becomes the
    // combat enemy, kills it, then checks that one more held click returns false and resets to
    // Idle. The corpse stays in the world.
    void KillWithAHeldButton(Monster& foe, float x)
    {
        ASSERT_FALSE(Click(At(x, 0), foe.GetObjectId()));
        ASSERT_EQ(State(), "UseSkill");
        ASSERT_EQ(controller->GetCurrentEnemy(), foe.GetObjectId());
        Click(At(x, 0), 0, true);
        ASSERT_EQ(controller->GetCombatEnemy(), foe.GetObjectId());
        foe.SetLifeState(LifeState_Dead);
        uint32_t target = 0;
        EXPECT_FALSE(controller->HandleActionFromMouse(true, false, false, true, At(x, 0), target));
        controller->SetState("Idle", ControllerAIStateData());
    }

    uint32_t skillId = 0;
    std::unique_ptr<HotSlotOptionSkill> option;
};

TEST_F(ControllerPlayerWeaponTest, AfterAKillTheNextFoeIsAttackedNotWalkedTo)
{
    Monster* first = Foe(2.0f);
    // At 6 away the second foe is past the 2.0 target distance, so it has to be walked to.
    Monster* second = Foe(-6.0f);
    KillWithAHeldButton(*first, 2.0f);
    // The corpse still stands: the click on the next foe used to swing at it.
    EXPECT_FALSE(Click(At(-6, 0), second->GetObjectId()));
    EXPECT_EQ(State(), "MoveToUseSkill");
    EXPECT_EQ(controller->GetCurrentEnemy(), second->GetObjectId());
}

TEST_F(ControllerPlayerWeaponTest, AfterTheBodyIsGoneTheNextFoeInReachIsHit)
{
    Monster* first = Foe(2.0f);
    // At 2 away the second foe is inside the 2.0 target distance, so it can be hit without
    // walking.
    Monster* second = Foe(-2.0f);
    KillWithAHeldButton(*first, 2.0f);
    // Removed from the world and destroyed, so the combat enemy's id no longer names an object.
    gEngine->GetWorld()->RemoveEntity(first);
    ObjectManager::Instance().DestroyObjectEx(first, "test", __LINE__);
    // A vanished combat enemy used to refuse both skills: a plain walk.
    EXPECT_FALSE(Click(At(-2, 0), second->GetObjectId()));
    EXPECT_EQ(State(), "UseSkill");
    EXPECT_EQ(controller->GetCurrentEnemy(), second->GetObjectId());
}

} // namespace
} // namespace Test
} // namespace GAME
