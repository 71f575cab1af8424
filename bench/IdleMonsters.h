#pragma once

#include "characters/Monster.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "host/ArenaSamples.h"
#include "host/HostSamples.h"

#include <cstdint>
#include <iostream>

namespace GAME::Bench {

// A region of its own, far from the one a benchmark plays in, for monsters nothing wakes.
constexpr uint32_t kIdleRegion = 2;

inline WorldCoords At(uint32_t region, float x, float z)
{
    return WorldCoords(WorldVec3(region, Vec3(x, 0.0f, z)));
}

// `count` sample jackals in a grid 8 m apart in the idle region: a world that holds much that
// a message must not look over.
inline bool MakeIdleMonsters(int64_t count)
{
    World& world = *gEngine->GetWorld();
    if (world.CreateRegion(kIdleRegion, {1000, 0, 0}, ABBox({-200, -10, -200}, {200, 10, 200})) ==
        nullptr)
        return false;
    for (int64_t i = 0; i < count; ++i) {
        Monster* monster = HostSamples::Make<Monster>(ArenaSamples::kJackal, std::cerr);
        if (monster == nullptr)
            return false;
        HostSamples::EnterWorld(*monster, At(kIdleRegion, -180.0f + float(i % 45) * 8.0f,
                                             -180.0f + float(i / 45) * 8.0f));
    }
    return true;
}

} // namespace GAME::Bench
