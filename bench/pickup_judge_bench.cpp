// A client's pickup (86) as the server carries it out: unjudged, as it was, and judged as the
// game lets a hero bend alone (PickupJudge: his reach, and the way there round the obstacles of
// his region), on a floor the village's size, for an item 45 m off (the farthest an honest hero
// bent in the village) across open ground and behind a grove of 16 and 64 obstacles that costs a
// path search, and for an item beyond his floor, which costs none. Budget: across open ground a
// judged pickup within a few microseconds of an unjudged one; behind the grove the searches' cost,
// which the work a client's searches may do on the server bounds (ConnectionManager::
// kSearchWorkEachMs; server_clients_bench sets 15 such clients against 15 honest ones).
#include "characters/CharacterConfigCommands.h"
#include "characters/Player.h"
#include "engine/DynamicObstacle.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "host/ArenaSamples.h"
#include "host/HostSamples.h"
#include "items/Item.h"
#include "multiplayer/PickupJudge.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <vector>

namespace GAME {
namespace {

constexpr uint32_t kFloor = 2;
constexpr const char* kPotion = "Records/Items/Potions/HealthPotion.dbr";

WorldCoords At(float x, float z)
{
    return WorldCoords(WorldVec3(kFloor, Vec3(x, 0.0f, z)));
}

// `obstacles` (16 or 64) stand in a square grove 4 m apart across the way, one on the straight
// line; `beyond`: the item lies past the floor's edge.
void Pickup(benchmark::State& state, bool judged, int64_t obstacles, bool beyond)
{
    const Engine::LogSink previous = gEngine->SetLogSink([](int, const std::string&) {});
    ObjectManager::Instance().GetDatabase().SetRoot(GAME_DATABASE);
    const bool played = HostSamples::InNetworkWorld(false, std::cerr, [&] {
        World& world = *gEngine->GetWorld();
        Region* floor =
            world.CreateRegion(kFloor, {1000, 0, 0}, ABBox({-30, -10, -40}, {170, 10, 40}));
        auto* hero = HostSamples::Make<Player>(ArenaSamples::kPlayer, std::cerr);
        auto* item = ObjectManager::Instance().CreateObjectFromFile<Item>(kPotion);
        if (floor == nullptr || hero == nullptr || item == nullptr)
            return false;
        HostSamples::EnterWorld(*hero, At(0.0f, 0.0f));
        std::vector<std::unique_ptr<DynamicObstacle>> grove;
        const int64_t side = obstacles >= 64 ? 8 : obstacles >= 16 ? 4 : 0;
        for (int64_t i = 0; i < side * side; ++i)
            grove.push_back(
                DynamicObstacle::Create(floor, Sphere(Vec3(10.0f + 4.0f * float(i % side), 0.0f,
                                                           4.0f * float(i / side - side / 2)),
                                                      0.8f)));
        for (const auto& tree : grove)
            tree->Attach();
        const WorldCoords lying = beyond ? At(230.0f, 0.0f) : At(45.0f, 0.0f);
        world.AddEntity(item, lying, false);
        int64_t taken = 0;
        for (auto _ : state) {
            if (judged && !PickupJudge::WithinReach(*hero, *item))
                continue;
            CharPickUpConfigCmd(hero->GetObjectId(), item->GetObjectId()).Execute();
            hero->TakeItemFromCharacter(item->GetObjectId());
            world.AddEntity(item, lying, false);
            ++taken;
        }
        state.counters["taken"] = double(taken);
        return true;
    });
    gEngine->SetLogSink(previous);
    if (!played)
        state.SkipWithError("the hero or the item was not made");
}

void BM_PickupUnjudged(benchmark::State& state)
{
    Pickup(state, false, state.range(0), false);
}
void BM_PickupJudged(benchmark::State& state)
{
    Pickup(state, true, state.range(0), false);
}
void BM_PickupJudgedBeyondHisFloor(benchmark::State& state)
{
    Pickup(state, true, state.range(0), true);
}
BENCHMARK(BM_PickupUnjudged)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickupJudged)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickupJudgedBeyondHisFloor)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace GAME
