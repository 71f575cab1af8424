/*
 * Drives the town NPC AI through a shared world fixture: townsfolk built from records with
 * ControllerNpc2, wander points linked to them through InstanceGroupManager groups, attractors
 * watched from defence slots, quest states, herds and herders, SlotManager rings and
 * MovementGoalManager crowding. TownTestNpc records each quest completion command it is given, so
 * a test can see what a state reported when it ended. SetUp writes the controller and wander point
 * records that Townsperson and WanderPoint then load. Townsperson writes the record, creates the
 * NPC, gives it an id, groups it, places it and initialises it, in that order. Tests push
 * controllers directly by setting states, calling OnUpdate with elapsed amounts and firing events
 * or end-of-path calls.
 */
#include "ai/ControllerNpc2.h"

#include "ai/ControllerAI.h"
#include "ai/ControllerBaseCharacter.h"
#include "ai/ControllerNpcHerdAnimal.h"
#include "ai/ControllerNpcHerder.h"
#include "ai/ControllerNpcState.h"
#include "ai/ControllerNpcStateWander.h"
#include "ai/MovementGoalManager.h"
#include "ai/NpcHerd.h"
#include "ai/NpcHerdManager.h"
#include "ai/SlotManager.h"
#include "characters/CharacterConfigCommands.h"
#include "characters/CharacterMovementManager.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "tests/ai/AiWorldFixture.h"
#include "tests/support/LogCapture.h"
#include "world/NpcWanderPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GAME {

// Npc that appends "move" or "animation" to reports for each quest completion command, then hands
// every command on to Npc::Enqueue unchanged, so queue behaviour is the same as a plain Npc.
class TownTestNpc : public Npc {
    GAME_DECLARE_CLASS(TownTestNpc)

public:
    void Enqueue(std::unique_ptr<ActorConfigCommand> command) override
    {
        if (dynamic_cast<QuestMoveCompletedConfigCmd*>(command.get()) != nullptr)
            reports.emplace_back("move");
        if (dynamic_cast<QuestAnimationCompletedConfigCmd*>(command.get()) != nullptr)
            reports.emplace_back("animation");
        Npc::Enqueue(std::move(command));
    }
    // One entry per intercepted command in arrival order; tests compare whole sequences, so order
    // and duplicates matter.
    std::vector<std::string> reports;
};

GAME_IMPLEMENT_CLASS(TownTestNpc, Npc);

namespace Test {
namespace {

// Shared first part of every UniqueId the fixture makes; townsfolk use 0 as the second part,
// wander points 1, and made gives the last part.
constexpr uint32_t kTownWord = 0x70A7;

class TownsfolkTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        AiWorldFixture::SetUp();
        // The NPC controller record sets npcIdleTimeMin and npcIdleTimeMax to the same value.
        database.WriteRecord(
            "Records/Controllers/Npc/Npc2Controller.dbr",
            {"Class = ControllerNpc2", "npcIdleTimeMin = 1", "npcIdleTimeMax = 1"});
        database.WriteRecord("Records/Controllers/Npc/NpcHerdAnimalController.dbr",
                             {"Class = ControllerNpcHerdAnimal"});
        database.WriteRecord("Records/Controllers/Npc/NpcHerderController.dbr",
                             {"Class = ControllerNpcHerder"});
        // Every wander point has radius 0, which the exact Destination comparisons below rely on.
        database.WriteRecord("Records/Town/Point.dbr", {"Class = NpcWanderPoint", "radius = 0"});
        // A plain ControllerAI record for MakeNpc, so herd tests can see whether joining a herd
        // replaced the controller.
        database.WriteRecord("Records/Controllers/Own.dbr", {"Class = ControllerAI"});
    }

    // A walking townsperson at (x, 0, z), in a wanderer group over the given points when any.
    TownTestNpc* Townsperson(const std::string& record, float x, float z,
                             const std::vector<UniqueId>& points = {},
                             std::initializer_list<std::string> lines = {})
    {
        // The record must exist before CreateObjectFromFile reads it; extra lines are appended to
        // the walk and run animation lines.
        database.WriteFile(
            record,
            RecordText("Class = TownTestNpc\nunarmedWalkAnim = Stroll\nunarmedRunAnim = Trot",
                       lines));
        auto* npc = ObjectManager::Instance().CreateObjectFromFile<TownTestNpc>(record);
        // made starts at 0, so the first townsperson gets last part 1 and every call gets a fresh
        // id.
        const UniqueId id(kTownWord, 0, 0, ++made);
        npc->SetUniqueID(id);
        if (!points.empty()) {
            InstanceGroupManager& groups = InstanceGroupManager::Instance();
            // GetNumGroups is read before AddGroup, so it is the index the new point group
            // receives; the wanderer group names that index as its child.
            const int32_t pointGroup = groups.GetNumGroups();
            groups.AddGroup(InstanceGroup("Wander Points", "points", points));
            InstanceGroup wanderers("Npc Wanderers", "folk", {id});
            wanderers.AddChild(pointGroup);
            groups.AddGroup(wanderers);
        }
        // The NPC is added to the world before either InitialUpdate runs, and the NPC's runs
        // before its controller's.
        TheWorld().AddEntity(npc, WorldAt({x, 0, z}), false);
        npc->InitialUpdate();
        ControllerOf<ControllerBaseCharacter>(*npc).InitialUpdate();
        return npc;
    }

    // With placed false only the id is returned and no object exists, which stands for a wander
    // point that has gone.
    UniqueId WanderPoint(float x, float z, bool placed = true)
    {
        const UniqueId id(kTownWord, 1, 0, ++made);
        if (placed)
            SpawnAt<NpcWanderPoint>("Records/Town/Point.dbr",
                                    {"Class = NpcWanderPoint", "radius = 0"}, {x, 0, z})
                ->SetUniqueID(id);
        return id;
    }

    static ControllerNpc2& Mind(const Character& character)
    {
        return ControllerOf<ControllerNpc2>(character);
    }
    // Where the current path leads, as a region position, so tests can compare it with plain
    // coordinates.
    static Vec3 Destination(const Character& character)
    {
        return character.GetMovementManager()->GetPathTarget().GetRegionPosition();
    }

    static Npc* MakeNpc()
    {
        auto* npc = static_cast<Npc*>(ObjectManager::Instance().CreateObject("Npc"));
        npc->SetController("Records/Controllers/Own.dbr");
        return npc;
    }
    // Returns an empty string when no controller object is found, so EXPECT_STREQ reports a
    // mismatch instead of dereferencing null.
    static const char* ControllerClass(const Npc& npc)
    {
        const Object* controller = ObjectManager::Instance().GetObject(npc.GetControllerId());
        return controller != nullptr ? controller->GetClassInfo()->GetName() : "";
    }

    uint32_t made = 0;
};

// The watcher's only wander point lies 30 away while the juggler, an attractor that can't be
// attracted itself, stands 4 away.
TEST_F(TownsfolkTest, AnAttractorNearHomeIsWatchedFromADefenceSlotUntilItGoes)
{
    const UniqueId far = WanderPoint(0, 30);
    TownTestNpc* watcher = Townsperson("Records/Town/Watcher.dbr", 0, 0, {far});
    Npc* juggler = Townsperson("Records/Town/Juggler.dbr", 4, 0, {},
                               {"isNpcAttractor = 1", "canBeAttracted = 0"});
    ControllerNpc2& controller = Mind(*watcher);

    controller.SetState("Wander", ControllerAIStateData());
    ASSERT_EQ(StateOf(*watcher), "Wander");
    // One Wander update of 10001 is enough for the state to pick the juggler as its attraction and
    // take one of the juggler's defence slots.
    controller.GetExecutingState()->OnUpdate(10001);
    EXPECT_EQ(
        static_cast<ControllerNpcStateWander*>(controller.GetState("Wander"))->GetAttraction(),
        juggler->GetObjectId());
    SlotManager& ring = juggler->GetDefenseSlotManager();
    // True while any of the juggler's defence slots names the watcher.
    auto holds = [&] {
        for (uint32_t i = 0; i < ring.GetNumSlots(); ++i) {
            if (ring.GetSlotHolder(i) == watcher->GetObjectId())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(holds());

    // Arriving turns the attraction into WatchAttraction; a long update then ends the watch in
    // Idle and gives the slot back.
    controller.EndOfPathReached();
    EXPECT_EQ(StateOf(*watcher), "WatchAttraction");
    controller.GetExecutingState()->OnUpdate(100000);
    EXPECT_EQ(StateOf(*watcher), "Idle");
    EXPECT_FALSE(holds());

    // Entered again with state data naming the juggler's object id, so destroying the juggler
    // below must also end the watch.
    controller.SetState("WatchAttraction", ControllerAIStateData(0, juggler->GetObjectId(), 0, {}));
    ASSERT_EQ(StateOf(*watcher), "WatchAttraction");
    ObjectManager::Instance().DestroyObjectEx(juggler, __FILE__, __LINE__);
    controller.GetExecutingState()->OnUpdate(1);
    EXPECT_EQ(StateOf(*watcher), "Idle");
}

// The first wander point's id has no object; the second stands at (0, 0, 8).
TEST_F(TownsfolkTest, AGoneWanderPointIsSkippedButStaysTheCurrentOne)
{
    const UniqueId gone = WanderPoint(5, 0, false);
    const TownTestNpc* npc =
        Townsperson("Records/Town/Stroller.dbr", 0, 0, {gone, WanderPoint(0, 8)});
    ControllerNpc2& controller = Mind(*npc);
    auto& wander = *static_cast<ControllerNpcStateWander*>(controller.GetState("Wander"));

    // Moving to point 0 succeeds by heading for the next placed point, yet the current index stays
    // 0.
    controller.SetCurrentWanderPoint(0);
    ASSERT_TRUE(wander.MoveToCurrentWanderPoint());
    EXPECT_EQ(Destination(*npc), Vec3(0, 0, 8));
    EXPECT_EQ(controller.GetCurrentWanderPoint(), 0u);

    // Advancing moves the index to 1, which is the placed point, so the destination does not
    // change.
    wander.MoveToNextWanderPoint();
    EXPECT_EQ(controller.GetCurrentWanderPoint(), 1u);
    EXPECT_EQ(Destination(*npc), Vec3(0, 0, 8));
}

// An "End" event does not end the quest animation state and nothing is reported yet.
TEST_F(TownsfolkTest, EachQuestStateReportsWhenItEndsHoweverItEnds)
{
    TownTestNpc* elder = Townsperson("Records/Town/Elder.dbr", 0, 0);
    ControllerNpc2& controller = Mind(*elder);

    controller.QuestCommandPlayAnimation(AnimationSet_Type(2), true, false);
    EXPECT_EQ(StateOf(*elder), "QuestPlayAnimation");
    controller.HandleEvent(Name::Create("End"));
    EXPECT_EQ(StateOf(*elder), "QuestPlayAnimation");
    EXPECT_TRUE(elder->reports.empty());

    // A quest move replacing the animation state makes the animation state report "animation";
    // reaching the path end then reports "move" and returns to Idle.
    controller.QuestCommandMove(0, At(3, 3), false);
    EXPECT_EQ(StateOf(*elder), "QuestMove");
    EXPECT_EQ(elder->reports, std::vector<std::string>{"animation"});
    controller.EndOfPathReached();
    EXPECT_EQ(StateOf(*elder), "Idle");
    EXPECT_EQ(elder->reports, (std::vector<std::string>{"animation", "move"}));
}

// Herd tests share one layout: animals at x 0, 1.5 and 3, with the herder placed at herderX.
class HerdTest : public TownsfolkTest {
protected:
    // Three animals of one herd in a row along x, the herder behind them.
    void Drive(const std::string& herd, float herderX)
    {
        for (float x : {0.0f, 1.5f, 3.0f})
            animals.push_back(Townsperson(herd, x, 0, {}, {"isInHerd = 1"}));
        // The herder record name takes the herd path's last five characters, so
        // "Records/Town/DeerG.dbr" gives "Records/Town/HerderG.dbr" and each herd has its own
        // herder.
        herder = Townsperson("Records/Town/Herder" + herd.substr(herd.size() - 5), herderX, 0, {},
                             {"isHerderFor = " + herd});
    }
    // Dereferences FindHerd's result unchecked, so the herd must already exist.
    const NpcHerd& Herd(const std::string& name) { return *NpcHerdManager::Get().FindHerd(name); }

    std::vector<TownTestNpc*> animals;
    TownTestNpc* herder = nullptr;
};

TEST_F(HerdTest, AHerderStandsAtTwoFromTheLastAnimalWalksAtTwoPointOhOneAndStandsWhenItWent)
{
    // The herder starts at 20 and is moved; the last animal is at x 3.
    Drive("Records/Town/DeerG.dbr", 20.0f);
    const Name end = Name::Create("End");
    const NpcHerd& herd = Herd("Records/Town/DeerG.dbr");
    WorldVec3 spot;
    // At 5.0 the herder is exactly 2 from the last animal: positioning reports false and the "End"
    // event leaves it standing.
    herder->SetPathPosition(At(5.0f, 0));
    EXPECT_FALSE(herd.CheckHerdPositioning(herder->GetObjectId(), spot));
    ControllerOf(*herder).HandleEvent(end);
    EXPECT_FALSE(ControllerOf(*herder).IsMoving());
    // At 5.01 the gap is 2.01, so positioning reports true and the herder starts moving.
    herder->SetPathPosition(At(5.01f, 0));
    EXPECT_TRUE(herd.CheckHerdPositioning(herder->GetObjectId(), spot));
    ControllerOf(*herder).HandleEvent(end);
    EXPECT_TRUE(ControllerOf(*herder).IsMoving());
    // With the rearmost animal destroyed, positioning reports false again and the herder stands.
    ObjectManager::Instance().DestroyObjectEx(animals[2], __FILE__, __LINE__);
    EXPECT_FALSE(herd.CheckHerdPositioning(herder->GetObjectId(), spot));
    ControllerOf(*herder).HandleEvent(end);
    EXPECT_FALSE(ControllerOf(*herder).IsMoving());

    // A herder whose herd has no members sits in DirectHerd without moving, and the herd exists
    // with an empty member list.
    Npc* alone = Townsperson("Records/Town/HerderH.dbr", 30, 0, {},
                             {"isHerderFor = Records/Town/Nobody.dbr"});
    EXPECT_EQ(StateOf(*alone), "DirectHerd");
    EXPECT_FALSE(ControllerOf(*alone).IsMoving());
    EXPECT_TRUE(Herd("Records/Town/Nobody.dbr").GetMembers().empty());
}

TEST_F(TownsfolkTest, WanderPointsComeFromTheWanderPointChildrenOfWandererGroups)
{
    // Ids are built by hand here; the group indices in the comments below are what AddChild refers
    // to.
    const UniqueId npcId(1, 2, 3, 4), pointA(5, 0, 0, 0), pointB(6, 0, 0, 0), other(7, 0, 0, 0);
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    groups.AddGroup(InstanceGroup("Wander Points", "a", {pointA})); // 0
    groups.AddGroup(InstanceGroup("Patrol Points", "p", {other}));  // 1
    groups.AddGroup(InstanceGroup("Wander Points", "b", {pointB})); // 2
    InstanceGroup wanderers("Npc Wanderers", "w", {npcId});
    // Child 1 is a patrol group and 42 names no group; neither adds a point.
    for (const int32_t child : {0, 1, 2, 42})
        wanderers.AddChild(child);
    groups.AddGroup(wanderers);
    // A non-wanderer group that also lists the NPC and the first point group adds nothing, so
    // pointA appears once.
    InstanceGroup elsewhere("Patrollers", "x", {npcId});
    elsewhere.AddChild(0);
    groups.AddGroup(elsewhere);

    auto* npc = static_cast<Npc*>(ObjectManager::Instance().CreateObject("Npc"));
    npc->SetUniqueID(npcId);
    auto* controller =
        static_cast<ControllerNpc2*>(ObjectManager::Instance().CreateObject("ControllerNpc2"));
    // The points are read only after AttachParent links the controller to the NPC, and they come
    // back in child order, A then B.
    controller->AttachParent(npc->GetObjectId());

    ASSERT_EQ(controller->GetWanderPoints().size(), 2u);
    EXPECT_EQ(controller->GetWanderPoints()[0], pointA);
    EXPECT_EQ(controller->GetWanderPoints()[1], pointB);
}

TEST_F(TownsfolkTest, TheFirstAnimalKeepsItsControllerAndAnEmptyHerdTakesAHerder)
{
    Npc* first = MakeNpc();
    Npc* second = MakeNpc();
    Npc* third = MakeNpc();
    NpcHerdManager& herds = NpcHerdManager::Get();
    // Three spellings with a slash, a backslash and no separator all join one herd, which a lookup
    // with a leading slash also finds.
    herds.AddToHerd("Herds/Goats_First", first->GetObjectId());
    herds.AddToHerd("Herds\\Goats_First", second->GetObjectId());
    herds.AddToHerd("HerdsGoats_First", third->GetObjectId());

    // The first animal keeps its ControllerAI while the second is switched to
    // ControllerNpcHerdAnimal.
    EXPECT_STREQ(ControllerClass(*first), "ControllerAI");
    EXPECT_STREQ(ControllerClass(*second), "ControllerNpcHerdAnimal");
    EXPECT_EQ(herds.FindHerd("/Herds/Goats_First")->GetMembers().size(), 3u);
    // The lookup is case sensitive: a lowercase name finds no herd.
    EXPECT_EQ(herds.FindHerd("herds/goats_first"), nullptr);

    Npc* herder = MakeNpc();
    // Setting a herder on an unknown herd creates it with no members.
    herds.SetHerdHerder("Herds/Sheep_Alone", herder->GetObjectId());
    const NpcHerd* herd = herds.FindHerd("Herds/Sheep_Alone");
    EXPECT_TRUE(herd->GetMembers().empty());
    EXPECT_EQ(herd->GetHerderId(), herder->GetObjectId());
    // A second herder call leaves the first herder in place.
    herds.SetHerdHerder("Herds/Sheep_Alone", 999999);
    EXPECT_EQ(herd->GetHerderId(), herder->GetObjectId());
}

// The server thinks for a client's townsfolk: a herd there keeps the stubs that play its word.
TEST_F(HerdTest, OnANetworkClientTheHerdKeepsEachStub)
{
    database.WriteRecord("Records/Controllers/Player/CharacterControllerStub.dbr",
                         {"Class = ControllerCombat"});
    // Only the creation of the herd runs in network mode; the mode is reset before the checks.
    gEngine->SetNetworkMode(true, true);
    Drive("Records/Town/DeerE.dbr", 6.0f);
    gEngine->SetNetworkMode(false, false);
    // Every animal and the herder keep the stub's ControllerCombat, yet all three animals are
    // still herd members.
    for (const Npc* npc : {animals[0], animals[1], animals[2], herder})
        EXPECT_STREQ(ControllerClass(*npc), "ControllerCombat");
    EXPECT_EQ(Herd("Records/Town/DeerE.dbr").GetMembers().size(), 3u);
}

TEST(SlotManagerTest, ACountFromARecordIsCappedAndLoggedAndABadReleaseChangesNothing)
{
    LogCapture log;
    SlotManager ring(nullptr);
    // What a record's -1 becomes on its way to an unsigned count.
    ring.SetNumSlots(0xFFFFFFFFu);
    EXPECT_EQ(ring.GetNumSlots(), SlotManager::kMaxSlots);
    EXPECT_EQ(log.Count(1, "SlotManager: 4294967295 slots asked for (no owner), keeping 64"), 1u);

    log.Clear();
    ring.SetNumSlots(SlotManager::kMaxSlots);
    EXPECT_EQ(ring.GetNumSlots(), SlotManager::kMaxSlots);
    EXPECT_TRUE(log.GetLines().empty());

    SlotManager empty(nullptr);
    // Releasing slots out of range, on an empty or a three-slot ring, changes neither the count
    // nor any holder.
    empty.ReleaseSlot(7);
    empty.ReleaseSlot(0);
    EXPECT_EQ(empty.GetNumSlots(), 0u);
    ring.SetNumSlots(3);
    ring.ReleaseSlot(7);
    ring.ReleaseSlot(0);
    EXPECT_EQ(ring.GetNumSlots(), 3u);
    EXPECT_EQ(ring.GetSlotHolder(0), 0u);
}

// Four places at radius 2 round (3, 0, 4): (5, 0, 4), (3, 0, 6), (1, 0, 4), (3, 0, 2).
class SlotRingTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        // Owner stands at (3, 4) with four slots, so its places are those listed above.
        DeathFixture::SetUp();
        owner = Make("Owner", 3, 4);
        ring = Keep(std::make_unique<SlotManager>(owner));
        ring->SetNumSlots(4);
    }

    Monster* Make(const std::string& name, float x, float z, const char* size = "Small")
    {
        return AiWorldFixture::Make(name, x, z, {std::string("pathingSize = ") + size});
    }

    WorldVec3 Request(const Character& requester, float radius = 2.0f)
    {
        WorldVec3 place;
        // The place stays without a region when no slot is given.
        ring->RequestSlot(place, requester.GetObjectId(), radius, true);
        return place;
    }

    static void ExpectNear(const WorldVec3& place, float x, float z)
    {
        EXPECT_EQ(place.GetRegionId(), kRegion);
        // Compares squared distance, so the tolerance on distance itself is 1e-5.
        EXPECT_LT((place.GetRegionPosition() - Vec3(x, 0, z)).LengthSquared(), 1e-10f);
    }

    Monster* owner = nullptr;
    SlotManager* ring = nullptr;
};

TEST_F(SlotRingTest, TheNearestFreePlaceIsGivenAndARequesterNeverHoldsTwo)
{
    Monster* boar = Make("Boar", 10, 4);
    // A radius of 0 gives no place, and neither does requester id 0, which also clears a place
    // that already had a region.
    EXPECT_FALSE(Request(*boar, 0.0f).HasRegion());
    WorldVec3 place = At(1, 1);
    ring->RequestSlot(place, 0, 2.0f, true);
    EXPECT_FALSE(place.HasRegion());

    // From (10, 4) the nearest of the four places is (5, 4), slot 0.
    ExpectNear(Request(*boar), 5, 4);

    // From (3, -5) the nearest place is (3, 2), slot 3; slot 0 is freed because a requester holds
    // at most one slot.
    boar->SetPathPosition(At(3, -5));
    ExpectNear(Request(*boar), 3, 2);
    EXPECT_EQ(ring->GetSlotHolder(0), 0u);
    EXPECT_EQ(ring->GetSlotHolder(3), boar->GetObjectId());

    // With the owner at (13, 4) the places move to (15, 4), (13, 6), (11, 4) and (13, 2); from (3,
    // -5) the squared distances are 225, 221, 145 and 149, so (11, 4) wins.
    owner->SetPathPosition(At(13, 4));
    ExpectNear(Request(*boar), 11, 4);

    // A dead holder's place goes to the next without a release.
    boar->SetLifeState(LifeState_Dead);
    // The wolf at (8, 4) is 3 from (11, 4), the place the dead boar held in slot 2.
    Monster* wolf = Make("Wolf", 8, 4);
    ExpectNear(Request(*wolf), 11, 4);
    EXPECT_EQ(ring->GetSlotHolder(2), wolf->GetObjectId());

    // With no slots left every request gets no place.
    ring->SetNumSlots(0);
    EXPECT_FALSE(Request(*wolf).HasRegion());
}

TEST_F(SlotRingTest, AFullRingGivesWayOnlyToANearerRequesterOfTheSameSize)
{
    // Each holder stands 3 out beyond its own place.
    const float stands[4][2] = {{8, 4}, {3, 9}, {-2, 4}, {3, -1}};
    std::vector<Monster*> holders;
    for (int index = 0; index < 4; ++index) {
        holders.push_back(
            Make("Holder" + std::to_string(index), stands[index][0], stands[index][1]));
        Request(*holders.back());
    }
    // Each holder took the place 3 in front of it, so slot i holds holder i.
    for (uint32_t index = 0; index < 4; ++index)
        ASSERT_EQ(ring->GetSlotHolder(index), holders[index]->GetObjectId()) << index;

    // A Large requester 1 from (5, 4) is refused for its size, and a small one at (30, 4) is
    // farther than every holder.
    EXPECT_FALSE(Request(*Make("Giant", 6, 4, "Large")).HasRegion());
    EXPECT_FALSE(Request(*Make("Far", 30, 4)).HasRegion());

    // The small requester 1 from (5, 4) is nearer than holder 0's 3, so it takes slot 0.
    Monster* near = Make("Near", 6, 4);
    ExpectNear(Request(*near), 5, 4);
    EXPECT_EQ(ring->GetSlotHolder(0), near->GetObjectId());
}

// A wolf at the origin and a boar at (10, 0, 0), both small; where they stand is no goal.
class MovementGoalManagerTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        AiWorldFixture::SetUp();
        wolf = Make("Wolf", 0, 0);
        boar = Make("Boar", 10, 0);
    }

    Monster* Make(const std::string& name, float x, float z)
    {
        // Every monster gets the same small bounding box, so crowding depends only on where the
        // goals are.
        Monster* monster = AiWorldFixture::Make(name, x, z, {"pathingSize = Small"});
        monster->SetMeshBoundingBox(ABBox({-0.4f, 0.0f, -0.4f}, {0.4f, 0.6f, 0.4f}));
        return monster;
    }

    MovementGoalManager goals;
    Monster* wolf = nullptr;
    Monster* boar = nullptr;
};

TEST_F(MovementGoalManagerTest, OnlyGoalsWithinTheCrowdDistanceOfTheTargetAreSteppedRound)
{
    // With no other goals the point comes back unchanged; asking again replaces the wolf's goal
    // and leaves one.
    EXPECT_EQ(goals.GetClosestMovePoint(wolf->GetObjectId(), 0.5f, At(7, 3)), At(7, 3));

    EXPECT_EQ(goals.GetClosestMovePoint(wolf->GetObjectId(), 0.5f, At(7, 3)), At(7, 3));
    EXPECT_EQ(goals.GetGoals().size(), 1u);

    // The wolf's goal 5 from the boar's target leaves that target alone, but at 4 it pushes the
    // boar's point aside, so the crowd distance lies between the two.
    goals.GetClosestMovePoint(wolf->GetObjectId(), 0.5f, At(5, 0));
    EXPECT_EQ(goals.GetClosestMovePoint(boar->GetObjectId(), 0.5f, At(0, 0)), At(0, 0));
    goals.GetClosestMovePoint(wolf->GetObjectId(), 0.5f, At(4, 0));
    EXPECT_NE(goals.GetClosestMovePoint(boar->GetObjectId(), 0.5f, At(0, 0)), At(0, 0));
}

TEST_F(MovementGoalManagerTest, ReleasedAndStaleGoalsAreForgotten)
{
    goals.GetClosestMovePoint(wolf->GetObjectId(), 0.5f, At(20, 0));
    goals.GetClosestMovePoint(boar->GetObjectId(), 0.5f, At(-20, 0));
    // Releasing id 0, an unknown id or the wolf twice is harmless; only the boar's goal remains.
    goals.ReleaseMoveGoal(0);
    goals.ReleaseMoveGoal(424242);
    goals.ReleaseMoveGoal(wolf->GetObjectId());
    goals.ReleaseMoveGoal(wolf->GetObjectId());
    ASSERT_EQ(goals.GetGoals().size(), 1u);
    EXPECT_EQ(goals.GetGoals()[0].characterId, boar->GetObjectId());

    // A goal for an id with no object and one for a wolf that then dies both count as stale.
    goals.GetClosestMovePoint(424242, 0.5f, At(0, 0));
    goals.GetClosestMovePoint(wolf->GetObjectId(), 0.5f, At(0, 0));
    wolf->SetLifeState(LifeState_Dead);

    // Both stale goals are dropped during the boar's request, so its target is unchanged and only
    // its goal remains.
    EXPECT_EQ(goals.GetClosestMovePoint(boar->GetObjectId(), 0.5f, At(0, 0)), At(0, 0));
    ASSERT_EQ(goals.GetGoals().size(), 1u);
    EXPECT_EQ(goals.GetGoals()[0].characterId, boar->GetObjectId());
}

// Each request weighs its share of the crowd's goals in turn, dropping its own and stale ones.
TEST_F(MovementGoalManagerTest, PastTheGoalsARequestWeighsTheRestWaitTheirTurn)
{
    // Every jackal aims at (20, 0), 44 goals more than one request weighs.
    constexpr size_t kCrowd = MovementGoalManager::kMaxGoalsWeighed + 44;
    std::vector<Monster*> pack;
    for (size_t i = 0; i < kCrowd; ++i) {
        pack.push_back(Make("Jackal", 20, 0));
        goals.GetClosestMovePoint(pack.back()->GetObjectId(), 0.5f, At(20, 0));
    }
    ASSERT_EQ(goals.GetGoals().size(), kCrowd);
    for (size_t i = 0; i < 10; ++i)
        pack[i]->SetLifeState(LifeState_Dead);

    // The crowd pushes the point off (20, 0) without adding obstacles to the region, and the
    // requester's goal moves to the end.
    const WorldVec3 place = goals.GetClosestMovePoint(pack[10]->GetObjectId(), 0.5f, At(20, 0));
    EXPECT_NE(place, At(20, 0));
    EXPECT_TRUE(gEngine->GetWorld()->GetRegionById(kRegion)->GetObstacles().empty());
    EXPECT_EQ(goals.GetGoals().back().characterId, pack[10]->GetObjectId());
    // After a second request all ten dead jackals' goals are gone, so pack[11] leads and pack[10]
    // is last.
    goals.GetClosestMovePoint(pack[10]->GetObjectId(), 0.5f, At(20, 0));
    const std::vector<MovementGoalManager::Goal> left = goals.GetGoals();
    ASSERT_EQ(left.size(), kCrowd - 10);
    EXPECT_EQ(left.front().characterId, pack[11]->GetObjectId());
    EXPECT_EQ(left.back().characterId, pack[10]->GetObjectId());
}

} // namespace
} // namespace Test
} // namespace GAME
