/*
 * Exercises the World: sphere, box, cone, ray and nearest-entity queries; adding, moving and
 * removing entities; per-frame update order; and region lookup and positions that cross regions.
 * It also covers the Coords, Quaternion, OBBox and Sphere maths, path finding and walking a Path.
 * WorldTest builds three regions and owns every entity it places, comparing most results after
 * sorting by pointer so that only the set matters. WorldUpdateTest adds Journaling actors that
 * write each callback into one shared journal. PathFinderTest uses its own World with one floored
 * region and attached dynamic obstacles.
 */
#include "engine/World.h"

#include "engine/ABBox.h"
#include "engine/Actor.h"
#include "engine/Coords.h"
#include "engine/DynamicObstacle.h"
#include "engine/Entity.h"
#include "engine/GraphicsAnim.h"
#include "engine/Intersection.h"
#include "engine/Light.h"
#include "engine/OBBox.h"
#include "engine/ObjectManager.h"
#include "engine/Path.h"
#include "engine/PathFinder.h"
#include "engine/Platform.h"
#include "engine/Quaternion.h"
#include "engine/Ray.h"
#include "engine/Region.h"
#include "engine/RegionLoader.h"
#include "engine/Sphere.h"
#include "engine/WorldCoords.h"
#include "engine/WorldFrustum.h"
#include "engine/WorldRay.h"
#include "tests/support/EngineWorldFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace GAME {

// Lets GoogleTest print a Vec3 in failure messages; it sits in GAME so argument-dependent lookup
// finds it.
void PrintTo(const Vec3& v, std::ostream* out)
{
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

using GAME::Test::EngineWorldFixture;
using Entities = std::vector<Entity*>;

constexpr uint32_t kHome = 1;  // at the world's origin
constexpr uint32_t kAnnex = 2; // east of home, sharing its face at x = 100
constexpr uint32_t kFar = 3;   // far east, on a raised floor of surface 7

class WorldTest : public EngineWorldFixture {
protected:
    // Home covers world x -100 to 100. The annex box starts at its origin x = 100, so it covers
    // world x 100 to 200, with a floor at 1.5. Far covers world x 1000 to 1050 and z 0 to 50, with
    // floor 2.0 and surface 7.
    void SetUp() override
    {
        EngineWorldFixture::SetUp();
        world->CreateRegion(kHome, {0, 0, 0}, ABBox({-100, -10, -100}, {100, 10, 100}));
        world->CreateRegion(kAnnex, {100, 0, 0}, ABBox({0, -10, -100}, {100, 10, 100}))
            ->SetFloorHeight(1.5f);
        Region* far = world->CreateRegion(kFar, {1000, 0, 0}, ABBox({0, -10, 0}, {50, 10, 50}));
        far->SetFloorHeight(2.0f);
        far->SetSurface(7);
    }

    // Keeps the entity in owned so it outlives its place in the world, adds it in the given region
    // and expects success; resetting an owned entry deletes the entity.
    Entity* Place(const Vec3& position, uint32_t region = kHome,
                  std::unique_ptr<Entity> entity = std::make_unique<Entity>())
    {
        owned.push_back(std::move(entity));
        EXPECT_TRUE(world->AddEntity(owned.back().get(), At(region, position), true));
        return owned.back().get();
    }
    template <class T, class... Args> Entity* Make(const Vec3& position, Args... args)
    {
        return Place(position, kHome, std::make_unique<T>(args...));
    }
    // So many far cells that small queries walk the grid cell by cell.
    void Scatter()
    {
        for (int i = 0; i < 100; ++i)
            Place({-90.0f + 8.0f * (i / 10), -9, -90.0f + 8.0f * (i % 10)});
    }
    static WorldCoords At(uint32_t region, const Vec3& position)
    {
        return WorldCoords(WorldVec3(region, position));
    }
    // Orders by pointer value so a query's result can be compared as a set.
    static Entities Sorted(Entities entities)
    {
        std::sort(entities.begin(), entities.end());
        return entities;
    }
    Entities InSphere(const Vec3& center, float radius, uint32_t region = kHome)
    {
        Entities out;
        world->GetEntitiesInSphere(out, world->GetRegionById(region), center, radius, true, 2);
        return Sorted(out);
    }
    Entities InBox(const ABBox& box, const Region* region = nullptr)
    {
        Entities out;
        world->GetEntitiesInBox(out, box, region);
        return Sorted(out);
    }
    Entities InCone(const WorldVec3& apex, const Vec3& direction, float halfAngle)
    {
        Entities out;
        world->GetEntitiesInCone(out, apex, direction, halfAngle, 10);
        return Sorted(out);
    }

    std::vector<std::unique_ptr<Entity>> owned;
};

std::tuple<float, Vec3, uint32_t> Found(const Intersection& hit)
{
    return {hit.distance, hit.point, hit.surface};
}

// Accepts entities above y = 0 in their region and counts every call; the counter is mutable
// because the call is const.
class AcceptAbove : public FilterFunction<Entity> {
public:
    bool operator()(const Entity* candidate) const override
    {
        ++offered;
        return candidate->GetCoords().GetRegionCoords().origin.y > 0.0f;
    }
    mutable int offered = 0;
};

// At radius 5, the points exactly 5 away, (3, 4, 0), (-3, -4, 0) and (0, -5, 0), count, while (3,
// 4, 0.01), (5.001, 0, 0) and (40, 0, 0) do not.
TEST_F(WorldTest, SphereQueryCountsTheSurfaceAcrossCellsRegionsAndNegativeCoordinates)
{
    Scatter();
    Entity* center = Place({0, 0, 0});
    Entity* surface = Place({3, 4, 0});
    Entity* negative = Place({-3, -4, 0});
    Entity* below = Place({0, -5, 0});
    for (const Vec3& outside : {Vec3(3, 4, 0.01f), Vec3(5.001f, 0, 0), Vec3(40, 0, 0)})
        Place(outside);
    EXPECT_EQ(InSphere({0, 0, 0}, 5), Sorted({center, surface, negative, below}));

    // Centred on a cell corner: the four neighbours lie in four different cells.
    Entity* west = Place({-9, 0, -8});
    Entity* east = Place({-7, 0, -8});
    Entity* north = Place({-8, 0, -9});
    Place({-8, 0, -6.9f});
    // West, east and north are exactly 1 from (-8, 0, -8), while (-8, 0, -6.9) is 1.1 away.
    EXPECT_EQ(InSphere({-8, 0, -8}, 1), Sorted({west, east, north}));

    // Across the border into the annex, whose x = 1 is world x = 101.
    Entity* inAnnex = Place({1, 0, 0}, kAnnex);
    Place({96, 0, 0});
    // From home x = 99, radius 2 reaches world x 101, where the annex entity is, while (96, 0, 0)
    // is 3 away. Asked from annex x = -1, the same world point, the query finds the same single
    // entity.
    EXPECT_EQ(InSphere({99, 0, 0}, 2), Sorted({inAnnex}));
    EXPECT_EQ(InSphere({-1, 0, 0}, 2, kAnnex), Sorted({inAnnex}));

    // A negative radius finds nothing, and so does a null region.
    EXPECT_TRUE(InSphere({0, 0, 0}, -1).empty());
    Entities out;
    world->GetEntitiesInSphere(out, nullptr, {0, 0, 0}, 5);
    EXPECT_TRUE(out.empty());
}

// Moving placed[2] to x = 11 puts it out of order along the ray. The ray of reach 20 misses (6, 3,
// 0), 3 off its axis, and finds nine; the sphere of radius 8 round x = 7 holds all ten. In both
// cases the class-filtered answer must be the plain answer's actors in the same order.
TEST_F(WorldTest, QueriesOfOneClassKeepTheOrderOfThePlainQuery)
{
    const Entities placed{Make<Actor>({9, 0, 0}),    Make<Light>({2, 0, 0}),
                          Make<Actor>({1, 0, 0}),    Place({3, 0, 0}),
                          Make<Actor>({10, 0, 0}),   Make<Light>({12, 0, 0}),
                          Make<Actor>({14, 0, 0}),   Place({5, 0, 0}),
                          Make<Actor>({4, 0.5f, 0}), Make<Actor>({6, 3, 0})};
    // The last actor is beyond the ray's reach and inside the sphere's.
    world->SetCoords(placed[2], At(kHome, {11, 0, 0}));
    const auto actorsOf = [](const Entities& all) {
        Entities actors;
        std::copy_if(all.begin(), all.end(), std::back_inserter(actors),
                     [](const Entity* entity) { return DynamicCast<Actor>(entity) != nullptr; });
        return actors;
    };

    const WorldRay ray(WorldVec3(kHome, {0, 0, 0}), {1, 0, 0});
    Entities plain;
    Entities actors;
    world->GetAllIntersections(ray, plain, true, 20.0f);
    world->GetAllIntersections(ray, actors, true, 20.0f, Actor::classInfo);
    EXPECT_EQ(plain.size(), 9u);
    EXPECT_EQ(actors, actorsOf(plain));

    plain.clear();
    actors.clear();
    const Region* home = world->GetRegionById(kHome);
    world->GetEntitiesInSphere(plain, home, {7, 0, 0}, 8.0f);
    world->GetEntitiesInSphere(actors, home, {7, 0, 0}, 8.0f, Actor::classInfo);
    EXPECT_EQ(plain.size(), 10u);
    EXPECT_EQ(actors, actorsOf(plain));
}

// Twelve actors alternate between x = 1 and x = 9 among twelve plain entities. The sphere and the
// box both hold all twelve actors. For each limit, the query must return exactly the first limit
// entries of its unlimited answer, and all of it once the limit passes twelve.
TEST_F(WorldTest, ALimitedQueryAnswersTheFirstOfItsWholeAnswer)
{
    for (int i = 0; i < 12; ++i) {
        Make<Actor>({i % 2 == 0 ? 1.0f : 9.0f, i < 6 ? 0.0f : 0.5f, 1});
        Place({1, 0, 1});
    }
    const Region* home = world->GetRegionById(kHome);
    const ABBox box({0, -1, 0}, {10, 1, 2});
    Entities inSphere;
    Entities inBox;
    world->GetEntitiesInSphere(inSphere, home, {5, 0, 1}, 6.0f, Actor::classInfo);
    world->GetEntitiesInBox(inBox, box, home, Actor::classInfo);
    ASSERT_EQ(inSphere.size(), 12u);
    ASSERT_EQ(Sorted(inBox), Sorted(inSphere));

    for (const size_t limit : {0, 5, 12, 40}) {
        const auto firstOf = [&](const Entities& whole) {
            // The leading nullptr checks that the queries append to out rather than clearing it;
            // the resize below keeps only that sentinel.
            Entities first{nullptr};
            first.insert(first.end(), whole.begin(), whole.begin() + std::min(limit, whole.size()));
            return first;
        };
        Entities out{nullptr};
        world->GetEntitiesInSphere(out, home, {5, 0, 1}, 6.0f, Actor::classInfo, limit);
        EXPECT_EQ(out, firstOf(inSphere)) << limit;
        out.resize(1);
        world->GetEntitiesInBox(out, box, home, Actor::classInfo, limit);
        EXPECT_EQ(out, firstOf(inBox)) << limit;
    }
}

// Actor whose world marks are set by hand. Remark calls MarksChanged after the change, and a later
// nearest query shows the world then uses the new marks.
class Marked : public Actor {
public:
    explicit Marked(uint32_t marks) : marks(marks) {}
    uint32_t GetWorldMarks() const override { return marks; }
    void Remark(uint32_t value)
    {
        marks = value;
        MarksChanged();
    }

private:
    uint32_t marks;
};

class Refuse : public FilterFunction<Entity> {
public:
    explicit Refuse(const Entity* refused) : refused(refused) {}
    bool operator()(const Entity* candidate) const override { return candidate != refused; }
    const Entity* refused;
};

// The filter's mark 2 passes actors whose marks share bit 2: far (mark 2, distance 3), near (mark
// 3, distance 1) and middle (mark 2, distance 2). The hundred mark-1 actors fail that filter, the
// mark-2 actor at distance 6 is outside radius 5, and the plain entity is not an actor. Results
// come in the order met, here the order placed.
TEST_F(WorldTest, ANearestQueryKeepsTheNearestOfWhatMattersInTheOrderMet)
{
    for (int i = 0; i < 100; ++i)
        Make<Marked>({0.5f, 0, 0.5f}, 1);
    Entity* far = Make<Marked>({3, 0, 0}, 2);
    Entity* near = Make<Marked>({1, 0, 0}, 3);
    Entity* middle = Make<Marked>({0, 0, 2}, 2);
    Make<Marked>({0, 0, 6}, 2);
    Place({0.1f, 0, 0});
    const Region* home = world->GetRegionById(kHome);
    const auto nearest = [&](const World::NearestFilter& filter, size_t limit) {
        Entities out{nullptr};
        world->GetNearestEntitiesInSphere(out, home, {0, 0, 0}, 5, filter, limit);
        return out;
    };
    // Limit 2 keeps the two nearest, near and middle, and drops far at distance 3.
    EXPECT_EQ(nearest({&Actor::classInfo, 2}, 2), (Entities{nullptr, near, middle}));
    EXPECT_EQ(nearest({&Actor::classInfo, 2}, 9), (Entities{nullptr, far, near, middle}));
    // Bounded, it weighs the first ones met.
    EXPECT_EQ(nearest({&Actor::classInfo, 2, nullptr, 2}, 2), (Entities{nullptr, far, near}));
    const Refuse refuse(near);
    EXPECT_EQ(nearest({&Actor::classInfo, 2, &refuse}, 2), (Entities{nullptr, far, middle}));
    // Those put behind come only after every other, however near.
    EXPECT_EQ(nearest({&Actor::classInfo, 2, nullptr, World::kNoLimit, 1}, 2),
              (Entities{nullptr, far, middle}));
    // near's mark 3 includes bit 1, the fifth field, so it goes behind: limit 2 gives far and
    // middle, and only limit 3 brings near back.
    EXPECT_EQ(nearest({&Actor::classInfo, 2, nullptr, World::kNoLimit, 1}, 3),
              (Entities{nullptr, far, near, middle}));
    // Remarked 1, far no longer shares bit 2. Asking for mark 1 with limit 1 returns one actor
    // after the sentinel.
    static_cast<Marked*>(far)->Remark(1);
    EXPECT_EQ(nearest({&Actor::classInfo, 2}, 9), (Entities{nullptr, near, middle}));
    EXPECT_EQ(nearest({&Actor::classInfo, 1}, 1).size(), 2u);

    // The box query measures from (3, 0, 0), so far, at distance 0, is the single nearest.
    Entities out;
    world->GetNearestEntitiesInBox(out, ABBox({-1, -1, -1}, {4, 1, 3}), home, {3, 0, 0},
                                   {&Actor::classInfo, World::kAnyMarks}, 1);
    EXPECT_EQ(out, (Entities{far}));
}

// The corner's cell comes first in the world's own order; those put behind are made first.
TEST_F(WorldTest, NoCrowdHidesTheNearOneFromABoundedNearestQuery)
{
    // One of a mark nobody asks for in each of 400 cells: a sphere's cells are walked one by one.
    for (int i = 0; i < 400; ++i)
        Make<Marked>({-76.0f + 8.0f * (i / 20), 0, -76.0f + 8.0f * (i % 20)}, 4);
    for (int i = 0; i < 260; ++i)
        Make<Marked>({4, 0, 4}, 2);
    Entities corner;
    for (int i = 0; i < 300; ++i)
        corner.push_back(Make<Marked>({-26, 0, -26}, 1));
    Entity* near = Make<Marked>({5, 0, 4}, 1);
    // The 260 actors with mark 2 sit at the query point but are put behind. The 400 actors with
    // mark 4 share no bit with 1 | 2. Before near, 1 away, the query meets 300 mark-1 actors about
    // 42.4 away in the corner. With at most 256 weighed and limit 32, the answer must still hold
    // near: 31 corner actors in the order made, then near.
    const World::NearestFilter filter{&Actor::classInfo, 1 | 2, nullptr, 256, 2};

    Entities expected(corner.begin(), corner.begin() + 31);
    expected.push_back(near);
    Entities out;
    world->GetNearestEntitiesInSphere(out, world->GetRegionById(kHome), {4, 0, 4}, 45, filter, 32);
    EXPECT_EQ(out, expected);
    out.clear();
    world->GetNearestEntitiesInBox(out, ABBox({-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}),
                                   world->GetRegionById(kHome), {4, 0, 4}, filter, 32);
    EXPECT_EQ(Sorted(out), Sorted(expected));
}

// Box bounds are inclusive: (2, 1, 2) and (-2, -1, -2) lie on its faces and count, while (2.001,
// 0, 0) does not.
TEST_F(WorldTest, BoxQueryIncludesFacesInRegionOrWorldSpace)
{
    Entity* corner = Place({2, 1, 2});
    Entity* low = Place({-2, -1, -2});
    Place({2.001f, 0, 0});
    Entity* annex = Place({1, 0, 1}, kAnnex);

    EXPECT_EQ(InBox(ABBox({-2, -1, -2}, {2, 1, 2}), world->GetRegionById(kHome)),
              Sorted({corner, low}));
    // With no region the box is in world space. Annex (1, 0, 1) is world (101, 0, 1), on this
    // box's min x and inside its flat y and z span.
    EXPECT_EQ(InBox(ABBox({101, 0, 1}, {200, 0, 1})), Entities{annex});
    EXPECT_TRUE(InBox(ABBox({2, 2, 2}, {-2, -2, -2})).empty());
    // A box far wider than the populated cells is answered from the occupied cells alone.
    EXPECT_EQ(InBox(ABBox({-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f})).size(), 4u);
}

// The cone runs along +z, with direction (0, 0, 2), which is not a unit vector, a length of 10 and
// a 45 degree half angle. The apex, (1, 0, 1) exactly on the edge, (0, 0, 10) at the length, and
// (6, 0, 8) at distance 10 and about 36.9 degrees all count. (1.1, 0, 1) is wider, (0, 0, 10.01)
// is past the length, and (0, 0, -1) is behind.
TEST_F(WorldTest, ConeQueryTakesTheHalfAngleAndCountsEdgeAndTip)
{
    Scatter();
    Entity* apex = Place({0, 0, 0});
    Entity* edge = Place({1, 0, 1});
    Entity* tip = Place({0, 0, 10});
    Entity* rim = Place({6, 0, 8});
    for (const Vec3& outside : {Vec3(1.1f, 0, 1), Vec3(0, 0, 10.01f), Vec3(0, 0, -1)})
        Place(outside);
    Entity* steep = Place({3, 0, 1});

    const WorldVec3 origin(kHome, {0, 0, 0});
    const float halfAngle = DegreesToRadians(45.0f);
    EXPECT_EQ(InCone(origin, {0, 0, 2}, halfAngle), Sorted({apex, edge, tip, rim}));

    // This edge's cosine rounds so that, taken literally, the point would fall outside.
    const Entities wide = InCone(origin, {0, 0, 1}, std::atan2(3.0f, 1.0f));
    // (3, 0, 1) lies exactly on a cone of half angle atan2(3, 1) round +z and must be found.
    EXPECT_NE(std::find(wide.begin(), wide.end(), steep), wide.end());

    // A zero direction or an apex with no region finds nothing.
    EXPECT_TRUE(InCone(origin, {0, 0, 0}, halfAngle).empty());
    EXPECT_TRUE(InCone(WorldVec3(), {0, 0, 1}, halfAngle).empty());
}

// Removing an entity twice fails the second time, and the entity is then marked out of the world.
TEST_F(WorldTest, RemovedAndDeletedEntitiesLeaveTheQueries)
{
    Entity* removed = Place({2, 1, 0});
    Entity* kept = Place({1, 1, 0});
    Place({3, 1, 0});

    EXPECT_TRUE(world->RemoveEntity(removed));
    EXPECT_FALSE(world->RemoveEntity(removed));
    EXPECT_FALSE(removed->IsInWorld());
    // The last entity took the removed one's place in the listing; deleting it must find it.
    owned.back().reset();
    EXPECT_EQ(InSphere({0, 0, 0}, 10), Sorted({kept}));
    Entity* flat = Place({5, 0, 0});
    AcceptAbove filter;
    Entities listed;
    // Only kept and flat are in the world, so the filter is asked twice and keeps kept, whose y is
    // 1.
    world->GetEntities(listed, filter);
    EXPECT_EQ(listed, Entities{kept});
    EXPECT_EQ(filter.offered, 2);

    ObjectManager& objects = ObjectManager::Instance();
    auto* managed = static_cast<Entity*>(objects.CreateObject("Entity"));
    ASSERT_NE(managed, nullptr);
    ASSERT_TRUE(world->AddEntity(managed, At(kHome, {4, 0, 0}), false));
    // An object destroyed through the object manager leaves the queries once
    // ProcessDestroyedObjects runs.
    objects.DestroyObjectEx(managed, "WorldTest", 1);
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(InSphere({0, 0, 0}, 10), Sorted({kept, flat}));
}

// SetCoords carries the entity to a distant cell, and a radius-0 sphere still finds it at its
// exact point. SetPosition into the annex must keep the rotation that LookAt set. An unknown
// region is refused, with one level-2 log line per call, and the coordinates are kept. An entity
// not in the world just takes the new coordinates and is not added.
TEST_F(WorldTest, MovesGoBetweenCellsKeepTheRotationAndRefuseUnknownRegions)
{
    WorldCoords facing = At(kHome, {-20, 0, 30});
    facing.LookAt(WorldVec3(kHome, {-20, 0, 30}), WorldVec3(kHome, {4, 2, 5}), {0, 1, 0});
    Entity* mover = Place({1, 0, 1});
    EXPECT_TRUE(world->SetCoords(mover, facing));
    EXPECT_TRUE(InSphere({1, 0, 1}, 1).empty());
    EXPECT_EQ(InSphere({-20, 0, 30}, 0), Sorted({mover}));

    const WorldVec3 there(kAnnex, {5, 0, -3});
    EXPECT_TRUE(world->SetPosition(mover, there));
    WorldCoords expected = facing;
    expected.SetPosition(there);
    EXPECT_EQ(mover->GetCoords(), expected);

    EXPECT_FALSE(world->SetCoords(mover, At(9, {0, 0, 0})));
    EXPECT_FALSE(world->SetPosition(mover, WorldVec3(9, {})));
    EXPECT_EQ(log.Count(2, "World has no region 9"), 2u);
    EXPECT_EQ(mover->GetCoords(), expected);

    Entity loose;
    EXPECT_TRUE(world->SetCoords(&loose, At(kHome, {1, 0, 1})));
    EXPECT_TRUE(world->SetPosition(&loose, WorldVec3(kHome, {2, 0, 1})));
    EXPECT_EQ(loose.GetCoords(), At(kHome, {2, 0, 1}));
    EXPECT_FALSE(loose.IsInWorld());
    EXPECT_TRUE(InSphere({2, 0, 1}, 1).empty());
}

// A hundred entities share one cell, which the box from (0, -1, 0) to (7, 1, 7) covers. After
// every departure the box must list the rest in the order they were placed.
TEST_F(WorldTest, LeaversOfACrowdedCellLeaveTheOrderOfTheRest)
{
    Entities crowd;
    for (int i = 0; i < 100; ++i)
        crowd.push_back(Place({1, 0, 1}));
    const auto inCell = [this] {
        Entities out;
        world->GetEntitiesInBox(out, ABBox({0, -1, 0}, {7, 1, 7}), nullptr);
        return out;
    };
    Entities rest = crowd;
    // Every third, then the next of each three: past half the cell, where the places left are
    // swept out, and on while it is small.
    for (const size_t first : {0, 1}) {
        // first = 0 moves indices 0, 3, ..., 99, which is 34 entities, and first = 1 moves 1, 4,
        // ..., 97, 33 more, leaving 33.
        for (size_t i = first; i < crowd.size(); i += 3) {
            EXPECT_TRUE(world->SetCoords(crowd[i], At(kHome, {20, 0, 20})));
            rest.erase(std::find(rest.begin(), rest.end(), crowd[i]));
            ASSERT_EQ(inCell(), rest) << i;
        }
    }
    // Each stayer leaves and returns in turn, so each rejoins at the end, and the final order is
    // again rest.
    for (Entity* stayer : rest) {
        EXPECT_TRUE(world->SetCoords(stayer, At(kHome, {2, 0, 3})));
        EXPECT_EQ(InSphere({2, 0, 3}, 0), Sorted({stayer}));
        EXPECT_TRUE(world->SetCoords(stayer, At(kHome, {1, 0, 1})));
    }
    // crowd[0], rejoining at (3, 0, 3), is listed last, and the removed front entity simply drops
    // out.
    EXPECT_TRUE(world->SetCoords(crowd[0], At(kHome, {3, 0, 3})));
    EXPECT_TRUE(world->RemoveEntity(rest.front()));
    rest.erase(rest.begin());
    rest.push_back(crowd[0]);
    EXPECT_EQ(inCell(), rest);
}

// Null and a default WorldCoords with no region are refused. Adding an entity that is already in
// the world moves it: the count stays 1, and it is found at world x 100, the annex origin. Adding
// it to another World takes it out of the first.
TEST_F(WorldTest, AddEntityRefusesUnknownRegionsAndMovesWhatIsAlreadyIn)
{
    Entity entity;
    EXPECT_FALSE(world->AddEntity(nullptr, At(kHome, {0, 0, 0}), true));
    EXPECT_FALSE(world->AddEntity(&entity, WorldCoords(), true));
    EXPECT_FALSE(entity.IsInWorld());

    ASSERT_TRUE(world->AddEntity(&entity, At(kHome, {0, 0, 0}), true));
    ASSERT_TRUE(world->AddEntity(&entity, At(kAnnex, {0, 0, 0}), true));
    EXPECT_EQ(world->GetEntityCount(), 1u);
    EXPECT_EQ(InSphere({100, 0, 0}, 0), Sorted({&entity}));

    {
        World other;
        other.CreateRegion(kHome, {0, 0, 0}, ABBox({-1, -1, -1}, {1, 1, 1}));
        ASSERT_TRUE(other.AddEntity(&entity, At(kHome, {0, 0, 0}), false));
        EXPECT_EQ(world->GetEntityCount(), 0u);
    }
    // The world went first; the entity must not point into it.
    EXPECT_FALSE(entity.IsInWorld());
}

// (1050, 10, 50), far's max corner, is still inside far. (100, 0, 0) lies on the face home and
// annex share, and home is returned. (500, 0, 0) lies in no region.
TEST_F(WorldTest, RegionsByIdAndByPointAndDistancesAcrossThem)
{
    EXPECT_EQ(world->GetRegionContainingPoint({1050, 10, 50}), world->GetRegionById(kFar));
    EXPECT_EQ(world->GetRegionContainingPoint({100, 0, 0}), world->GetRegionById(kHome));
    EXPECT_EQ(world->GetRegionContainingPoint({150, 0, 0}), world->GetRegionById(kAnnex));
    EXPECT_EQ(world->GetRegionContainingPoint({500, 0, 0}), nullptr);

    EXPECT_EQ(world->CreateRegion(kFar, {}, ABBox()), nullptr);
    EXPECT_EQ(world->CreateRegion(0, {}, ABBox()), nullptr);
    EXPECT_EQ(log.Count(1, "Region id 3 is not free"), 1u);

    const WorldVec3 home(kHome, {10, 3, 0});
    const WorldVec3 far(kFar, {5, 0, 4}); // world (1005, 0, 4)
    // From home (10, 3, 0) to world (1005, 0, 4) is 995^2 + 3^2 + 4^2 = 990050. A position with no
    // region is infinitely far.
    EXPECT_EQ(world->GetDistanceSquared(home, far), 990050.0f);
    EXPECT_EQ(world->GetDistanceSquared(home, WorldVec3()), gPositiveInfinity);
}

// The downward ray from (10, 5, 10) meets far's floor at y = 2 after 3 units, although its
// direction has length 2, and reports far's surface 7.
TEST_F(WorldTest, GetIntersectionHitsTheFloorFromAboveWithinTheFootprint)
{
    Intersection hit;
    ASSERT_TRUE(
        world->GetIntersection(WorldRay(WorldVec3(kFar, {10, 5, 10}), {0, -2, 0}), hit, 100, true));
    EXPECT_EQ(Found(hit), std::tuple(3.0f, Vec3(10, 2, 10), 7u));

    // The sloped ray only falls 3 units after 300 along x, at x = 345, far outside the 50-wide
    // footprint.
    const WorldRay misses[] = {
        WorldRay(WorldVec3(kFar, {10, 5, 10}), {0, 1, 0}),      // up
        WorldRay(WorldVec3(kFar, {10, 5, 10}), {1, 0, 0}),      // level
        WorldRay(WorldVec3(kFar, {10, 1, 10}), {0, -1, 0}),     // from below the floor
        WorldRay(WorldVec3(kFar, {45, 5, 10}), {1, -0.01f, 0}), // lands beyond the footprint
        WorldRay(WorldVec3(9, {0, 5, 0}), {0, -1, 0}),          // unknown region
    };
    // A miss returns false and leaves hit.distance at infinity.
    for (const WorldRay& ray : misses) {
        EXPECT_FALSE(world->GetIntersection(ray, hit, 7));
        EXPECT_EQ(hit.distance, gPositiveInfinity);
    }
}

// Of the two boxes across the +x ray from (10, 5, 10), the one spanning x 15 to 16 with surface 4
// is met first, at distance 5, even though it was added second.
TEST_F(WorldTest, GetIntersectionHitsTheNearestGeometryBoxBeforeTheFloor)
{
    Region* far = world->GetRegionById(kFar);
    far->AddGeometryBox(ABBox({20, 0, 0}, {22, 6, 50}), 3);
    far->AddGeometryBox(ABBox({15, 0, 0}, {16, 6, 50}), 4);
    Intersection hit;
    ASSERT_TRUE(world->GetIntersection(WorldRay(WorldVec3(kFar, {10, 5, 10}), {1, 0, 0}), hit));
    EXPECT_EQ(Found(hit), std::tuple(5.0f, Vec3(15, 5, 10), 4u));

    // Falling 3 per unit of x, this ray reaches y = 2 at x = 15, where the floor and the box face
    // meet; the floor's surface 7 is reported.
    ASSERT_TRUE(world->GetIntersection(WorldRay(WorldVec3(kFar, {14, 5, 10}), {1, -3, 0}), hit));
    EXPECT_EQ(hit.surface, 7u);
    // A ray starting inside the box from x 20 to 22 hits it at distance 0.
    ASSERT_TRUE(world->GetIntersection(WorldRay(WorldVec3(kFar, {21, 1, 10}), {-1, 0, 0}), hit));
    EXPECT_EQ(std::pair(hit.distance, hit.surface), std::pair(0.0f, 3u));

    EXPECT_FALSE(world->GetIntersection(WorldRay(WorldVec3(kFar, {10, 7, 10}), {1, 0, 0}), hit));
}

// Home (90, 0, 0) plus (60, 1, 0) is world (150, 1, 0), which is annex (50, 1, 0).
TEST_F(WorldTest, TranslateCrossesRegionsAndFloorPlacementLeavesFailuresUnchanged)
{
    WorldVec3 point(kHome, {90, 0, 0});
    point.Translate({60, 1, 0});
    EXPECT_EQ(point, WorldVec3(kAnnex, {50, 1, 0}));

    point.Translate({500, 0, 0}); // nothing there: stays in the annex, out of bounds
    EXPECT_EQ(point, WorldVec3(kAnnex, {550, 1, 0}));

    // On the shared face both regions contain the point; it stays where it was.
    point = WorldVec3(kAnnex, {0, 0, 0});
    point.Translate({0, 1, 0});
    EXPECT_EQ(point, WorldVec3(kAnnex, {0, 1, 0}));

    // Home (90, 5, 0) plus (20, 3, 0) is world (110, 8, 0): annex x = 10, dropped to the annex
    // floor at 1.5.
    point = WorldVec3(kHome, {90, 5, 0});
    ASSERT_TRUE(point.TranslateToFloor({20, 3, 0}));
    EXPECT_EQ(point, WorldVec3(kAnnex, {10, 1.5f, 0}));

    WorldVec3 far(kFar, {10, 9, 10});
    EXPECT_TRUE(far.PutOnFloor());
    EXPECT_EQ(far, WorldVec3(kFar, {10, 2, 10}));

    // Far (10, 9, 10) plus 100 in x is world x 1110, beyond far's footprint. A position with no
    // region or an unknown one also fails, and each failure leaves the position as it was.
    for (WorldVec3 stuck : {WorldVec3(kFar, {10, 9, 10}), WorldVec3(), WorldVec3(9, {})}) {
        const WorldVec3 before = stuck;
        EXPECT_FALSE(stuck.TranslateToFloor({100, 0, 0}));
        EXPECT_EQ(stuck, before);
    }

    // Without the engine's world, a position cannot resolve its region, while the overload that is
    // given a World still works; the world is handed back afterwards.
    std::unique_ptr<World> mine = gEngine->SetWorld(nullptr);
    EXPECT_FALSE(far.PutOnFloor());
    EXPECT_EQ(far.GetRegion(), nullptr);
    point = WorldVec3(kHome, {90, 5, 0});
    EXPECT_TRUE(point.TranslateToFloor({20, 3, 0}, *mine));
    EXPECT_EQ(point, WorldVec3(kAnnex, {10, 1.5f, 0}));
    gEngine->SetWorld(std::move(mine));
}

// LookAtNoLean towards (3, 5, 4) drops the height: forward is (3, 0, 4) / 5 = (0.6, 0, 0.8), up
// stays (0, 1, 0) and right is (-0.8, 0, 0.6). Coords takes right, up, forward, then origin.
TEST_F(WorldTest, WorldCoordsFaceTargetsUprightOrFreely)
{
    WorldCoords coords;
    coords.LookAtNoLean(WorldVec3(kHome, {0, 0, 0}), WorldVec3(kHome, {3, 5, 4}), {0, 1, 0});
    EXPECT_EQ(coords.GetRegionCoords(),
              Coords({-0.8f, 0, 0.6f}, {0, 1, 0}, {0.6f, 0, 0.8f}, {0, 0, 0}));

    // From home x = 90 to the annex origin at world x 100, forward is +x and the coordinates stay
    // in home.
    coords.LookAt(WorldVec3(kHome, {90, 0, 0}), WorldVec3(kAnnex, {0, 0, 0}), {0, 1, 0});
    EXPECT_EQ(coords.GetRegionId(), kHome);
    EXPECT_EQ(std::pair(coords.GetRegionCoords().forward, coords.GetRegionCoords().right),
              std::pair(Vec3(1, 0, 0), Vec3(0, 0, 1)));

    // Straight up has no upright facing: the frame stays, the position moves.
    const Coords before = coords.GetRegionCoords();
    coords.LookAtNoLean(WorldVec3(kHome, {1, 0, 0}), WorldVec3(kHome, {1, 9, 0}), {0, 1, 0});
    EXPECT_EQ(coords.GetRegionCoords(), Coords(before.right, before.up, before.forward, {1, 0, 0}));
}

// Actor that records each callback as "label:step", adding "/ms" when ms is not zero.
// std::exchange empties chore before calling it, so each chore runs in one UpdateSelf only.
class Journaling : public Actor {
public:
    Journaling(std::string label, std::vector<std::string>& journal)
        : label(std::move(label)), journal(journal)
    {}
    void PreAnimationUpdate(int32_t elapsedMs) override { Write("pre", elapsedMs); }
    void AnimationCallback(int32_t, const Name& name) override { Write(name.GetString(), 0); }
    void UpdateSelf(int32_t elapsedMs) override
    {
        Write("self", elapsedMs);
        if (chore)
            std::exchange(chore, nullptr)();
    }
    std::function<void()> chore;
    const std::string& GetLabel() const { return label; }

private:
    void Write(const std::string& step, int32_t ms)
    {
        journal.push_back(label + ":" + step + (ms != 0 ? "/" + std::to_string(ms) : ""));
    }
    std::string label;
    std::vector<std::string>& journal;
};

// Each actor made here is owned by actors and added at home's origin; resetting its entry deletes
// it.
class WorldUpdateTest : public EngineWorldFixture {
protected:
    void SetUp() override
    {
        EngineWorldFixture::SetUp();
        world->CreateRegion(kHome, {0, 0, 0}, ABBox({-50, -10, -50}, {50, 10, 50}));
    }
    Journaling* Make(const std::string& label)
    {
        actors.push_back(std::make_unique<Journaling>(label, journal));
        world->AddEntity(actors.back().get(), WorldCoords(kHome, Coords()), true);
        return actors.back().get();
    }

    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Journaling>> actors;
};

// a's 100 ms animation ends within the frame. Its End comes between a's pre-animation step and
// UpdateSelf, and b starts only after a has finished.
TEST_F(WorldUpdateTest, EachEntityRunsItsWholeFrameInTheOrderItWasAdded)
{
    GraphicsAnim wave("Wave", 3, 30, 1.0f);
    Journaling* a = Make("a");
    Make("b");
    a->PlayAnimation(0, &wave, false, 1.0f, 0);
    gEngine->RunFrame(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:pre/100", "a:End", "a:self/100", "b:pre/100",
                                                 "b:self/100"}));
}

// a's chore deletes c and makes d during the first update. c, not yet reached, must be skipped,
// and d runs only from the next update; the count of 3 is a, b and d.
TEST_F(WorldUpdateTest, EntitiesAddedOrRemovedDuringAFrameWaitOrAreLeftAlone)
{
    Journaling* a = Make("a");
    Make("b");
    Make("c");
    // Deleting c mid-frame must not leave the world touching it; d joins from the next frame.
    a->chore = [&] {
        actors.back().reset();
        Make("d");
    };
    world->UpdateEntities(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:pre", "a:self", "b:pre", "b:self"}));
    journal.clear();
    world->UpdateEntities(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:pre/16", "a:self/16", "b:pre/16", "b:self/16",
                                                 "d:pre/16", "d:self/16"}));
    EXPECT_EQ(world->GetEntityCount(), 3u);
}

// Leavers' places are swept out of the order only once they are half of it.
TEST_F(WorldUpdateTest, ManyLeaversKeepTheOrderOfTheRest)
{
    // keepOneIn 2 removes 100 of 200, exactly half, and keepOneIn 4 removes 150. staying[1] is
    // then removed, and staying[0] is removed and added again, so it runs last; rotate and erase
    // build that order.
    for (const int keepOneIn : {2, 4}) {
        SCOPED_TRACE(keepOneIn);
        // Deletes the previous pass's actors, which takes them out of the world.
        actors.clear();
        std::vector<Journaling*> staying;
        for (int i = 0; i < 200; ++i) {
            Journaling* actor = Make(std::to_string(i));
            if (i % keepOneIn == 0)
                staying.push_back(actor);
            else
                world->RemoveEntity(actor);
        }
        world->UpdateEntities(0);
        world->RemoveEntity(staying[1]);
        world->RemoveEntity(staying[0]);
        world->AddEntity(staying[0], WorldCoords(kHome, Coords()), true);
        std::rotate(staying.begin(), staying.begin() + 1, staying.end());
        staying.erase(staying.begin());
        journal.clear();
        world->UpdateEntities(0);
        std::vector<std::string> expected;
        for (const Journaling* actor : staying) {
            expected.push_back(actor->GetLabel() + ":pre");
            expected.push_back(actor->GetLabel() + ":self");
        }
        EXPECT_EQ(journal, expected);
    }
}

// 300 disturbances go into a record of 256 that keeps the newest, so the oldest one left is the
// one made at x = 300 - 256 = 44, while the total still counts 300. Removing an entity from the
// simulation is recorded once, and null adds nothing.
TEST_F(WorldUpdateTest, TheRecordsOfPresentationRequestsStayBounded)
{
    for (int32_t i = 0; i < 300; ++i)
        world->CreateDisturbance(WorldVec3(kHome, Vec3(float(i), 0, 0)), 0.5f, 2.0f, i % 2);
    Journaling* gone = Make("gone");
    gEngine->GetPhysicsEngine().RemoveEntityFromSimulation(gone);
    gEngine->GetPhysicsEngine().RemoveEntityFromSimulation(nullptr);

    const auto& disturbances = world->GetDisturbances();
    ASSERT_EQ(disturbances.GetSize(), 256u);
    EXPECT_EQ(disturbances.GetTotalCount(), 300u);
    EXPECT_EQ(disturbances[0].position.GetRegionPosition().x, 44.0f) << "oldest kept";
    ASSERT_EQ(gEngine->GetPhysicsEngine().GetRemovedEntities().GetSize(), 1u);
}

// Six planes, one pair per axis: normal +axis at offset 0 and -axis at offset 100, bounding 0 to
// 100 on each axis in the frustum's region, as the messages below expect.
Frustum BoxFrustum()
{
    Frustum::Planes planes{};
    const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        planes[axis * 2] = {axes[axis], 0.0f};
        planes[axis * 2 + 1] = {-axes[axis], 100.0f};
    }
    return Frustum(planes);
}

// The regions each span 64 along x, starting at x = 300, 380, 600 and 150. Seen from region 2, the
// box covers world x 380 to 480 and reaches no other region. From region 1 it covers 300 to 400
// and reaches region 2, which is listed after region 1. An unknown region sees nothing.
TEST(RegionLoaderTest, TheWorldGivesTheRegionsAFrustumReachesOwnRegionFirst)
{
    World world;
    const ABBox bounds(Vec3(0, 0, 0), Vec3(64, 64, 64));
    world.CreateRegion(1, Vec3(300, 0, 0), bounds);
    world.CreateRegion(2, Vec3(380, 0, 0), bounds);
    world.CreateRegion(3, Vec3(600, 0, 0), bounds);
    world.CreateRegion(4, Vec3(150, 0, 0), bounds);
    const auto seenFrom = [&world](uint32_t region) {
        std::vector<Region*> regions;
        world.GetRegionsInFrustum(regions, WorldFrustum(region, BoxFrustum()));
        std::vector<uint32_t> ids;
        for (const Region* seen : regions)
            ids.push_back(seen->GetId());
        return ids;
    };
    EXPECT_EQ(seenFrom(2), std::vector<uint32_t>{2}) << "region 1 ends at x = 364, short of 380";
    EXPECT_EQ(seenFrom(1), (std::vector<uint32_t>{1, 2})) << "region 2 starts at x = 380";
    EXPECT_TRUE(seenFrom(9).empty());
}

const Vec3 kUp(0.0f, 1.0f, 0.0f);

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Coords& actual, const Coords& expected)
{
    ExpectNear(actual.right, expected.right);
    ExpectNear(actual.up, expected.up);
    ExpectNear(actual.forward, expected.forward);
    ExpectNear(actual.origin, expected.origin);
}

// q and -q are one rotation, so the comparison takes whichever sign is nearer.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected)
{
    const float sign = Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    ExpectNear(Vec3(actual.x, actual.y, actual.z) * sign, Vec3(expected.x, expected.y, expected.z));
    EXPECT_NEAR(actual.w * sign, expected.w, 1e-6f);
}

Quaternion Normalized(Quaternion q)
{
    q.Normalize();
    return q;
}

// frame has right (0, 0, -1), up +y, forward +x and origin (10, 20, 30), so (1, 2, 3) maps to
// origin + right + 2 up + 3 forward = (13, 22, 29).
TEST(Coords, RowsAreLocalAxesAndCompositionAppliesTheRightOperandFirst)
{
    const Coords frame({0.0f, 0.0f, -1.0f}, kUp, {1.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 30.0f});
    EXPECT_EQ(frame.TransformPoint({1.0f, 2.0f, 3.0f}), Vec3(13.0f, 22.0f, 29.0f));
    // The translation is applied first, in frame's axes: (0, 0, 1) becomes one unit along forward,
    // giving (11, 20, 30).
    const Coords world = frame * Coords::FromTranslation({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(world.origin, Vec3(11.0f, 20.0f, 30.0f));

    const Coords tilt = Coords::RotationAboutAxis(0.5f, Vec3(1.0f, 2.0f, 2.0f) / 3.0f);
    const Vec3 p(0.25f, -1.5f, 2.0f);
    ExpectNear((frame * tilt).TransformPoint(p), frame.TransformPoint(tilt.TransformPoint(p)),
               1e-5f);
}

// Holding the sine and cosine of 1.25, half the angle, the quaternion is a 2.5 rotation about
// axis; each listed rotation must survive the trip to Coords and back, up to sign.
TEST(Coords, QuaternionsRoundTripIncludingHalfTurns)
{
    const Vec3 axis = Vec3(1.0f, 2.0f, 3.0f).Unit();
    const Quaternion general(axis.x * Sin(1.25f), axis.y * Sin(1.25f), axis.z * Sin(1.25f),
                             Cos(1.25f));
    ExpectNear(Coords::FromQuaternion(general), Coords::RotationAboutAxis(2.5f, axis));

    const Quaternion rotations[] = {Quaternion(), general,
                                    // A half turn, where the trace is -1.
                                    Normalized({1.0f, 1.0f, 0.0f, 0.0f}),
                                    // Just short of half turns, one per largest-diagonal branch,
                                    // where a wrong sign of w or of a sum would show.
                                    Normalized({0.9f, 0.3f, -0.2f, 0.004f}),
                                    Normalized({-0.2f, 0.9f, 0.3f, 0.004f}),
                                    Normalized({0.3f, -0.2f, 0.9f, 0.004f})};
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
        ExpectSameRotation(Coords::FromQuaternion(q).ToQuaternion(), q);
    }
}

// Blending from identity towards -quarter must give the eighth turn with the same signs, not
// merely the same rotation, so y and w are compared directly.
TEST(Quaternion, BlendTakesTheShortWay)
{
    // -quarter is the same quarter turn; blending towards it as written would swing the long way.
    const Quaternion quarter = Normalized({0.0f, 1.0f, 0.0f, 1.0f});
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    const Quaternion eighth(0.0f, 0.38268343f, 0.0f, 0.9238795f);
    ExpectSameRotation(Quaternion::Blend(Quaternion(), quarter, 0.5f), eighth);
    const Quaternion halfway = Quaternion::Blend(Quaternion(), negated, 0.5f);
    EXPECT_NEAR(halfway.y, eighth.y, 1e-6f);
    EXPECT_NEAR(halfway.w, eighth.w, 1e-6f);
}

// Extent 0.5 takes 1000 steps of 0.001 from -0.5, and extent 2 takes 4000 steps from -2, each from
// its own draw. The flat y axis uses no draw, so the third draw is still the next one.
TEST(OBBox, RandomPointOnAFlatAxisLiesOnThePlaneWithoutADraw)
{
    Platform::SRand(11);
    const int first = Platform::Rand();
    const int second = Platform::Rand();
    const int third = Platform::Rand();
    Platform::SRand(11);
    const Vec3 point =
        OBBox({0.5f, 0.0f, 2.0f}, Coords::FromTranslation({10.0f, 20.0f, 30.0f})).GetRandomPoint();
    EXPECT_EQ(point, Vec3(10.0f + (static_cast<float>(first % 1000) * 0.001f - 0.5f), 20.0f,
                          30.0f + (static_cast<float>(second % 4000) * 0.001f - 2.0f)));
    EXPECT_EQ(Platform::Rand(), third);
}

// Only z draws: with its step count saturated, the first draw is used unreduced, times 0.001,
// minus 1e30. An infinite extent yields 0 like the zero axes.
TEST(OBBox, RandomPointWithBadExtentsStaysDefined)
{
    Platform::SRand(3);
    const int first = Platform::Rand();
    Platform::SRand(3);
    // Inverted: its -e face, no draw. NaN: the centre. Huge: the step count saturates.
    const Vec3 point = OBBox({-1.0f, gQuietNaN, 1e30f}, Coords()).GetRandomPoint();
    EXPECT_EQ(point, Vec3(1.0f, 0.0f, static_cast<float>(first) * 0.001f - 1e30f));
    EXPECT_EQ(OBBox({gPositiveInfinity, 0.0f, 0.0f}, Coords()).GetRandomPoint(), Vec3());
}

// For unit spheres struck by rays from the origin along z, the near face is hit at 4, a start
// inside gives 0, and a sphere behind or off to the side gives infinity. A graze at 1 from the
// axis gives 5, and an origin on the surface gives 2, the far side.
TEST(Sphere, IntersectRay)
{
    const auto cast = [](const Vec3& center, float direction) {
        const Ray ray({}, {0.0f, 0.0f, direction});
        return Sphere::IntersectRay(Sphere(center, 1.0f), ray);
    };
    EXPECT_EQ(cast({0.0f, 0.0f, 5.0f}, 1.0f), 4.0f);
    EXPECT_EQ(cast({0.0f, 0.5f, 0.5f}, 1.0f), 0.0f); // starts inside
    EXPECT_EQ(cast({0.0f, 0.0f, 5.0f}, -1.0f), gPositiveInfinity);
    EXPECT_EQ(cast({0.0f, 1.0f, 5.0f}, 1.0f), 5.0f); // grazes: m equals R
    EXPECT_EQ(cast({0.0f, 3.0f, 5.0f}, 1.0f), gPositiveInfinity);
    EXPECT_EQ(cast({0.0f, 0.9f, -0.5f}, 1.0f), gPositiveInfinity);
    EXPECT_EQ(cast({0.0f, 0.0f, 1.0f}, 1.0f), 2.0f);
}

constexpr uint32_t kRegion = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr float kHalfPi = 1.5707964f;

// Sets up one region centred at world x = 100, 40 by 40, with a floor at 0.5. Block adds an
// attached obstacle at y = 1, owned by obstacles; clearing that vector destroys them.
class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        region = world.CreateRegion(kRegion, {100, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));
        region->SetFloorHeight(0.5f);
    }

    DynamicObstacle* Block(float x, float z, float radius)
    {
        obstacles.push_back(DynamicObstacle::Create(region, Sphere({x, 1, z}, radius)));
        obstacles.back()->Attach();
        return obstacles.back().get();
    }

    std::unique_ptr<Path> Find(const Vec3& from, const Vec3& to, int32_t size = 0)
    {
        return world.FindPath(size, {kRegion, from}, {kRegion, to}, Vec3(), 0.1f, 0.4f, 0.5f, 1.0f,
                              30);
    }

    // Walks the path in steps of 0.02 until Advance has used it up, checking that each point is on
    // the floor at 0.5 and horizontally clear of every obstacle by its radius plus the mover's,
    // less 1e-4.
    void ExpectClear(Path& path, float radius)
    {
        WorldVec3 position;
        Vec3 direction;
        while (path.GetLength() > 0.0f) {
            path.Advance(0.02f, position, direction);
            const Vec3& p = position.GetRegionPosition();
            EXPECT_TRUE(region->HasFloorAt(p));
            EXPECT_FLOAT_EQ(p.y, 0.5f);
            for (const auto& obstacle : obstacles) {
                const Vec3 offset = p - obstacle->GetSphere().center;
                EXPECT_GE(std::hypot(offset.x, offset.z),
                          obstacle->GetSphere().radius + radius - 1e-4f);
            }
        }
    }

    World world;
    Region* region = nullptr;
    std::vector<std::unique_ptr<DynamicObstacle>> obstacles;
};

// The obstacle at z = 10 is off the line. Both ends are put on the floor at y = 0.5, and the
// length counts only the horizontal 10 by 3, giving sqrt(109).
TEST_F(PathFinderTest, FreeLineIsOneStraightPieceOnTheFloor)
{
    Block(0, 10, 1.0f);
    const auto path = Find({-5, 0, 0}, {5, 2, 3}, 1);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetPieces().size(), 1u);
    EXPECT_EQ(path->GetStart(), WorldVec3(kRegion, {-5, 0.5f, 0}));
    EXPECT_EQ(path->GetEnd(), WorldVec3(kRegion, {5, 0.5f, 3}));
    EXPECT_FLOAT_EQ(path->GetLength(), std::sqrt(109.0f));
}

// Here sizes 0, 1 and 2 pair with mover radii 0.5, 1 and 1.75, so the grown radius r is 2, 2.5 and
// 3.25, all under d = 4.
TEST_F(PathFinderTest, ShortestBendRoundOneObstacleGrowsWithTheMover)
{
    Block(0, 0, 1.5f);
    // Tangent, arc, tangent: 2 sqrt(d^2 - r^2) + r (pi - 2 acos(r / d)) with d = 4.
    const float radii[] = {0.5f, 1.0f, 1.75f};
    for (int32_t size = 0; size < 3; ++size) {
        const double r = 1.5 + radii[size];
        const double expected =
            2.0 * std::sqrt(16.0 - r * r) + r * (kPi - 2.0 * std::acos(r / 4.0));
        const auto path = Find({-4, 0, 0}, {4, 0, 0}, size);
        ASSERT_NE(path, nullptr);
        ASSERT_EQ(path->GetPieces().size(), 3u);
        EXPECT_NEAR(path->GetLength(), expected, 1e-4);
        ExpectClear(*path, radii[size]);
    }
}

TEST_F(PathFinderTest, GoesRoundTheSideThatStaysOnTheFloorAndRoundOverlappingObstacles)
{
    // Round the top the mover would leave the floor at z = 20.
    Block(0, 18.5f, 1.0f);
    auto path = Find({-4, 0, 18.5f}, {4, 0, 18.5f});
    ASSERT_NE(path, nullptr);
    WorldVec3 middle;
    Vec3 direction;
    path->Advance(path->GetLength() / 2.0f, middle, direction);
    // The grown circle has radius 1.5, so the midpoint of the path is at 18.5 - 1.5 = 17.
    EXPECT_NEAR(middle.GetRegionPosition().z, 17.0f, 1e-5f);
    ExpectClear(*path, 0.5f);

    // Two overlapping circles make one wall: no arc may cut through the overlap.
    obstacles.clear();
    // Grown to radius 2, circles 2.4 apart overlap around the start's z = 0.3, so the path must go
    // round both and exceeds the straight 10.
    Block(0, -1.2f, 1.5f);
    Block(0, 1.2f, 1.5f);
    path = Find({-5, 0, 0.3f}, {5, 0, 0.3f});
    ASSERT_NE(path, nullptr);
    EXPECT_GT(path->GetLength(), 10.0f);
    ExpectClear(*path, 0.5f);
}

// Finding a path gives null for a start at x = -25, outside the region's ±20, and for a goal past
// z = 20. It also gives null for a goal 1.4 from the obstacle, within its grown 1.5, for a start
// inside the obstacle, for size 3 and for an unknown region.
TEST_F(PathFinderTest, NullOffTheFloorInsideAnObstacleOrWalledIn)
{
    Block(5, 5, 1.0f);
    EXPECT_EQ(Find({-25, 0, 0}, {0, 0, 0}), nullptr);
    EXPECT_EQ(Find({0, 0, 0}, {0, 0, 20.5f}), nullptr);
    EXPECT_EQ(Find({0, 0, 0}, {5, 0, 6.4f}), nullptr);
    EXPECT_EQ(Find({5.5f, 0, 5}, {0, 0, 0}), nullptr);
    EXPECT_EQ(Find({0, 0, 0}, {1, 0, 0}, 3), nullptr);
    EXPECT_EQ(world.FindPath(0, {9, {0, 0, 0}}, {kRegion, {1, 0, 0}}, Vec3(), 0, 0, 0, 0, 0),
              nullptr);
    // Touching the grown circle is standing beside it, not in it.
    EXPECT_NE(Find({0, 0, 0}, {5, 0, 6.5f}), nullptr);

    // Eight circles of radius 1.2 on a ring of radius 3 around (-10, 0, 0) stand about 2.3 apart,
    // less than the 3.4 that two grown radii span, so the centre is walled in.
    for (int32_t i = 0; i < 8; ++i) {
        const double angle = i * kPi / 4.0;
        Block(static_cast<float>(-10 + 3 * std::cos(angle)),
              static_cast<float>(3 * std::sin(angle)), 1.2f);
    }
    EXPECT_EQ(Find({0, 0, 0}, {-10, 0, 0}), nullptr);
}

// A detached obstacle no longer bends the path, detaching twice is harmless, and destroying an
// attached obstacle removes it from its region. Create refuses a null region, a negative radius
// and a NaN centre, and an obstacle whose world is destroyed ends up detached.
TEST_F(PathFinderTest, DetachedOrDestroyedObstaclesNoLongerBlock)
{
    DynamicObstacle* obstacle = Block(0, 0, 1.0f);
    EXPECT_EQ(Find({-4, 0, 0}, {4, 0, 0})->GetPieces().size(), 3u);
    obstacle->Detach();
    obstacle->Detach();
    EXPECT_EQ(Find({-4, 0, 0}, {4, 0, 0})->GetPieces().size(), 1u);
    obstacle->Attach();
    obstacles.clear();
    EXPECT_TRUE(region->GetObstacles().empty());

    EXPECT_EQ(DynamicObstacle::Create(nullptr, Sphere({0, 0, 0}, 1.0f)), nullptr);
    EXPECT_EQ(DynamicObstacle::Create(region, Sphere({0, 0, 0}, -1.0f)), nullptr);
    EXPECT_EQ(DynamicObstacle::Create(region, Sphere({0, std::nanf(""), 0}, 1.0f)), nullptr);

    auto world2 = std::make_unique<World>();
    auto outlived = DynamicObstacle::Create(world2->CreateRegion(4, {0, 0, 0}, ABBox()),
                                            Sphere({0, 0, 0}, 1.0f));
    outlived->Attach();
    world2.reset();
    EXPECT_FALSE(outlived->IsAttached());
    outlived->Attach();
}

// With grown radius 2, a move from x = -5 along z = 0 stops at x = -2, a clear line reaches its
// goal, and one leaving the region stops at z = 20's counterpart x = 20. A touching start cannot
// go further in but can move away, and a start inside cannot move at all.
TEST_F(PathFinderTest, FurthestPointAndPointCollide)
{
    Block(0, 0, 1.5f);
    PathFinder& finder = PathFinder::Instance();
    const auto furthest = [&](const Vec3& from, const Vec3& to) {
        return finder.GetFurthestPoint(&world, 0, {kRegion, from}, {kRegion, to});
    };
    EXPECT_EQ(furthest({-5, 0, 5}, {5, 0, 5}), WorldVec3(kRegion, {5, 0, 5}));
    const WorldVec3 stopped = furthest({-5, 0, 0}, {5, 0, 0});
    EXPECT_NEAR(stopped.GetRegionPosition().x, -2.0f, 1e-5f);
    EXPECT_EQ(furthest({0, 0, 5}, {30, 0, 5}), WorldVec3(kRegion, {20, 0, 5}));
    EXPECT_EQ(furthest({-2, 0, 0}, {5, 0, 0}), WorldVec3(kRegion, {-2, 0, 0}));
    EXPECT_EQ(furthest({-2, 0, 0}, {-5, 0, 0}), WorldVec3(kRegion, {-5, 0, 0}));
    EXPECT_EQ(furthest({1, 0, 0}, {5, 0, 0}), WorldVec3(kRegion, {1, 0, 0}));

    // Touching at -2 is no collision, but -1.9 is. Size 1 grows the circle, so -2 collides. Points
    // outside the region or with no region collide.
    EXPECT_FALSE(finder.TestPointCollide(&world, 0, {kRegion, {-2, 0, 0}}));
    EXPECT_TRUE(finder.TestPointCollide(&world, 0, {kRegion, {-1.9f, 0, 0}}));
    EXPECT_TRUE(finder.TestPointCollide(&world, 1, {kRegion, {-2, 0, 0}}));
    EXPECT_TRUE(finder.TestPointCollide(&world, 0, {kRegion, {0, 0, 21}}));
    EXPECT_TRUE(finder.TestPointCollide(&world, 0, {}));
}

// Two bodies of radius 1: the first sits at the centre and the second at x = 2, where 1 + 1 clears
// it.
TEST_F(PathFinderTest, BodiesArePlacedNearestFirstClearOfObstaclesAndOfEachOther)
{
    PathFinder& finder = PathFinder::Instance();
    std::vector<WorldVec3> out;
    // The first body fits at the centre; the second is pushed to the ring that clears it.
    ASSERT_EQ(finder.FillPointSet(&world, {kRegion, Vec3(0, 0.5f, 0)}, {1.0f, 1.0f}, out), 2u);
    EXPECT_EQ(out[0], WorldVec3(kRegion, Vec3(0, 0.5f, 0)));
    EXPECT_EQ(out[1], WorldVec3(kRegion, Vec3(2, 0.5f, 0)));

    // Round an obstacle of 1.2 a body of 0.5 needs 1.7: the fourth ring of half steps.
    Block(0, 0, 1.2f);
    ASSERT_EQ(finder.FillPointSet(&world, {kRegion, Vec3(0, 0.5f, 0)}, {0.5f}, out), 1u);
    EXPECT_NEAR(out[0].GetRegionPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(out[0].GetRegionPosition().z, 0.0f, 1e-5f);

    // A NaN radius, an unknown region or an obstacle covering the whole region places nothing; the
    // NaN case also leaves out empty.
    const float bad = std::nanf("");
    EXPECT_EQ(finder.FillPointSet(&world, {kRegion, Vec3(0, 0.5f, 0)}, {bad}, out), 0u);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(finder.FillPointSet(&world, {7, Vec3(0, 0.5f, 0)}, {0.5f}, out), 0u);
    Block(0, 0, 30.0f);
    EXPECT_EQ(finder.FillPointSet(&world, {kRegion, Vec3(0, 0.5f, 0)}, {0.5f}, out), 0u);
}

// Two metres along x, then a quarter turn left round (2, 0, 1) to (3, 0, 1).
Path MakeBend()
{
    return Path(7, {{{0, 0, 0}, {2, 0, 0}, {}, 0.0f, 0.0f, 0.0f, 2.0f},
                    {{2, 0, 0}, {3, 0, 1}, {2, 0, 1}, 1.0f, -kHalfPi, kHalfPi, kHalfPi}});
}

// After 1 the point is (1, 0, 0), heading +x. A further 1 + pi/4 finishes the line and turns 45
// degrees round (2, 0, 1) from (2, 0, 0), reaching (2 + sqrt 0.5, 0, 1 - sqrt 0.5) heading (sqrt
// 0.5, 0, sqrt 0.5), which leaves pi/4 to go; an overlong step ends heading +z.
TEST(PathTest, AdvanceFollowsLineThenArcAndStopsAtTheEnd)
{
    Path path = MakeBend();
    EXPECT_EQ(std::pair(path.GetStart(), path.GetEnd()),
              std::pair(WorldVec3(7, {0, 0, 0}), WorldVec3(7, {3, 0, 1})));
    EXPECT_FLOAT_EQ(path.GetLength(), 2.0f + kHalfPi);

    WorldVec3 position;
    Vec3 direction;
    path.Advance(1.0f, position, direction);
    EXPECT_EQ(std::pair(position, direction), std::pair(WorldVec3(7, {1, 0, 0}), Vec3(1, 0, 0)));

    path.Advance(1.0f + kHalfPi / 2.0f, position, direction);
    EXPECT_NEAR(position.GetRegionPosition().x, 2.0f + std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(position.GetRegionPosition().z, 1.0f - std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(direction.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(direction.z, std::sqrt(0.5f), 1e-5f);

    // Steps that are not steps change nothing; the end holds the cursor.
    path.Advance(-1.0f, position, direction);
    path.Advance(std::numeric_limits<float>::quiet_NaN(), position, direction);
    EXPECT_NEAR(path.GetLength(), kHalfPi / 2.0f, 1e-5f);
    path.Advance(10.0f, position, direction);
    EXPECT_EQ(position, path.GetEnd());
    EXPECT_FLOAT_EQ(path.GetLength(), 0.0f);
    EXPECT_NEAR(direction.z, 1.0f, 1e-5f);
}

} // namespace
} // namespace GAME
