#include "host/route/LevelPacks.h"

#include "characters/Monster.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/EntityFilters.h"
#include "world/ProxyAmbush.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace GAME {

namespace {

// A cell of kPackRadius square on the ground, by its column and row.
using Cell = std::pair<int64_t, int64_t>;

Cell CellOf(const Vec3& at)
{
    const auto index = [](float value) {
        const float cell = std::floor(value / LevelPacks::kPackRadius);
        return std::isfinite(cell) ? static_cast<int64_t>(std::clamp(cell, -1e12f, 1e12f)) : 0;
    };
    return {index(at.x), index(at.z)};
}

template <typename Kind> std::vector<const Kind*> InWorld()
{
    std::vector<Entity*> found;
    gEngine->GetWorld()->GetEntities(found, FilterGetAllOfKind<Kind>());
    std::vector<const Kind*> things;
    for (const Entity* entity : found)
        things.push_back(static_cast<const Kind*>(entity));
    return things;
}

// An ambush's jackals come out one by one: the ambush names their pack.
std::map<uint32_t, uint32_t> AmbushPacks()
{
    std::map<uint32_t, uint32_t> packOf;
    for (const ProxyAmbush* ambush : InWorld<ProxyAmbush>()) {
        for (const uint32_t released : ambush->GetReleasedObjects())
            packOf[released] = ambush->GetObjectId();
    }
    return packOf;
}

} // namespace

bool LevelPacks::IsLiving(const Monster& monster)
{
    return monster.IsAlive() && monster.GetCurrentLife() > 0.0f && monster.GetControllerId() != 0;
}

// A monster the level placed joins the pack of the nearest one met before it within kPackRadius
// (the first met of those equally near). Such monsters are kept in a grid of cells kPackRadius
// wide, so each measures itself against the nine cells around it only; a cell keeps the first
// kCellMembers met, so that a crowd costs no more than a pack does.
void LevelPacks::Group()
{
    const std::map<uint32_t, uint32_t> ambushPacks = AmbushPacks();
    std::map<Cell, std::vector<std::pair<size_t, const Monster*>>> grid;
    const std::vector<const Monster*> monsters = InWorld<Monster>();
    const World& world = *gEngine->GetWorld();
    for (size_t order = 0; order < monsters.size(); ++order) {
        const Monster& monster = *monsters[order];
        // A spawner's monsters share one pack wherever they stand.
        if (!monster.GetProxyParent().empty()) {
            Join(monster, NewPack(monster, ambushPacks));
            continue;
        }
        // Regions are apart: monsters are measured in world space.
        Vec3 at;
        if (!world.GetPositionInWorld(monster.GetCoords().GetPosition(), at)) {
            Join(monster, NewPack(monster, ambushPacks));
            continue;
        }
        const Cell cell = CellOf(at);
        const Monster* mate = nullptr;
        std::pair<float, size_t> nearest;
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const auto found = grid.find({cell.first + dx, cell.second + dz});
                if (found == grid.end())
                    continue;
                for (const auto& [met, other] : found->second) {
                    // Every monster in the grid has a place in the world.
                    Vec3 there;
                    world.GetPositionInWorld(other->GetCoords().GetPosition(), there);
                    const std::pair<float, size_t> here{(there - at).Length(), met};
                    if (here.first <= kPackRadius && (mate == nullptr || here < nearest)) {
                        mate = other;
                        nearest = here;
                    }
                }
            }
        }
        Join(monster,
             mate != nullptr ? packs.at(mate->GetObjectId()) : NewPack(monster, ambushPacks));
        auto& members = grid[cell];
        if (members.size() < kCellMembers)
            members.emplace_back(order, &monster);
    }
}

int32_t LevelPacks::Kill(const Monster& victim)
{
    const uint32_t pack = PackOf(victim);
    const int32_t kills = ++packKills[pack];
    return IsCleared(pack, victim) ? kills : 0;
}

uint32_t LevelPacks::PackOf(const Monster& monster)
{
    const auto known = packs.find(monster.GetObjectId());
    if (known != packs.end())
        return known->second;
    const uint32_t pack = NewPack(monster, AmbushPacks());
    Join(monster, pack);
    return pack;
}

// The pack of a monster met for the first time: that of the last met of its spawner's monsters
// still about, else its ambush's, else its own.
uint32_t LevelPacks::NewPack(const Monster& monster,
                             const std::map<uint32_t, uint32_t>& ambushPacks) const
{
    const std::string& spawner = monster.GetProxyParent();
    const auto made = spawned.find(spawner);
    if (!spawner.empty() && made != spawned.end()) {
        for (auto mate = made->second.rbegin(); mate != made->second.rend(); ++mate) {
            const auto* other = ObjectManager::Instance().GetObject<Monster>(mate->first);
            if (other != nullptr && other->GetProxyParent() == spawner)
                return mate->second;
        }
    }
    const auto ambush = ambushPacks.find(monster.GetObjectId());
    return ambush != ambushPacks.end() ? ambush->second : monster.GetObjectId();
}

void LevelPacks::Join(const Monster& monster, uint32_t pack)
{
    packs[monster.GetObjectId()] = pack;
    if (!monster.GetProxyParent().empty())
        spawned[monster.GetProxyParent()][monster.GetObjectId()] = pack;
}

bool LevelPacks::IsCleared(uint32_t pack, const Monster& victim)
{
    for (const ProxyAmbush* ambush : InWorld<ProxyAmbush>()) {
        if (ambush->GetObjectId() == pack && !ambush->GetWaitingObjects().empty())
            return false;
    }
    const std::vector<const Monster*> monsters = InWorld<Monster>();
    return std::none_of(monsters.begin(), monsters.end(), [&](const Monster* other) {
        return other != &victim && IsLiving(*other) && PackOf(*other) == pack;
    });
}

} // namespace GAME
