/*
 * Reports, frame by frame, what the world's proxies, ambushes and landmarks do, and where the
 * camera is. PrintLoaded runs first: it lists each proxy with its pool, its level and the objects
 * it placed, then attaches the camera to the hero. PrintFrame then drives the camera and prints
 * only changes, because the released, states and heals maps, keyed by object id, keep what was
 * last seen between frames. Finish detaches the camera.
 */
#include "host/scenarios/LandmarkReport.h"

#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/MathUtils.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/FilterFunction.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "world/GameCamera.h"
#include "world/ProxyAmbush.h"
#include "world/ProxyPool.h"
#include "world/StrategicMovementRespawnShrine.h"

#include <cstdio>
#include <ostream>
#include <vector>

namespace GAME {

namespace {

// A world filter that accepts an entity when DynamicCast finds it to be a T or a class derived
// from T.
template <typename T> class OfClass : public FilterFunction<Entity> {
public:
    bool operator()(const Entity* candidate) const override
    {
        return DynamicCast<T>(candidate) != nullptr;
    }
};

// The world's entities of the class, in the order they joined it.
template <typename T> std::vector<T*> Find()
{
    std::vector<Entity*> found;
    gEngine->GetWorld()->GetEntities(found, OfClass<T>());
    std::vector<T*> typed;
    for (Entity* entity : found)
        typed.push_back(static_cast<T*>(entity));
    return typed;
}

// An object's record name as a line shows it; "-" for one gone.
std::string NameOf(const Object* object)
{
    return object != nullptr ? ShownName(object->GetObjectName()) : "-";
}

} // namespace

void LandmarkReport::PrintLoaded(Player& hero)
{
    for (const Proxy* proxy : Find<Proxy>()) {
        const ProxyPool* pool = proxy->GetPool();
        out << "frame " << frame << ": proxy " << NameOf(proxy) << " pool "
            << (pool != nullptr ? ShownName(pool->GetRecordName()) : "-") << " level "
            << proxy->GetProxyLevel() << '\n';
        std::vector<uint32_t> placed;
        proxy->GetPlacedObjects(placed);
        for (const uint32_t id : placed) {
            const Object* object = ObjectManager::Instance().GetObject(id);
            const auto* monster = DynamicCast<Monster>(object);
            out << "frame " << frame << ": placed " << NameOf(object) << " id " << id << " by "
                << NameOf(proxy);
            if (monster != nullptr)
                out << " siblings " << monster->GetProxyNumSiblings();
            out << '\n';
        }
    }
    GameCamera& camera = GameEngine::Get().GetCamera();
    // The camera follows the hero and starts from its defaults.
    camera.SetPlayer(&hero);
    camera.ResetToDefaults(true);
}

void LandmarkReport::PrintFrame()
{
    GameCamera& camera = GameEngine::Get().GetCamera();
    // Scripted camera input: a zoom at frame 20 and a 1500-long shake at frame 60.
    if (frame == 20)
        camera.Zoom(2.0f);
    if (frame == 60)
        camera.Shake(1500, 0.3f);
    camera.UpdateFromInput();
    camera.Update();
    PrintAmbushes();
    PrintLandmarks();
    // The camera line prints every tenth frame, starting at frame 0.
    if (frame % 10 == 0)
        PrintCamera();
}

void LandmarkReport::Finish()
{
    GameEngine::Get().GetCamera().SetPlayer(nullptr);
}

void LandmarkReport::PrintAmbushes()
{
    for (const ProxyAmbush* ambush : Find<ProxyAmbush>()) {
        // operator[] starts a newly seen ambush at 0, so everything it has released prints the
        // first time.
        size_t& seen = released[ambush->GetObjectId()];
        // The released list is pruned of the dead; what is new stands at its end.
        const std::vector<uint32_t>& now = ambush->GetReleasedObjects();
        // The start is clamped to the current length. If pruning shrank the list, say from 5
        // entries seen to 3 now, the loop starts at 3 and prints nothing.
        for (size_t index = seen < now.size() ? seen : now.size(); index < now.size(); ++index) {
            const Object* object = ObjectManager::Instance().GetObject(now[index]);
            out << "frame " << frame << ": ambush " << NameOf(ambush) << " releases "
                << NameOf(object) << " id " << now[index] << '\n';
        }
        seen = now.size();
    }
}

void LandmarkReport::PrintLandmarks()
{
    for (const StrategicMovementBase* landmark : Find<StrategicMovementBase>()) {
        const auto found = states.find(landmark->GetObjectId());
        // A landmark not seen before counts as state 0, so a new landmark prints a change only
        // when its state is not 0.
        const int32_t before = found != states.end() ? found->second : 0;
        if (before != landmark->GetState())
            out << "frame " << frame << ": found " << NameOf(landmark) << " state " << before
                << " -> " << landmark->GetState() << '\n';
        states[landmark->GetObjectId()] = landmark->GetState();
        const auto* shrine = DynamicCast<StrategicMovementRespawnShrine>(landmark);
        // operator[] starts an unseen shrine at 0 heals. The healed ids print only when the heal
        // count differs from the last one seen.
        if (shrine == nullptr || heals[shrine->GetObjectId()] == shrine->GetHealCount())
            continue;
        heals[shrine->GetObjectId()] = shrine->GetHealCount();
        for (const uint32_t id : shrine->GetLastHealed())
            out << "frame " << frame << ": heal " << NameOf(shrine) << " -> " << id << '\n';
    }
}

void LandmarkReport::PrintCamera()
{
    const GameCamera& camera = GameEngine::Get().GetCamera();
    // snprintf truncates the line if it outgrows the 96 bytes.
    char line[96];
    std::snprintf(line, sizeof line, "camera distance %.2f pitch %.2f yaw %.2f",
                  static_cast<double>(camera.GetCameraDistance()),
                  static_cast<double>(RadiansToDegrees(camera.GetCameraPitch())),
                  static_cast<double>(RadiansToDegrees(camera.GetCameraYaw())));
    out << "frame " << frame << ": " << line << '\n';
}

} // namespace GAME
