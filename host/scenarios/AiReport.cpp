/*
 * Runs an AI scene as a single player, in a world of its own that replaces the engine's world
 * until it ends. A hero, a palisade and four raiders are placed on the ground of one region. Each
 * raider's controller runs a state that does nothing but report a lost attack place, and a wall
 * box is added. Each frame, every living raider asks the hero's ring for a place, or else waits by
 * the nearest place held, and gets a goal bent round others' goals. It steps toward that goal at
 * its own speed, and then sight and the ring are printed. After the last frame the first raider is
 * killed, with its gold piles and death event caught and printed.
 */
#include "host/scenarios/AiReport.h"

#include "ai/ControllerAI.h"
#include "ai/ControllerAIStateData.h"
#include "ai/ControllerAIStateT.h"
#include "ai/MovementGoalManager.h"
#include "ai/SlotManager.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/ShownName.h"
#include "engine/ABBox.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/EventHandlerInterface.h"
#include "engine/EventManager.h"
#include "engine/GameEvent.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/GameEngineInboundInterface.h"
#include "world/DynamicBarrier.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace GAME {

namespace {

// The one region of the scene: AiPlace and the region's creation both use it.
constexpr uint32_t kAiRegion = 1;
// The surface kind that stops sight: solid level geometry.
constexpr uint32_t kWallSurface = 7;
// Between the westerly raider and the hero, clear of the ring.
const ABBox kWall({-5.0f, -5.0f, -3.0f}, {-4.5f, 5.0f, 3.0f});

// Where each raider starts and how far it runs a frame: the last one is fast enough to take a
// place from the slow one.
struct Start {
    float x;
    float z;
    // The farthest a raider moves in one frame, in region units; StepToward caps each move at it.
    float step;
};
// The fourth raider starts 12 units from the hero but moves 3 a frame, while the first starts
// about 6.1 away at 1.5 and the third, west of the wall, crawls at 0.5.
constexpr Start kStarts[] = {{6, 1, 1.5f}, {1, 6, 1.5f}, {-9, -1, 0.5f}, {0, -12, 3.0f}};
// Puts the palisade at (0, -6), on the fourth raider's straight way from (0, -12) to the hero at
// the origin.
constexpr float kBarrierZ = -6.0f;

// The raider's thinking while the host drives it: it only says when it loses its place, and
// lends the host its sight queries.
class CloseInState final : public ControllerAIStateT<ControllerAI, Character> {
public:
    CloseInState(ControllerAI* controller, std::function<void()> lost)
        : ControllerAIStateT(controller), lost(std::move(lost))
    {}

    // The begin, end and update hooks are empty, so the host alone moves the raider; the state
    // only reports.
    void OnBegin() override {}
    void OnEnd() override {}
    void OnUpdate(int32_t /*elapsedMs*/) override {}
    // The slot machinery's notice that this raider lost its place goes to the callback Approach
    // gave, which prints it.
    void LostSlot() override { lost(); }

    using ControllerAIState::IsBarrierBlocking;
    using ControllerAIState::IsPathClear;

private:
    std::function<void()> lost;
};

// Single player drops nothing on the floor here: the piles are caught on their way.
class PileCatcher final : public GameEngineInboundInterface {
public:
    explicit PileCatcher(std::ostream& out) : out(out) {}

    // Counts and prints each pile the game sends out; the name output is left untouched.
    void CreateItem(uint32_t /*characterId*/, const WorldCoords& coords,
                    const ItemReplicaInfo& item, std::wstring* /*nameOut*/) override
    {
        ++count;
        // var1 is printed as the pile's gold; "fresh id" when the item came with a nonzero id.
        out << "    gold pile " << count << ": " << ShownName(item.baseName) << ", " << item.var1
            << " gold at " << HostSamples::PointText(coords.GetPosition().GetRegionPosition())
            << (item.id != 0 ? ", fresh id\n" : ", no id\n");
    }

    // Read after the kill: when it is still 0, "no gold" is printed.
    int count = 0;

private:
    std::ostream& out;
};

// Listens for the start-of-death event from its construction to its destruction, so it hears only
// events sent while it lives; Kill keeps it alive just around KillMe.
class DeathEcho final : public EventHandlerInterface {
public:
    explicit DeathEcho(std::function<void(uint32_t)> heard) : heard(std::move(heard))
    {
        EventManager::Instance().Register(kName, this);
    }
    ~DeathEcho() override { EventManager::Instance().Unregister(kName, this); }
    DeathEcho(const DeathEcho&) = delete;
    DeathEcho& operator=(const DeathEcho&) = delete;

    void HandleEvent(const GameEvent& event) override
    {
        const auto* entity = dynamic_cast<const GameEvent_GenericEntity*>(&event);
        // An event that is not a generic-entity event is passed on as id 0, which Label prints as
        // "object 0".
        heard(entity != nullptr ? entity->objectId : 0);
    }
    void SendEvent(const GameEvent* event) override
    {
        // A null event is dropped; any other is sent on under the same event name.
        if (event != nullptr)
            EventManager::Instance().Send(kName, *event);
    }
    const char* GetOwnerTypeName() const override { return "AiReport"; }

    static constexpr const char* kName = "GameEvent_CreatureStartDeath";

private:
    std::function<void(uint32_t)> heard;
};

WorldVec3 AiPlace(float x, float z)
{
    // Height is always 0: every character stands on the ground plane of the region.
    return WorldVec3(kAiRegion, Vec3(x, 0.0f, z));
}

ControllerAI* ControllerOf(const Character& character)
{
    // Null when the object manager holds no controller under the character's controller id.
    return ObjectManager::Instance().GetObject<ControllerAI>(character.GetControllerId());
}

CloseInState* StateOf(const Character& character)
{
    ControllerAI* controller = ControllerOf(character);
    // Null when there is no controller or it is not executing the CloseIn state, as before
    // Approach sets it.
    return controller != nullptr ? dynamic_cast<CloseInState*>(controller->GetExecutingState())
                                 : nullptr;
}

// At most `step` along the way to `goal`.
WorldVec3 StepToward(const WorldVec3& from, const WorldVec3& goal, float step)
{
    // From (0, -12) toward (0, -1) with step 3, the way is 11 long and is scaled to 3, giving (0,
    // -9). When the way is no longer than the step, it goes the whole way, and a zero way is never
    // divided.
    Vec3 way = goal.GetRegionPosition() - from.GetRegionPosition();
    const float length = way.Length();
    if (length > step)
        way *= step / length;
    // The result keeps the region of the start point.
    return WorldVec3(from.GetRegionId(), from.GetRegionPosition() + way);
}

// A raider without a place waits by the nearest place taken, at the goal its holder was given;
// the hero himself when no holder has a goal.
WorldVec3 NearestTakenPlace(const SlotManager& ring, const MovementGoalManager& goals,
                            const WorldVec3& from, const WorldVec3& fallback)
{
    WorldVec3 nearest = fallback;
    bool found = false;
    float best = 0.0f;
    // Only goals whose character holds some place in the ring count; among those, the one nearest
    // by squared distance wins, and with none, the fallback is kept.
    for (const MovementGoalManager::Goal& goal : goals.GetGoals()) {
        bool holds = false;
        for (uint32_t index = 0; index < ring.GetNumSlots(); ++index)
            holds = holds || ring.GetSlotHolder(index) == goal.characterId;
        const float distance = gEngine->GetWorld()->GetDistanceSquared(goal.point, from);
        if (holds && (!found || distance < best)) {
            nearest = goal.point;
            best = distance;
            found = true;
        }
    }
    return nearest;
}

} // namespace

AiReport::AiReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

bool AiReport::Run()
{
    // Play runs inside the single-player wrapper, and its result is Run's.
    return HostSamples::AsSinglePlayer(err, [this] { return Play(); });
}

bool AiReport::Play()
{
    out << "scenario ai as single player, seed " << options.seed << ":\n";
    GameEngine::Get().GetRandomGen().Seed(options.seed);
    // The world in use before the scene is kept and put back once the scene's world is cleared.
    std::unique_ptr<World> previousWorld = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    // The region spans 20 units each way in x and z and 10 in height.
    world.CreateRegion(kAiRegion, {0, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));

    // Placed as a level puts its characters; each call hands over what it made to the world.
    const auto place = [&](auto* character, float x, float z) {
        if (character != nullptr) {
            world.AddEntity(character, WorldCoords(AiPlace(x, z)), false);
            character->InitialUpdate();
        }
        return character;
    };
    Player* hero = place(HostSamples::Make<Player>(kPlayer, err), 0.0f, 0.0f);
    auto* barrier = place(HostSamples::Make<DynamicBarrier>(kBarrier, err), 0.0f, kBarrierZ);
    // Raiders are pushed even when null, so each index stays matched to its start and to Label's
    // numbering; Approach runs only when all were made, since it dereferences every raider.
    bool made = hero != nullptr && barrier != nullptr;
    raiders.clear();
    for (const Start& start : kStarts) {
        Monster* monster = place(HostSamples::Make<Monster>(kRaider, err), start.x, start.z);
        made = made && monster != nullptr;
        raiders.push_back({monster, start.step});
    }
    // Whether or not the scene played, the goals are released and the world is restored below.
    const bool played = made && Approach(*hero, *barrier);
    // The goal manager comes from a static accessor, not from the world, so each raider's goal is
    // released by hand before the world is cleared.
    for (const Raider& raider : raiders) {
        if (raider.monster != nullptr)
            MovementGoalManager::GetMonsterInstance().ReleaseMoveGoal(
                raider.monster->GetObjectId());
    }
    raiders.clear();
    HostSamples::ClearWorld(world);
    gEngine->SetWorld(std::move(previousWorld));
    return played;
}

bool AiReport::Approach(Player& hero, Character& barrier)
{
    // Kept so that Label can name the hero and the palisade.
    heroId = hero.GetObjectId();
    barrierId = barrier.GetObjectId();
    for (Raider& raider : raiders) {
        ControllerAI* controller = ControllerOf(*raider.monster);
        if (controller == nullptr) {
            // One raider without a thinking controller fails the whole scene.
            err << "gamehost: " << kRaider << " has no thinking controller\n";
            return false;
        }
        const uint32_t id = raider.monster->GetObjectId();
        // Each raider gets its own CloseIn state; the callback keeps the raider's id to name it
        // when it loses its place.
        controller->AddState("CloseIn", new CloseInState(controller, [this, id] {
                                 out << "    " << Label(id) << ": LostSlot\n";
                             }));
        controller->SetState("CloseIn", ControllerAIStateData());
    }
    // The wall goes into the region's geometry after everyone is placed, as the kind of surface
    // that stops sight.
    gEngine->GetWorld()->GetRegionById(kAiRegion)->AddGeometryBox(kWall, kWallSurface);
    hero.GetAttackSlotManager().SetNumSlots(kSlots);
    out << "  hero at " << HostSamples::PointText(hero.GetPathPosition().GetRegionPosition())
        << ", " << kSlots << " attack places at radius " << HostSamples::TwoDecimals(kSlotRadius)
        << "\n  wall from x " << HostSamples::TwoDecimals(kWall.min.x) << " to "
        << HostSamples::TwoDecimals(kWall.max.x) << ", palisade at "
        << HostSamples::PointText(barrier.GetPathPosition().GetRegionPosition()) << '\n';
    // kFrames frames of approach, then the first raider dies, and one more frame shows how the
    // others take up its place.
    for (int frame = 1; frame <= kFrames; ++frame)
        Frame(hero, frame);
    Kill(raiders.front());
    Frame(hero, kFrames + 1);
    return true;
}

void AiReport::Frame(Player& hero, int frame)
{
    out << "  frame " << frame << ":\n";
    SlotManager& ring = hero.GetAttackSlotManager();
    MovementGoalManager& goals = MovementGoalManager::GetMonsterInstance();
    const WorldVec3 heroAt = hero.GetPathPosition();
    for (Raider& raider : raiders) {
        Monster& monster = *raider.monster;
        // A dead raider neither asks for a place nor moves; its sight is skipped below too.
        if (!monster.IsAlive())
            continue;
        const uint32_t id = monster.GetObjectId();
        WorldVec3 slot;
        // A slot left without a region means that no place was given.
        ring.RequestSlot(slot, id, kSlotRadius, true);
        const WorldVec3 target =
            slot.HasRegion() ? slot
                             : NearestTakenPlace(ring, goals, monster.GetPathPosition(), heroAt);
        // The goal may be moved off the target to keep clear of points others have taken; the
        // print below says so when it differs.
        const WorldVec3 goal = goals.GetClosestMovePoint(id, monster.GetExtents(), target);
        out << "    " << Label(id) << " at "
            << HostSamples::PointText(monster.GetPathPosition().GetRegionPosition());
        if (slot.HasRegion())
            out << ": place at " << HostSamples::PointText(slot.GetRegionPosition());
        else
            out << ": no place, waits by " << HostSamples::PointText(target.GetRegionPosition());
        out << "; goal " << HostSamples::PointText(goal.GetRegionPosition())
            << (goal == target ? "\n" : " (bent round taken points)\n");
        // The position is set directly: no path is walked, and walls do not stop the step.
        monster.SetPathPosition(StepToward(monster.GetPathPosition(), goal, raider.step));
    }
    // Sight is printed only after every raider has moved, so each line sees the frame's final
    // positions.
    for (Raider& raider : raiders) {
        if (raider.monster->IsAlive())
            ShowSight(raider, hero);
    }
    ShowRing(hero);
}

void AiReport::ShowSight(Raider& raider, const Player& hero)
{
    CloseInState* state = StateOf(*raider.monster);
    if (state == nullptr)
        return;
    Entity* blocker = nullptr;
    // On a blocked path, a null blocker is read as the wall, since no entity was named.
    const bool clear = state->IsPathClear(hero.GetObjectId(), blocker);
    const Character* barrier = state->IsBarrierBlocking(hero.GetObjectId());
    out << "    " << Label(raider.monster->GetObjectId()) << " sees the hero: "
        << (clear                ? "clear"
            : blocker != nullptr ? std::string("blocked by ") + Label(blocker->GetObjectId())
                                 : std::string("blocked by the wall"))
        << "; barrier: " << (barrier != nullptr ? Label(barrier->GetObjectId()) : "none") << '\n';
}

void AiReport::Kill(Raider& victim)
{
    Monster& monster = *victim.monster;
    const uint32_t id = monster.GetObjectId();
    out << "  " << Label(id) << " dies (KillMe):\n";
    PileCatcher catcher(out);
    GameEngine& game = GameEngine::Get();
    // The game's network interface is swapped for the catcher, so the piles made by the death
    // reach it, and the old one is restored afterwards.
    GameEngineNetworkInterface* previous = game.GetNetworkInterface();
    game.SetNetworkInterface(&catcher);
    {
        // The echo's scope closes before the interface is restored, so only events sent during
        // KillMe are printed.
        DeathEcho echo([this](uint32_t subject) {
            out << "    event: " << DeathEcho::kName << " (" << Label(subject) << ")\n";
        });
        if (ControllerAI* controller = ControllerOf(monster))
            controller->KillMe();
    }
    game.SetNetworkInterface(previous);
    if (catcher.count == 0)
        out << "    no gold\n";
    out << "    life state " << static_cast<int>(monster.GetLifeState()) << " ("
        << monster.GetLifeStateAsText() << ")\n";
    // The dead raider's goal is released so that it no longer bends the others' goals in the last
    // frame.
    MovementGoalManager::GetMonsterInstance().ReleaseMoveGoal(id);
}

void AiReport::ShowRing(Player& hero)
{
    const SlotManager& ring = hero.GetAttackSlotManager();
    out << "    places:";
    // A ring of three with the first place taken prints as " 0 raider 1, 1 free, 2 free".
    for (uint32_t index = 0; index < ring.GetNumSlots(); ++index) {
        const uint32_t holder = ring.GetSlotHolder(index);
        out << (index == 0 ? " " : ", ") << index << ' ' << (holder != 0 ? Label(holder) : "free");
    }
    out << '\n';
}

// Raiders are numbered from 1 in the order of kStarts; any id it does not know is printed as
// "object" with its number.
std::string AiReport::Label(uint32_t id) const
{
    if (id == heroId)
        return "hero";
    if (id == barrierId)
        return "palisade";
    for (size_t index = 0; index < raiders.size(); ++index) {
        if (raiders[index].monster != nullptr && raiders[index].monster->GetObjectId() == id)
            return "raider " + std::to_string(index + 1);
    }
    return "object " + std::to_string(id);
}

} // namespace GAME
