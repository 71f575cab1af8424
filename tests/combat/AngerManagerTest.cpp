/*
 * Tests AngerManager and AuraManager. AngerManagerTest puts a monster at the origin and two
 * player-team characters, A at distance 10 and B at distance 20, into a combat world. It then
 * drives one AngerManager through AddAnger, Update, GetNewTarget and Clear, and reads each enemy's
 * anger back by name from the debug statistic graph. AuraManagerTest writes two effect records and
 * a sound record into the fixture database and creates an Actor as owner. It checks that auras
 * attach entities to the owner, end when their duration runs out, and leave no objects behind when
 * the record makes no entity or the entity is already gone.
 */
#include "combat/AngerManager.h"

#include "characters/Character.h"
#include "characters/TeamManager.h"
#include "combat/AuraManager.h"
#include "engine/Actor.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/StatisticGraph.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/EngineFixture.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>

namespace GAME::Test {
namespace {

// Ids of A, B and C; C has no character until a test places one, so anger aimed at it first names
// an id with no object.
constexpr uint32_t kA = 10;
constexpr uint32_t kB = 20;
constexpr uint32_t kC = 30;
using Levels = std::map<std::string, float>;

// Every test gets a fresh world, the three characters and a default-constructed AngerManager.
class AngerManagerTest : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        // The monster is what each Update receives: distances are measured from it, and enemies
        // that join its team are dropped.
        monster = Place(100, "Monster", {0, 0, 0}, TeamManager::DefaultMonsterTeam());
        // A sits 10 from the monster and B sits 20 from it; the Clear test reads back B's distance
        // of 20.
        a = Place(kA, "A", {10, 0, 0});
        b = Place(kB, "B", {0, 0, 20});
    }

    Character* Place(uint32_t id, const std::string& name, const Vec3& position,
                     const Team& team = TeamManager::DefaultPlayerTeam())
    {
        // The character is created under the given id, so AddAnger can name it by that id; its
        // name becomes the key in Levels.
        auto* character =
            static_cast<Character*>(ObjectManager::Instance().CreateObject("Character", id));
        character->SetObjectName(name);
        character->SetTeam(team);
        TheWorld().AddEntity(character, WorldAt(position), true);
        return character;
    }

    std::tuple<uint32_t, float> Closest()
    {
        // The seeds 1 and 0 let a test see that GetClosestEnemy wrote both outputs; with nobody
        // near it gives 0 and 10000000 instead.
        uint32_t closest = 1;
        float distance = 0.0f;
        anger.GetClosestEnemy(closest, distance);
        return {closest, distance};
    }

    // Anger by enemy name, as the debug graph receives it; only enemies that exist show.
    static Levels LevelsOf(const AngerManager& manager)
    {
        // The bars are read straight after ShowAngerLevels, one bar per name, so the map holds
        // each shown enemy's current anger.
        gEngine->RunFrame(0);
        manager.ShowAngerLevels();
        Levels levels;
        for (const StatisticGraph::Bar& bar : gEngine->GetStatisticGraph().GetBars())
            levels[bar.name] = bar.value;
        return levels;
    }

    // A = B = 20.
    void EqualAnger(AngerManager& manager)
    {
        // Each arrival takes half its amount times 0.7 from every other entry, so B ends at 27 −
        // 20 / 2 × 0.7 = 27 − 7 = 20, the same as A.
        manager.AddAnger(kB, 27.0f);
        manager.AddAnger(kA, 20.0f);
    }

    Character* monster = nullptr;
    Character* a = nullptr;
    Character* b = nullptr;
    AngerManager anger;
};

TEST_F(AngerManagerTest, AngerIsCappedAndItsShareSpreadUnclampedToTheOthers)
{
    // 150 is cut to the cap of 100; with no other entry, nothing takes a share.
    anger.AddAnger(kA, 150.0f);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 100.0f}}));

    anger.Clear();
    // B's 37.5 loses 50 / 2 x 0.7 when A's anger arrives.
    anger.AddAnger(kB, 37.5f);
    // The share is 50 / 2 × 0.7 = 17.5, so B drops from 37.5 to 20.
    anger.AddAnger(kA, 50.0f);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 50.0f}, {"B", 20.0f}}));
    // A climbs to 60 and B loses 10 / 2 × 0.7 = 3.5, leaving 16.5.
    anger.AddAnger(kA, 10.0f);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 60.0f}, {"B", 16.5f}}));

    // The share is of the whole amount, not what fitted; the others may go below 0 till the update.
    anger.AddAnger(kA, 80.0f);
    // A stops at 100, but B still loses 80 / 2 × 0.7 = 28, so it falls from 16.5 to −11.5; the
    // Update then erases it for being below zero.
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 100.0f}, {"B", -11.5f}}));
    anger.Update(0, 0.0f, monster);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 100.0f}}));

    // A negative rate raises the others to the cap; an overflowed amount changes nothing.
    anger.AddAnger(kB, 10.0f);
    // B's first 10 takes 3.5 from A (to 96.5); then −1e30 leaves B at about −1e30 and hands A a
    // share of 3.5e29, which the cap holds at 100.
    anger.AddAnger(kB, -1e30f);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 100.0f}, {"B", -1e30f}}));
    // Infinite amounts, of either sign, leave both entries as they were.
    anger.AddAnger(kA, -INFINITY);
    anger.AddAnger(kB, INFINITY);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 100.0f}, {"B", -1e30f}}));

    // A negative forgiving rate raises anger as time passes, to the cap and not past any number.
    anger.Clear();
    anger.AddAnger(kA, 10.0f);
    anger.Update(2000, -2.0f, monster);
    // 2000 ms at a rate of −2 per second adds 2 × 2 = 4, so 10 becomes 14.
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 14.0f}}));
    // The largest elapsed time and a huge negative rate stop at the cap, not at infinity.
    anger.Update(INT_MAX, -1e38f, monster);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 100.0f}}));
}

TEST_F(AngerManagerTest, UnknownDeadAndAngerFreeCharactersGetNoEntry)
{
    anger.AddAnger(kA, 10.0f);
    // At this point C has no object and B is dead, so neither gets an entry and no share is taken
    // from A.
    anger.AddAnger(kC, 40.0f);
    b->SetLifeState(LifeState_Dead);
    anger.AddAnger(kB, 40.0f);

    // Neither joined the list: A kept all its anger, and both show nothing once they could.
    Place(kC, "C", {0, 0, 5});
    // C exists and B lives again from here on, yet both still show nothing: the earlier AddAnger
    // calls did not store anger for them to show later.
    b->SetLifeState(LifeState_Alive);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 10.0f}}));

    // A character that causes no anger gets no entry, and A again loses nothing.
    b->SetCausesAnger(false);
    anger.AddAnger(kB, 40.0f);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 10.0f}}));
}

TEST_F(AngerManagerTest, EnemiesBeyondFiftyDropAndTheNearestIsFound)
{
    // C stands 50.5 from the monster and is dropped; A at (50, 0, 0) and B at (30, 0, 40) are
    // exactly 50 away and stay.
    Place(kC, "C", {50.5f, 0, 0});
    TheWorld().SetCoords(a, WorldAt({50, 0, 0}));
    TheWorld().SetCoords(b, WorldAt({30, 0, 40}));
    anger.AddAnger(kA, 10.0f);
    anger.AddAnger(kB, 10.0f);
    anger.AddAnger(kC, 10.0f);

    anger.Update(0, 0.0f, monster);
    EXPECT_EQ(LevelsOf(anger).size(), 2u) << "C is beyond fifty";
    // A and B are both exactly 50 away: the lower id is the nearest.
    EXPECT_EQ(Closest(), std::make_tuple(kA, 50.0f));

    // B moves to (3, 0, 4), which is 5 from the monster, so it becomes the nearest.
    TheWorld().SetCoords(b, WorldAt({3, 0, 4}));
    anger.Update(0, 0.0f, monster);
    EXPECT_EQ(Closest(), std::make_tuple(kB, 5.0f));

    // An enemy out of the world goes too; with nobody left the distance stays squared-far.
    TheWorld().RemoveEntity(a);
    // Both enemies leave the world, so the Update drops them and no nearest enemy is found.
    TheWorld().RemoveEntity(b);
    anger.Update(0, 0.0f, monster);
    EXPECT_TRUE(LevelsOf(anger).empty());
    EXPECT_EQ(Closest(), std::make_tuple(0u, 10000000.0f));
}

TEST_F(AngerManagerTest, EqualAngerGoesToTheLowerIdUnlessTheHigherIsTheCurrentTarget)
{
    // Both stand at 20, so the tie is decided by id.
    EqualAnger(anger);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"A", 20.0f}, {"B", 20.0f}}));
    EXPECT_EQ(anger.GetNewTarget(0.0f), a);

    AngerManager chasingB;
    // With B as its only entry, chasingB picks B and holds it as the current target.
    chasingB.AddAnger(kB, 5.0f);
    EXPECT_EQ(chasingB.GetNewTarget(0.0f), b);
    // Taking over A's and B's equal anger keeps B as the current target, counted double.
    anger.TransferAnger(chasingB);
    // After taking over the other manager's equal anger, B wins because it is the current target.
    EXPECT_EQ(chasingB.GetNewTarget(0.0f), b);

    // A dying character is not picked even as the current target, so A takes over.
    b->SetLifeState(LifeState_Dying);
    EXPECT_EQ(chasingB.GetNewTarget(0.0f), a);
}

TEST_F(AngerManagerTest, ABestScoreAtTheThresholdChoosesNobody)
{
    // With no entries, not even a threshold of −1 yields a target.
    EXPECT_EQ(anger.GetNewTarget(-1.0f), nullptr);
    anger.AddAnger(kA, 20.0f);
    // A's 20 equals the threshold of 20; the best score must be above it.
    EXPECT_EQ(anger.GetNewTarget(20.0f), nullptr);

    // The forced enemy is returned even with no anger and a threshold of 50; C has no character,
    // so forcing it yields nobody.
    anger.SetMostHatedEnemy(kB);
    EXPECT_EQ(anger.GetNewTarget(50.0f), b);
    anger.SetMostHatedEnemy(kC);
    EXPECT_EQ(anger.GetNewTarget(50.0f), nullptr);
}

TEST_F(AngerManagerTest, DecayToExactlyZeroKeepsAndBelowZeroErasesAndForgetsTheTarget)
{
    anger.AddAnger(kB, 10.0f);
    ASSERT_EQ(anger.GetNewTarget(0.0f), b);
    // 10 decays at 10 per second for 1000 ms to exactly 0, and the entry stays.
    anger.Update(1000, 10.0f, monster);
    EXPECT_EQ(LevelsOf(anger), (Levels{{"B", 0.0f}}));
    // One more millisecond takes B below zero, so it is erased and stops being the current target.
    anger.Update(1, 10.0f, monster);
    EXPECT_TRUE(LevelsOf(anger).empty());

    // B is no longer the current target, so its anger no longer counts double.
    EqualAnger(anger);
    // With no current target, the tie at 20 goes to A, the lower id.
    EXPECT_EQ(anger.GetNewTarget(0.0f), a);
}

TEST_F(AngerManagerTest, AnEnemyTurnedFriendIsDroppedAndNoLongerForced)
{
    anger.AddAnger(kA, 10.0f);
    anger.AddAnger(kB, 10.0f);
    anger.SetMostHatedEnemy(kA);
    // A turns into a friend of the monster while still forced; the Update drops A and also ends
    // the forcing.
    a->SetTeam(TeamManager::DefaultMonsterTeam());
    anger.Update(0, 0.0f, monster);
    EXPECT_EQ(LevelsOf(anger).count("A"), 0u);
    EXPECT_EQ(anger.GetNewTarget(0.0f), b);
}

TEST_F(AngerManagerTest, ClearForgetsEnemiesButKeepsTheCurrentTarget)
{
    anger.AddAnger(kB, 10.0f);
    ASSERT_EQ(anger.GetNewTarget(0.0f), b);
    // This Update records B, 20 away, as the nearest enemy before the Clear.
    anger.Update(0, 0.0f, monster);
    anger.SetMostHatedEnemy(kA);
    anger.Clear();
    EXPECT_TRUE(LevelsOf(anger).empty());

    // Clear sets the closest id to 0 but keeps the distance of 20 from the last Update.
    EXPECT_EQ(Closest(), std::make_tuple(0u, 20.0f));

    // No longer forced to A, and B's equal anger still counts double.
    EqualAnger(anger);
    // B is still the current target after the Clear, so it wins the tie.
    EXPECT_EQ(anger.GetNewTarget(0.0f), b);
}

// Glow and Spark are written as EffectEntity records and Hum as a SoundPak record.
const std::string kGlow = "Records/Fx/Glow.dbr";
const std::string kSpark = "Records/Fx/Spark.dbr";
const std::string kHum = "Records/Sounds/Hum.dbr";

class AuraManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord(kGlow, {"Class = EffectEntity"});
        database.WriteRecord(kSpark, {"Class = EffectEntity"});
        database.WriteRecord(kHum, {"Class = SoundPak", "soundFiles = hum.wav"});
        owner = static_cast<Actor*>(ObjectManager::Instance().CreateObject("Actor"));
    }

    // Whether the aura's entity still exists and rides on the owner.
    bool IsAttached(uint32_t id) const
    {
        // A null result covers both an aura whose object is gone and an object that is not an
        // Entity.
        const auto* entity = ObjectManager::Instance().GetObject<Entity>(id);
        return entity != nullptr && entity->GetAttachParent() == owner;
    }

    bool IsGone(uint32_t id) const
    {
        // Gone means the id no longer resolves and the owner has no attached children at all.
        return ObjectManager::Instance().GetObject(id) == nullptr &&
               owner->GetAttachedChildren().empty();
    }

    Actor* owner = nullptr;
    AuraManager auras;
};

TEST_F(AuraManagerTest, RecordsThatMakeNoEntityGiveZeroAndLeaveNothingBehind)
{
    // The count from before the calls shows that a failed aura leaves no object behind.
    const size_t before = ObjectManager::Instance().GetObjectCount();
    // An empty record name returns 0 and writes nothing to the log.
    EXPECT_EQ(auras.AddAura(*owner, "", false, 5), 0u);
    EXPECT_TRUE(log.GetLines().empty());

    // The sound record loads but is not an Entity, so AddAura returns 0 and logs one line that
    // names the record.
    EXPECT_EQ(auras.AddAura(*owner, kHum, true, 5), 0u);
    EXPECT_EQ(log.Count(1, "Aura was not an Entity (Records/Sounds/Hum.dbr)"), 1u);
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), before);

    // A record that does not exist logs the same message as a non-entity record.
    EXPECT_EQ(auras.AddAura(*owner, "Records/Fx/Missing.dbr", false, 5), 0u);
    EXPECT_EQ(log.Count(1, "Aura was not an Entity (Records/Fx/Missing.dbr)"), 1u);
    EXPECT_TRUE(owner->GetAttachedChildren().empty());
}

TEST_F(AuraManagerTest, TimedAurasGoOnTheUpdateThatLeavesLessThanOneMsAndNeverWrap)
{
    // A duration of 0 ends at the first Update, even one of 0 ms; the 2-second aura outlives that
    // Update.
    const uint32_t instant = auras.AddAura(*owner, kSpark, false, 0);
    const uint32_t timed = auras.AddAura(*owner, kGlow, false, 2);

    auras.Update(*owner, 0);
    EXPECT_EQ(ObjectManager::Instance().GetObject(instant), nullptr);
    EXPECT_TRUE(IsAttached(timed));

    // After 2000 ms have passed, less than 1 ms is left, so the aura goes on this second Update.
    auras.Update(*owner, 1000);
    auras.Update(*owner, 1000);
    EXPECT_TRUE(IsGone(timed));

    // Durations beyond the clock saturate instead of wrapping.
    const uint32_t endless = auras.AddAura(*owner, kGlow, false, INT_MAX);
    // INT_MAX seconds saturates rather than wrapping, so it outlasts a 2000000000 ms Update; the
    // negative duration ends on that same Update.
    const uint32_t negative = auras.AddAura(*owner, kSpark, false, -3000000);
    auras.Update(*owner, 2000000000);
    EXPECT_TRUE(IsAttached(endless));
    EXPECT_EQ(ObjectManager::Instance().GetObject(negative), nullptr);
    auras.Update(*owner, INT_MAX);
    EXPECT_TRUE(IsGone(endless));
}

TEST_F(AuraManagerTest, AnAuraWhoseEntityVanishedIsDroppedQuietly)
{
    ObjectManager& objects = ObjectManager::Instance();
    const uint32_t id = auras.AddAura(*owner, kGlow, false, 1);
    // The entity is destroyed behind the manager's back, and the log is cleared so that only what
    // Update writes is checked.
    objects.DestroyObjectEx(objects.GetObject(id), "test", 1);
    objects.ProcessDestroyedObjects();
    log.Clear();

    auras.Update(*owner, 1000);
    // The newest destroy record is still the test's own, so Update destroyed nothing more and
    // logged nothing when it dropped the aura.
    EXPECT_EQ(objects.GetDestroyHistory().back().file, "test");
    EXPECT_TRUE(log.GetLines().empty());
}

} // namespace
} // namespace GAME::Test
