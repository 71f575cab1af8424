// A hostile level file: it is read, and when it is accepted every entity stands in a region it
// names, every number is finite, its regions can be made in a fresh world, every group's children
// are groups above it and every entity in a group has a unique id. A refusal names the file and a
// line, and so does each doubt told of a level accepted.
#include "engine/LevelFile.h"
#include "engine/World.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

bool Finite(const GAME::Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace GAME;
    LevelFile level;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LevelFile::Parse(text, "fuzz.lvl", level, error)) {
        if (error.rfind("fuzz.lvl:", 0) != 0 || !level.entities.empty() || !level.regions.empty() ||
            !level.groups.empty())
            abort();
        return 0;
    }
    World world;
    for (const LevelFile::RegionLine& region : level.regions) {
        if (!Finite(region.offset) ||
            world.CreateRegion(region.id, region.offset, region.bounds) == nullptr)
            abort();
    }
    std::set<std::string> groups;
    for (const LevelFile::GroupLine& group : level.groups) {
        for (const std::string& child : group.children) {
            if (groups.count(child) == 0)
                abort();
        }
        if (!groups.insert(group.name).second)
            abort();
    }
    for (const LevelFile::EntityLine& entity : level.entities) {
        if (world.GetRegionById(entity.regionId) == nullptr || !Finite(entity.position) ||
            !std::isfinite(entity.yawDegrees) || entity.record.empty())
            abort();
        if (!entity.group.empty() && (groups.count(entity.group) == 0 || !entity.hasUniqueId))
            abort();
    }
    for (const std::string& doubt : level.FindDoubts("fuzz.lvl")) {
        if (doubt.rfind("fuzz.lvl:", 0) != 0)
            abort();
    }
    return 0;
}
