/*
 * Tests the AI controllers: ControllerAI's state machine, the query helpers that AI states
 * inherit, inventory creation in ControllerCharacter, how the base character controller handles
 * actions, and death, buffs and gold drops in ControllerCombat. State tests use JournalState and
 * JournalController, which write one line of text per transition, update or notification into a
 * shared journal, and then compare that journal with the expected sequence. Start() runs the first
 * Update, which registers and initializes the states, and then empties the journal. Tests that use
 * frames call gEngine->RunFrame so that the per-frame limit on state switches resets before the
 * next request.
 */
#include "ai/ControllerAI.h"

#include "ai/ControllerAIStateT.h"
#include "ai/ControllerCharacter.h"
#include "ai/ControllerCombat.h"
#include "ai/ControllerMonster.h"
#include "ai/SlotManager.h"
#include "characters/Character.h"
#include "characters/CharacterActionHandler.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "core/GameEvents.h"
#include "core/PlayStatsDamageType.h"
#include "core/UniqueId.h"
#include "engine/CharacterAction.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/EventHandler.h"
#include "engine/NetPacket.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/EntityPackets.h"
#include "skills/Skill.h"
#include "skills/SkillBuffTransfer.h"
#include "tests/ai/AiWorldFixture.h"
#include "tests/ai/ControllerTestMonster.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/AiItemRecorder.h"
#include "tests/support/MadeObjects.h"
#include "tests/support/RecordSkill.h"
#include "world/DynamicBarrier.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GAME {

// Implements the class hooks for ControllerTestMonster with Monster as its base; the
// Spawn<ControllerTestMonster> calls below create this type.
GAME_IMPLEMENT_CLASS(ControllerTestMonster, Monster);

namespace Test {
namespace {

using Journal = std::vector<std::string>;

// A state that only journals. Each of begin, end, update, quest move and skill used appends
// "<name> <event>". The optional onBegin and onEnd hooks run after the entry is written, so a test
// can make reentrant controller calls from inside a transition.
class JournalState : public ControllerAIStateT<ControllerAI, Character> {
public:
    // The journal is held by reference. In these tests it is the owning JournalController's
    // member, so it outlives the state.
    JournalState(ControllerAI* controller, Journal& journal, std::string name)
        : ControllerAIStateT(controller), journal(journal), name(std::move(name))
    {}

    void OnBegin() override
    {
        // Writing the entry before the hook runs makes any switch the hook triggers appear after
        // this begin in the journal.
        journal.push_back(name + " begin");
        if (onBegin)
            onBegin();
    }
    void OnEnd() override
    {
        journal.push_back(name + " end");
        if (onEnd)
            onEnd();
    }
    void OnUpdate(int32_t /*elapsedMs*/) override { journal.push_back(name + " update"); }
    // Records the controller's interruption flag as it stands during the call. The test passes
    // true and then false to ControllerAI::QuestCommandMove and expects " quest 1" and then "
    // quest 0", which shows the flag is set before the executing state is notified.
    void QuestCommandMove(uint32_t /*targetId*/, const WorldVec3& /*point*/) override
    {
        journal.push_back(
            name + (GetController()->GetAllowQuestInterruptions() ? " quest 1" : " quest 0"));
    }

    void SkillUsed(uint32_t skillId) override
    {
        journal.push_back(name + " used " + std::to_string(skillId));
    }
    // Makes the protected UseSkill callable from tests, with an empty point and 0 as the last
    // argument. The notification test expects this to come back as a SkillUsed entry on the
    // executing state.
    void Strike(uint32_t target, uint32_t skill) { UseSkill(target, WorldVec3(), skill, 0); }

    // Both hooks are empty by default and are checked before they are called, so a test clears one
    // by assigning nullptr.
    std::function<void()> onBegin, onEnd;

private:
    Journal& journal;
    std::string name;
};

// A controller with five regular states and two temporary states ("Hit", "Taunt"), all journaling
// into one journal, that starts in Idle.
class JournalController : public ControllerAI {
public:
    // Creates a JournalState and registers it as temporary or regular. Calling this again with an
    // existing name registers a replacement, and the notification test expects the replacement to
    // become the executing state.
    JournalState* Add(const std::string& name, bool temporary = false)
    {
        auto* state = new JournalState(this, journal, name);
        if (temporary)
            ControllerAI::AddTemporaryState(name, state);
        else
            AddState(name, state);
        // Overwrites any earlier entry, so State(name) always returns the newest state made under
        // that name.
        made[name] = state;
        return state;
    }

    // Shared by every state and by RegisterStates' "register" line; Start() and Taken() empty it.
    Journal journal;
    // Temporaries are not found through GetState.
    std::map<std::string, JournalState*> made;

protected:
    // The first Update(0) in Start() triggers this, and Start() throws the "register" line away
    // along with the initial Idle begin.
    void RegisterStates() override
    {
        journal.push_back("register");
        for (const char* name : {"Idle", "Chase", "Flee", "Stunned", "Dying"})
            Add(name);
    }
    void RegisterTemporaryStates() override
    {
        for (const char* name : {"Hit", "Taunt"})
            Add(name, true);
    }
    // Default data carries no enemy, which is why the first test reads 0 as the current enemy
    // before any switch.
    void InitializeStates() override { SetState("Idle", ControllerAIStateData()); }
};

// Gives every state test a monster "Self" at (3, 4) with 100 life and a JournalController attached
// to it. The controller is kept through Keep, which returns the raw pointer used below.
class ControllerAIStateTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        self = Make("Self", 3, 4, {"characterLife = 100"});
        controller = Keep(std::make_unique<JournalController>());
        controller->AttachParent(self->GetObjectId());
    }

    // Leaves Idle executing and the journal empty, so each test's expected journal begins with its
    // own requests.
    void Start()
    {
        controller->Update(0);
        Taken();
    }

    // std::map::at throws for an unknown name, so a misspelt state name fails the test instead of
    // returning null.
    JournalState* State(const std::string& name) { return controller->made.at(name); }

    // State data carrying the enemy and ally ids, 0 for the third field and a default point. The
    // ally defaults to 0, meaning none.
    static ControllerAIStateData Against(uint32_t enemy, uint32_t ally = 0)
    {
        return ControllerAIStateData(enemy, ally, 0, WorldVec3());
    }

    // Returns what was journaled since the last call and leaves an empty journal behind.
    Journal Taken() { return std::exchange(controller->journal, {}); }

    // Forty switches in one frame, the last ones past the bound.
    void BusyFrame()
    {
        // Odd i requests Flee and even i requests Chase, each against enemy i. The switch test
        // expects Chase with enemy kMaxBeginsPerFrame to stand afterwards, so the last accepted
        // switch is number kMaxBeginsPerFrame and everything after it is deferred.
        for (uint32_t i = 1; i <= 40; ++i)
            controller->SetState(i % 2 == 0 ? "Chase" : "Flee", Against(i));
    }

    // Both are set in SetUp; the controller's lifetime is tied to the fixture through Keep.
    Monster* self = nullptr;
    JournalController* controller = nullptr;
};

// An unknown name logs once and changes nothing. Setting the executing state again is not skipped,
// and a switch made during OnEnd overrides the request that caused it.
TEST_F(ControllerAIStateTest, SetStateEndsBeginsAndRefusesUnknownNames)
{
    Start();
    // The request is dropped before any end or begin, so neither the journal nor the enemy (still
    // 0) changes.
    controller->SetState("Nowhere", Against(7));
    EXPECT_EQ(log.Count(2, "State Nowhere is trying to be set, but not found."), 1u);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(controller->GetCurrentEnemy(), 0u);

    // Idle is already executing, yet it ends and begins again and takes enemy 7 from the new data.
    controller->SetState("Idle", Against(7));
    EXPECT_EQ(Taken(), (Journal{"Idle end", "Idle begin"}));
    EXPECT_EQ(controller->GetCurrentEnemy(), 7u);

    // A switch made in OnEnd stands; the outer request goes no further.
    State("Idle")->onEnd = [this] { controller->SetState("Flee", Against(9)); };
    // Trace: Chase is asked, Idle ends, and the hook switches to Flee with enemy 9. Flee begins
    // and Chase never does, so the journal has two entries and the enemy is 9.
    controller->SetState("Chase", Against(8));
    EXPECT_EQ(Taken(), (Journal{"Idle end", "Flee begin"}));
    EXPECT_EQ(controller->GetCurrentEnemy(), 9u);
}

// While a temporary executes, SetState only replaces the regular state that resumes when the
// temporary finishes; the current enemy stays the temporary's.
TEST_F(ControllerAIStateTest, SetStateBehindATemporaryOnlyChangesWhatResumes)
{
    Start();
    // This ends Idle and begins Hit with enemy 5; Taken() discards those entries.
    controller->AddTemporaryState("Hit", Against(5));
    Taken();
    // Nothing ends or begins, and GetCurrentEnemy keeps reading 5 rather than 6.
    controller->SetState("Chase", Against(6));
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(controller->GetCurrentEnemy(), 5u);

    // SetDone only marks the state as finished; the handover waits for the next Update.
    State("Hit")->SetDone(true);
    controller->Update(10);
    EXPECT_EQ(Taken(), (Journal{"Hit end", "Chase begin", "Chase update"}));
    // One Update ends Hit, begins and updates Chase with enemy 6, and clears Hit's done flag so
    // the state can be queued again.
    EXPECT_FALSE(State("Hit")->Done());
    EXPECT_EQ(controller->GetCurrentEnemy(), 6u);
}

// Slots on the enemy and the ally are released when the enemy changes. A new ally alone keeps both
// slots. A temporary against another enemy gives up the attack slot but keeps the defence slot.
TEST_F(ControllerAIStateTest, SlotsAreReleasedOnlyWhenTheEnemyChanges)
{
    Monster* enemy = Make("Enemy", 10, 4, {"characterLife = 100"});
    Monster* other = Make("Other", -10, 4, {"characterLife = 100"});
    Monster* ally = Make("Ally", 3, 10, {"characterLife = 100"});
    const uint32_t me = self->GetObjectId();
    WorldVec3 place;
    // Asks the enemy's attack slot manager and the ally's defence slot manager for a slot for
    // Self. holdsAttack and holdsDefence then check the holder of one particular slot in each
    // manager.
    auto hold = [&] {
        enemy->GetAttackSlotManager().RequestSlot(place, me, 2.0f, true);
        ally->GetDefenseSlotManager().RequestSlot(place, me, 2.0f, true);
    };
    auto holdsAttack = [&] { return enemy->GetAttackSlotManager().GetSlotHolder(2) == me; };
    auto holdsDefence = [&] { return ally->GetDefenseSlotManager().GetSlotHolder(3) == me; };
    Start();

    controller->SetState("Chase", Against(enemy->GetObjectId(), ally->GetObjectId()));
    hold();
    ASSERT_TRUE(holdsAttack() && holdsDefence());
    // The enemy is the same and only the ally differs, yet both slots are kept.
    controller->SetState("Flee", Against(enemy->GetObjectId(), other->GetObjectId()));
    EXPECT_TRUE(holdsAttack());
    EXPECT_TRUE(holdsDefence());

    controller->SetState("Chase", Against(enemy->GetObjectId(), ally->GetObjectId()));
    // A different enemy with no ally releases both slots, even though they were requested under an
    // earlier Chase.
    controller->SetState("Flee", Against(other->GetObjectId()));
    EXPECT_FALSE(holdsAttack());
    EXPECT_FALSE(holdsDefence());

    controller->SetState("Chase", Against(enemy->GetObjectId(), ally->GetObjectId()));
    hold();
    // Queueing a temporary with a different enemy releases only the attack slot.
    controller->AddTemporaryState("Hit", Against(other->GetObjectId()));
    EXPECT_FALSE(holdsAttack());
    EXPECT_TRUE(holdsDefence());
}

// Temporaries queue behind each other. Each handover ends one, then begins and updates the next
// within a single Update, and Idle resumes when the queue is empty.
TEST_F(ControllerAIStateTest, TemporariesQueueAndHandOverInOneUpdate)
{
    Start();
    // An unknown temporary name logs once and journals nothing.
    controller->AddTemporaryState("Nothing", Against(1));
    EXPECT_EQ(log.Count(0, "Temporary State Nothing is trying to be set, but not found."), 1u);
    EXPECT_TRUE(Taken().empty());

    controller->AddTemporaryState("Hit", Against(1));
    // Hit is already executing, so Taunt waits in the queue without ending or beginning anything.
    controller->AddTemporaryState("Taunt", Against(2));
    EXPECT_EQ(Taken(), (Journal{"Idle end", "Hit begin"}));

    State("Hit")->SetDone(true);
    // Before any update, the current enemy already reads 2 from the queued Taunt, although Hit
    // still executes.
    EXPECT_EQ(controller->GetCurrentEnemy(), 2u);
    controller->Update(10);
    EXPECT_EQ(Taken(), (Journal{"Hit end", "Taunt begin", "Taunt update"}));

    State("Taunt")->SetDone(true);
    controller->Update(10);
    // With the queue empty, the regular state Idle begins again and is updated in the same Update.
    EXPECT_EQ(Taken(), (Journal{"Taunt end", "Idle begin", "Idle update"}));

    controller->AddTemporaryState("Hit", Against(1));
    Taken();
    // Clearing while Hit executes journals neither an end nor a begin, but the executing name
    // reads Idle afterwards.
    controller->ClearTemporaryStates();
    EXPECT_TRUE(Taken().empty());
    EXPECT_STREQ(controller->GetExecutingStateName(), "Idle");
}

// The queue stays consistent when a temporary's OnEnd clears it, and also when OnEnd clears it and
// queues a new temporary.
TEST_F(ControllerAIStateTest, AnEndThatClearsOrRequeuesLeavesTheQueueSound)
{
    Start();
    controller->AddTemporaryState("Hit", Against(1));
    controller->AddTemporaryState("Taunt", Against(2));
    // Taunt is still queued here; the clear made inside OnEnd drops it, so Idle resumes instead of
    // Taunt.
    State("Hit")->onEnd = [this] { controller->ClearTemporaryStates(); };
    State("Hit")->SetDone(true);
    Taken();
    controller->Update(10);
    EXPECT_EQ(Taken(), (Journal{"Hit end", "Idle begin", "Idle update"}));

    // The hook clears the queue and then queues a fresh Hit with enemy 3 while the old Hit is
    // being ended.
    State("Hit")->onEnd = [this] {
        controller->ClearTemporaryStates();
        controller->AddTemporaryState("Hit", Against(3));
    };
    controller->AddTemporaryState("Hit", Against(1));
    State("Hit")->SetDone(true);
    Taken();
    controller->Update(10);
    // After the clear, Idle is the executing state, so the requeued Hit ends Idle before it
    // begins. The same Update then updates it, and the requeued Hit is the single queue entry.
    EXPECT_EQ(Taken(), (Journal{"Hit end", "Idle end", "Hit begin", "Hit update"}));
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 1u);
    EXPECT_EQ(controller->GetCurrentEnemy(), 3u);
}

// Two states that hand over to each other as they begin would recurse until the stack ran out.
TEST_F(ControllerAIStateTest, SwitchesWithinAFrameAreBoundedAndTheNextFrameGoesOn)
{
    // The first request hits the bound inside one call and logs once. A later frame switches
    // normally, and further frames that hit the bound do not repeat the warning.
    Start();
    auto pingPong = [this] {
        State("Chase")->onBegin = [this] { controller->SetState("Flee", Against(1)); };
        State("Flee")->onBegin = [this] { controller->SetState("Chase", Against(2)); };
    };
    pingPong();
    controller->SetState("Chase", Against(2));
    // Each begin is paired with one end (the first being Idle's), so the journal holds 2 ×
    // kMaxBeginsPerFrame entries when the chain is cut.
    EXPECT_EQ(Taken().size(), 2u * ControllerAI::kMaxBeginsPerFrame);
    EXPECT_EQ(log.CountContaining("switches state without end within a frame"), 1u);

    // Removing Chase's hook lets the chain stop at Chase. RunFrame resets the count, so this
    // switch is accepted and ends the journal with "Chase begin".
    State("Chase")->onBegin = nullptr;
    gEngine->RunFrame(0);
    controller->SetState("Chase", Against(2));
    ASSERT_FALSE(controller->journal.empty());
    EXPECT_EQ(controller->journal.back(), "Chase begin");
    // The hooks ping-pong again for three more frames, each one hitting the bound. The warning
    // count still reads 1.
    pingPong();
    for (int frame = 0; frame < 3; ++frame) {
        gEngine->RunFrame(0);
        controller->SetState("Chase", Against(2));
    }
    EXPECT_EQ(log.CountContaining("switches state without end within a frame"), 1u);
}

// Requests made after the bound, both regular and temporary, are deferred to the next frame. Only
// the last deferred regular request is applied, followed by the deferred temporary.
TEST_F(ControllerAIStateTest, SwitchesPastTheBoundWaitForTheNextFrame)
{
    Start();
    // Leaves Chase with enemy kMaxBeginsPerFrame executing and the rest of the forty requests
    // deferred.
    BusyFrame();
    EXPECT_STREQ(controller->GetExecutingStateName(), "Chase");
    EXPECT_EQ(controller->GetCurrentEnemy(), ControllerAI::kMaxBeginsPerFrame);
    EXPECT_EQ(log.CountContaining("its further switches wait for the next frame"), 1u);
    // Both requests come in the same frame as BusyFrame, so they are deferred as well.
    controller->AddTemporaryState("Hit", Against(41));
    controller->SetState("Flee", Against(42));
    Taken();
    gEngine->RunFrame(0);
    controller->Update(10);
    // A single Flee appears even though many regular switches were deferred. It is then ended so
    // that the deferred Hit can begin and be updated within this Update.
    EXPECT_EQ(Taken(), (Journal{"Chase end", "Flee begin", "Flee end", "Hit begin", "Hit update"}));
    State("Hit")->SetDone(true);
    controller->Update(10);
    // When Hit finishes, Flee resumes, carrying the 42 from the last regular request.
    EXPECT_STREQ(controller->GetExecutingStateName(), "Flee");
    EXPECT_EQ(controller->GetCurrentEnemy(), 42u);
}

// The machine that asked the death past the bound knew nothing of it when it asked on.
TEST_F(ControllerAIStateTest, ADeathAskedPastTheBoundOutlastsTheSwitchesAskedAfterIt)
{
    // A dying request made past the bound is deferred like the others. Once applied, it is not
    // displaced by the later switch or temporary, and it leaves the temporary queue empty.
    Start();
    BusyFrame();
    // The Hit asked before the death, and the Flee and Taunt asked after it, are all deferred
    // while Chase keeps executing.
    controller->AddTemporaryState("Hit", Against(41));
    controller->CharacterIsDying();
    controller->SetState("Flee", Against(43));
    controller->AddTemporaryState("Taunt", Against(44));
    EXPECT_STREQ(controller->GetExecutingStateName(), "Chase");
    // Dying must stay the executing state over five frames; the last frame journals only Dying's
    // update.
    for (int frame = 0; frame < 5; ++frame) {
        Taken();
        gEngine->RunFrame(0);
        controller->Update(10);
        EXPECT_STREQ(controller->GetExecutingStateName(), "Dying");
    }
    EXPECT_EQ(Taken(), (Journal{"Dying update"}));
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 0u);
}

// Notifications reach the executing state. StunMe drops queued temporaries and begins Stunned, and
// re-registering Stunned makes the new instance the executing state.
TEST_F(ControllerAIStateTest, NotificationsReachTheExecutingStateAndARegistrationReplacesIt)
{
    Start();
    // The third argument sets the quest-interruption flag that JournalState reads during the call.
    controller->QuestCommandMove(1, WorldVec3(), true);
    controller->QuestCommandMove(1, WorldVec3(), false);
    State("Idle")->Strike(0, 77);
    EXPECT_EQ(Taken(), (Journal{"Idle quest 1", "Idle quest 0", "Idle used 77"}));

    controller->AddTemporaryState("Hit", Against(1));
    Taken();
    // Hit is executing, yet the journal shows Idle ending: the temporaries are cleared first, and
    // then the regular Idle hands over to Stunned. A stun of 2.9 reads back as 2.
    controller->StunMe(2.9f);
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 0u);
    EXPECT_EQ(controller->GetStunTime(), 2);
    EXPECT_EQ(Taken(), (Journal{"Idle end", "Stunned begin"}));

    // Both instances journal the same name, so only the pointer comparison shows that the new
    // state replaced the old one.
    JournalState* fresh = controller->Add("Stunned");
    EXPECT_EQ(controller->GetExecutingState(), fresh);
    Taken();
    controller->Update(5);
    EXPECT_EQ(Taken(), (Journal{"Stunned update"}));
}

// A state with empty hooks whose only job is to expose the protected query helpers of
// ControllerAIState to the tests.
class ProbeState : public ControllerAIStateT<ControllerAI, Character> {
public:
    using ControllerAIStateT::ControllerAIStateT;
    void OnBegin() override {}
    void OnEnd() override {}
    void OnUpdate(int32_t /*elapsedMs*/) override {}

    using ControllerAIState::FindAlliesInSight;
    using ControllerAIState::FindAlliesOfType;
    using ControllerAIState::FindEnemiesInSight;
    using ControllerAIState::GetClosest;
    using ControllerAIState::IsBarrierBlocking;
    using ControllerAIState::IsPathClear;
};

// Gives each query test a hero monster at the origin, a plain ControllerAI whose parent is the
// hero, and a ProbeState bound to that controller.
class StateQueriesTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        hero = Make("Hero", 0, 0);
        controller = Keep(std::make_unique<ControllerAI>());
        // Uses SetParentId rather than AttachParent; the queries only need the controller to name
        // its parent.
        controller->SetParentId(hero->GetObjectId());
        probe = Keep(std::make_unique<ProbeState>(controller));
    }

    Monster* hero = nullptr;
    ControllerAI* controller = nullptr;
    ProbeState* probe = nullptr;
};

// CloseEnoughToUseSkill rejects an invalid skill or enemy with one log line each. A melee skill
// counts only strictly within 0.5 of the approach point, and a ranged skill only strictly within
// the target distance plus 0.5.
TEST_F(StateQueriesTest, CloseEnoughMeansStrictlyInsideTheTolerance)
{
    log.Clear();
    // With skill 0 the call returns false and writes exactly one log line, checked by the total
    // line count as well.
    EXPECT_FALSE(probe->CloseEnoughToUseSkill(0, 0));
    EXPECT_EQ(log.Count(2, "ControllerAIState::CloseEnoughToUseSkill() - invalid skill used by "
                           "Records/Creatures/Hero.dbr.  This is most likely a database record "
                           "issue."),
              1u);
    EXPECT_EQ(log.GetLines().size(), 1u);

    // Writes a skill record with the given distance profile, creates the Skill and returns its
    // object id.
    const auto skill = [this](const std::string& profile) {
        const std::string path = "Records/Skills/" + profile + ".dbr";
        database.WriteRecord(path, {RecordSkill::kClassLine, "distanceProfile = " + profile});
        return ObjectManager::Instance().CreateObjectFromFile<Skill>(path)->GetObjectId();
    };
    const uint32_t bite = skill("Melee");
    const uint32_t spit = skill("Long");
    Monster* enemy = Make("Enemy", 20, 0);
    enemy->SetTeam(TeamManager::DefaultPlayerTeam());
    const uint32_t enemyId = enemy->GetObjectId();

    log.Clear();
    EXPECT_FALSE(probe->CloseEnoughToUseSkill(999, bite));
    EXPECT_EQ(log.Count(2, "ControllerAIState::CloseEnoughToUseSkill() - invalid enemy being "
                           "attacked by Records/Creatures/Hero.dbr."),
              1u);

    // A melee skill is measured from the place the hero would take round the enemy.
    const WorldVec3 slot = hero->GetMoveToPoint(enemyId, bite, enemy->GetPathPosition());
    // GetMoveToPoint must give a point inside a region, or moving it within that region would mean
    // nothing.
    ASSERT_TRUE(slot.HasRegion());
    // Standing 0.5 from the approach point is not close; 0.49 is, so the tolerance is strict.
    for (const auto& [off, close] : {std::pair{0.5f, false}, {0.49f, true}}) {
        WorldVec3 standing = slot;
        standing.TranslateInRegion({0, 0, off});
        hero->SetPathPosition(standing);
        EXPECT_EQ(probe->CloseEnoughToUseSkill(enemyId, bite), close) << off;
    }

    // The ranged limit is GetTargetDistance plus 0.5. Standing at exactly that distance from the
    // enemy at x = 20 fails, and standing 0.01 nearer passes.
    const float reach = Character::GetTargetDistance(hero->GetObjectId(), enemyId, spit) + 0.5f;
    hero->SetPathPosition(At(20 - reach, 0));
    EXPECT_FALSE(probe->CloseEnoughToUseSkill(enemyId, spit));
    hero->SetPathPosition(At(20.01f - reach, 0));
    EXPECT_TRUE(probe->CloseEnoughToUseSkill(enemyId, spit));
}

// GetClosest returns the index in the list of the nearest id that resolves to an object, and -1
// when none resolves.
TEST_F(StateQueriesTest, TheClosestIsOneThatExists)
{
    EXPECT_EQ(probe->GetClosest({}), -1);
    Monster* far = Make("FarPoint", 9, 0);
    Monster* near = Make("NearPoint", 3, 0);
    far->SetUniqueID(UniqueId(1, 2, 3, 4));
    near->SetUniqueID(UniqueId(5, 6, 7, 8));
    // Index 0 names no object and is skipped. NearPoint at x = 3 is nearer to the hero than
    // FarPoint at x = 9, so the result is 2.
    EXPECT_EQ(probe->GetClosest({UniqueId(9, 9, 9, 9), far->GetUniqueID(), near->GetUniqueID()}),
              2);
    EXPECT_EQ(probe->GetClosest({UniqueId(9, 9, 9, 9)}), -1);
}

// The sight queries replace the vector's contents rather than appending. Friend at 12 is seen but
// FarFriend at 25 is not, so the hero's view distance lies between those two.
TEST_F(StateQueriesTest, SightFindsFoesFriendsAndRecordsWithinTheViewDistance)
{
    Monster* foe = Make("Foe", 10, 0);
    foe->SetTeam(TeamManager::DefaultPlayerTeam());
    Make("FarFriend", 25, 0);
    Monster* friendly = Make("Friend", 0, 12);

    // The vector starts holding the hero to show that the query overwrites it.
    std::vector<Character*> found{hero};
    probe->FindEnemiesInSight(found);
    EXPECT_EQ(found, std::vector<Character*>{foe});
    probe->FindAlliesInSight(found);
    EXPECT_EQ(found, std::vector<Character*>{friendly});

    // Matching by record picks up the foe even though it is on another team. Backslashes match
    // forward slashes, but letter case must match, and a failed match leaves the vector empty.
    probe->FindAlliesOfType(found, "Records/Creatures/Foe.dbr");
    EXPECT_EQ(found, std::vector<Character*>{foe});
    probe->FindAlliesOfType(found, "Records\\Creatures\\Foe.dbr");
    EXPECT_EQ(found, std::vector<Character*>{foe});
    probe->FindAlliesOfType(found, "records/creatures/foe.dbr");
    EXPECT_TRUE(found.empty());

    // Sight makes no test of life: a view no crowd fills holds the dead too.
    foe->SetLifeState(LifeState_Dead);
    probe->FindEnemiesInSight(found);
    EXPECT_EQ(found, std::vector<Character*>{foe});

    // The record is asked before the crowd's bound: 300 of another kind nearer hide none of it.
    for (int i = 0; i < 300; ++i)
        Make("Other", 1, 0);
    // Kind is placed behind 300 others that stand nearer, and it is still found.
    Monster* kind = Make("Kind", 5, 0);
    probe->FindAlliesOfType(found, "Records/Creatures/Kind.dbr");
    EXPECT_EQ(found, std::vector<Character*>{kind});
}

// Only objects that do not move, or geometry that reaches as far as the target, block the path.
// The out parameter names the blocking object, or is null when geometry blocks.
TEST_F(StateQueriesTest, OnlyStaticOccludersAndGeometryAsFarAsTheTargetBlockTheWay)
{
    const uint32_t target = Make("Target", 10, 0)->GetObjectId();
    Entity* blocker = hero;
    EXPECT_TRUE(probe->IsPathClear(target, blocker));
    // An id with no object never counts as a clear path.
    EXPECT_FALSE(probe->IsPathClear(999, blocker));

    Monster* rock = Make("Rock", 5, 0);
    rock->SetPhysicsType(1); // moves: not a wall
    EXPECT_TRUE(probe->IsPathClear(target, blocker));
    rock->SetPhysicsType(0);
    EXPECT_FALSE(probe->IsPathClear(target, blocker));
    EXPECT_EQ(blocker, rock);

    rock->SetPhysicsType(1);
    Region* region = gEngine->GetWorld()->GetRegionById(kRegion);
    // This box starts 0.5 beyond the target at x = 10, so it does not block.
    region->AddGeometryBox(ABBox({10.5f, -5, -5}, {12, 5, 5}), 7);
    EXPECT_TRUE(probe->IsPathClear(target, blocker));
    // The wall's face exactly where the sight line ends.
    region->AddGeometryBox(ABBox({10, -5, -5}, {12, 5, 5}), 7);
    EXPECT_FALSE(probe->IsPathClear(target, blocker));
    EXPECT_EQ(blocker, nullptr);
}

// IsBarrierBlocking returns the nearest barrier that is both on the other team and not dead, or
// null when there is none or the target does not exist.
TEST_F(StateQueriesTest, TheNearestLivingHostileBarrierIsNamed)
{
    Monster* target = Make("Target", 10, 0);
    EXPECT_EQ(probe->IsBarrierBlocking(target->GetObjectId()), nullptr);
    EXPECT_EQ(probe->IsBarrierBlocking(999), nullptr);

    auto* far = Make<DynamicBarrier>("FarGate", 7, 0);
    auto* friendly = Make<DynamicBarrier>("OwnGate", 2, 0);
    auto* dead = Make<DynamicBarrier>("DeadGate", 3, 0);
    auto* near = Make<DynamicBarrier>("NearGate", 5, 0);
    // OwnGate at 2 shares the hero's side and DeadGate at 3 is dead, so NearGate at 5 is chosen
    // ahead of FarGate at 7.
    for (Character* gate : std::initializer_list<Character*>{far, dead, near})
        gate->SetTeam(TeamManager::DefaultPlayerTeam());
    friendly->SetTeam(TeamManager::DefaultMonsterTeam());
    dead->SetLifeState(LifeState_Dead);
    EXPECT_EQ(probe->IsBarrierBlocking(target->GetObjectId()), near);
}

using ControllerCharacterTest = DeathFixture;

// Without a parent character, ControllerCharacter's calls change nothing and it creates no item.
// With a parent, it creates items only from records that make an Item, and leaves no stray object
// behind otherwise.
TEST_F(ControllerCharacterTest, CreatingInTheInventoryKeepsOnlyItemsAndNeedsACharacter)
{
    database.WriteFile("Records/Items/Ring.dbr", "Class = Item\n");
    // This controller is never attached, so every call below runs with no parent.
    auto* orphan = static_cast<ControllerCharacter*>(
        ObjectManager::Instance().CreateObject("ControllerCharacter"));
    orphan->IncrementCharacterLife(5);
    orphan->SendDropItemRandom(7);
    orphan->PickupItem(7);
    EXPECT_EQ(orphan->CreateItemInInventory("Records/Items/Ring.dbr"), nullptr);

    auto* monster = Spawn<ControllerTestMonster>("Records/Creatures/Carrier.dbr", {});
    auto* controller = GiveController<ControllerCharacter>(*monster);
    Item* item = controller->CreateItemInInventory("Records/Items/Ring.dbr");
    EXPECT_TRUE(monster->GetInventory().IsItemInInventory(item->GetObjectId()));

    // CreateObjectID takes an id itself, and next is the one after it. If the non-item record
    // created an object and left it behind, that object would be found under next.
    const uint32_t next = ObjectManager::Instance().CreateObjectID() + 1;
    EXPECT_EQ(controller->CreateItemInInventory(kBones), nullptr);
    EXPECT_EQ(ObjectManager::Instance().GetObject(next), nullptr);
    EXPECT_EQ(controller->CreateItemInInventory("Records/Items/Missing.dbr"), nullptr);
}

// Journals what happens to it; runs until finished, so the handler is busy while it is current.
class ProbeAction : public CharacterAction {
public:
    // The type defaults to Idle. withPreAction decides whether the handler is offered a MoveTo
    // action to run first.
    ProbeAction(Journal& journal, std::string name,
                CharacterActionType type = CharacterActionType_Idle, bool withPreAction = false)
        : journal(journal), name(std::move(name)), type(type), withPreAction(withPreAction)
    {}
    // Journaling the deletion lets the tests see when, and in what order, the controller or the
    // handler frees each action.
    ~ProbeAction() override { journal.push_back(name + " deleted"); }

    void Execute() override { journal.push_back(name + " executed"); }
    // The action stays active until Finish is called, so the handler is busy for as long as it is
    // current.
    void Finish() override { active = false; }
    void PendingActionAborted() override { journal.push_back(name + " aborted"); }
    bool IsActive() const override { return active; }
    CharacterActionType GetType() const override { return type; }
    // Each call builds a new MoveTo action named "<name>.pre" that shares the journal, so its
    // execution and deletion are recorded separately from the main action.
    std::unique_ptr<CharacterAction> GetPreAction() const override
    {
        if (!withPreAction)
            return nullptr;
        return std::make_unique<ProbeAction>(journal, name + ".pre", CharacterActionType_MoveTo);
    }

private:
    Journal& journal;
    std::string name;
    CharacterActionType type;
    bool withPreAction, active = true;
};

// A combat controller whose permission answer is set by the test, which lets each HandleAction
// path be forced.
class ScriptedController : public ControllerCombat {
public:
    CharacterActionPermission CheckAction(CharacterActionType /*type*/) override { return answer; }
    CharacterActionPermission answer = CharacterActionPermission_Allow;
};

// Spawns a boar and attaches a ScriptedController; every action handed to it journals into the
// fixture's journal.
class ControllerBaseCharacterTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        monster = Spawn("Records/Creatures/Boar.dbr", {});
        controller = Keep(std::make_unique<ScriptedController>());
        controller->AttachParent(monster->GetObjectId());
    }

    // Sets the permission and then hands over a new Attack action as a raw pointer. The journal's
    // "deleted" lines show who freed it.
    void Hand(const char* name, CharacterActionPermission answer, bool withPreAction = false)
    {
        controller->answer = answer;
        controller->HandleAction(
            new ProbeAction(journal, name, CharacterActionType_Attack, withPreAction));
    }

    Monster* monster = nullptr;
    ScriptedController* controller = nullptr;
    Journal journal;
};

// An allowed action runs its pre-action first. An action that must ask the controller is queued,
// and a newer one replaces it. A refused action is deleted at once, and a later allowed action
// aborts and deletes everything that went before.
TEST_F(ControllerBaseCharacterTest, RefusedIsDeletedQueuedIsReplacedAllowedClearsBoth)
{
    Hand("A", CharacterActionPermission_Allow, true);
    EXPECT_EQ(journal, (Journal{"A.pre executed"}));
    // Q1 waits in the queue; Q2 deletes and replaces it.
    Hand("Q1", CharacterActionPermission_AskController);
    Hand("Q2", CharacterActionPermission_AskController);
    // A refused action is deleted without running.
    Hand("R", CharacterActionPermission_Refuse);
    EXPECT_EQ(std::exchange(journal, {}), (Journal{"A.pre executed", "Q1 deleted", "R deleted"}));

    // Trace: N is allowed, so the pending A is aborted and deleted, the queued Q2 is deleted, and
    // the running A.pre is deleted before N executes.
    Hand("N", CharacterActionPermission_Allow);
    EXPECT_EQ(std::exchange(journal, {}),
              (Journal{"A aborted", "A deleted", "Q2 deleted", "A.pre deleted", "N executed"}));

    // A controller with no parent deletes the action and logs once.
    ScriptedController orphan;
    orphan.HandleAction(new ProbeAction(journal, "O"));
    EXPECT_EQ(journal, (Journal{"O deleted"}));
    EXPECT_EQ(log.Count(1, "ControllerBaseCharacter: Can't execute action because parent does "
                           "not exist."),
              1u);
}

// Each time the handler is free, it takes the pending main action first, then the queued action
// (which starts with its own pre-action), and idles once nothing is left.
TEST_F(ControllerBaseCharacterTest, AFreeHandlerTakesThePendingThenTheQueuedThenIdles)
{
    Hand("A", CharacterActionPermission_Allow, true);
    Hand("Q", CharacterActionPermission_AskController, true);
    CharacterActionHandler& handler = *monster->GetActionHandler();

    // A.pre is still active, so nothing new is taken.
    controller->CharacterHandlerUpdate(0); // the walk there still runs
    EXPECT_EQ(journal, (Journal{"A.pre executed"}));
    // Each Stop frees the handler. The following CharacterHandlerUpdate deletes the stopped action
    // and executes the next one, one step per update.
    handler.Stop();
    controller->CharacterHandlerUpdate(0);
    handler.Stop();
    controller->CharacterHandlerUpdate(0);
    handler.Stop();
    controller->CharacterHandlerUpdate(0);
    EXPECT_EQ(journal, (Journal{"A.pre executed", "A.pre deleted", "A executed", "A deleted",
                                "Q.pre executed", "Q.pre deleted", "Q executed"}));

    handler.Stop();
    // With nothing pending or queued, the next update leaves the handler in the Idle action.
    controller->InitialUpdate();
    controller->CharacterHandlerUpdate(0);
    EXPECT_EQ(handler.GetActionType(), CharacterActionType_Idle);
}

// ControllerCombat's permissions depend on the parent's state. A dead monster may only respawn. A
// dying monster in the Dying action state may also attack, but may not move until its action state
// is Idle. A controller with no parent refuses everything. A player's permissions come from the
// game's matrix while it is busy.
TEST_F(ControllerBaseCharacterTest, ADeadMonsterTakesOnlyRespawnADyingOneStillAnAttack)
{
    ControllerCombat plain;
    plain.AttachParent(monster->GetObjectId());
    const auto check = [&](int32_t type) {
        return plain.CheckAction(static_cast<CharacterActionType>(type));
    };

    // Every action type up to kCharacterActionTypeCount is checked, not just a sample.
    monster->SetLifeState(LifeState_Dead);
    for (int32_t type = 0; type < kCharacterActionTypeCount; ++type)
        EXPECT_EQ(check(type), type == CharacterActionType_Respawn
                                   ? CharacterActionPermission_Allow
                                   : CharacterActionPermission_Refuse)
            << type;

    // Dying with the Dying action state still allows an attack and a respawn but refuses a move.
    monster->SetLifeState(LifeState_Dying);
    monster->SetActionState(ActionState_Dying);
    EXPECT_EQ(check(CharacterActionType_Attack), CharacterActionPermission_Allow);
    EXPECT_EQ(check(CharacterActionType_Respawn), CharacterActionPermission_Allow);
    EXPECT_EQ(check(CharacterActionType_MoveTo), CharacterActionPermission_Refuse);

    monster->SetActionState(ActionState_Idle);
    EXPECT_EQ(check(CharacterActionType_MoveTo), CharacterActionPermission_Allow);

    // With no parent, even a respawn is refused.
    ControllerCombat orphan;
    EXPECT_EQ(orphan.CheckAction(CharacterActionType_Respawn), CharacterActionPermission_Refuse);

    // A player is asked of the game's matrix only while it is busy.
    Player* player = Spawn<Player>("Records/Creatures/Hero.dbr", {});
    // The dead player's life state is not consulted: with an idle handler, an attack is allowed.
    plain.AttachParent(player->GetObjectId());
    player->SetLifeState(LifeState_Dead);
    EXPECT_EQ(check(CharacterActionType_Attack), CharacterActionPermission_Allow);
    player->GetActionHandler()->Execute(
        std::make_unique<ProbeAction>(journal, "busy", CharacterActionType_PlayAnimation));
    // The ProbeAction never finishes, so the handler stays busy with PlayAnimation. Every answer
    // must then equal CheckPlayerAction for that type paired with PlayAnimation.
    for (int32_t type = 0; type < kCharacterActionTypeCount; ++type)
        EXPECT_EQ(check(type), Game().CheckPlayerAction(static_cast<CharacterActionType>(type),
                                                        CharacterActionType_PlayAnimation))
            << type;
}

// Teleport moves the monster even to a place off the floor, which is logged. It sends one position
// update under local host id 0, and none while the local host id is 1.
TEST_F(ControllerBaseCharacterTest, TeleportTellsTheOthersFromItsOwnMachineAndLogsAPlaceOffTheFloor)
{
    // A point 500 units out; the test expects no floor to be found there.
    const WorldCoords away{kRegion, Coords::FromTranslation(Vec3(500, 2, 0))};
    controller->Teleport(away);

    // Exactly one packet, and it names the teleported monster.
    const auto sent = TakeSent<UpdatePositionPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->entityId, monster->GetObjectId());
    EXPECT_EQ(log.Count(2, "Could Not Translate To Floor"), 1u);
    EXPECT_EQ(monster->GetPathPosition(), away.GetPosition());

    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    // The id is changed only for the second teleport and set back to 0 straight after, so later
    // tests see the default again.
    connection.SetLocalHostID(1);
    const WorldCoords back{kRegion, Coords::FromTranslation(Vec3(400, 2, 0))};
    controller->Teleport(back);
    connection.SetLocalHostID(0);
    EXPECT_TRUE(TakeSent<UpdatePositionPacket>().empty());
    EXPECT_EQ(monster->GetPathPosition(), back.GetPosition());
}

// A fixture for the combat tests. It records the object id carried by each creature start-death
// event, creates combat controllers for characters, and builds buff transfers.
class ControllerCombatTest : public AiWorldFixture {
protected:
    // Appends in the order the events arrive, so tests can check both how many deaths started and
    // for whom.
    void OnStartDeath(const GameEvent_GenericEntity& event) { started.push_back(event.objectId); }

    // Creates a ControllerCombat through New and attaches it to the character, returning the raw
    // pointer.
    static ControllerCombat* Control(Character& character)
    {
        auto* made = New<ControllerCombat>();
        made->AttachParent(character.GetObjectId());
        return made;
    }

    // Only the buff name and level are filled in; every other field keeps its default.
    static SkillBuffTransfer Transfer(const std::string& name, uint32_t level)
    {
        SkillBuffTransfer transfer;
        transfer.buffName = name;
        transfer.buffLevel = level;
        return transfer;
    }

    std::vector<uint32_t> started;
    // Registered as a member, so it listens from construction and catches events in every test
    // that uses this fixture.
    EventHandler<ControllerCombatTest, GameEvent_GenericEntity> listener{
        "GameEvent_CreatureStartDeath", &ControllerCombatTest::OnStartDeath, this};
};

// KillMe only strips an Npc of its buffs. A monster starts dying, takes the Die action and fires
// one start-death event. A second KillMe fires nothing more, and afterwards no death update is
// needed.
TEST_F(ControllerCombatTest, KillMeStartsAMonstersDeathAndLeavesAnNpcAlive)
{
    Npc* npc = Spawn<Npc>("Records/Creatures/Baker.dbr", {});
    ControllerCombat* own = Control(*npc);
    own->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", 1), {}, false);
    ASSERT_EQ(own->GetSkillBuffCount(), 1u);
    // The Npc loses its one buff but stays alive and fires no event.
    own->KillMe();
    EXPECT_EQ(own->GetSkillBuffCount(), 0u) << "an npc only loses its buffs";
    EXPECT_EQ(npc->GetLifeState(), LifeState_Alive);
    EXPECT_TRUE(started.empty());

    Monster* monster = Spawn("Records/Creatures/Boar.dbr", {});
    ControllerCombat* controller = Control(*monster);
    controller->KillMe();
    EXPECT_EQ(monster->GetLifeState(), LifeState_Dying);
    EXPECT_EQ(monster->GetActionHandler()->GetActionType(), CharacterActionType_Die);
    EXPECT_EQ(started, (std::vector<uint32_t>{monster->GetObjectId()}));

    // The monster is already dying, so no second event is fired.
    controller->KillMe();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_FALSE(controller->NeedsDeathUpdate());
}

// A stand-in waits for its maker's die action: a hit seen on one machine kills on none alone.
TEST_F(ControllerCombatTest, OnlyTheMachineThatMadeACharacterDecidesItsDeath)
{
    // A monster whose life is brought below zero only starts dying on an Update under the
    // configuration that made it. The other configuration leaves it alive and fires no event.
    Monster* monster = Spawn("Records/Creatures/Boar.dbr", {});
    auto* controller = GiveController<ControllerCombat>(*monster);
    // Takes one more than the current life, leaving the monster below zero while it is still
    // marked Alive.
    monster->SubtractLife(monster->GetCurrentLife() + 1.0f, PlayStatsDamageType());
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    // Network mode and local host id 1 are set together for the first Update and put back in the
    // reverse order afterwards.
    gEngine->SetNetworkMode(true, true);
    connection.SetLocalHostID(1);
    controller->Update(33);
    EXPECT_EQ(monster->GetLifeState(), LifeState_Alive) << "a stand-in of the server's monster";
    EXPECT_TRUE(started.empty());

    // Under this configuration, the same Update starts the death and fires one event.
    connection.SetLocalHostID(0);
    gEngine->SetNetworkMode(true, false);
    controller->Update(33);
    gEngine->SetNetworkMode(false, false);
    EXPECT_EQ(monster->GetLifeState(), LifeState_Dying) << "the server's own";
    EXPECT_EQ(started, (std::vector<uint32_t>{monster->GetObjectId()}));
}

// A client's monsters have a stand-in controller without the clock; its own pet it still ends.
TEST_F(ControllerCombatTest, AClientEndsTheTimedMonsterItMadeAndNoOther)
{
    // Writes the record for the stub controller as a ControllerCombat, so that monsters given a
    // stub controller get a combat controller rather than a ControllerMonster.
    database.WriteRecord(Monster::kStubControllerRecord, {"Class = ControllerCombat"});
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    gEngine->SetNetworkMode(true, true);
    connection.SetLocalHostID(1);
    // Spawned while the object manager's host index is still 0, whereas the pet below is spawned
    // under host index 1.
    Monster* servers = Spawn("Records/Creatures/Timed.dbr", {"lifeTime = 450"});
    // Under host index 1 the pet's id belongs to the local host set above; the index is put back
    // to 0 straight after.
    ObjectManager::Instance().SetHostIndex(1);
    Monster* pet = Spawn("Records/Creatures/Pet.dbr", {});
    ObjectManager::Instance().SetHostIndex(0);
    // Confirms that the pet's controller is not a ControllerMonster, so whatever ends its lifetime
    // is not a ControllerMonster.
    ASSERT_EQ(ObjectManager::Instance().GetObject<ControllerMonster>(pet->GetControllerId()),
              nullptr);
    // Trace: three updates of 100 reach 300 ms, under 400, so the pet lives; the fourth update
    // reaches 400 ms and it starts dying.
    pet->SetLifetime(400);
    for (int frame = 0; frame < 3; ++frame) {
        pet->UpdateSelf(100);
        servers->UpdateSelf(100);
    }
    EXPECT_EQ(pet->GetLifeState(), LifeState_Alive);
    // The network mode and host id are put back before the checks, so a failing EXPECT still
    // leaves them restored.
    pet->UpdateSelf(100);
    servers->UpdateSelf(100);
    connection.SetLocalHostID(0);
    gEngine->SetNetworkMode(false, false);
    EXPECT_EQ(pet->GetLifeState(), LifeState_Dying);
    EXPECT_EQ(servers->GetLifeState(), LifeState_Alive);
    EXPECT_EQ(started, (std::vector<uint32_t>{pet->GetObjectId()}));
}

// Adds a SkillBuff record for Rage and a ControllerTestMonster with a combat controller. The
// monster's buffs vector records each buff it is sent, with name and level.
class ControllerCombatBuffTest : public ControllerCombatTest {
protected:
    void SetUp() override
    {
        ControllerCombatTest::SetUp();
        database.WriteRecord("Records/Skills/Rage.dbr", {"Class = SkillBuff"});
        // The test monster type is needed so the tests can read buffs.
        monster = Spawn<ControllerTestMonster>("Records/Creatures/Buffed.dbr", {});
        controller = GiveController<ControllerCombat>(*monster);
    }

    ControllerTestMonster* monster = nullptr;
    ControllerCombat* controller = nullptr;
};

// Each renewal through the controller sends the buff again, even at the same level. The controller
// still counts one buff, and the buff is sent again after it has been removed.
TEST_F(ControllerCombatBuffTest, ABuffIsSentAtEachRenewalAndAgainOnceItExpired)
{
    // The first send goes straight to the monster, which is what puts the first entry in buffs.
    monster->ControllerAddSkillBuff(Transfer("Records/Skills/Rage.dbr", 2), {}, false);
    ASSERT_EQ(monster->buffs.size(), 1u);

    // A renewal at the same level still goes out: it renews the buff's own time to live.
    for (const uint32_t level : {2u, 3u}) {
        // The loop variable doubles as the expected count: level 2 gives two entries and level 3
        // gives three.
        controller->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", level), {}, false);
        ASSERT_EQ(monster->buffs.size(), level);
        EXPECT_EQ(monster->buffs.back().level, level);
    }
    // The renewals replace the controller's one buff rather than adding new ones.
    EXPECT_EQ(controller->GetSkillBuffCount(), 1u);

    ASSERT_TRUE(monster->IsSkillBuffActive("Records/Skills/Rage.dbr"));
    // Removes the buff on the monster and clears the record, so the next CreateSkillBuff must send
    // afresh and make the buff active again.
    monster->CreateRemoveSkillBuff(0, "Records/Skills/Rage.dbr", 0, "", 0, "", 0, 0, 0);
    monster->buffs.clear();
    controller->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", 3), {}, false);
    EXPECT_EQ(monster->buffs.size(), 1u);
    EXPECT_TRUE(monster->IsSkillBuffActive("Records/Skills/Rage.dbr"));
}

// The server's run of the same skill gives the buff to every machine; no client's word does.
TEST_F(ControllerCombatBuffTest, AClientsOwnCharacterTakesABuffWithoutAWord)
{
    // When the local host owns the monster, CreateSkillBuff activates the buff without sending any
    // packet.
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    // The host id is saved and restored at the end; EXPECT rather than ASSERT lets the restoring
    // lines run even when a check fails.
    const int host = connection.GetLocalHostID();
    connection.SetLocalHostID(ConnectionManager::HostOfId(monster->GetObjectId()));
    // Cleared after the mode change so only packets from CreateSkillBuff are counted.
    gEngine->SetNetworkMode(true, true);
    connection.ClearSentPackets();
    controller->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", 1), {}, false);
    EXPECT_TRUE(monster->IsSkillBuffActive("Records/Skills/Rage.dbr"));
    EXPECT_TRUE(connection.GetSentPackets().empty());
    gEngine->SetNetworkMode(false, false);
    connection.SetLocalHostID(host);
}

// Nothing is sent for a buff that demands a sword or dual wielding, which this monster lacks, or
// for any buff once the monster is dead.
TEST_F(ControllerCombatBuffTest, WeaponAndDualWieldDemandsAndTheDeadGetNoBuff)
{
    // The sword demand is checked against the monster's weapons; none is sent.
    controller->CreateSkillBuff(Transfer("Records/Skills/Edge.dbr", 1), {Weapon_Type_Sword}, false);
    controller->CreateSkillBuff(Transfer("Records/Skills/Twin.dbr", 1), {}, true);
    EXPECT_TRUE(monster->buffs.empty());
    // Rage was accepted in the other tests, so only the dead state stops it here.
    monster->SetLifeState(LifeState_Dead);
    controller->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", 1), {}, false);
    EXPECT_TRUE(monster->buffs.empty());
}

// KillMe sends a level-0 removal for each active buff, in the order the buffs were created. A
// later RemoveAllSkillBuffs sends nothing because none remain.
TEST_F(ControllerCombatBuffTest, RemovingAllSendsLevelZeroForEachAndKillMeRemovesThem)
{
    controller->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", 2), {}, false);
    controller->CreateSkillBuff(Transfer("Records/Skills/Ward.dbr", 1), {}, false);
    monster->buffs.clear();
    // The record was cleared first, so the two entries are the removals: Rage first and Ward
    // second, both at level 0.
    controller->KillMe();
    ASSERT_EQ(monster->buffs.size(), 2u);
    EXPECT_EQ(monster->buffs[1].skillName, "Records/Skills/Ward.dbr");
    EXPECT_EQ(monster->buffs[1].level, 0u);
    // The count stays at two, so no removal is sent a second time.
    controller->RemoveAllSkillBuffs();
    EXPECT_EQ(monster->buffs.size(), 2u);
}

// A gold generator record plus a recorder that captures the victim's state at each item creation.
// This shows what KillMe has already done by the time gold drops.
class ControllerCombatGoldTest : public ControllerCombatTest {
protected:
    static constexpr const char* kGold = "Records/Loot/Gold.dbr";

    // One entry per created item: the item itself, the victim's life state, the number of buff
    // sends so far, and the number of start-death events so far.
    struct Drop {
        ItemReplicaInfo item;
        Character_LifeState lifeState = LifeState_Alive;
        size_t buffPackets = 0, deathEvents = 0;
    };

    // Writes the gold record and installs an item recorder whose callback fills drops.
    void SetUp() override
    {
        ControllerCombatTest::SetUp();
        // Up to three piles of 100 in all.
        database.WriteRecord(kGold,
                             {"goldAmountEquation = currentPlayerLevel+100", "goldValueMax = 1000",
                              "goldSplitMin = 3", "goldSplitMax = 3", "goldSplitSizeMin = 30",
                              "goldActors = Records/Items/Coins.dbr"});
        Keep(std::make_unique<AiItemRecorder>())->onCreate = [this](const WorldCoords&,
                                                                    const ItemReplicaInfo& item) {
            // Tests that leave victim null record Alive and zero buff sends.
            drops.push_back({item, victim != nullptr ? victim->GetLifeState() : LifeState_Alive,
                             victim != nullptr ? victim->buffs.size() : 0u, started.size()});
        };
    }

    ControllerTestMonster* victim = nullptr;
    std::vector<Drop> drops;
};

// KillMe drops the gold before the monster's death starts: each drop sees the victim alive, no
// start-death event yet, and both buff sends already made.
TEST_F(ControllerCombatGoldTest, KillMeDropsTheGoldBeforeTheCharacterStartsDying)
{
    auto* monster = Spawn<ControllerTestMonster>(
        "Records/Creatures/Rich.dbr",
        {"goldGeneratorChance = 100", std::string("goldGenerator = ") + kGold});
    victim = monster;
    ControllerCombat* controller = Control(*monster);
    // One buff gives the record its first send; the removal that KillMe sends is the second, so
    // each drop expects 2.
    controller->CreateSkillBuff(Transfer("Records/Skills/Rage.dbr", 1), {}, false);

    controller->KillMe();
    // The record allows at most three piles, so one to three drops are accepted.
    ASSERT_FALSE(drops.empty());
    ASSERT_LE(drops.size(), 3u);
    uint32_t amount = 0;
    for (const Drop& drop : drops) {
        amount += drop.item.var1;
        // Every drop must see the same state, showing that all gold is created before dying and
        // before the start-death event.
        EXPECT_EQ(drop.buffPackets, 2u);
        EXPECT_EQ(drop.lifeState, LifeState_Alive);
        EXPECT_EQ(drop.deathEvents, 0u);
    }
    // No attacker: the player level is 0, so the amount is exactly 100.
    EXPECT_EQ(amount, 100u);
}

// A generator chance of 0 drops nothing. An Npc with chance 100 also drops nothing and stays alive
// through KillMe.
TEST_F(ControllerCombatGoldTest, NoChanceOrAnNpcRunsNoGenerator)
{
    Monster* poor = Spawn("Records/Creatures/Poor.dbr",
                          {"goldGeneratorChance = 0", std::string("goldGenerator = ") + kGold});
    Npc* baker = Spawn<Npc>("Records/Creatures/RichBaker.dbr",
                            {"goldGeneratorChance = 100", std::string("goldGenerator = ") + kGold});
    // Both controllers come from Control and are used once, immediately.
    Control(*poor)->KillMe();
    Control(*baker)->KillMe();
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(baker->GetLifeState(), LifeState_Alive);
}

} // namespace
} // namespace Test
} // namespace GAME
