/*
 * Keeps entities in a sparse grid of cubic cells keyed by integer coordinates and answers spatial
 * queries over it. Regions, owned here by id, each supply an offset that turns region-relative
 * coordinates into the world positions the grid uses. Each placed entity has a Placement holding
 * its position, its index in the dense `entities` list, its index in `updateOrder`, and its cell
 * and slot. Each Slot points back to that Placement, so every insert, move and removal must keep
 * both directions in step. Queries clip their box to the cells ever occupied, then either scan the
 * occupied-cell map or step cell by cell, whichever touches fewer cells; nearest queries walk
 * outward in rings and stop early.
 */
#include "engine/World.h"

#include "core/RTTI_ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Intersection.h"
#include "engine/PathFinder.h"
#include "engine/Region.h"
#include "engine/WorldCoords.h"
#include "engine/WorldFrustum.h"
#include "engine/WorldRay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace GAME {

namespace {

// Far beyond any level; keeps cell arithmetic inside 32 bits for infinite or absurd bounds.
constexpr int32_t kCellLimit = 1 << 30;

int32_t GetCellCoordinate(float value)
{
    // Floor, not truncation, so a point just below zero lands in cell -1 rather than sharing cell
    // 0 with points just above it (for a positive cell size).
    const float cell = std::floor(value / World::kCellSize);
    // Written negated so a NaN coordinate also ends up in the lowest cell instead of reaching an
    // out-of-range float-to-int cast.
    if (!(cell > -kCellLimit))
        return -kCellLimit;
    // Clamped before the cast, since converting a float beyond the int32 range is undefined.
    if (cell > kCellLimit)
        return kCellLimit;
    return static_cast<int32_t>(cell);
}

// Rounding in the cosine must not push a point lying exactly on the cone's edge outside.
constexpr float kConeEdgeSlack = 1.0e-6f;

constexpr float kHalfCircle = 3.14159265f;

// Accepts slots whose entity's class is `kind` or derives from it. Entities of one class tend
// to crowd together, so the last answer usually serves again.
auto OfKind(const RTTI_ClassInfo& kind)
{
    // The cache lives in this closure, so each query gets a fresh one; `kind` is held by reference
    // and must outlive the closure. A slot with no class info, as blanked slots have, is never
    // admitted.
    return [&kind, lastKind = static_cast<const RTTI_ClassInfo*>(nullptr),
            lastAdmitted = false](const auto& slot) mutable {
        if (slot.kind != lastKind) {
            lastKind = slot.kind;
            lastAdmitted = slot.kind != nullptr && slot.kind->IsA(kind);
        }
        return lastAdmitted;
    };
}

} // namespace

World::World() = default;

World::~World()
{
    // Entities are not deleted here; their back-pointer is cleared so that none still refers to
    // this world once it is gone.
    for (Entity* entity : entities)
        entity->world = nullptr;
}

Region* World::CreateRegion(uint32_t id, const Vec3& offsetFromWorld, const ABBox& bounds)
{
    // Id 0 is refused as well as any id already in use; nothing is created and null is returned.
    if (id == 0 || regions.count(id) != 0) {
        gEngine->Log(Engine::LogData, "Region id %u is not free", id);
        return nullptr;
    }
    auto region = std::make_unique<Region>(id, offsetFromWorld, bounds);
    Region* created = region.get();
    // The map owns the region through a unique_ptr, so the returned pointer stays valid while the
    // region is in the map.
    regions.emplace(id, std::move(region));
    return created;
}

Region* World::GetRegionById(uint32_t id) const
{
    const auto found = regions.find(id);
    return found != regions.end() ? found->second.get() : nullptr;
}

Region* World::GetRegionContainingPoint(const Vec3& worldPoint) const
{
    // With overlapping regions the first match in the map's iteration order wins.
    for (const auto& [id, region] : regions) {
        if (region->ContainsPoint(worldPoint))
            return region.get();
    }
    return nullptr;
}

bool World::GetWorldPosition(const WorldCoords& coords, Vec3& out) const
{
    const Region* region = GetRegionById(coords.GetRegionId());
    if (region == nullptr) {
        gEngine->Log(Engine::LogRuntime, "World has no region %u", coords.GetRegionId());
        return false;
    }
    // A world position is the region's offset plus the origin of the region-relative coordinates.
    out = region->GetOffsetFromWorld() + coords.GetRegionCoords().origin;
    return true;
}

bool World::AddEntity(Entity* entity, const WorldCoords& coords, bool /*flag*/)
{
    if (entity == nullptr)
        return false;
    // An entity already in this world is only moved, with no second insert and no enter callbacks.
    if (entity->world == this)
        return SetCoords(entity, coords);
    Vec3 position;
    // Resolved before leaving any old world, so an unknown region leaves the entity exactly where
    // it was.
    if (!GetWorldPosition(coords, position))
        return false;
    if (entity->world != nullptr)
        entity->world->RemoveEntity(entity);
    entity->coords = coords;
    entity->UpdateBoundingBox();
    entity->simulationEnabled = true;
    // Coordinates and bounding box are set first, and the entity is placed before OnAddToLevel, so
    // the callback already sees it in the grid.
    Insert(entity, position);
    entity->OnAddToLevel(this);
    if (watcher != nullptr)
        watcher->OnEntered(*entity);
    return true;
}

bool World::Holds(const Entity& entity) const
{
    return entity.world == this;
}

bool World::RemoveEntity(Entity* entity)
{
    if (entity == nullptr || entity->world != this)
        return false;
    // The lookup cannot fail here: an entity whose world is this one always has a placement.
    const auto found = placements.find(entity);
    RemoveFromCell(GetCell(found->second.position), found->second);
    const size_t index = found->second.index;
    // Swap-remove: the last entity fills the hole and its stored index is updated. With [A, B, C],
    // removing A gives [C, B] and C's index becomes 0; removing the last entity writes it over
    // itself first, which is harmless.
    Entity* last = entities.back();
    entities[index] = last;
    placements.find(last)->second.index = index;
    entities.pop_back();
    // The update-order entry is nulled, not erased, so every other entity's order index stays
    // valid; the hole count drives later compaction.
    updateOrder[found->second.order] = nullptr;
    ++updateOrderHoles;
    placements.erase(entity);
    // The world pointer is cleared before the callbacks run, so they see the entity as no longer
    // here.
    entity->world = nullptr;
    entity->OnRemoveFromLevel(this);
    if (watcher != nullptr)
        watcher->OnLeft(entity->GetObjectId());
    return true;
}

bool World::SetCoords(Entity* entity, const WorldCoords& coords)
{
    if (entity == nullptr)
        return false;
    // An entity in another world is handed on to that world.
    if (entity->world != nullptr && entity->world != this)
        return entity->world->SetCoords(entity, coords);
    // With no world only the stored coordinates change; the grid is not touched.
    if (entity->world == nullptr) {
        entity->coords = coords;
        entity->UpdateBoundingBox();
        return true;
    }
    Vec3 position;
    if (!GetWorldPosition(coords, position))
        return false;
    // A region keeps its offset for good, so a turn on the spot leaves the grid as it is.
    const bool moved = coords.GetRegionId() != entity->coords.GetRegionId() ||
                       coords.GetRegionCoords().origin != entity->coords.GetRegionCoords().origin;
    entity->coords = coords;
    entity->UpdateBoundingBox();
    // OnMoveInLevel still runs when only the orientation changed.
    if (moved)
        Move(placements.find(entity)->second, entity, position);
    entity->OnMoveInLevel();
    return true;
}

bool World::SetPosition(Entity* entity, const WorldVec3& position)
{
    if (entity == nullptr)
        return false;
    if (entity->world != nullptr && entity->world != this)
        return entity->world->SetPosition(entity, position);
    if (entity->world == nullptr) {
        entity->coords.SetPosition(position);
        return true;
    }
    // Checked before anything changes, so an unknown region leaves the entity's coordinates as
    // they were.
    const Region* region = GetRegionById(position.GetRegionId());
    if (region == nullptr) {
        gEngine->Log(Engine::LogRuntime, "World has no region %u", position.GetRegionId());
        return false;
    }
    entity->coords.SetPosition(position);
    // Unlike SetCoords, the grid is always updated, even when the position did not change.
    Move(placements.find(entity)->second, entity,
         region->GetOffsetFromWorld() + position.GetRegionPosition());
    return true;
}

size_t World::CellHash::operator()(const Cell& cell) const
{
    // Each coordinate, taken as unsigned, is scaled by its own constant and folded into the
    // running value with shifts.
    uint64_t hash = static_cast<uint32_t>(cell.x) * 0x9E3779B97F4A7C15ull;
    hash ^= static_cast<uint32_t>(cell.y) * 0xC2B2AE3D27D4EB4Full + (hash << 6) + (hash >> 2);
    hash ^= static_cast<uint32_t>(cell.z) * 0x165667B19E3779F9ull + (hash << 6) + (hash >> 2);
    return static_cast<size_t>(hash);
}

World::Cell World::GetCell(const Vec3& worldPoint)
{
    return {GetCellCoordinate(worldPoint.x), GetCellCoordinate(worldPoint.y),
            GetCellCoordinate(worldPoint.z)};
}

void World::Insert(Entity* entity, const Vec3& position)
{
    entity->world = this;
    // Keeps a world whose entities come and go between frames from growing the order list.
    CompactSparseUpdateOrder();
    // Slots keep a pointer to this Placement, so it must stay at one address while the entity is
    // placed.
    Placement& placement = placements[entity];
    placement =
        Placement{position, entities.size(), updateOrder.size(), nullptr, 0, GetCell(position)};
    entities.push_back(entity);
    updateOrder.push_back(entity);
    Enter(placement, entity);
}

void World::Move(Placement& placement, Entity* entity, const Vec3& position)
{
    const Cell from = placement.key;
    const Cell to = GetCell(position);
    placement.position = position;
    placement.key = to;
    // Staying in the same cell only refreshes the slot's copy of the position, which is what the
    // queries test.
    if (from == to) {
        placement.cell->slots[placement.slot].position = position;
        return;
    }
    RemoveFromCell(from, placement);
    Enter(placement, entity);
}

void World::Enter(Placement& placement, Entity* entity)
{
    // Creates the cell's Occupants on first use; the placement then points into the map's value,
    // which must not move while the entity is in it.
    Occupants& occupants = cells[placement.key];
    NoteOccupied(placement.key);
    placement.cell = &occupants;
    placement.slot = occupants.slots.size();
    const uint32_t marks = entity->GetWorldMarks();
    // The cell's marks are the union of its slots' marks, so a query can skip a cell whose marks
    // share no bit with the ones it wants.
    occupants.marks |= marks;
    occupants.slots.push_back(
        Slot{entity, placement.position, entity->GetClassInfo(), &placement, marks});
}

void World::UpdateMarks(const Entity* entity)
{
    if (entity == nullptr || entity->world != this)
        return;
    const Placement& placement = placements.find(entity)->second;
    Slot& slot = placement.cell->slots[placement.slot];
    slot.marks = entity->GetWorldMarks();
    // Bits are only added here; a bit that the entity no longer carries stays on the cell until
    // RemoveFromCell recomputes the marks. A stale bit only costs a look, never a miss.
    placement.cell->marks |= slot.marks;
}

void World::RemoveFromCell(const Cell& cell, const Placement& placement)
{
    const auto found = cells.find(cell);
    if (found == cells.end())
        return;
    Occupants& occupants = found->second;
    std::vector<Slot>& slots = occupants.slots;
    if (placement.slot >= slots.size())
        return;
    // Blanked rather than erased, so the slot indices held by the other placements stay valid
    // until compaction.
    slots[placement.slot] = Slot{nullptr, Vec3(), nullptr, nullptr, 0};
    // Empty cells go, so that the count of occupied cells stays a fair measure for Collect.
    if (++occupants.holes == slots.size()) {
        // The cell goes once all its slots are holes; whoever removed the entity either re-enters
        // it elsewhere or drops its placement.
        cells.erase(found);
        return;
    }
    // Small cells compact on every removal; larger ones wait until at least half their slots are
    // holes. With 10 slots, and 10 above kSmallCell, compaction waits for the fifth hole, so its
    // cost is spread over many removals.
    if (slots.size() > kSmallCell && occupants.holes * 2 < slots.size())
        return;
    // The only hole is this one unless the cell was crowded: the slots before it stay put.
    const size_t from = occupants.holes == 1 ? placement.slot : 0;
    slots.erase(std::remove_if(slots.begin() + static_cast<std::ptrdiff_t>(from), slots.end(),
                               [](const Slot& slot) { return slot.entity == nullptr; }),
                slots.end());
    occupants.holes = 0;
    // The marks are recomputed from the surviving slots only here, which is the point where stale
    // bits left by UpdateMarks are dropped.
    occupants.marks = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        occupants.marks |= slots[i].marks;
    // Only slots from `from` on have shifted, so only their placements need new indices.
    for (size_t i = from; i < slots.size(); ++i)
        slots[i].placement->slot = i;
}

void World::NoteOccupied(const Cell& cell)
{
    // The bounds only grow; they keep covering cells that later emptied, so clipping is to every
    // cell ever occupied.
    occupiedLow =
        Cell{Min(occupiedLow.x, cell.x), Min(occupiedLow.y, cell.y), Min(occupiedLow.z, cell.z)};
    occupiedHigh =
        Cell{Max(occupiedHigh.x, cell.x), Max(occupiedHigh.y, cell.y), Max(occupiedHigh.z, cell.z)};
}

template <typename Test>
void World::Collect(std::vector<Entity*>& out, const Vec3& low, const Vec3& high,
                    const Test& test) const
{
    const auto any = [](const Slot&) { return true; };
    // This form admits every class.
    Collect(out, low, high, test, any);
}

bool World::ClipToOccupied(const Vec3& low, const Vec3& high, Cell& first, Cell& last) const
{
    // Cells outside every cell ever occupied hold nothing: a sphere over flat ground need not
    // look above or below it.
    const Cell wanted = GetCell(low);
    // For example, a box covering cells 0 to 100 on x while cells 5 to 8 were ever occupied is
    // clipped to 5 to 8. A box missing those bounds on any axis returns false.
    const Cell wantedLast = GetCell(high);
    first = Cell{Max(wanted.x, occupiedLow.x), Max(wanted.y, occupiedLow.y),
                 Max(wanted.z, occupiedLow.z)};
    last = Cell{Min(wantedLast.x, occupiedHigh.x), Min(wantedLast.y, occupiedHigh.y),
                Min(wantedLast.z, occupiedHigh.z)};
    return first.x <= last.x && first.y <= last.y && first.z <= last.z;
}

bool World::WalksOccupiedCells(const Cell& first, const Cell& last) const
{
    // Computed in double because three spans of up to 2^31 cells each would overflow any integer.
    // For example, a 10 by 10 by 10 box has a span of 1000; with 200 occupied cells, scanning the
    // map is the cheaper walk.
    const double span = (double(last.x) - first.x + 1.0) * (double(last.y) - first.y + 1.0) *
                        (double(last.z) - first.z + 1.0);
    return span > double(cells.size());
}

template <typename Test, typename Admit>
void World::Collect(std::vector<Entity*>& out, const Vec3& low, const Vec3& high, const Test& test,
                    Admit& admit, size_t limit) const
{
    Cell first;
    Cell last;
    if (!ClipToOccupied(low, high, first, last) || limit == 0)
        return;
    // Saturates at max_size so that a very large limit cannot overflow. For example, with 3
    // entries already in `out` and a limit of 5, the walk stops at 8.
    const size_t full = limit < out.max_size() - out.size() ? out.size() + limit : out.max_size();
    // False once the limit is reached.
    const auto visit = [&](const Occupants& occupants) {
        for (const Slot& slot : occupants.slots) {
            // Blanked slots are skipped; admit runs before the positional test, so the class check
            // comes first.
            if (slot.entity == nullptr || !admit(slot) || !test(slot.position))
                continue;
            out.push_back(slot.entity);
            if (out.size() == full)
                return false;
        }
        return true;
    };
    if (WalksOccupiedCells(first, last)) {
        // The two walks differ in the order they visit cells and so in the order of the results.
        for (const auto& [cell, occupants] : cells) {
            if (Within(cell, first, last) && !visit(occupants))
                return;
        }
        return;
    }
    for (int32_t x = first.x; x <= last.x; ++x) {
        for (int32_t y = first.y; y <= last.y; ++y) {
            for (int32_t z = first.z; z <= last.z; ++z) {
                // Only cells inside the clipped box are looked up, in x, then y, then z order.
                const auto found = cells.find(Cell{x, y, z});
                if (found != cells.end() && !visit(found->second))
                    return;
            }
        }
    }
}

bool World::Within(const Cell& cell, const Cell& first, const Cell& last)
{
    return first.x <= cell.x && cell.x <= last.x && first.y <= cell.y && cell.y <= last.y &&
           first.z <= cell.z && cell.z <= last.z;
}

namespace {

// Steps from `value` to the nearest and to the farthest of [low, high] (none from inside).
int64_t StepsIn(int64_t value, int64_t low, int64_t high)
{
    // For example, value 2 and range [5, 9] give 3, value 7 gives 0, and value 12 gives 3.
    return Max(Max(low - value, value - high), int64_t(0));
}

int64_t StepsAcross(int64_t value, int64_t low, int64_t high)
{
    // Steps to the farthest end: value 2 and range [5, 9] give max(3, 7) = 7. With low equal to
    // high, this is the distance to that one cell.
    return Max(std::abs(value - low), std::abs(high - value));
}

} // namespace

template <typename Visit, typename RingDone>
void World::WalkOutward(const Cell& first, const Cell& last, const Cell& from, Visit& visit,
                        RingDone& ringDone) const
{
    // The same cost rule as Collect picks between walking the grid and sorting the occupied cells.
    if (!WalksOccupiedCells(first, last)) {
        WalkOutwardCellByCell(first, last, from, visit, ringDone);
        return;
    }
    // ringCells is a member buffer reused by each call.
    ringCells.clear();
    size_t place = 0;
    for (const auto& [cell, occupants] : cells) {
        if (!Within(cell, first, last))
            continue;
        // The ring is the largest per-axis step count from `from` to the cell, so ring r holds the
        // cells on the surface of a cube that reaches r cells out.
        const int64_t ring =
            Max(Max(StepsAcross(from.x, cell.x, cell.x), StepsAcross(from.y, cell.y, cell.y)),
                StepsAcross(from.z, cell.z, cell.z));
        // `place` is the cell's position in the map order; it ties cells of one ring together and
        // serves as each cell's place for later tie-breaks.
        ringCells.push_back({ring, place++, &occupants});
    }
    std::sort(ringCells.begin(), ringCells.end(), [](const RingCell& a, const RingCell& b) {
        return a.ring < b.ring || (a.ring == b.ring && a.place < b.place);
    });
    for (size_t i = 0; i < ringCells.size(); ++i) {
        if (!visit(*ringCells[i].occupants, ringCells[i].place))
            return;
        // ringDone runs between rings that hold occupied cells only, with the ring just finished;
        // rings with no cell are skipped, and no call follows the last ring.
        if (i + 1 < ringCells.size() && ringCells[i + 1].ring != ringCells[i].ring &&
            !ringDone(ringCells[i].ring))
            return;
    }
}

template <typename Visit, typename RingDone>
void World::WalkOutwardCellByCell(const Cell& first, const Cell& last, const Cell& from,
                                  Visit& visit, RingDone& ringDone) const
{
    const int64_t ys = int64_t(last.y) - first.y + 1;
    const int64_t zs = int64_t(last.z) - first.z + 1;
    // False once the walk is to end.
    const auto at = [&](int64_t x, int64_t y, int64_t z) {
        const auto found = cells.find(Cell{int32_t(x), int32_t(y), int32_t(z)});
        // An unoccupied cell counts as visited and lets the walk go on. The place passed on is the
        // cell's x-major index inside the box, the same order in which Collect walks the grid.
        return found == cells.end() ||
               visit(found->second,
                     size_t(((x - first.x) * ys + (y - first.y)) * zs + z - first.z));
    };
    // Rings nearer than the box's closest cell hold none of its cells. For example, from.x = 0
    // with the box at x 5 to 9, and inside the box on y and z, the walk covers rings 5 to 9.
    const int64_t firstRing =
        Max(Max(StepsIn(from.x, first.x, last.x), StepsIn(from.y, first.y, last.y)),
            StepsIn(from.z, first.z, last.z));
    const int64_t lastRing =
        Max(Max(StepsAcross(from.x, first.x, last.x), StepsAcross(from.y, first.y, last.y)),
            StepsAcross(from.z, first.z, last.z));
    for (int64_t ring = firstRing; ring <= lastRing; ++ring) {
        const int64_t zLow = Max(int64_t(from.z) - ring, int64_t(first.z));
        const int64_t zHigh = Min(int64_t(from.z) + ring, int64_t(last.z));
        for (int64_t x = Max(int64_t(from.x) - ring, int64_t(first.x));
             x <= Min(int64_t(from.x) + ring, int64_t(last.x)); ++x) {
            for (int64_t y = Max(int64_t(from.y) - ring, int64_t(first.y));
                 y <= Min(int64_t(from.y) + ring, int64_t(last.y)); ++y) {
                // Inside the ring's shell along x and y, only its two faces along z belong to it.
                const bool shell = std::abs(x - from.x) == ring || std::abs(y - from.y) == ring;
                // Off the shell, a step of twice the ring goes from the lower z face straight to
                // the upper one; ring 0 steps by 1 and visits just the start cell.
                const int64_t step = shell ? 1 : Max(2 * ring, int64_t(1));
                for (int64_t z = shell ? zLow : from.z - ring; z <= zHigh; z += step) {
                    // The lower face may lie below the box and is skipped here. For example, with
                    // from.z = 4, ring 2 and the box at z 3 to 10, z 2 is skipped and z 6 is
                    // visited.
                    if (z >= zLow && !at(x, y, z))
                        return;
                }
            }
        }
        // Unlike the sorted walk, ringDone runs after every ring here, including rings with no
        // occupied cell.
        if (!ringDone(ring))
            return;
    }
}

void World::GetEntities(std::vector<Entity*>& out, const FilterFunction<Entity>& filter) const
{
    // Results follow the dense list's order, which swap-removal reorders.
    for (Entity* entity : entities) {
        if (filter(entity))
            out.push_back(entity);
    }
}

float World::GetNearestFloorHeight(const WorldVec3& point) const
{
    const Region* region = point.HasRegion() ? GetRegionById(point.GetRegionId()) : nullptr;
    // Infinity stands for no floor, as for a point with no region or one the region's floor does
    // not cover. Each region has a single floor height.
    if (region == nullptr || !region->HasFloorAt(point.GetRegionPosition()))
        return std::numeric_limits<float>::infinity();
    return region->GetFloorHeight();
}

void World::GetEntitiesInSphere(std::vector<Entity*>& out, const Region* region, const Vec3& center,
                                float radius, bool /*flag*/, int /*listType*/) const
{
    // Written negated so that a NaN radius is turned away along with a negative one.
    if (region == nullptr || !(radius >= 0.0f))
        return;
    const Vec3 worldCenter = region->GetOffsetFromWorld() + center;
    const Vec3 reach(radius, radius, radius);
    const float radiusSquared = radius * radius;
    // The cube around the sphere picks the cells; the squared-distance test keeps points on the
    // surface too.
    Collect(out, worldCenter - reach, worldCenter + reach, [&](const Vec3& position) {
        return (position - worldCenter).LengthSquared() <= radiusSquared;
    });
}

void World::GetEntitiesInSphere(std::vector<Entity*>& out, const Region* region, const Vec3& center,
                                float radius, const RTTI_ClassInfo& kind, size_t limit) const
{
    if (region == nullptr || !(radius >= 0.0f))
        return;
    const Vec3 worldCenter = region->GetOffsetFromWorld() + center;
    const Vec3 reach(radius, radius, radius);
    const float radiusSquared = radius * radius;
    // Lives on this frame because Collect takes the admit test by reference and updates its cache.
    auto admit = OfKind(kind);
    Collect(
        out, worldCenter - reach, worldCenter + reach,
        [&](const Vec3& position) {
            return (position - worldCenter).LengthSquared() <= radiusSquared;
        },
        admit, limit);
}

void World::GetNearestEntitiesInSphere(std::vector<Entity*>& out, const Region* region,
                                       const Vec3& center, float radius,
                                       const NearestFilter& filter, size_t limit) const
{
    if (region == nullptr || !(radius >= 0.0f))
        return;
    const Vec3 worldCenter = region->GetOffsetFromWorld() + center;
    const Vec3 reach(radius, radius, radius);
    const float radiusSquared = radius * radius;
    // The same sphere as above, but candidates are ranked by their distance from the centre.
    CollectNearest(
        out, worldCenter - reach, worldCenter + reach,
        [&](const Vec3& position) {
            return (position - worldCenter).LengthSquared() <= radiusSquared;
        },
        worldCenter, filter, limit);
}

void World::GetNearestEntitiesInBox(std::vector<Entity*>& out, const ABBox& box,
                                    const Region* region, const Vec3& near,
                                    const NearestFilter& filter, size_t limit) const
{
    // With no region the box and `near` are taken as world space.
    const Vec3 shift = region != nullptr ? region->GetOffsetFromWorld() : Vec3();
    const Vec3 low = box.min + shift;
    const Vec3 high = box.max + shift;
    CollectNearest(
        out, low, high,
        [&](const Vec3& p) {
            return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y && low.z <= p.z &&
                   p.z <= high.z;
        },
        near + shift, filter, limit);
}

template <typename Test>
void World::CollectNearest(std::vector<Entity*>& out, const Vec3& low, const Vec3& high,
                           const Test& test, const Vec3& near, const NearestFilter& filter,
                           size_t limit) const
{
    Cell first;
    Cell last;
    // With no class to admit there is nothing to return.
    if (limit == 0 || filter.kind == nullptr || !ClipToOccupied(low, high, first, last))
        return;
    // The farthest kept, and of two as far the one Collect gives later, on top: the next one
    // weighed replaces it only by being nearer.
    const auto farther = [](const Candidate& a, const Candidate& b) {
        // A is ranked before b when a is not behind and b is, then by a smaller distance, then by
        // Earlier. The heap thus holds the worst kept candidate on top.
        if (a.behind != b.behind)
            return b.behind;
        if (a.distanceSquared != b.distanceSquared)
            return a.distanceSquared < b.distanceSquared;
        return Earlier(a, b);
    };
    nearest.clear();
    // Counted separately for candidates not behind (index 0) and behind (index 1). A group at
    // filter.weighed takes no more candidates, so its count never passes that bound.
    size_t weighed[2] = {0, 0};
    auto ofKind = OfKind(*filter.kind);
    // False once the bound of those not behind is reached.
    auto visit = [&](const Occupants& occupants, size_t cellPlace) {
        // Cell marks cover every slot's marks, so a cell sharing no bit with the filter can be
        // skipped whole.
        if ((occupants.marks & filter.marks) == 0)
            return true;
        for (size_t i = 0; i < occupants.slots.size(); ++i) {
            const Slot& slot = occupants.slots[i];
            const bool behind = (slot.marks & filter.behindMarks) != 0;
            if ((slot.marks & filter.marks) == 0 || weighed[behind] == filter.weighed ||
                !ofKind(slot) || !test(slot.position) ||
                (filter.keep != nullptr && !(*filter.keep)(slot.entity)))
                continue;
            ++weighed[behind];
            const Candidate candidate{behind, (slot.position - near).LengthSquared(), cellPlace, i,
                                      slot.entity};
            if (nearest.size() < limit) {
                nearest.push_back(candidate);
                std::push_heap(nearest.begin(), nearest.end(), farther);
            } else if (farther(candidate, nearest.front())) {
                std::pop_heap(nearest.begin(), nearest.end(), farther);
                nearest.back() = candidate;
                std::push_heap(nearest.begin(), nearest.end(), farther);
            }
            // For example, with filter.weighed of 3, the third candidate that is not behind ends
            // the whole walk.
            if (!behind && weighed[0] == filter.weighed)
                return false;
        }
        return true;
    };
    // Past ring r every cell lies more than r cells' width away: once the farthest kept is
    // nearer than that (with a little to spare for rounding), no cell left can better it.
    auto ringDone = [&](int64_t ring) {
        // Until the list is full, or while its worst entry is behind, no ring can be ruled out.
        if (nearest.size() < limit || nearest.front().behind)
            return true;
        // For example, with a cell size of 10, the walk stops after ring 3 once the farthest kept
        // candidate is under 29.97 away.
        const float reach = static_cast<float>(ring) * kCellSize * 0.999f;
        return !(nearest.front().distanceSquared < reach * reach);
    };
    WalkOutward(first, last, GetCell(near), visit, ringDone);
    // The output follows Earlier, the same tie-break the heap uses, not nearest first.
    std::sort(nearest.begin(), nearest.end(), Earlier);
    for (const Candidate& candidate : nearest)
        out.push_back(candidate.entity);
}

void World::GetEntitiesInBox(std::vector<Entity*>& out, const ABBox& box, const Region* region,
                             bool /*flag*/, int /*listType*/) const
{
    const auto any = [](const Slot&) { return true; };
    // Every class is admitted and no limit applies.
    CollectInBox(out, box, region, any, kNoLimit);
}

void World::GetEntitiesInBox(std::vector<Entity*>& out, const ABBox& box, const Region* region,
                             const RTTI_ClassInfo& kind, size_t limit) const
{
    auto admit = OfKind(kind);
    CollectInBox(out, box, region, admit, limit);
}

template <typename Admit>
void World::CollectInBox(std::vector<Entity*>& out, const ABBox& box, const Region* region,
                         Admit& admit, size_t limit) const
{
    const Vec3 shift = region != nullptr ? region->GetOffsetFromWorld() : Vec3();
    const Vec3 low = box.min + shift;
    const Vec3 high = box.max + shift;
    Collect(
        out, low, high,
        [&](const Vec3& p) {
            // Points on any face of the box count as inside.
            return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y && low.z <= p.z &&
                   p.z <= high.z;
        },
        admit, limit);
}

void World::GetEntitiesInFrustum(std::vector<Entity*>& out, const WorldFrustum& frustum,
                                 bool /*flag*/, int /*listType*/) const
{
    const Region* region = GetRegionById(frustum.GetRegionId());
    if (region == nullptr)
        return;
    // The planes are moved into world space once, so each entity costs six dot products.
    Frustum::Planes planes = frustum.GetFrustum().GetPlanes();
    for (Frustum::Plane& plane : planes)
        plane.distance -= Dot(plane.normal, region->GetOffsetFromWorld());
    // The grid is not used: every entity in update order is tested, and holes are skipped. Only
    // each entity's position is tested, not its bounds.
    for (Entity* entity : updateOrder) {
        if (entity == nullptr)
            continue;
        const Vec3& position = placements.find(entity)->second.position;
        // A position counts as inside when it lies on or in front of every plane.
        const bool inside = std::all_of(planes.begin(), planes.end(), [&](const auto& plane) {
            return Dot(plane.normal, position) + plane.distance >= 0.0f;
        });
        if (inside)
            out.push_back(entity);
    }
}

void World::GetRegionsInFrustum(std::vector<Region*>& out, const WorldFrustum& frustum) const
{
    Region* own = GetRegionById(frustum.GetRegionId());
    if (own == nullptr)
        return;
    Frustum::Planes planes = frustum.GetFrustum().GetPlanes();
    for (Frustum::Plane& plane : planes)
        plane.distance -= Dot(plane.normal, own->GetOffsetFromWorld());
    // The frustum's own region always comes first, whatever its bounds.
    out.push_back(own);
    for (const auto& [id, region] : regions) {
        if (region.get() == own)
            continue;
        const Vec3 low = region->GetBounds().min + region->GetOffsetFromWorld();
        const Vec3 high = region->GetBounds().max + region->GetOffsetFromWorld();
        // The box corner furthest along each normal decides whether all of it is behind.
        const bool reached = std::all_of(planes.begin(), planes.end(), [&](const auto& plane) {
            // For example, a normal of (1, -1, 0) picks the corner (high.x, low.y, high.z); if
            // even that corner is behind some plane, the whole box is.
            const Vec3 corner(plane.normal.x >= 0.0f ? high.x : low.x,
                              plane.normal.y >= 0.0f ? high.y : low.y,
                              plane.normal.z >= 0.0f ? high.z : low.z);
            return Dot(plane.normal, corner) + plane.distance >= 0.0f;
        });
        if (reached)
            out.push_back(region.get());
    }
}

void World::GetEntitiesInCone(std::vector<Entity*>& out, const WorldVec3& apex,
                              const Vec3& direction, float angle, float length, bool /*flag*/,
                              int /*listType*/) const
{
    const Region* region = GetRegionById(apex.GetRegionId());
    const Vec3 axis = direction.Unit();
    // A zero direction, or a negative or NaN angle or length, gives nothing.
    if (region == nullptr || axis.LengthSquared() <= 0.0f || !(angle >= 0.0f) || !(length >= 0.0f))
        return;
    const Vec3 worldApex = region->GetOffsetFromWorld() + apex.GetRegionPosition();
    // `angle` is measured from the axis to the cone's edge; a point is kept when the cosine of its
    // angle from the axis is at least this value.
    const float cosine = Cos(Min(angle, kHalfCircle));
    const float lengthSquared = length * length;
    const Vec3 reach(length, length, length);
    Collect(out, worldApex - reach, worldApex + reach, [&](const Vec3& position) {
        const Vec3 toPoint = position - worldApex;
        const float distanceSquared = toPoint.LengthSquared();
        if (distanceSquared > lengthSquared)
            return false;
        const float distance = Sqrt(distanceSquared);
        // For example, with a cosine of 0.5, a point 10 away whose projection on the axis is 5
        // passes, since 5 ≥ 10 × (0.5 − 1e-6). The apex itself always passes.
        return Dot(toPoint, axis) >= distance * (cosine - kConeEdgeSlack);
    });
}

void World::GetAllIntersections(const WorldRay& ray, std::vector<Entity*>& out, bool /*flag*/,
                                float length) const
{
    const auto any = [](const Slot&) { return true; };
    // Every class is admitted.
    CollectOnRay(ray, out, length, any);
}

void World::GetAllIntersections(const WorldRay& ray, std::vector<Entity*>& out, bool /*flag*/,
                                float length, const RTTI_ClassInfo& kind) const
{
    auto admit = OfKind(kind);
    CollectOnRay(ray, out, length, admit);
}

template <typename Admit>
void World::CollectOnRay(const WorldRay& ray, std::vector<Entity*>& out, float length,
                         Admit& admit) const
{
    const Region* region = GetRegionById(ray.origin.GetRegionId());
    // A negative or NaN length, or a zero direction, gives nothing.
    if (region == nullptr || !(length >= 0.0f) || ray.direction.LengthSquared() <= 0.0f)
        return;
    const Vec3 start = region->GetOffsetFromWorld() + ray.origin.GetRegionPosition();
    const Vec3 end = start + ray.direction * length;
    // The segment's bounding box is padded by the hit radius so that points close to its ends are
    // still in the cells walked.
    const Vec3 reach(kRayHitRadius, kRayHitRadius, kRayHitRadius);
    const Vec3 low(Min(start.x, end.x), Min(start.y, end.y), Min(start.z, end.z));
    const Vec3 high(Max(start.x, end.x), Max(start.y, end.y), Max(start.z, end.z));
    const float radiusSquared = kRayHitRadius * kRayHitRadius;
    Collect(
        out, low - reach, high + reach,
        [&](const Vec3& position) {
            const Vec3 toPoint = position - start;
            // With a unit direction, `along` is the distance to the nearest point on the segment.
            // For example, start at the origin, direction (1, 0, 0) and length 10: the point (12,
            // 0.1, 0) clamps to 10, leaving an offset of (2, 0.1, 0), squared 4.01.
            const float along = Clamp(Dot(toPoint, ray.direction), 0.0f, length);
            return (toPoint - ray.direction * along).LengthSquared() <= radiusSquared;
        },
        admit);
}

namespace {

// Slab test: the distance along the ray at which it enters the box, or +infinity for a miss.
float EnterBox(const Vec3& origin, const Vec3& direction, const ABBox& box)
{
    // Starting at 0 means a box the origin is already inside reports 0, and anything behind the
    // origin is never reported.
    float enter = 0.0f;
    float leave = gPositiveInfinity;
    const float from[3] = {origin.x, origin.y, origin.z};
    const float along[3] = {direction.x, direction.y, direction.z};
    const float low[3] = {box.min.x, box.min.y, box.min.z};
    const float high[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this axis can only hit if the origin already lies inside that slab.
        if (along[axis] == 0.0f) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return gPositiveInfinity;
            continue;
        }
        float first = (low[axis] - from[axis]) / along[axis];
        float second = (high[axis] - from[axis]) / along[axis];
        if (first > second)
            std::swap(first, second);
        enter = Max(enter, first);
        leave = Min(leave, second);
        if (!(enter <= leave))
            return gPositiveInfinity;
    }
    // For example, origin (0, 0, 0), direction (1, 0, 0) and a box spanning x 2 to 4 and y, z −1
    // to 1 give 2.
    return enter;
}

} // namespace

bool World::GetIntersection(const WorldRay& ray, Intersection& out, int /*surface*/,
                            bool /*flag*/) const
{
    // Cleared first, so the result never holds anything from a previous call.
    out = Intersection();
    const Region* region = GetRegionById(ray.origin.GetRegionId());
    if (region == nullptr)
        return false;
    const Vec3& origin = ray.origin.GetRegionPosition();
    // The test runs in the ray's own region, against that region's floor and boxes only, and
    // `out.point` is in region coordinates.
    const float height = origin.y - region->GetFloorHeight();
    if (ray.direction.y < 0.0f && height >= 0.0f) {
        // Only a ray pointing down from at or above the floor can reach it. For example, a height
        // of 3 with direction y −0.5 gives a distance of 6, counted in units of the direction
        // vector.
        const float distance = height / -ray.direction.y;
        Vec3 point = origin + ray.direction * distance;
        if (region->HasFloorAt(point)) {
            // Snapped to the floor height so that rounding leaves the point exactly on it.
            point.y = region->GetFloorHeight();
            out.distance = distance;
            out.point = point;
            out.surface = region->GetSurface();
        }
    }
    for (const Region::GeometryBox& geometry : region->GetGeometryBoxes()) {
        const float distance = EnterBox(origin, ray.direction, geometry.box);
        // Strictly nearer only: a box at the same distance as the floor hit, or as an earlier box,
        // does not replace it.
        if (distance < out.distance) {
            out.distance = distance;
            out.point = origin + ray.direction * distance;
            out.surface = geometry.surface;
        }
    }
    return out.IsHit();
}

float World::GetDistanceSquared(const WorldVec3& a, const WorldVec3& b) const
{
    Vec3 position;
    // `a` is brought into `b`'s region; if that fails, the points count as infinitely far apart.
    if (!a.GetPositionInRegion(b.GetRegionId(), position, this))
        return gPositiveInfinity;
    return (position - b.GetRegionPosition()).LengthSquared();
}

bool World::GetPositionInWorld(const WorldVec3& point, Vec3& out) const
{
    const Region* region = GetRegionById(point.GetRegionId());
    if (region == nullptr)
        return false;
    // Does the same as GetWorldPosition, but for a WorldVec3 and without logging an unknown
    // region.
    out = region->GetOffsetFromWorld() + point.GetRegionPosition();
    return true;
}

float World::GetDistance(const WorldVec3& a, const WorldVec3& b) const
{
    // An infinite squared distance stays infinite here.
    return Sqrt(GetDistanceSquared(a, b));
}

std::unique_ptr<Path> World::FindPath(int32_t size, const WorldVec3& from, const WorldVec3& to,
                                      const Vec3& vector, float value0, float value1, float value2,
                                      float value3, int32_t limit, uint32_t moverId)
{
    ++pathRequestCount;
    // The request is recorded in full, but the path finder receives only the size, the endpoints
    // and the mover.
    lastPathRequest = {size, from, to, {{value0, value1, value2, value3}, vector}, limit};
    return PathFinder::Instance().FindPath(this, size, from, to, moverId);
}

} // namespace GAME
