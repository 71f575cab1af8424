/*
 * Exercises a character's per-frame update, its calls into its controller, animation event
 * routing, several character actions and the action handler, all through recording doubles.
 * FrameTestController keeps every call it gets in public vectors and counters. FrameTestAction
 * copies animation events into a vector owned by the caller, and LoggedAction writes each execute,
 * finish, event and destruction into a shared log. CharacterFrameFixture builds on DeathFixture:
 * it spawns each character from its own record path, gives it a FrameTestController, and
 * ControllerOf fetches that controller back through the object manager. Tests then drive the
 * character or handler directly and compare what was recorded with the expected sequence.
 */
#include "ai/ControllerCombat.h"
#include "characters/AnimationSet.h"
#include "characters/AttackAction.h"
#include "characters/CharacterActionHandler.h"
#include "characters/IdleAction.h"
#include "characters/LongIdleAction.h"
#include "characters/MoveToAction.h"
#include "characters/PickUpAction.h"
#include "characters/UseAction.h"
#include "engine/CharacterAction.h"
#include "engine/CharacterActionPacket.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/PhysicsEngine.h"
#include "engine/SoundPak.h"
#include "multiplayer/CharacterActionPackets.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/SoundPaks.h"
#include "world/FixedItem.h"

namespace GAME {

class FrameTestController : public ControllerCombat {
    GAME_DECLARE_CLASS(FrameTestController)

public:
    // Each override only records, appending its argument or bumping a counter, so tests can check
    // which hooks the character called, in what order and with which frame time.
    void Update(int32_t elapsedMs) override { updates.push_back(elapsedMs); }
    // Off by default, so a dead character's controller is asked for no death update unless a test
    // turns this flag on.
    bool NeedsDeathUpdate() const override { return wantsDeathUpdates; }
    void DeathUpdate(int32_t elapsedMs) override { deathUpdates.push_back(elapsedMs); }
    void HandleEvent(const Name& event) override { events.push_back(event.GetString()); }
    void EndOfPathReached() override { ++endsOfPath; }
    void LowHealth() override { ++lowHealthCalls; }
    void UnderAttack(uint32_t attackerId) override { attackers.push_back(attackerId); }
    void AllyAttacked(uint32_t allyId, uint32_t attackerId) override
    {
        // Kept as a two-element vector {ally, attacker}; tests mostly count these entries through
        // allyCalls.size().
        allyCalls.push_back({allyId, attackerId});
    }
    void CharacterIsDying() override { notices.push_back("dying"); }
    void CharacterIsDead() override { notices.push_back("dead"); }

    bool wantsDeathUpdates = false;
    std::vector<int32_t> updates;
    std::vector<int32_t> deathUpdates;
    std::vector<std::string> events;
    int endsOfPath = 0;
    int lowHealthCalls = 0;
    std::vector<uint32_t> attackers;
    std::vector<std::vector<uint32_t>> allyCalls;
    std::vector<std::string> notices;
};

class FrameTestAction : public CharacterAction {
public:
    // Stores a reference, so the vector passed in must outlive the action; the fixture's member
    // vector does.
    explicit FrameTestAction(std::vector<std::string>& heard) : heard(heard) {}
    void AnimationCallback(const Name& event) override { heard.push_back(event.GetString()); }
    // Always reports itself active, so the handler keeps it as the current action and passes
    // animation events on to it.
    bool IsActive() const override { return true; }

private:
    std::vector<std::string>& heard;
};

class FrameTestCharacter : public Character {
    GAME_DECLARE_CLASS(FrameTestCharacter)

public:
    // Exposes the protected rotateTowardsTarget flag so a test can see whether an animation event
    // cleared it.
    bool IsRotatingTowardsTarget() const { return rotateTowardsTarget; }
};

GAME_IMPLEMENT_CLASS(FrameTestController, ControllerCombat);
GAME_IMPLEMENT_CLASS(FrameTestCharacter, Character);

namespace Test {
namespace {

class CharacterFrameFixture : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        // Every test starts with a default character at (3,0,4); tests that need other record
        // lines or positions call Make again.
        character = Make();
    }

    FrameTestCharacter* Make(std::initializer_list<std::string> lines = {},
                             const Vec3& position = Vec3(3, 0, 4))
    {
        // The counter gives every spawn a distinct record path (F1.dbr, F2.dbr, ...), so each
        // character is built from the lines passed for it alone.
        const std::string path = "Records/Creatures/F" + std::to_string(++made) + ".dbr";
        FrameTestCharacter* spawned = Must(Spawn<FrameTestCharacter>(path, lines));
        spawned->SetPathPosition(WorldVec3(kRegion, position));
        // Whatever controller the record gives is replaced by a FrameTestController, which
        // ControllerOf later fetches by id.
        GiveController<FrameTestController>(*spawned);
        return spawned;
    }

    static FrameTestController& ControllerOf(const Character& character)
    {
        // Dereferences the lookup without a check, so the character must carry a
        // FrameTestController, as every character from Make does.
        return *ObjectManager::Instance().GetObject<FrameTestController>(
            character.GetControllerId());
    }

    int made = 0;
    FrameTestCharacter* character = nullptr;
};

using CharacterUpdateTest = CharacterFrameFixture;

TEST_F(CharacterUpdateTest, TheControllerRunsOnTheLastFrameTimeAndAnEmptyFrameResetsIt)
{
    FrameTestController& controller = ControllerOf(*character);

    gEngine->RunFrame(40);
    EXPECT_EQ(character->GetFrameTime(), 40);
    gEngine->RunFrame(40);
    character->UpdateSelf(0);
    EXPECT_EQ(character->GetFrameTime(), 0);
    character->PreAnimationUpdate(25);
    // Traced: the first RunFrame hands the controller the initial 0, the second the 40 stored by
    // the first frame, and PreAnimationUpdate(25) the 0 left by UpdateSelf(0). The controller
    // therefore runs on the stored frame time, not on the argument.
    EXPECT_EQ(controller.updates, (std::vector<int32_t>{0, 40, 0}));
}

TEST_F(CharacterUpdateTest, ADeadCharacterWithoutDeathUpdatesOnlyCountsItsPlayTime)
{
    FrameTestCharacter* target = Make({}, Vec3(3, 0, 10));
    FrameTestController& controller = ControllerOf(*character);
    // The dead character is given every reason to move: an attack target, rotation towards it, the
    // attack state and a rotated frame. The unchanged coords below then show that the dead path
    // neither turns nor follows a path.
    character->SetCurrentAttackTarget(target->GetObjectId(), WorldVec3(), -1);
    character->RotateTowardsTarget(true);
    character->SetActionState(ActionState_Attack);
    character->SetLifeState(LifeState_Dead);
    gEngine->GetWorld()->SetCoords(
        character, WorldCoords(kRegion, Coords::RotationAboutAxis(1.0f, Vec3(0, 1, 0))));
    const WorldCoords before = character->GetCoords();

    character->PreAnimationUpdate(1000);
    character->UpdateSelf(1000);
    EXPECT_TRUE(controller.updates.empty());
    EXPECT_TRUE(controller.deathUpdates.empty());
    EXPECT_EQ(character->GetCoords(), before) << "no turning, no path";
    // One 1000 ms update adds exactly one second of play time, even while dead.
    EXPECT_EQ(character->GetPlayStats().GetPlayTimeInSeconds(), 1u);

    controller.wantsDeathUpdates = true;
    character->PreAnimationUpdate(1000);
    // Once death updates are wanted, DeathUpdate is called, and it receives 0 rather than the 1000
    // passed to PreAnimationUpdate.
    EXPECT_EQ(controller.deathUpdates, (std::vector<int32_t>{0}));
}

TEST_F(CharacterUpdateTest, TwoDistressCallsFiveSecondsApartAndThenNoMore)
{
    FrameTestCharacter* victim =
        Make({"maxDistressCalls = 2", "distressCallTime = 5000", "distressCallRange = 10"});
    // The ally stands 2 units from the victim at (3,0,4), well inside the distressCallRange of 10.
    FrameTestCharacter* ally = Make({}, Vec3(5, 0, 4));
    constexpr uint32_t kAttacker = 4242;
    auto calls = [&] { return ControllerOf(*ally).allyCalls.size(); };

    victim->UnderAttack(kAttacker); // 0 ms
    victim->UpdateSelf(1000);
    victim->UnderAttack(kAttacker); // 1000 ms
    // The second attack comes at 1000 ms, inside the 5000 ms gap, so only one distress call has
    // gone out.
    EXPECT_EQ(calls(), 1u);
    victim->UpdateSelf(5000);
    victim->UnderAttack(kAttacker); // 6000 ms
    // By 6000 ms the 5000 ms gap has passed, so this attack sends the second call.
    EXPECT_EQ(calls(), 2u);
    victim->UpdateSelf(10000);
    victim->UnderAttack(kAttacker);
    // At 16000 ms the gap has passed again, but maxDistressCalls = 2 prevents a third call.
    EXPECT_EQ(calls(), 2u);
    EXPECT_EQ(ControllerOf(*victim).attackers, std::vector<uint32_t>(4, kAttacker))
        << "the controller hears every attack";
}

TEST_F(CharacterUpdateTest, DyingAndDeathReachTheControllerAndThePhysics)
{
    // Dying and death each notify the controller in turn, and death also hands the character to
    // the physics engine for removal; GetLast checks that it is the most recent removal.
    character->ImDying();
    character->ImDead();
    EXPECT_EQ(ControllerOf(*character).notices, (std::vector<std::string>{"dying", "dead"}));
    const auto& removed = gEngine->GetPhysicsEngine().GetRemovedEntities();
    ASSERT_FALSE(removed.IsEmpty());
    EXPECT_EQ(removed.GetLast(), character->GetObjectId());
}

TEST_F(CharacterUpdateTest, StoppingReportsTheEndOfPathAndWalkingNowhereDoesNothing)
{
    // A local character with a walk animation line shadows the fixture's character for this test.
    FrameTestCharacter* character = Make({"unarmedWalkAnim = Stroll"});
    FrameTestController& controller = ControllerOf(*character);
    character->SetActionState(ActionState_Idle);
    // Stopping while idle still reports one end of path and leaves the action state at idle.
    character->CharacterStopMoving();
    EXPECT_EQ(character->GetActionState(), ActionState_Idle);
    EXPECT_EQ(controller.endsOfPath, 1);

    // A default WorldVec3 target starts no walk and reports no end of path.
    character->WalkTo(WorldVec3(), 1.0f);
    EXPECT_EQ(controller.endsOfPath, 1);
    // Walking to the point where the character already stands ends the path at once, yet it still
    // enters the walk state.
    character->WalkTo(character->GetPathPosition(), 1.0f);
    EXPECT_EQ(controller.endsOfPath, 2) << "already there";
    EXPECT_EQ(character->GetActionState(), ActionState_Walk);
}

TEST_F(CharacterUpdateTest, TheLowHealthSoundPlaysOncePerDip)
{
    constexpr const char* kGasp = "Records/Sounds/Gasp.dbr";
    database.WriteRecord(kGasp, {"Class = SoundPak"});
    FrameTestCharacter* character =
        Make({"characterLife = 100", "lowHealthTriggerLevel = 30", "lowHealthResetLevel = 60",
              std::string("lowHealthSound = ") + kGasp});
    // Trace with trigger 30 and reset 60: 25 plays the sound; 20 is in the same dip; 59 stays
    // below the reset level, so nothing is rearmed; 60 rearms; 30 plays again. That gives two
    // plays and two LowHealth calls.
    for (float life : {25.0f, 20.0f, 59.0f, 60.0f, 30.0f})
        character->PlayLowHealthSoundIfNeeded(life);
    EXPECT_EQ(FindSound(kGasp)->GetPlayRequests().GetSize(), 2u);
    EXPECT_EQ(ControllerOf(*character).lowHealthCalls, 2);
}

TEST_F(CharacterUpdateTest, ADeadRestoreHidesAndKeepsTheInitialStateForLater)
{
    // Stores an initial Move state towards (9,0,9). While dead, the restore hides the character,
    // disables create attachments and starts no action, so the type is 0.
    character->SetInitialStateInfo(ActionState_Move, WorldVec3(kRegion, Vec3(9, 0, 9)), 0, 0);
    character->SetLifeState(LifeState_Dead);
    character->RestoreLifeState();
    EXPECT_FALSE(character->GetVisibility());
    EXPECT_TRUE(character->AreCreateAttachementsDisabled());
    EXPECT_EQ(character->GetActionHandler()->GetActionType(), 0);

    // The stored state survives the dead restore, so restoring once alive starts a MoveTo action
    // from it.
    character->SetLifeState(LifeState_Alive);
    character->RestoreLifeState();
    EXPECT_EQ(character->GetActionHandler()->GetActionType(), CharacterActionType_MoveTo);
}

TEST_F(CharacterUpdateTest, FacingAwayTurnsAtTheMaximumRateAndNearbyItSnaps)
{
    const WorldVec3 there{kRegion, Vec3(6, 0, 1)};
    // Bound by reference and read after each RotateTowards, so the checks below see the
    // character's live frame.
    const Coords& frame = character->GetCoords().GetRegionCoords();
    // The wanted direction is far off, so the turn is capped at 12 * 100 * 0.001 = 1.2 radians
    // from +z. The position is moved to there as well.
    character->RotateTowards(100, Vec3(0, 0, -1), there);
    EXPECT_NEAR(std::acos(Dot(frame.forward, Vec3(0, 0, 1))), 12.0f * 100 * 0.001f, 1e-5f);
    EXPECT_EQ(character->GetCoords().GetPosition(), there);

    const Vec3 want = Vec3(1, 0, 1).Unit();
    gEngine->GetWorld()->SetCoords(character, WorldCoords(kRegion, Coords()));
    // From the identity frame, the 45-degree turn towards (1,0,1) fits within one 1.2-radian step,
    // so forward snaps exactly onto the unit direction. The length 3 of the passed vector plays no
    // part.
    character->RotateTowards(100, want * 3.0f, there);
    EXPECT_NEAR(frame.forward.x, want.x, 1e-6f);
    EXPECT_NEAR(frame.forward.z, want.z, 1e-6f);
}

class CharacterAnimationEventsTest : public CharacterFrameFixture {
protected:
    void SetUp() override
    {
        CharacterFrameFixture::SetUp();
        // Replaces the default character with one that has an attack idle animation. It then
        // installs a FrameTestAction, so there is an active action to receive events.
        character = Make({"unarmedAttackIdleAnim = Stand"});
        character->GetActionHandler()->Execute(std::make_unique<FrameTestAction>(heard));
    }

    void Raise(const char* name, int32_t kind = 0)
    {
        // Kind 0 is the routing the tests treat as normal; the other kinds are checked against it.
        character->AnimationCallback(kind, Name::Create(name));
    }

    // Counts every event the character recorded on its engine side, which is the last stop of the
    // routing.
    size_t EngineEvents() const { return character->GetAnimationEvents().GetTotalCount(); }

    std::vector<std::string> heard;
};

TEST_F(CharacterAnimationEventsTest, EventsReachSetActionControllerAndEngineInTurn)
{
    // A kind-1 event goes past the set, the action and the controller, and only adds to the engine
    // count.
    Raise("End", 1); // another kind reaches only the engine

    ASSERT_TRUE(character->GetAnimationSet()->PlayAnimation(*character, AnimationSet_AttackIdle,
                                                            Name::noName, 1.0f, false, 2));
    // The next End is taken by the animation set and goes no further.
    Raise("End"); // consumed by the set
    Raise("End");
    EXPECT_EQ(heard, std::vector<std::string>{"End"});
    EXPECT_EQ(ControllerOf(*character).events, std::vector<std::string>{"End"});
    // The two engine events are the kind-1 End and the second End; the End taken by the set never
    // reaches the engine.
    EXPECT_EQ(EngineEvents(), 2u);

    character->RotateTowardsTarget(true);
    // StopRotation clears rotate-towards-target and reaches the controller and the engine, but not
    // the action.
    Raise("StopRotation");
    EXPECT_FALSE(character->IsRotatingTowardsTarget());
    EXPECT_EQ(heard.size(), 1u) << "not for the action";
    EXPECT_EQ(ControllerOf(*character).events.back(), "StopRotation");
    EXPECT_EQ(EngineEvents(), 3u);
}

TEST_F(CharacterAnimationEventsTest, AnEventBeforeTheSetsExistSkipsTheSet)
{
    Character early;
    // A default-constructed character has no animation set yet, so the event goes past the set
    // step and still reaches the engine count.
    early.AnimationCallback(0, Name::Create("End"));
    EXPECT_EQ(early.GetAnimationEvents().GetTotalCount(), 1u);
}

TEST_F(CharacterUpdateTest, AWalkingFriendStopsOneUnitBeyondTouchingOrStaysWhenOnTop)
{
    FrameTestCharacter* walker = Make({}, Vec3(0, 0, 0));
    FrameTestCharacter* friendly = Make({}, Vec3(10, 0, 0));
    // The walker at the origin targets a friend at x = 10 and stops short by 0.5 + 0.5 plus one
    // unit, at 10 - 2 = 8.
    walker->SetActionState(ActionState_Walk);
    const WorldVec3 point =
        walker->GetMoveToPoint(friendly->GetObjectId(), 0, friendly->GetPathPosition());
    ASSERT_TRUE(point.HasRegion());
    EXPECT_NEAR(point.GetRegionPosition().x, 10.0f - (0.5f + 0.5f + 1.0f), 1e-5f);
    EXPECT_NEAR(point.GetRegionPosition().z, 0.0f, 1e-5f);

    // With itself as the target, the walker gets back its own path position.
    EXPECT_EQ(walker->GetMoveToPoint(walker->GetObjectId(), 0, point), walker->GetPathPosition());

    walker->SetPathPosition(WorldVec3(kRegion, Vec3(2, 0, 2)));
    friendly->SetPathPosition(WorldVec3(kRegion, Vec3(2, 0, 2)));
    // When both stand at (2,0,2), the point is that shared spot, even though the target point
    // passed has no region.
    EXPECT_EQ(walker->GetMoveToPoint(friendly->GetObjectId(), 0, WorldVec3()),
              WorldVec3(kRegion, Vec3(2, 0, 2)));
}

class CharacterActionsTest : public CharacterFrameFixture {
protected:
    void SetUp() override
    {
        CharacterFrameFixture::SetUp();
        // Gives the owner long idle and pickup animations, which the actions below look for.
        owner = Make({"unarmedLongIdleAnim = Loop", "unarmedPickupAnim = Bend"});
        id = owner->GetObjectId();
    }

    WorldVec3 At(float x, float z) const { return WorldVec3(kRegion, Vec3(x, 0.0f, z)); }

    FrameTestCharacter* owner = nullptr;
    uint32_t id = 0;
};

TEST_F(CharacterActionsTest, MoveToPlacesTheOwnerOnlyBeyondTenAndEndsWhenItDoesNotRun)
{
    FrameTestController& controller = ControllerOf(*owner);
    // The owner starts at (3,0,4), so x = 13 is exactly 10 units away and x = 13.01 just beyond.
    // Only the farther target also moves the coords. In both cases the path position is set, one
    // end of path is reported, and the action is no longer active.
    for (const auto& [x, placed] : {std::pair{13.0f, false}, std::pair{13.01f, true}}) {
        owner->SetPathPosition(At(3.0f, 4.0f));
        controller.endsOfPath = 0;
        MoveToAction action(id, At(x, 4.0f), At(x, 4.0f), 0, 0, 0.0f);
        action.Execute();
        EXPECT_EQ(owner->GetPathPosition(), At(x, 4.0f)) << x;
        EXPECT_EQ(owner->GetCoords().GetPosition() == At(x, 4.0f), placed) << x;
        EXPECT_EQ(controller.endsOfPath, 1) << x;
        EXPECT_FALSE(action.IsActive()) << x;
    }
}

TEST_F(CharacterActionsTest, UseAlwaysFinishesAndABendForWhatIsGoneEndsAtOnce)
{
    // Registered so UseAction can find it by id; 9999 is an id nothing here registers.
    auto* fixedItem = new FixedItem();
    ObjectManager::Instance().RegisterObject(fixedItem);
    for (uint32_t target : {fixedItem->GetObjectId(), 9999u}) {
        UseAction action(id, target);
        action.Execute();
        EXPECT_FALSE(action.IsActive()) << target;
    }
    // An owner id that resolves to nothing also ends the use at once.
    UseAction ownerless(9999u, fixedItem->GetObjectId());
    ownerless.Execute();
    EXPECT_FALSE(ownerless.IsActive());
    PickUpAction gone(id, 9999u);
    gone.Execute();
    EXPECT_FALSE(gone.IsActive());
    // A pickup of an item that is gone never puts the owner in the pickup state.
    EXPECT_NE(owner->GetActionState(), ActionState_Pickup);
}

TEST_F(CharacterActionsTest, AttackOnADeadTargetStartsNoSkill)
{
    FrameTestCharacter* target = Make();
    target->SetLifeState(LifeState_Dead);
    // The target is dead before the attack runs, so the action ends without starting a skill.
    AttackAction action(id, target->GetObjectId(), At(0.0f, 0.0f), 1, 0);
    action.Execute();
    EXPECT_FALSE(action.IsActive());
    EXPECT_NE(owner->GetActionState(), ActionState_Attack);
    EXPECT_FALSE(owner->GetCharacterBio().GetTaintedBio()) << "StartSkill taints the bio";
}

TEST_F(CharacterActionsTest, LongIdleWithoutATransitionLoopsWithAFreshTransitionTime)
{
    LongIdleAction action(id);
    action.Execute();
    EXPECT_TRUE(action.IsActive());
    EXPECT_EQ(action.GetPhase(), LongIdleAction::Phase_Looping);
    EXPECT_EQ(owner->GetActionState(), ActionState_Fidget);
    // No transition animation is set, so the action goes straight to looping in the fidget state
    // and draws a new transition time within 3000..20000.
    EXPECT_THAT(action.GetTransitionTime(), Within(3000, 20000));
}

TEST_F(CharacterActionsTest, AStopHeardFromTheServerStandsTheOwnerWhereTheServersCopyStopped)
{
    // Round-trips an action: it builds the net packet, fills its out buffer and decodes those
    // bytes the way a received packet is decoded.
    const auto heard = [](const CharacterAction& sent) {
        const std::unique_ptr<NetPacket> packet = sent.GetNetPacket();
        packet->PrepareOutBuffer();
        return ConnectionManager::DecodePacket(packet->GetOutBuffer(), packet->GetOutBufferSize());
    };
    // Both packets are built while the owner stands at (1,2), so that is the position they carry.
    owner->SetPathPosition(At(1.0f, 2.0f));
    const std::unique_ptr<NetPacket> idle = heard(IdleAction(id));
    const std::unique_ptr<NetPacket> longIdle = heard(LongIdleAction(id));
    // Moves the owner to (5,6) and sets it walking before running the action rebuilt from the
    // packet. Any return to (1,2) must therefore come from the packet.
    const auto stopOn = [&](const NetPacket& packet) {
        owner->SetPathPosition(At(5.0f, 6.0f));
        owner->SetActionState(ActionState_Walk);
        if (const auto* typed = dynamic_cast<const IdleActionPacket*>(&packet))
            IdleAction(*typed).Execute();
        else
            LongIdleAction(static_cast<const LongIdleActionPacket&>(packet)).Execute();
        EXPECT_FALSE(owner->IsMoving());
        return owner->GetPathPosition();
    };
    // In this network mode, both packet types stop the owner and put both path and coords back at
    // (1,2).
    gEngine->SetNetworkMode(true, true);
    for (const auto* packet : {idle.get(), longIdle.get()}) {
        EXPECT_EQ(stopOn(*packet), At(1.0f, 2.0f)) << packet->GetType();
        EXPECT_EQ(owner->GetCoords().GetPosition(), At(1.0f, 2.0f)) << packet->GetType();
    }
    owner->SetActionState(ActionState_Idle);
    // Running the idle packet again while already idle leaves the path at (1,2).
    IdleAction(static_cast<const IdleActionPacket&>(*idle)).Execute();
    EXPECT_EQ(owner->GetPathPosition(), At(1.0f, 2.0f));

    gEngine->SetNetworkMode(true, false);
    // In this mode the packet's position is ignored and the owner stops where it is, at (5,6).
    EXPECT_EQ(stopOn(*idle), At(5.0f, 6.0f));
    // Resets the network mode so later tests do not inherit it.
    gEngine->SetNetworkMode(false, false);
}

TEST_F(CharacterActionsTest, APreMoveStartsWhereTheOwnersPathStands)
{
    MoveToAction sent(id, At(1.0f, 2.0f), At(5.0f, 6.0f), 7, 8, 2.5f);
    sent.SetPreMoveData(At(9.0f, 9.0f), 10, 11, 0.5f);
    // The pre-move action starts from the owner's current path position rather than the sent start
    // (1,2), and heads for the pre-move location (9,9).
    const std::unique_ptr<CharacterAction> pre = sent.GetPreAction();
    ASSERT_NE(pre, nullptr);
    const std::unique_ptr<NetPacket> prePacket = pre->GetNetPacket();
    const auto& preMove = static_cast<const MoveToPacket&>(*prePacket);
    EXPECT_EQ(preMove.startLocation, owner->GetPathPosition());
    EXPECT_EQ(preMove.worldLocation, At(9.0f, 9.0f));

    const std::unique_ptr<NetPacket> plain =
        MoveToAction(id, At(1.0f, 2.0f), At(5.0f, 6.0f), 7, 8, 2.5f).GetNetPacket();
    // Without SetPreMoveData, the packet carries no pre-move flag.
    EXPECT_FALSE(static_cast<const CharacterActionPacket&>(*plain).hasPreMoveData);
}

class LoggedAction : public CharacterAction {
public:
    LoggedAction(std::string name, std::vector<std::string>& log,
                 std::function<void()> onExecute = {})
        : name(std::move(name)), log(log), onExecute(std::move(onExecute))
    {}
    // Logs its own destruction so tests can place the handler's delete relative to the action's
    // own calls.
    ~LoggedAction() override { log.push_back(name + " destroyed"); }

    void Execute() override
    {
        log.push_back(name + " execute");
        // Lets a test re-enter the handler from inside Execute.
        if (onExecute)
            onExecute();
        // Reads the action's own members after the handler had its chance to delete it.
        log.push_back(name + " returns");
    }
    void Finish() override { log.push_back(name + " finish"); }
    void AnimationCallback(const Name& /*event*/) override
    {
        log.push_back(name + " event");
        // The same callback runs during event handling, so an action can be stopped or replaced by
        // its own event.
        if (onExecute)
            onExecute();
        log.push_back(name + " event returns");
    }
    bool IsActive() const override { return true; }
    // Reports the walk type, so a handler left with CharacterActionType_None after a stop shows
    // that no action remains.
    CharacterActionType GetType() const override { return CharacterActionType_Walk; }

private:
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onExecute;
};

class CharacterActionHandlerTest : public ::testing::Test {
protected:
    std::unique_ptr<LoggedAction> Make(const std::string& name,
                                       std::function<void()> onExecute = {})
    {
        // Every action shares the fixture's log.
        return std::make_unique<LoggedAction>(name, log, std::move(onExecute));
    }

    // Declared first so that it outlives the handler, whose actions log as they go.
    std::vector<std::string> log;
    CharacterActionHandler handler;
};

TEST_F(CharacterActionHandlerTest, ActionsHandedInDuringAnExecuteRunAfterItInOrder)
{
    handler.Execute(Make("A", [this] {
        handler.Execute(Make("B"));
        handler.Execute(Make("C"));
    }));
    // Actions handed in during A's Execute wait until it returns. A is then finished and
    // destroyed, B runs, and C replaces B in the same way. C stays current, so it is never
    // finished.
    EXPECT_EQ(log, (std::vector<std::string>{"A execute", "A returns", "A finish", "A destroyed",
                                             "B execute", "B returns", "B finish", "B destroyed",
                                             "C execute", "C returns"}));
}

TEST_F(CharacterActionHandlerTest, StopInsideExecuteFinishesTheActionAndDeletesItAfterwards)
{
    // Stop inside Execute finishes A at once but deletes it only after Execute returns. The second
    // Stop adds nothing, and B then runs normally.
    handler.Execute(Make("A", [this] {
        handler.Stop();
        handler.Stop();
        handler.Execute(Make("B"));
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"A execute", "A finish", "A returns", "A destroyed",
                                             "B execute", "B returns"}));

    log.clear();
    // Handing in C first finishes and destroys B. C's own Stop finishes it during Execute and
    // deletes it after it returns, leaving no action.
    handler.Execute(Make("C", [this] { handler.Stop(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"B finish", "B destroyed", "C execute", "C finish",
                                             "C returns", "C destroyed"}));
    EXPECT_EQ(handler.GetActionType(), CharacterActionType_None);
}

TEST_F(CharacterActionHandlerTest, AnActionStoppedOrReplacedByItsOwnEventOutlivesTheEvent)
{
    bool running = false;
    // A stops itself only when its event fires, not during its first Execute.
    handler.Execute(Make("A", [&] {
        if (running)
            handler.Stop();
    }));
    running = true;
    log.clear();
    handler.AnimationCallback(Name::Create("End"));
    // The stopped action stays alive for the rest of its event and is destroyed only after the
    // event returns.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A event", "A finish", "A event returns", "A destroyed"}));

    running = false;
    handler.Execute(Make("B", [&] {
        if (running)
            handler.Execute(Make("C"));
    }));
    running = true;
    log.clear();
    handler.AnimationCallback(Name::Create("End"));
    // Replacing the action from its own event finishes B and runs C at once, while B is destroyed
    // only after its event returns.
    EXPECT_EQ(log, (std::vector<std::string>{"B event", "B finish", "C execute", "C returns",
                                             "B event returns", "B destroyed"}));
}

} // namespace
} // namespace Test
} // namespace GAME
