/*
 * Google Test suites that drive monster AI states and decisions through a live test world and
 * record database, then check which state runs, what it was handed, where the monster heads, which
 * commands were sent and what was logged. ControllerMonsterStateTest writes an Imp creature record
 * and a controller record, links the two objects, and registers only the states under test. Every
 * other state name is filled by a Stand that counts how often it is entered and keeps the data it
 * was given. Make must run before Add, StandIn, QueueStandIn or Enter, because they all use the
 * controller it creates. The later fixtures cover controller decisions through a probe that
 * exposes protected members, party loot, stationary and hidden monsters, and stooge drops.
 */
#include "ai/ControllerMonsterState.h"

#include "ai/ControllerAIState.h"
#include "ai/ControllerAIStateT.h"
#include "ai/ControllerMonster.h"
#include "ai/ControllerMonsterHidden.h"
#include "ai/ControllerMonsterStateAttack.h"
#include "ai/ControllerMonsterStateDead.h"
#include "ai/ControllerMonsterStateDefendLeader.h"
#include "ai/ControllerMonsterStateDying.h"
#include "ai/ControllerMonsterStateFlee.h"
#include "ai/ControllerMonsterStateFollowLeader.h"
#include "ai/ControllerMonsterStateIdle.h"
#include "ai/ControllerMonsterStatePanic.h"
#include "ai/ControllerMonsterStateParalyze.h"
#include "ai/ControllerMonsterStatePatrol.h"
#include "ai/ControllerMonsterStatePursue.h"
#include "ai/ControllerMonsterStateQuestMove.h"
#include "ai/ControllerMonsterStateQuestPlayAnimation.h"
#include "ai/ControllerMonsterStateQuestUseSkill.h"
#include "ai/ControllerMonsterStateQuestWalk.h"
#include "ai/ControllerMonsterStateReturn.h"
#include "ai/ControllerMonsterStateStunned.h"
#include "ai/ControllerMonsterStateTrapped.h"
#include "ai/ControllerMonsterStateWaitToAttack.h"
#include "ai/ControllerStationaryMonster.h"
#include "ai/ControllerStooge.h"
#include "characters/AmbientCharacter.h"
#include "characters/CharacterConfigCommands.h"
#include "characters/CharacterMovementManager.h"
#include "characters/Monster.h"
#include "characters/TeamManager.h"
#include "core/PlayStatsDamageType.h"
#include "core/RTTI_ClassInfo.h"
#include "core/RandomUniform.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerNetBasicInfo.h"
#include "skills/Skill.h"
#include "skills/SkillState.h"
#include "tests/ai/AiWorldFixture.h"
#include "tests/ai/ControllerTestMonster.h"
#include "tests/ai/ScriptedBossFixture.h"
#include "tests/support/AiItemRecorder.h"
#include "tests/support/RecordSkill.h"
#include "tests/support/Records.h"
#include "world/Proxy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace GAME {

// A ControllerMonster whose CanMove answer is the public flag, so a test can forbid movement
// without touching the monster.
class MonsterStatesOneController : public ControllerMonster {
    GAME_DECLARE_CLASS(MonsterStatesOneController)

public:
    // The first test sets this false to show that Pursue drops to Idle and that Roam is never
    // entered.
    bool CanMove() override { return canMove; }
    bool canMove = true;
};

// Registers the class with the RTTI system under ControllerMonster, so the controller record
// written by Make can be created by class name.
GAME_IMPLEMENT_CLASS(MonsterStatesOneController, ControllerMonster);

// A Skill with no behaviour of its own; MakeSkill records and the dying-skill test create it by
// class name.
class MonsterStateTestSkill : public Skill {
    GAME_DECLARE_CLASS(MonsterStateTestSkill)
};

GAME_IMPLEMENT_CLASS(MonsterStateTestSkill, Skill);

namespace Test {
namespace {

// Stands in for a state that is not under test: counts its entries and exits, keeps its data.
class Stand : public ControllerMonsterStateBase {
public:
    using ControllerMonsterStateBase::ControllerMonsterStateBase;
    // Copies the enemy, ally and skill from the controller at entry, so a test can read what the
    // state under test passed on when it switched here.
    void OnBegin() override
    {
        ++begins;
        enemy = GetCurrentEnemy();
        ally = GetCurrentAlly();
        skill = GetCurrentSkillID();
    }
    // Only counted; the trap test uses it to see that dropping the temporary queue never ends the
    // queued state.
    void OnEnd() override { ++ends; }
    // Counts of entries and exits; they accumulate over every entry, so tests compare against
    // earlier values.
    int begins = 0, ends = 0;
    // Values captured at the latest OnBegin; 0 means none was set.
    uint32_t enemy = 0, ally = 0, skill = 0;
};

// Builds one Imp at the world origin with a controller made from the given record lines, and
// offers helpers to register real or recording states, place other monsters, make skills and
// switch states.
class ControllerMonsterStateTest : public AiWorldFixture {
protected:
    // With animated false the creature record has no run or walk animation, so any walk ends as
    // soon as it starts. Each call replaces the monster and controller pointers.
    void Make(std::initializer_list<std::string> lines, const UniqueId& uniqueId = UniqueId(),
              bool animated = true)
    {
        ObjectManager& objects = ObjectManager::Instance();
        database.WriteFile("Records/Creatures/Monster/Imp.dbr",
                           animated ? "Class = ControllerTestMonster\nunarmedRunAnim = ImpRun\n"
                                      "unarmedWalkAnim = ImpWalk\n"
                                    : "Class = ControllerTestMonster\n");
        monster = objects.CreateObjectFromFile<ControllerTestMonster>(
            "Records/Creatures/Monster/Imp.dbr");
        monster->SetUniqueID(uniqueId);
        // The spawn point is set to the same origin, so a Return state has a home where the
        // monster already stands.
        TheWorld().AddEntity(monster, WorldCoords(At(0, 0)), false);
        monster->SetSpawnPoint(WorldCoords(At(0, 0)));
        // The controller record is the Class line followed by the test's lines, each read as a
        // record field.
        database.WriteFile("Records/Controllers/Imp.dbr",
                           RecordText("Class = MonsterStatesOneController", lines));
        controller =
            objects.CreateObjectFromFile<MonsterStatesOneController>("Records/Controllers/Imp.dbr");
        // Links the pair in both directions: the controller to its parent character, and the
        // character to its controller id.
        controller->AttachParent(monster->GetObjectId());
        monster->SetControllerId(controller->GetObjectId());
    }

    // Creates the state bound to the controller and registers it under name; the raw pointer lets
    // a test call state methods directly.
    template <typename T> T* Add(const char* name)
    {
        T* state = new T(controller);
        controller->AddState(name, state);
        return state;
    }
    // Registers a recording Stand under a state name the state under test may switch to.
    Stand& StandIn(const char* name) { return *Add<Stand>(name); }
    // Registers a Stand as the temporary state "UseSkillOnAlly", so heals, buffs and chained
    // skills that the code queues show up in its counters and captured ally and skill.
    Stand& QueueStandIn()
    {
        auto* stand = new Stand(controller);
        controller->AddTemporaryState("UseSkillOnAlly", stand);
        return *stand;
    }

    // Each call writes its own numbered record path, so the extra fields of one monster never
    // reach another. A foe joins the default player team; a non-foe keeps the record's team and
    // acts as the Imp's ally in these tests.
    Monster* Place(float x, float z, bool foe, const std::string& extra = "")
    {
        const std::string path =
            "Records/Creatures/Monster/Other" + std::to_string(++made) + ".dbr";
        database.WriteRecord(path, {"Class = Monster", extra});
        auto* other = ObjectManager::Instance().CreateObjectFromFile<Monster>(path);
        TheWorld().AddEntity(other, WorldCoords(At(x, z)), false);
        // Only foes change team; life state is left as created, and Living sets it explicitly.
        if (foe)
            other->SetTeam(TeamManager::DefaultPlayerTeam());
        return other;
    }
    // Places on the x axis and marks the monster alive, for tests whose leader or foe must count
    // as living.
    Monster* Living(float x, bool foe)
    {
        Monster* other = Place(x, 0, foe);
        other->SetLifeState(LifeState_Alive);
        return other;
    }

    // Each skill record has a Melee distance profile; the returned value is the created skill's
    // object id.
    uint32_t MakeSkill(const std::string& name)
    {
        const std::string path = "Records/Skills/" + name + ".dbr";
        database.WriteRecord(path, {"Class = MonsterStateTestSkill", "distanceProfile = Melee"});
        return ObjectManager::Instance().CreateObjectFromFile<Skill>(path)->GetObjectId();
    }
    // Sends the skill a state update whose second field is true, the enabled flag, so the chain
    // and buff logic can treat it as ready.
    uint32_t ReadySkill(const std::string& name)
    {
        const uint32_t id = MakeSkill(name);
        ObjectManager::Instance().GetObject<Skill>(id)->ReceiveStateUpdate(SkillState{1, true},
                                                                           true);
        return id;
    }

    // "Claw" chained to the ready skill `next` against a foe 30 away; the rest are stand-ins.
    struct Chain {
        // References to Stand states that the controller holds, so copies of Chain still reach the
        // same counters.
        Stand& pursue;
        Stand& back;
        Stand& queued;
        // Object ids of the foe, the starting skill and the skill that should follow it.
        uint32_t foe, claw, next;
    };
    // Only Attack is a real state. Claw is both the default attack and the chain's first skill,
    // and next is the chain's follow-up. The braced initializer runs in order, so the records are
    // written as listed.
    Chain ChainedAttack(const std::string& next)
    {
        Make({"BuffSelfBehavior = WhenIdle"});
        Add<ControllerMonsterStateAttack>("Attack");
        const Chain chain{StandIn("Pursue"),  StandIn("Return"),
                          QueueStandIn(),     Living(30, true)->GetObjectId(),
                          ReadySkill("Claw"), ReadySkill(next)};
        controller->SetDefaultAttackSkill(chain.claw);
        controller->SetChainInitialSkill(chain.claw);
        controller->SetChainNextSkill(chain.next);
        return chain;
    }

    // Name of the controller's executing state for this Imp.
    std::string State() const { return StateOf(*monster); }
    // The parameter order is enemy, skill, ally, while ControllerAIStateData takes enemy, ally,
    // skill; the call reorders them.
    void Enter(const char* name, uint32_t enemy = 0, uint32_t skill = 0, uint32_t ally = 0)
    {
        controller->SetState(name, ControllerAIStateData(enemy, ally, skill, WorldVec3()));
    }
    // Sends the "End" event that the attack, quest-animation and spawn states answer when their
    // action finishes.
    void End() { controller->HandleEvent(Name::Create("End")); }

    // The movement manager's path target, which shows where a state sent the monster.
    WorldVec3 Destination() const { return monster->GetMovementManager()->GetPathTarget(); }

    ControllerTestMonster* monster = nullptr;
    MonsterStatesOneController* controller = nullptr;
    // Feeds Place's record numbering, so each placed monster gets a fresh path.
    int made = 0;
};

// A monster that cannot move leaves Pursue for Idle even after a long update and never enters
// Roam; once it may move, Idle hands over to Roam after its roam time.
TEST_F(ControllerMonsterStateTest, WithoutWalkOrRunTheMonsterNeitherPursuesNorRoams)
{
    Make({"RoamBehavior = Roam", "MinTimeBeforeRoam = 100", "MaxTimeBeforeRoam = 100"});
    controller->canMove = false;
    Add<ControllerMonsterStateIdle>("Idle");
    Add<ControllerMonsterStatePursue>("Pursue");
    Stand& roam = StandIn("Roam");
    StandIn("Return");
    Enter("Pursue", Place(3, 0, true)->GetObjectId());
    // A million milliseconds is far past any pursuit time, so only the move check decides the
    // outcome.
    controller->GetExecutingState()->OnUpdate(1000000);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(roam.begins, 0);

    controller->canMove = true;
    Enter("Idle");
    // 101 ms is past both the least and the greatest roam wait of 100 ms.
    controller->GetExecutingState()->OnUpdate(101);
    EXPECT_EQ(State(), "Roam");
}

// A foe with no free attack slots sends the pursuer straight to WaitToAttack with that foe. With
// PursuitTime 0, five updates of a million milliseconds still leave the monster pursuing.
TEST_F(ControllerMonsterStateTest, FullSlotsWaitAndAPursuitTimeOfZeroNeverRunsOut)
{
    Make({"PursuitTime = 0"});
    Add<ControllerMonsterStatePursue>("Pursue");
    Stand& wait = StandIn("WaitToAttack");
    StandIn("Return");
    StandIn("Idle");
    StandIn("Attack");
    const uint32_t claw = MakeSkill("Claw");
    controller->SetDefaultAttackSkill(claw);

    // numAttackSlots 0 means the foe can never take another attacker.
    const Monster* crowded = Place(30, 0, true, "numAttackSlots = 0");
    Enter("Pursue", crowded->GetObjectId(), claw);
    EXPECT_EQ(wait.enemy, crowded->GetObjectId());

    // This foe has its default slots, so the pursuer keeps chasing; only the pursuit timer could
    // end the chase, and at 0 it never does.
    Enter("Pursue", Place(30, 0, true)->GetObjectId(), claw);
    for (int frame = 0; frame < 5; ++frame)
        controller->GetExecutingState()->OnUpdate(1000000);
    EXPECT_EQ(State(), "Pursue");
}

// The Imp's unique id is listed in a patrollers group whose child 0 is the first group added,
// which holds one patrol point.
TEST_F(ControllerMonsterStateTest, APatrolOfOnePointWalksToItAgain)
{
    const UniqueId impId(1, 2, 3, 4), pointId(5, 0, 0, 0);
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    groups.AddGroup(InstanceGroup("Patrol Points", "p", {pointId}));
    InstanceGroup patrollers("Patrollers", "x", {impId});
    patrollers.AddChild(0);
    groups.AddGroup(patrollers);
    // The point is a non-foe monster carrying the point's unique id, placed 6 units along x.
    Place(6, 0, false)->SetUniqueID(pointId);

    // A zero idle chance keeps every arrival from idling, so the patrol turns straight back to its
    // only point.
    Make({"ChanceToIdleOnPatrol = 0"}, impId);
    auto* patrol = Add<ControllerMonsterStatePatrol>("Patrol");
    StandIn("Return");

    Enter("Patrol");
    EXPECT_EQ(Destination(), At(6, 0));

    // Standing on the only point: the arrival waits for the next update instead of recursing.
    monster->SetPathPosition(At(6, 0));
    // Arriving on the sole point starts the patrol idle timer at 1 and leaves the state as Patrol,
    // so the next update takes the walk up.
    patrol->EndOfPathReached();
    EXPECT_EQ(State(), "Patrol");
    EXPECT_EQ(patrol->GetPatrolIdleTimer(), 1);
}

// An enemy on the monster's own spot gives no direction to flee in; the chosen point must still be
// a finite spot near the origin.
TEST_F(ControllerMonsterStateTest, FleeingFromAnEnemyOnTheSameSpotOnlyJitters)
{
    Make({"FleeTarget = AwayFromEnemy"});
    auto* flee = Add<ControllerMonsterStateFlee>("Flee");
    StandIn("Hold");
    // Entering the Hold state sets the controller's current enemy, which PickFleePoint reads even
    // though Flee itself was never entered.
    Enter("Hold", Place(0, 0, true)->GetObjectId());

    WorldVec3 point;
    ASSERT_TRUE(flee->PickFleePoint(point));
    // Not-a-number would fail these too.
    const Vec3& at = point.GetRegionPosition();
    EXPECT_LE(std::abs(at.x), 1.0f);
    EXPECT_LE(std::abs(at.z), 1.0f);
}

// In WaitToAttack the monster strolls while it waits; a stroll that ends at once must not switch
// states from inside the update.
TEST_F(ControllerMonsterStateTest, AStrollThatEndsAsItStartsIsTakenUpOnTheNextUpdate)
{
    // Without a walking animation every walk ends at once.
    Make({"EmoteWhenWaitingChance = 0"}, UniqueId(), false);
    // A zero emote chance keeps the waiting state from choosing an emote instead of a stroll.
    Add<ControllerMonsterStateWaitToAttack>("WaitToAttack");
    StandIn("Idle");
    Enter("WaitToAttack", Place(10, 0, true)->GetObjectId());
    controller->GetExecutingState()->OnUpdate(1);
    EXPECT_EQ(State(), "WaitToAttack");
}

// With the threshold at 50, an ally at exactly 50 of 100 life and an ally with no life both get no
// heal; at 49 a heal is queued on that ally with heal skill 5.
TEST_F(ControllerMonsterStateTest,
       AnAttackedAllyIsHealedStrictlyBelowItsThresholdAndNeverWithoutLife)
{
    Make({"healAllyHealthPercentage = 50"});
    auto* attack = Add<ControllerMonsterStateAttack>("Attack");
    Stand* queued = &QueueStandIn();
    controller->SetHealSkill(5, 0);
    // Both allies sit within a few units of the Imp; only their life values differ.
    Monster* hurt = Place(2, 0, false, "characterLife = 100");
    Monster* lifeless = Place(3, 0, false, "characterLife = 0");
    hurt->ForceSpeedUpdate();
    lifeless->ForceSpeedUpdate();
    // 50 of 100 lost leaves the ally exactly at the 50 percent threshold.
    hurt->SubtractLife(50.0f, PlayStatsDamageType{});

    attack->AllyAttacked(lifeless->GetObjectId(), 0);
    attack->AllyAttacked(hurt->GetObjectId(), 0);
    EXPECT_EQ(queued->begins, 0) << "at the threshold, and without life";
    // One more point brings it to 49 percent, strictly below the threshold.
    hurt->SubtractLife(1.0f, PlayStatsDamageType{});
    attack->AllyAttacked(hurt->GetObjectId(), 0);
    EXPECT_EQ(queued->begins, 1);
    EXPECT_EQ(queued->ally, hurt->GetObjectId());
    EXPECT_EQ(queued->skill, 5u);
}

// The first call fails, logs once at level 2 and leaves the point unchanged; a repeat failure logs
// nothing more, and a radius of 3 succeeds.
TEST_F(ControllerMonsterStateTest, ARandomPointFailsFiveTimesThenLogsOnce)
{
    Make({});
    // Seeding with 11 and drawing ten values records the eleventh; after reseeding, a failed pick
    // must use exactly ten draws, which fits five tries of two draws each.
    Platform::SRand(11);
    for (int draw = 0; draw < 10; ++draw)
        Platform::Rand();
    const int next = Platform::Rand();

    Platform::SRand(11);
    log.Clear();
    WorldVec3 point;
    // Radius 0 puts every try on the monster, exactly at the least distance: refused.
    EXPECT_FALSE(ControllerMonsterStateBase::PickRandomPointInVicinity(point, monster, At(0, 0),
                                                                       0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Platform::Rand(), next);
    EXPECT_EQ(log.Count(2, "Monster failed to PickRandomPointInVicinity"), 1u);
    EXPECT_EQ(point, WorldVec3());
    EXPECT_FALSE(ControllerMonsterStateBase::PickRandomPointInVicinity(point, monster, At(0, 0),
                                                                       0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(log.Count(2, "Monster failed to PickRandomPointInVicinity"), 1u);

    // Both radius bounds at 3.0, so the point lands at distance 3 from the center.
    EXPECT_TRUE(ControllerMonsterStateBase::PickRandomPointInVicinity(point, monster, At(0, 0),
                                                                      3.0f, 3.0f, 2.9f, 0.0f));
    EXPECT_NEAR(TheWorld().GetDistance(point, At(0, 0)), 3.0f, 1e-4f);
}

// After the first attack ends, the current skill becomes Bite; after Bite's attack ends, the
// monster pursues the same foe. Behaviours that use the skill on the leader or on the monster
// itself queue Bite on that ally instead.
TEST_F(ControllerMonsterStateTest, AttackEndChainsTheNextSkillAsTheBehaviourSays)
{
    // Structured binding copies the Chain, but its reference members still name the controller's
    // Stand states.
    const auto [pursue, back, queued, foe, claw, bite] = ChainedAttack("Bite");
    const Monster* leader = Living(2, false);
    monster->SetLeader(leader->GetObjectId());

    Enter("Attack", foe, claw);
    End();
    EXPECT_EQ(controller->GetCurrentSkillID(), bite);
    End();
    EXPECT_EQ(pursue.begins, 1);
    EXPECT_EQ(pursue.enemy, foe);

    // Each pass queues one state, and the queue is cleared before the next pass, so a pass never
    // enters Pursue; its count stays at 1 until the final check.
    for (const auto& [behavior, ally] :
         {std::pair{ChainedSkillBehavior_UseOnLeader, leader->GetObjectId()},
          {ChainedSkillBehavior_UseOnSelf, monster->GetObjectId()}}) {
        SCOPED_TRACE(behavior);
        controller->SetChainBehavior(behavior);
        Enter("Attack", foe, claw);
        End();
        ASSERT_EQ(controller->GetTemporaryQueueSize(), 1u);
        EXPECT_EQ(queued.ally, ally);
        EXPECT_EQ(queued.skill, bite);
        controller->ClearTemporaryStates();
    }

    // A behaviour value beyond the two named above queues nothing and falls back to pursuit, which
    // raises the Pursue count to 2.
    controller->SetChainBehavior(static_cast<ChainedSkillBehavior>(3));
    Enter("Attack", foe, claw);
    End();
    EXPECT_EQ(pursue.begins, 2);
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 0u);
}

// With a ready self-buff skill, the end of an attack queues that buff on the monster itself, ahead
// of the chained skill. Once the queue is cleared the monster returns home with no current enemy.
TEST_F(ControllerMonsterStateTest, AttackEndBuffsItselfBeforeTheChainAndReturns)
{
    const auto [pursue, back, queued, foe, claw, bite] = ChainedAttack("Bite");
    const uint32_t ward = ReadySkill("Ward");
    controller->SetBuffSelfSkill(ward);

    Enter("Attack", foe, claw);
    End();
    // Return has not been entered while the buff is queued; it begins only after the queue
    // empties.
    ASSERT_EQ(controller->GetTemporaryQueueSize(), 1u);
    EXPECT_EQ(queued.ally, monster->GetObjectId());
    EXPECT_EQ(queued.skill, ward);
    EXPECT_EQ(back.begins, 0);
    controller->ClearTemporaryStates();
    EXPECT_EQ(State(), "Return");
    EXPECT_EQ(controller->GetCurrentEnemy(), 0u);
}

// A spawn point 500 units away cannot be reached, so Return logs once, goes to Idle and moves the
// spawn point to where the monster stands.
TEST_F(ControllerMonsterStateTest, ReturnToAnUnreachableSpawnLogsAndMakesHomeWhereItStands)
{
    Make({"BuffSelfBehavior = WhenIdle"});
    Add<ControllerMonsterStateReturn>("Return");
    Stand& idle = StandIn("Idle");
    StandIn("Pursue");
    monster->SetSpawnPoint(WorldCoords(At(500, 0)));

    Enter("Return");
    EXPECT_EQ(log.Count(Engine::LogRuntime,
                        "Monster Records/Creatures/Monster/Imp.dbr can't return home."),
              1u);
    EXPECT_EQ(idle.begins, 1);
    EXPECT_EQ(monster->GetSpawnPoint().GetPosition(), At(0, 0));
}

// A defender ignores the death of another ally. When the leader dies, the defender or follower
// goes to Idle: on the next update, at once on AllyDied for the leader, or at entry when the
// leader is already dead.
TEST_F(ControllerMonsterStateTest, FollowersOfADeadLeaderEndIdle)
{
    Make({"BuffSelfBehavior = WhenIdle"});
    Add<ControllerMonsterStateReturn>("Return");
    Add<ControllerMonsterStateFollowLeader>("FollowLeader");
    Add<ControllerMonsterStateDefendLeader>("DefendLeader");
    Stand& idle = StandIn("Idle");
    StandIn("Wander");
    Monster* leader = Living(2, false);
    const uint32_t leaderId = leader->GetObjectId();
    monster->SetLeader(leaderId);

    Enter("DefendLeader", 0, 0, leaderId);
    // The ally at 3 is a different character from the leader, so its death leaves DefendLeader
    // running.
    controller->GetExecutingState()->AllyDied(Living(3, false)->GetObjectId());
    EXPECT_EQ(State(), "DefendLeader");
    leader->SetLifeState(LifeState_Dead);
    controller->GetExecutingState()->OnUpdate(1);
    EXPECT_EQ(idle.begins, 1);

    leader->SetLifeState(LifeState_Alive);
    Enter("DefendLeader", 0, 0, leaderId);
    leader->SetLifeState(LifeState_Dead);
    controller->GetExecutingState()->AllyDied(leaderId);
    EXPECT_EQ(idle.begins, 2);

    // The leader is still dead here, so FollowLeader gives up as soon as it is entered.
    Enter("FollowLeader", 0, 0, leaderId);
    EXPECT_EQ(idle.begins, 3);

    leader->SetLifeState(LifeState_Alive);
    // The leader is moved 20 units away, and the check below shows the follower stays in
    // FollowLeader while it is alive.
    leader->SetPathPosition(At(20, 0));
    Enter("FollowLeader", 0, 0, leaderId);
    ASSERT_EQ(State(), "FollowLeader");
    leader->SetLifeState(LifeState_Dead);
    controller->GetExecutingState()->OnUpdate(1);
    EXPECT_EQ(idle.begins, 4);
}

// No states are added, so the controller runs its own. The first update puts it in Idle. A scare
// of 100 ms from object id 0 logs an invalid enemy but still runs Scared, which ends on the update
// that brings the elapsed time to exactly 100.
TEST_F(ControllerMonsterStateTest, ScaredReturnsOnTheFrameTheScareRunsOut)
{
    Make({"BuffSelfBehavior = WhenIdle"});
    controller->Update(0);
    ASSERT_EQ(State(), "Idle");
    controller->ScareMe(0, 100.0f);
    EXPECT_EQ(log.Count(Engine::LogRuntime,
                        "Records/Creatures/Monster/Imp.dbr is scared of an invalid enemy."),
              1u);
    // 99 ms leaves 1 ms of scare, so the state is still Scared.
    controller->Update(99);
    EXPECT_EQ(State(), "Scared");
    controller->Update(1);
    EXPECT_EQ(State(), "Idle");
}

// A started coward without a run animation, so that no run gets going, and a hunter 3.0 away.
class ControllerMonsterStatePanicTest : public ControllerMonsterStateTest {
protected:
    // The coward's controller record names plain ControllerMonster. Both characters get their
    // initial update and a bio update at time 0, and one controller update at 0 starts the
    // coward's states.
    void SetUp() override
    {
        ControllerMonsterStateTest::SetUp();
        database.WriteRecord("Records/Controllers/Coward.dbr", {"Class = ControllerMonster"});
        coward =
            Place(0, 0, false, "characterLife = 100\ncontroller = Records/Controllers/Coward.dbr");
        hunter = Place(3, 0, true, "characterLife = 100");
        for (Monster* one : {coward, hunter}) {
            one->InitialUpdate();
            one->GetCharacterBio().Update(*one, 0);
        }
        cowardly =
            ObjectManager::Instance().GetObject<ControllerMonster>(coward->GetControllerId());
        cowardly->Update(0);
    }

    // The fleeing monster, its controller's parent.
    Monster* coward = nullptr;
    // A player-team foe the coward runs from.
    Monster* hunter = nullptr;
    // The coward's controller, looked up from the controller id the monster holds.
    ControllerMonster* cowardly = nullptr;
};

// Without the guards these runs restart from inside themselves and never return.
TEST_F(ControllerMonsterStatePanicTest, ARunThatCannotStartRunsAgainOnTheNextUpdateNotAtOnce)
{
    // Panic forces the coward to stop; three 33 ms updates keep it in Panic, and it never leaves
    // its spot at the region origin.
    cowardly->Panic(hunter->GetObjectId());
    EXPECT_EQ(coward->GetActionState(), ActionState_ForcedStop);
    for (int frame = 0; frame < 3; ++frame) {
        cowardly->Update(33);
        EXPECT_STREQ(cowardly->GetExecutingStateName(), "Panic") << frame;
    }
    EXPECT_EQ(coward->GetPathPosition(), WorldVec3(kRegion, Vec3()));
}

TEST_F(ControllerMonsterStatePanicTest, AScaredRunThatCannotStartWaitsForItsRunTimer)
{
    // A 5000 ms scare outlasts the single retry after 2001 ms, so the state stays Scared and the
    // coward has not moved.
    cowardly->ScareMe(hunter->GetObjectId(), 5000.0f);
    EXPECT_EQ(coward->GetActionState(), ActionState_ForcedStop);
    // Runs last 1000 to 2000 ms; the timer then tries again, once.
    cowardly->Update(2001);
    EXPECT_STREQ(cowardly->GetExecutingStateName(), "Scared");
    EXPECT_EQ(coward->GetPathPosition(), WorldVec3(kRegion, Vec3()));
}

// A fresh Imp with the real dying, dead, disabling and quest states, plus recording states for
// Idle, Return, Panic and the temporary queue.
class ControllerMonsterStatesTest : public ControllerMonsterStateTest {
protected:
    void SetUp() override
    {
        ControllerMonsterStateTest::SetUp();
        Make({});
        // The first update comes before these Add calls, and the Panic counts in the tests show
        // that the states added here are the ones entered.
        controller->Update(0);
        Add<ControllerMonsterStateDying>("Dying");
        Add<ControllerMonsterStateDead>("Dead");
        Add<ControllerMonsterStateParalyze>("Paralyze");
        Add<ControllerMonsterStateStunned>("Stunned");
        Add<ControllerMonsterStateTrapped>("Trapped");
        Add<ControllerMonsterStateQuestMove>("QuestMove");
        Add<ControllerMonsterStateQuestWalk>("QuestWalk");
        Add<ControllerMonsterStateQuestPlayAnimation>("QuestPlayAnimation");
        Add<ControllerMonsterStateQuestUseSkill>("QuestUseSkill");
        StandIn("Idle");
        StandIn("Return");
        panic = &StandIn("Panic");
        queued = &QueueStandIn();
    }

    Stand* panic = nullptr;
    Stand* queued = nullptr;
};

// For Dying and for Dead, a queued state is cleared, and stun, immobilize and trap leave the state
// unchanged, yet Panic still enters the panic state with enemy 42.
TEST_F(ControllerMonsterStatesTest, DyingAndDeadIgnoreStunImmobilizeAndTrapButPanic)
{
    for (const char* name : {"Dying", "Dead"}) {
        controller->SetState(name, ControllerAIStateData());
        controller->AddTemporaryState("UseSkillOnAlly", ControllerAIStateData());
        controller->ClearTemporaryStates();
        controller->BeginStun();
        controller->BeginImmobilize();
        controller->BeginTrap();
        EXPECT_EQ(State(), name);
        // The Panic Stand runs once per pass, so the count is read before the call rather than
        // compared with a fixed number.
        const int panics = panic->begins;
        controller->Panic(42);
        EXPECT_EQ(panic->begins, panics + 1) << name;
        EXPECT_EQ(panic->enemy, 42u);
    }
}

// Entering Dying sends exactly one skill-activation command for the dying skill, and a second
// dying notice sends nothing more.
TEST_F(ControllerMonsterStatesTest, DyingFiresItsReadySkillOnceEvenWhenToldToDieAgain)
{
    controller->SetDyingSkill(
        ObjectManager::Instance().CreateObject("MonsterStateTestSkill")->GetObjectId());
    // Clearing the recorded commands first leaves only those sent by Dying; Types lists their type
    // values and TypeOf gives the value for a command built from those arguments.
    monster->sent.clear();
    controller->SetState("Dying", ControllerAIStateData());
    const uint32_t activate =
        TypeOf<ActivateSkillConfigCmd>(monster->GetObjectId(), 0u, 0u, WorldVec3());
    EXPECT_EQ(monster->Types(), std::vector<uint32_t>{activate});
    controller->CharacterIsDying();
    EXPECT_EQ(monster->Types(), std::vector<uint32_t>{activate});
}

// Trapping a stunned monster switches to Trapped and empties the temporary queue without calling
// the queued state's OnEnd. Ending the trap returns home and sends only a release-trap command.
TEST_F(ControllerMonsterStatesTest, BeginTrapElsewhereDropsTheQueueWithoutEndingIt)
{
    controller->SetState("Stunned", ControllerAIStateData());
    controller->AddTemporaryState("UseSkillOnAlly", ControllerAIStateData());
    controller->BeginTrap();
    EXPECT_EQ(State(), "Trapped");
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 0u);
    EXPECT_EQ(queued->ends, 0);

    monster->sent.clear();
    controller->EndTrap();
    EXPECT_EQ(State(), "Return");
    EXPECT_EQ(monster->Types(),
              std::vector<uint32_t>{TypeOf<ReleaseTrapConfigCmd>(monster->GetObjectId())});
}

TEST_F(ControllerMonsterStatesTest, ParalyzeLastsLongerTheNearerTheEnemyInBandsOf25)
{
    // An infinite distance saturates to 2147483647, which is 22 mod 25.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every expected time fits (25 minus the whole distance mod 25) times 160 ms: 24.99 gives 1 ×
    // 160, 1 gives 24 × 160 = 3840, and 25 and NaN give 25 × 160 = 4000.
    const std::pair<float, int32_t> bands[] = {
        {25.0f, 4000}, {24.99f, 160}, {1.0f, 3840}, {inf, 480}, {nan, 4000}};
    for (const auto& [distance, ms] : bands)
        EXPECT_EQ(ControllerMonsterStateParalyze::GetParalyzeTime(distance), ms) << distance;

    const WorldVec3 here = At(1, 1);
    // A point on top of itself yields the zero vector rather than a division by zero.
    EXPECT_EQ(ControllerMonsterStatePanic::DirectionAwayFrom(here, here), Vec3());
    // From (4, 5) to (1, 1) the offset along x and z is (-3, -4), of length 5, so the unit
    // direction away is (-0.6, 0, -0.8).
    EXPECT_EQ(ControllerMonsterStatePanic::DirectionAwayFrom(At(4, 5), here),
              Vec3(-0.6f, 0, -0.8f));

    // An enemy 24 units away gives 160 ms of paralysis, so a 160 ms update ends it and the monster
    // panics from that enemy.
    const uint32_t enemy = Place(24.0f, 0, false)->GetObjectId();
    controller->SetState("Paralyze", ControllerAIStateData(enemy, 0, 0, WorldVec3()));
    controller->Update(160);
    EXPECT_EQ(State(), "Panic");
    EXPECT_EQ(panic->enemy, enemy);

    // Object id 999 matches no object, so Paralyze gives up at once and goes to Idle.
    controller->SetState("Paralyze", ControllerAIStateData(999, 0, 0, WorldVec3()));
    EXPECT_EQ(State(), "Idle");
}

// Leaving QuestMove reports the move as completed and makes the current position the new spawn
// point. Ending QuestPlayAnimation reports the animation and goes to Idle. An unreachable quest
// move logs a data message. QuestWalk looks for enemies only when the last argument says so.
TEST_F(ControllerMonsterStatesTest, QuestStatesReportTheirEndAndLogAPointTheyCannotReach)
{
    const uint32_t self = monster->GetObjectId();
    monster->sent.clear();
    controller->SetQuestPoint(At(6, 0));
    monster->SetSpawnPoint(WorldCoords(At(9, 9)));
    controller->SetState("QuestMove", ControllerAIStateData());
    // Switching away from QuestMove before it arrives still sends the completion command.
    controller->SetState("Idle", ControllerAIStateData());
    EXPECT_EQ(monster->Types(), std::vector<uint32_t>{TypeOf<QuestMoveCompletedConfigCmd>(self)});
    EXPECT_EQ(monster->GetSpawnPoint().GetPosition(), monster->GetCoords().GetPosition());

    controller->SetState("QuestPlayAnimation", ControllerAIStateData());
    monster->sent.clear();
    controller->HandleEvent(Name::Create("End"));
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(monster->Types(),
              std::vector<uint32_t>{TypeOf<QuestAnimationCompletedConfigCmd>(self)});

    controller->SetState("QuestPlayAnimation", ControllerAIStateData());
    // The target is the origin of region 9; the log line shows the quest move cannot reach it.
    controller->QuestCommandMove(0, WorldVec3(9, Vec3()), false);
    EXPECT_EQ(
        log.Count(Engine::LogData, "Quest cannot move " + monster->GetObjectName() + " to point"),
        1u);

    ControllerAIState* walk = controller->GetState("QuestWalk");
    controller->QuestCommandWalk(0, WorldVec3(), false);
    // A walk started with false neither seeks enemies nor reacts to fear.
    EXPECT_FALSE(walk->ShouldFindEnemy());
    EXPECT_FALSE(walk->RespondsToFear());
    controller->QuestCommandWalk(0, WorldVec3(), true);
    EXPECT_TRUE(walk->ShouldFindEnemy());
}

// Makes protected ControllerMonster members callable, so tests can run single anger, find-enemy
// and heal rounds directly.
class MonsterProbe : public ControllerMonster {
public:
    using ControllerMonster::AngerUpdate;
    using ControllerMonster::FindEnemy;
    using ControllerMonster::FindEnemyUpdate;
    using ControllerMonster::PickRandomEnemyInView;
    using ControllerMonster::TryToHealAlly;
};

// A state that does nothing but count. It declines every find-enemy round and counts each
// projectile passed to it; it answers fear with true.
class CountingState : public ControllerAIStateT<ControllerAI, Character> {
public:
    using ControllerAIStateT::ControllerAIStateT;
    void OnBegin() override {}
    void OnEnd() override {}
    void OnUpdate(int32_t /*elapsedMs*/) override {}
    bool ShouldFindEnemy() override
    {
        ++findRounds;
        return false;
    }
    void ProjectileNotification(uint32_t /*projectileId*/) override { ++projectiles; }
    bool RespondsToFear() override { return true; }

    int findRounds = 0, projectiles = 0;
};

// Also records the ally at each entry and every closest enemy it is told of, so tests can see
// which targets were chosen.
class ClosestState : public CountingState {
public:
    using CountingState::CountingState;
    void OnBegin() override { allies.push_back(GetCurrentAlly()); }
    bool ShouldFindClosestEnemy() override { return true; }
    void ClosestEnemyFound(uint32_t enemyId, float /*distance*/) override
    {
        closest.push_back(enemyId);
    }
    std::vector<uint32_t> allies, closest;
};

// Builds a "Self" monster at the origin, a MonsterProbe loaded from record text and kept alive by
// the fixture, and a CountingState as the executing state.
class MonsterDecisionsTest : public AiWorldFixture {
protected:
    // selfLines are extra fields for the Self creature record, such as its life.
    void Think(const std::string& lines, std::initializer_list<std::string> selfLines = {})
    {
        self = Make("Self", 0, 0, selfLines);
        self->ForceSpeedUpdate();
        controller = Keep(std::make_unique<MonsterProbe>());
        controller->Load(Record(lines));
        controller->SetParentId(self->GetObjectId());
        state = new CountingState(controller);
        controller->AddState("Counting", state);
        controller->SetState("Counting", ControllerAIStateData());
    }

    // A "Foe" on the player team, placed on the x axis.
    Monster* MakeFoe(float x)
    {
        Monster* foe = Make("Foe", x, 0);
        foe->SetTeam(TeamManager::DefaultPlayerTeam());
        return foe;
    }
    // A monster with 100 life that has already lost lost points, so 60 leaves it at 40 percent.
    Monster* Hurt(const std::string& name, float x, float lost)
    {
        Monster* hurt = Make(name, x, 0, {"characterLife = 100"});
        hurt->ForceSpeedUpdate();
        hurt->SubtractLife(lost, PlayStatsDamageType{});
        return hurt;
    }
    // Marks the character dead and returns it, so it can wrap Hurt or MakeFoe inline.
    template <typename T> static T* Dead(T* character)
    {
        character->SetLifeState(LifeState_Dead);
        return character;
    }

    // The enabled flag goes into the skill's state update, so a test can make a skill that is or
    // is not ready.
    uint32_t MakeSkill(const std::string& name, bool enabled)
    {
        const std::string path = "Records/Skills/" + name + ".dbr";
        database.WriteRecord(path, {RecordSkill::kClassLine});
        Skill* skill = ObjectManager::Instance().CreateObjectFromFile<Skill>(path);
        skill->ReceiveStateUpdate(SkillState{1, enabled}, true);
        return skill->GetObjectId();
    }

    Monster* self = nullptr;
    MonsterProbe* controller = nullptr;
    CountingState* state = nullptr;
};

// An empty path keeps the current proxy. A proxy record replaces the old proxy with a new object,
// and a non-proxy record leaves none. After destroyed objects are processed, neither proxy object
// exists.
TEST_F(MonsterDecisionsTest, TreasureProxyReplacesTheOldOneAndKeepsOnlyProxies)
{
    Think("");
    database.WriteRecord("Records/Proxies/Chest.dbr", {"Class = Proxy"});
    database.WriteRecord("Records/Proxies/NotAProxy.dbr", {"Class = Monster"});
    controller->SetTreasureProxy("");
    EXPECT_EQ(controller->GetTreasureProxy(), nullptr);
    controller->SetTreasureProxy("Records/Proxies/Chest.dbr");
    Proxy* first = controller->GetTreasureProxy();
    const uint32_t firstId = first->GetObjectId();

    controller->SetTreasureProxy("");
    EXPECT_EQ(controller->GetTreasureProxy(), first);
    controller->SetTreasureProxy("Records/Proxies/Chest.dbr");
    EXPECT_NE(controller->GetTreasureProxy()->GetObjectId(), firstId);

    const uint32_t secondId = controller->GetTreasureProxy()->GetObjectId();
    controller->SetTreasureProxy("Records/Proxies/NotAProxy.dbr");
    EXPECT_EQ(controller->GetTreasureProxy(), nullptr);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObject(firstId), nullptr);
    EXPECT_EQ(ObjectManager::Instance().GetObject(secondId), nullptr);
}

// With no skills, the choice is 0, logged only when the second argument is false. A special attack
// is picked only once there is a most hated enemy and the timer has run; while its cooldown lasts
// the default attack comes back.
TEST_F(MonsterDecisionsTest, BestSkillWaitsForTheSpecialsEnemyTimeoutAndDelay)
{
    Think("");
    const uint32_t foe = MakeFoe(3)->GetObjectId();
    log.Clear();
    // Passing true returns 0 without logging anything.
    EXPECT_EQ(controller->ChooseBestSkill(foe, true), 0u);
    EXPECT_EQ(log.GetLines().size(), 0u);
    EXPECT_EQ(controller->ChooseBestSkill(foe, false), 0u);
    EXPECT_EQ(log.Count(2, "ControllerMonster::ChooseBestSkill picked an invalid skill for "
                           "Records/Creatures/Self.dbr"),
              1u);

    const uint32_t special = MakeSkill("Special", true);
    const uint32_t fallback = MakeSkill("Fallback", false);
    controller->SetSpecialAttackSkill(special, 2000, 500, 100, SkillUseRange_None);
    controller->SetDefaultAttackSkill(fallback);

    // The disabled default comes back: its state is never asked.
    controller->Update(3000);
    EXPECT_EQ(controller->ChooseBestSkill(foe, false), fallback);
    controller->SetMostHatedEnemy(foe);
    controller->FindEnemy();
    EXPECT_EQ(controller->ChooseBestSkill(foe, false), fallback);
    // 2000 ms after the enemy is found, the special becomes eligible.
    controller->Update(2000);
    EXPECT_EQ(controller->ChooseBestSkill(foe, false), special);

    // A cooldown of 500 makes the special wait that long again.
    controller->SetSpecialAttackCooldown(0, 500);
    EXPECT_EQ(controller->ChooseBestSkill(foe, false), fallback);
    controller->Update(500);
    EXPECT_EQ(controller->ChooseBestSkill(foe, false), special);

    // The set call leaves GetSpecialAttack with skill 0 at both 5 and -1.
    controller->SetSpecialAttack5Skill(9, 1200, 300, 40, SkillUseRange_Long);
    EXPECT_EQ(controller->GetSpecialAttack(5).skill, 0u);
    EXPECT_EQ(controller->GetSpecialAttack(-1).skill, 0u);
}

// Distances are measured after both characters' extents are subtracted. A gap of 4 is outside
// Short and Medium, 3.5 is inside Short, and touching is not Short. An unknown target meets only
// the None range.
TEST_F(MonsterDecisionsTest, BandBoundsAreExcludedAfterTheRadii)
{
    Think("");
    Monster* foe = MakeFoe(0);
    const float radii = self->GetExtents() + foe->GetExtents();
    const uint32_t id = foe->GetObjectId();
    foe->SetPathPosition(WorldVec3(kRegion, Vec3(4.0f + radii, 0, 0)));
    EXPECT_FALSE(controller->IsSkillInProperRange(id, SkillUseRange_Short));
    EXPECT_FALSE(controller->IsSkillInProperRange(id, SkillUseRange_Medium));
    foe->SetPathPosition(WorldVec3(kRegion, Vec3(3.5f + radii, 0, 0)));
    EXPECT_TRUE(controller->IsSkillInProperRange(id, SkillUseRange_Short));
    foe->SetPathPosition(WorldVec3(kRegion, Vec3(radii, 0, 0)));
    EXPECT_FALSE(controller->IsSkillInProperRange(id, SkillUseRange_Short));
    EXPECT_TRUE(controller->IsSkillInProperRange(999, SkillUseRange_None));
    EXPECT_FALSE(controller->IsSkillInProperRange(999, SkillUseRange_Short));
}

// A round reads the monster's place and home once for all foes; the next sees where they went.
TEST_F(MonsterDecisionsTest, EachAngerRoundSeesWhereTheMonsterAndItsHomeAreNow)
{
    // The foe at 4 is inside the inner view of 5, so it angers fastest. With the monster at -8 the
    // foe is 12 away, in the outer view. With the home also at -8 the foe is 12 from home, beyond
    // MaxPursuitDistance 9, so anger stops.
    Think("ForgiveRate = 0\nViewDistance = 20\nInnerViewDistance = 5\nInnerSightAngerRate = 100\n"
          "SightAngerRate = 10\nMaxPursuitDistance = 9");
    Monster* foe = MakeFoe(4);
    const uint32_t id = foe->GetObjectId();
    std::vector<float> grown;
    int32_t elapsedMs = 200;
    for (const auto& [selfX, homeX] : {std::pair{0, 0}, {-8, 0}, {-8, -8}}) {
        SCOPED_TRACE(selfX + homeX);
        self->SetPathPosition(At(selfX, 0));
        self->SetSpawnPoint(WorldCoords(At(homeX, 0)));
        const float before = controller->GetAngerManager().GetAnger(id);
        // Two periods a round: the first from a timer at 0, the others from one at 200.
        const float expected = 2.0f * controller->ProcessAngerTarget(*foe, 200);
        // The first round passes 200 ms and later rounds 400; std::exchange hands over the old
        // value and stores the next one.
        controller->AngerUpdate(std::exchange(elapsedMs, 400));
        grown.push_back(controller->GetAngerManager().GetAnger(id) - before);
        EXPECT_NEAR(grown.back(), expected, 1e-4f);
    }
    // Round two has the same home as round one and only a farther monster, so it grows less; round
    // three differs from round two only in where home is.
    EXPECT_GT(grown[0], grown[1]);
    EXPECT_GT(grown[1], 0.0f);
    EXPECT_EQ(grown[2], 0.0f);
}

TEST_F(MonsterDecisionsTest, HugeTimesSaturate)
{
    Think("ViewDistance = 20");
    Monster* foe = MakeFoe(10);
    // 10,737,419 periods of 200 ms reach the table as 2^31 - 1 ms: no wrapped negative time.
    controller->AngerUpdate(2147483647);
    // After the huge update the anger timer stays in the range [0, 400).
    EXPECT_GE(controller->GetAngerTimer(), 0.0f);
    EXPECT_LT(controller->GetAngerTimer(), 400.0f);
    EXPECT_EQ(controller->GetAngerManager().GetNewTarget(0.0f), nullptr);

    // The probe has no Scared state until one is added, so this CountingState takes the scare.
    controller->AddState("Scared", new CountingState(controller));
    // A scare of 1e12 ms is clamped to the largest 32-bit time instead of wrapping.
    controller->ScareMe(foe->GetObjectId(), 1.0e12f);
    EXPECT_EQ(controller->GetScareTimer(), 2147483647);
    EXPECT_TRUE(controller->StillScared());
    EXPECT_EQ(controller->GetCurrentEnemy(), foe->GetObjectId());
}

// 1000 ms runs only two find rounds and leaves 200 on the timer. The next 350 ms runs one round
// and leaves 50, which fits a 200 ms period. A projectile reaches the state once and starts a 5000
// ms dodge cooldown; a second projectile inside that cooldown is not passed on and resets the
// cooldown to 5000.
TEST_F(MonsterDecisionsTest, FindRoundsCatchUpTwiceAtMostAndADodgeWithinItsCooldownRestartsIt)
{
    Think("");
    controller->FindEnemyUpdate(1000);
    EXPECT_EQ(std::pair(state->findRounds, controller->GetFindEnemyTimer()), std::pair(2, 200));
    controller->FindEnemyUpdate(350);
    EXPECT_EQ(std::pair(state->findRounds, controller->GetFindEnemyTimer()), std::pair(3, 50));

    controller->ProjectileNotification(0);
    EXPECT_EQ(std::pair(state->projectiles, controller->GetDodgeCooldown()), std::pair(1, 5000));
    controller->Update(1000);
    controller->SetState("Counting", ControllerAIStateData()); // the first update began another
    // The state object is the same, so its projectile count carries over from the first notice.
    controller->ProjectileNotification(0);
    EXPECT_EQ(std::pair(state->projectiles, controller->GetDodgeCooldown()), std::pair(1, 5000));
}

// A dead leader and a dead wounded ally get no heal and no buff, nor does an ally exactly at 50
// percent. An ally at 40 percent becomes the current ally for the heal and the best ally to buff.
TEST_F(MonsterDecisionsTest, HealerAndBufferPassOverTheDeadForTheLivingWounded)
{
    Think("healAllyHealthPercentage = 50\nhealLeaderHealthPercentage = 50\nViewDistance = 20");
    // The queued heal needs a "UseSkillOnAlly" state to enter.
    controller->AddTemporaryState("UseSkillOnAlly", new CountingState(controller));
    // The leader is left with 5 of 100 life, far below its threshold, but it is dead.
    self->SetLeader(Dead(Hurt("Leader", 2, 95.0f))->GetObjectId());
    Dead(Hurt("Corpse", 1, 90.0f));
    controller->TryToHealAlly();
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 0u);
    EXPECT_EQ(controller->ChooseBestAllyToBuff(), 0u);
    Hurt("AtThreshold", 4, 50.0f);
    controller->TryToHealAlly();
    EXPECT_EQ(controller->GetTemporaryQueueSize(), 0u);
    const uint32_t wounded = Hurt("Wounded", 3, 60.0f)->GetObjectId();
    controller->TryToHealAlly();
    EXPECT_EQ(controller->GetCurrentAlly(), wounded);
    EXPECT_EQ(controller->ChooseBestAllyToBuff(), wounded);
}

// A dead foe 1 unit away is never chosen at random, gains no anger and is never reported as
// closest. A living foe at 3 is chosen and reported.
TEST_F(MonsterDecisionsTest, AngerAndFlightNeverPickADeadFoe)
{
    Think("ForgiveRate = 0\nViewDistance = 20\nenemyTooClose = 5\nFleeBehavior = "
          "FleeWhenEnemyClose\nFleeChance = 100");
    auto* closest = new ClosestState(controller);
    controller->AddState("Closest", closest);
    controller->SetState("Closest", ControllerAIStateData());
    const uint32_t corpse = Dead(MakeFoe(1))->GetObjectId();
    EXPECT_EQ(controller->PickRandomEnemyInView(), nullptr);
    controller->AngerUpdate(200);
    controller->FindEnemyUpdate(200);
    EXPECT_EQ(controller->GetAngerManager().GetAnger(corpse), 0.0f);
    EXPECT_TRUE(closest->closest.empty());

    Monster* foe = MakeFoe(3);
    EXPECT_EQ(controller->PickRandomEnemyInView(), foe);
    controller->FindEnemyUpdate(200);
    EXPECT_EQ(closest->closest, std::vector<uint32_t>{foe->GetObjectId()});
}

// 260 corpses made first in the monster's cell hide no living foe a metre off, whoever looks.
TEST_F(MonsterDecisionsTest, ACorpseCrowdHidesNoLivingFoe)
{
    Think("ViewDistance = 20");
    // All 260 dead foes lie half a unit along x, nearer the monster than the living foe.
    for (int i = 0; i < 260; ++i)
        Dead(MakeFoe(0.5f));
    Character* foe = MakeFoe(1);
    std::vector<Character*> seen;
    const WorldVec3 own = self->GetPathPosition();
    const Sphere view(own.GetRegionPosition(), 20.0f);
    // The foe query leaves out the dead and returns only the living foe.
    controller->GetFoesInSphere(seen, own.GetRegion(), view);
    EXPECT_EQ(seen, std::vector<Character*>{foe});
    // Including the dead fills the result to the sphere limit, and the living foe is still the
    // last entry.
    Character::FindCharactersInSphere(seen, own.GetRegion(), view, *self, Character::Sight::Foes,
                                      Character::Life::AlsoDead);
    ASSERT_EQ(seen.size(), Character::kMaxCharactersInSphere);
    EXPECT_EQ(seen.back(), foe);
}

// A heal timer of 300 and a lifetime of 400, run in 100 ms frames, end on the frames that bring
// them to exactly 0: the heal on the third frame, death on the fourth.
TEST_F(MonsterDecisionsTest, TimesTheFramesDivideRunOutOnTheFrameThatReachesNought)
{
    Think("healAllyHealthPercentage = 50\nViewDistance = 20", {"characterLife = 100"});
    controller->Update(0); // the controller's own states, registered at its first update
    auto* heals = new ClosestState(controller);
    controller->AddTemporaryState("UseSkillOnAlly", heals);
    const uint32_t wounded = Hurt("Wounded", 3, 60.0f)->GetObjectId();
    // The heal is due after three frames; the wounded ally at 40 percent is then below the 50
    // percent threshold.
    controller->SetHealTimer(300);
    // After 400 ms the lifetime is spent, and the monster turns to dying.
    controller->SetLifetime(400);
    for (int frame = 0; frame < 3; ++frame)
        controller->Update(100);
    EXPECT_EQ(heals->allies, std::vector<uint32_t>{wounded});
    EXPECT_EQ(self->GetLifeState(), LifeState_Alive);
    controller->Update(100);
    EXPECT_EQ(self->GetLifeState(), LifeState_Dying);
}

// Player ids; the first three players also use kAna as their party id.
constexpr uint32_t kAna = 0x10000001;
constexpr uint32_t kBob = 0x20000001;
constexpr uint32_t kCy = 0x30000001;
constexpr uint32_t kDee = 0x40000001;

// Kills a monster that drops one item per party member and records the drops made at its death.
class ControllerMonsterLootTest : public DeathFixture {
protected:
    // Every player sits at the origin of the test region, one unit from the dying monster.
    static PlayerNetBasicInfo Player(uint32_t id, uint32_t party)
    {
        PlayerNetBasicInfo record;
        record.playerId = id;
        record.partyId = static_cast<int32_t>(party);
        record.position = WorldVec3(kRegion, Vec3());
        return record;
    }

    // Each call spawns a new dying monster with the given attacker and a new controller, then
    // returns the base names of the drops.
    std::vector<std::string> DropsWhenKilledBy(uint32_t attackerId)
    {
        database.WriteRecord("Records/Items/Charm.dbr", {"Class = ItemEquipment"});
        Monster* dying = Spawn<Monster>("Records/Creatures/Dying.dbr",
                                        {"perPartyMemberDropItemName = Records/Items/Charm.dbr"});
        dying->SetPathPosition(WorldVec3(kRegion, Vec3(1, 0, 0)));
        dying->GetCombatManager().SetAttacker(attackerId);
        auto controller = std::make_unique<ControllerMonster>();
        controller->SetParentId(dying->GetObjectId());

        // The recorder is created before the drop call so that it captures every item made during
        // it.
        AiItemRecorder recorder;
        controller->CreateDropMiscItems();

        std::vector<std::string> names;
        std::set<uint32_t> ids;
        for (const ItemReplicaInfo& item : recorder.drops) {
            names.push_back(item.baseName);
            ids.insert(item.id);
        }
        // Equal counts mean no two drops share an item id.
        EXPECT_EQ(ids.size(), names.size()) << "every copy has an id of its own";
        return names;
    }
};

// Bob's party kAna has three members, so his kill drops three charms. Dee, whose party id is 0,
// gets one.
TEST_F(ControllerMonsterLootTest, EveryMemberOfTheKillersPartyGetsACopy)
{
    Game().GetPlayerManagerClient()->HandlePlayerUpdate(
        {Player(kAna, kAna), Player(kBob, kAna), Player(kCy, kAna), Player(kDee, 0)});
    const std::string charm = "Records/Items/Charm.dbr";
    EXPECT_EQ(DropsWhenKilledBy(kBob), std::vector<std::string>(3, charm));
    EXPECT_EQ(DropsWhenKilledBy(kDee), std::vector<std::string>(1, charm));
}

// Creates monsters through the scripted boss fixture with a spawn animation, plus bystanders on
// the player or the monster team.
class LesserMonsterTest : public ScriptedBossFixture {
protected:
    template <typename TController>
    Monster* Monsterwith(const std::string& name, std::initializer_list<std::string> lines)
    {
        // The spawn animation line goes to the creature record; the lines go to the controller.
        return Boss<TController>(name, 0, 0, lines, {"unarmedSpawnAnim = Rise"});
    }
    Monster* Other(const std::string& name, float x, bool foe)
    {
        return Bystander(
            name, x, 0, foe ? TeamManager::DefaultPlayerTeam() : TeamManager::DefaultMonsterTeam());
    }
    // The character's controller, as a ControllerMonster.
    static ControllerMonster& Brain(const Character& character)
    {
        return ControllerOf<ControllerMonster>(character);
    }
};

// A stationary monster refuses to pursue a far foe, flee, return or move, and goes to Idle
// instead. It attacks a foe that is 1 away. Its path target never changes.
TEST_F(LesserMonsterTest, AStationaryMonsterStrikesFromItsSpotOrStands)
{
    const uint32_t bolt = SkillObject("Bolt");
    Monster* turret = Monsterwith<ControllerStationaryMonster>("Turret", {});
    ControllerMonster& controller = Brain(*turret);
    // The path target at creation; every row must leave it unchanged.
    const Vec3 standing = turret->GetMovementManager()->GetPathTarget().GetRegionPosition();
    const uint32_t near = Other("Near", 1, true)->GetObjectId();
    const uint32_t far = Other("Far", 40, true)->GetObjectId();

    const std::tuple<const char*, uint32_t, const char*> rows[] = {{"Pursue", far, "Idle"},
                                                                   {"Flee", near, "Idle"},
                                                                   {"Return", 0, "Idle"},
                                                                   {"Move", 0, "Idle"},
                                                                   {"Pursue", near, "Attack"}};
    for (const auto& [state, enemy, after] : rows) {
        SCOPED_TRACE(std::string(state) + " -> " + after);
        // Each row hands over the Bolt skill, so the near pursuit can become an attack.
        controller.SetState(state, ControllerAIStateData(enemy, 0, bolt, WorldVec3()));
        EXPECT_EQ(StateOf(*turret), after);
        EXPECT_EQ(turret->GetMovementManager()->GetPathTarget().GetRegionPosition(), standing);
    }
}

// A friend, and a dead foe, 1 away do not wake the hidden monster, nor does a living foe at 7,
// beyond the appear distance of 5. Once that foe stands at 4, it pops out, and the end of its
// spawn leaves anger toward the foe.
TEST_F(LesserMonsterTest, OnlyALivingFoeNearerThanTheAppearDistanceWakesAHiddenMonster)
{
    Monster* lurker = Monsterwith<ControllerMonsterHidden>("Lurker", {"appearDistance = 5.0"});
    ControllerMonster& controller = Brain(*lurker);
    Other("Friend", 1, false);
    Other("Corpse", 1, true)->SetLifeState(LifeState_Dead);
    Monster* foe = Other("Foe", 7, true);
    controller.GetExecutingState()->OnUpdate(33);
    EXPECT_FALSE(lurker->GetPoppedOut());

    foe->SetPathPosition(At(4, 0));
    controller.GetExecutingState()->OnUpdate(33);
    EXPECT_TRUE(lurker->GetPoppedOut());
    // The pursuit after the spawn is in the host's town transcript.
    controller.HandleEvent(Name::Create("End"));
    EXPECT_GT(controller.GetAngerManager().GetAnger(foe->GetObjectId()), 0.0f);
}

// A foe within the appear distance wakes the monster but is destroyed before the spawn ends, so no
// anger is added and no enemy is set.
TEST_F(LesserMonsterTest, AFoeThatWentBeforeAHiddenMonstersSpawnEndedIsNotTaunted)
{
    Monster* lurker = Monsterwith<ControllerMonsterHidden>("Lurker", {"appearDistance = 5.0"});
    ControllerMonster& controller = Brain(*lurker);
    Monster* foe = Other("Foe", 3, true);
    const uint32_t foeId = foe->GetObjectId();
    controller.GetExecutingState()->OnUpdate(33);
    ObjectManager::Instance().DestroyObjectEx(foe, __FILE__, __LINE__);
    controller.HandleEvent(Name::Create("End"));
    EXPECT_EQ(controller.GetAngerManager().GetAnger(foeId), 0.0f);
    EXPECT_EQ(controller.GetCurrentEnemy(), 0u);
}

using StoogeTest = AiWorldFixture;

// Equipment slots with a chance of 0 still draw once each. The copy of the generator draws three
// floats, one per slot, and the next integer draw must match, so death drew exactly three times
// and dropped nothing.
TEST_F(StoogeTest, EverySlotDrawsOnceWhateverItsChance)
{
    database.WriteRecord("Records/Items/Shell.dbr", {"Class = ItemEquipment"});
    auto* crab = Spawn<AmbientCharacter>(
        "Records/Creatures/Crab.dbr",
        {"controllerType = Stooge", "chanceToEquipMisc1 = 0", "chanceToEquipMisc3 = 0",
         "lootMisc1Item1 = Records/Items/Shell.dbr", "chanceToEquipMisc1Item1 = 100"});
    AiItemRecorder recorder;
    // Copying the game's generator lets the test replay the draws it expects without touching the
    // original.
    RandomUniform expected = Game().GetRandomGen();
    for (int draw = 0; draw < 3; ++draw)
        expected.FGenerate(0.1f, 100.0f);
    ControllerOf<ControllerStooge>(*crab).CharacterIsDead();
    EXPECT_TRUE(recorder.drops.empty());
    EXPECT_EQ(Game().GetRandomGen().IGenerate(0, 1000000), expected.IGenerate(0, 1000000));
}

} // namespace
} // namespace Test
} // namespace GAME
