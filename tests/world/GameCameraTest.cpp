#include "world/GameCamera.h"

#include "engine/Engine.h"
#include "engine/GridRegion.h"
#include "engine/Region.h"
#include "engine/Viewport.h"
#include "engine/World.h"
#include "tests/support/CombatWorldFixture.h"
#include "world/CameraRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace GAME::Test {
namespace {

TEST(CameraRange, NewEndsKeepTheControlledValue)
{
    CameraRange range(4.0f, 0.0f, 8.0f);
    range.SetValues(2.0f, 12.0f);
    EXPECT_FLOAT_EQ(range.GetValue(), 4.0f);
    EXPECT_FLOAT_EQ(range.GetCurrentFraction(), 0.2f);

    // Equal ends divide by the end; ends both at 0 give fraction 0 rather than a NaN.
    EXPECT_FLOAT_EQ(CameraRange(0.0f, 50.0f, 50.0f).GetFraction(25.0f), 0.5f);
    EXPECT_EQ(CameraRange(0.0f, 0.0f, 0.0f).GetFraction(15.0f), 0.0f);
}

class GameCameraInputTest : public CombatWorldFixture {
protected:
    static bool Finite(const Frustum::Plane& plane)
    {
        return std::isfinite(plane.normal.x) && std::isfinite(plane.normal.y) &&
               std::isfinite(plane.normal.z) && std::isfinite(plane.distance);
    }

    GameCamera camera;
};

TEST_F(GameCameraInputTest, AtYawZeroTheUndergroundFrustumStaysFinite)
{
    Region* cave = TheWorld().CreateRegion(3, {0, 0, 500}, ABBox({0, -5, 0}, {40, 5, 40}));
    cave->SetUnderground(true);
    auto level = std::make_unique<Level>();
    level->SetGridRegion(std::make_unique<GridRegion>(Vec3(4, 4, 4), 10, 2, 10));
    GridRegion* grid = level->GetGridRegion();
    for (int32_t x = 0; x < grid->GetSizeX(); ++x)
        grid->SetValue(x, 0, 4, 1);
    cave->SetLevel(std::move(level));

    camera.SetTarget(WorldVec3(3, {10, 1, 10}));
    camera.SetCameraYaw(0.0f);
    camera.Update();
    camera.UpdateTransparencyFrustum(Viewport(0, 0, 800, 600));
    const Frustum& frustum = camera.GetTransparencyFrustum().GetFrustum();
    for (const Frustum::Plane& plane : frustum.GetPlanes())
        EXPECT_TRUE(Finite(plane));
    ASSERT_EQ(frustum.GetExtraPlanes().size(), 1u);
    EXPECT_TRUE(Finite(frustum.GetExtraPlanes().front()));
    EXPECT_EQ(camera.GetTransparencyHeight(), 0.0f);
    // Looking along +z only the wall across z is scanned: the whole row behind the target.
    ASSERT_EQ(grid->GetTransparencyUpdates().size(), 1u);
    const Frustum::Planes& box = grid->GetTransparencyUpdates().front().GetPlanes();
    EXPECT_FLOAT_EQ(box[0].distance, 0.0f);
    EXPECT_FLOAT_EQ(box[1].distance, 40.0f);
    EXPECT_FLOAT_EQ(box[4].distance, -6.5f);
}

} // namespace
} // namespace GAME::Test
