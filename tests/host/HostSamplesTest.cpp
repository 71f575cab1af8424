/*
 * Checks that HostSamples::ClearWorld frees a world's entities and empties the ObjectManager, and
 * how a pending interrupt cuts the freeing short. FreedEntity counts its own destructions in one
 * static counter and can set SIGTERM through HostInterrupt from inside its destructor, so a test
 * can place the signal at a chosen point of a clearing. ClearWorldTest makes region 1 around the
 * origin in SetUp, and Place fills it with registered entities on a grid.
 */
#include "host/HostSamples.h"

#include "engine/ABBox.h"
#include "engine/Entity.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "host/HostInterrupt.h"
#include "tests/support/EngineWorldFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace GAME::Test {
namespace {

class FreedEntity final : public Entity {
public:
    // Setting the interrupt here makes the signal arrive in the middle of a clearing, at the
    // moment this entity is freed.
    ~FreedEntity() override
    {
        ++freed;
        if (signals)
            HostInterrupt::Set(SIGTERM);
    }
    // Shared by every instance and reset in SetUp, so each test counts only its own frees.
    static inline int freed = 0;
    bool signals = false;
};

class ClearWorldTest : public EngineWorldFixture {
protected:
    void SetUp() override
    {
        EngineWorldFixture::SetUp();
        world->CreateRegion(1, {0, 0, 0}, ABBox({-100, -10, -100}, {100, 10, 100}));
        FreedEntity::freed = 0;
    }
    void TearDown() override
    {
        // Clears any interrupt an entity's destructor set, so it cannot reach the next test or the
        // fixture's own teardown.
        HostInterrupt::Set(0);
        EngineWorldFixture::TearDown();
    }
    void Place(int count, int signalling = 0)
    {
        for (int i = 0; i < count; ++i) {
            auto* entity = new FreedEntity();
            // `signalling` is 1-based and 0 means no entity signals; Place(1000, 100) makes the
            // entity at i == 99 the one that signals.
            entity->signals = i + 1 == signalling;
            ASSERT_TRUE(ObjectManager::Instance().RegisterObject(entity));
            // x runs from -50 to 49 and z steps every 100 entities, so 1000 entities take z from
            // -50 to -41, all inside the region's ±100 box.
            const Vec3 at(float(i % 100 - 50), 0, float(i / 100 - 50));
            ASSERT_TRUE(
                world->AddEntity(entity, WorldCoords{1, Coords::FromTranslation(at)}, false));
        }
    }
};

TEST_F(ClearWorldTest, FreesEveryEntityWithoutASignal)
{
    Place(1000);
    HostSamples::ClearWorld(*world);
    EXPECT_EQ(FreedEntity::freed, 1000);
    EXPECT_EQ(world->GetEntityCount(), 0u);
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), 0u);
}

// A level at the limit would take seconds to free.
TEST_F(ClearWorldTest, ASignalLeavesWhatIsLeftToTheProcesssEnd)
{
    Place(1000, 100);
    HostSamples::ClearWorld(*world);
    // The freeing stops at twice kFreedBetweenSignals, while the object count still reaches zero.
    EXPECT_EQ(FreedEntity::freed, int(2 * HostSamples::kFreedBetweenSignals));
    EXPECT_EQ(world->GetEntityCount(), 1000 - 2 * HostSamples::kFreedBetweenSignals);
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), 0u);

    HostInterrupt::Set(0);
    // The old world, with the entities left in it, stays alive in `cleared` until the test
    // returns.
    std::unique_ptr<World> cleared = gEngine->SetWorld(std::make_unique<World>());
    world = gEngine->GetWorld();
    world->CreateRegion(1, {0, 0, 0}, ABBox({-100, -10, -100}, {100, 10, 100}));
    FreedEntity::freed = 0;
    Place(300);
    // With the interrupt set before the call, no entity is freed at all.
    HostInterrupt::Set(SIGTERM);
    HostSamples::ClearWorld(*world);
    EXPECT_EQ(FreedEntity::freed, 0);
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), 0u);
}

} // namespace
} // namespace GAME::Test
