#include "world/CameraRange.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace GAME::Test
