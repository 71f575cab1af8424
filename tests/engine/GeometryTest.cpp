/*
 * Checks the engine's geometry types: Coords frames and their composition, conversion between
 * Coords and Quaternion, quaternion blending, how OBBox::GetRandomPoint uses the Platform random
 * generator, and the distance Sphere::IntersectRay reports. PrintTo makes gtest print a Vec3 in
 * failure messages. The ExpectNear overloads and ExpectSameRotation compare values within a
 * tolerance instead of exactly.
 */
#include "engine/ABBox.h"
#include "engine/Coords.h"
#include "engine/OBBox.h"
#include "engine/Platform.h"
#include "engine/Quaternion.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Sphere.h"

#include <gtest/gtest.h>

#include <ostream>

namespace GAME {

// gtest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of Vec3 rather
// than in the anonymous one.
void PrintTo(const Vec3& v, std::ostream* out)
{
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);

// Compares each component on its own, so a failure names the axis that is off.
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
    // For example, if actual is exactly -expected, the dot product is -1, the sign becomes -1, and
    // every component then matches.
    const float sign = Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    ExpectNear(Vec3(actual.x, actual.y, actual.z) * sign, Vec3(expected.x, expected.y, expected.z));
    EXPECT_NEAR(actual.w * sign, expected.w, 1e-6f);
}

Quaternion Normalized(Quaternion q)
{
    q.Normalize();
    return q;
}

TEST(Coords, RowsAreLocalAxesAndCompositionAppliesTheRightOperandFirst)
{
    // The rows are right (0,0,-1), up, forward (1,0,0) and origin (10,20,30). The point (1,2,3)
    // maps to 1·right + 2·up + 3·forward + origin = (13,22,29).
    const Coords frame({0.0f, 0.0f, -1.0f}, kUp, {1.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 30.0f});
    EXPECT_EQ(frame.TransformPoint({1.0f, 2.0f, 3.0f}), Vec3(13.0f, 22.0f, 29.0f));
    // The local offset (0,0,1) runs along forward (1,0,0), so the origin moves from (10,20,30) to
    // (11,20,30).
    const Coords world = frame * Coords::FromTranslation({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(world.origin, Vec3(11.0f, 20.0f, 30.0f));

    // (1,2,2) has length 3, so dividing by 3 gives a unit axis.
    const Coords tilt = Coords::RotationAboutAxis(0.5f, Vec3(1.0f, 2.0f, 2.0f) / 3.0f);
    const Vec3 p(0.25f, -1.5f, 2.0f);
    ExpectNear((frame * tilt).TransformPoint(p), frame.TransformPoint(tilt.TransformPoint(p)),
               1e-5f);
}

TEST(Coords, QuaternionsRoundTripIncludingHalfTurns)
{
    const Vec3 axis = Vec3(1.0f, 2.0f, 3.0f).Unit();
    // A half-angle of 1.25 encodes a rotation of 2.5 radians, which the comparison with
    // RotationAboutAxis(2.5f, axis) checks.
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

TEST(Quaternion, BlendTakesTheShortWay)
{
    // -quarter is the same quarter turn; blending towards it as written would swing the long way.
    const Quaternion quarter = Normalized({0.0f, 1.0f, 0.0f, 1.0f});
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // These are sin(π/8) and cos(π/8): half of a quarter turn about y.
    const Quaternion eighth(0.0f, 0.38268343f, 0.0f, 0.9238795f);
    ExpectSameRotation(Quaternion::Blend(Quaternion(), quarter, 0.5f), eighth);
    // Unlike the line above, this check allows no sign flip, so Blend must reverse the target
    // rather than return -eighth.
    const Quaternion halfway = Quaternion::Blend(Quaternion(), negated, 0.5f);
    EXPECT_NEAR(halfway.y, eighth.y, 1e-6f);
    EXPECT_NEAR(halfway.w, eighth.w, 1e-6f);
}

TEST(OBBox, RandomPointOnAFlatAxisLiesOnThePlaneWithoutADraw)
{
    // The first three draws after seed 11 are recorded, and then the seed is reset, so the box's
    // own draws can be predicted.
    Platform::SRand(11);
    const int first = Platform::Rand();
    const int second = Platform::Rand();
    const int third = Platform::Rand();
    Platform::SRand(11);
    const Vec3 point =
        OBBox({0.5f, 0.0f, 2.0f}, Coords::FromTranslation({10.0f, 20.0f, 30.0f})).GetRandomPoint();
    // Extent 0.5 spans a width of 1.0 in steps of 0.001, so the x draw is taken modulo 1000;
    // extent 2 spans 4.0, so the z draw is taken modulo 4000.
    EXPECT_EQ(point, Vec3(10.0f + (static_cast<float>(first % 1000) * 0.001f - 0.5f), 20.0f,
                          30.0f + (static_cast<float>(second % 4000) * 0.001f - 2.0f)));
    // The flat y axis took no draw, so the third value is still the next one.
    EXPECT_EQ(Platform::Rand(), third);
}

TEST(OBBox, RandomPointWithBadExtentsStaysDefined)
{
    Platform::SRand(3);
    const int first = Platform::Rand();
    Platform::SRand(3);
    // Inverted: its -e face, no draw. NaN: the centre. Huge: the step count saturates.
    const Vec3 point = OBBox({-1.0f, gQuietNaN, 1e30f}, Coords()).GetRandomPoint();
    // Only the huge z extent takes a draw, and that draw is used without reduction.
    EXPECT_EQ(point, Vec3(1.0f, 0.0f, static_cast<float>(first) * 0.001f - 1e30f));
    // An infinite extent also gives the centre, which is the origin of the default Coords.
    EXPECT_EQ(OBBox({gPositiveInfinity, 0.0f, 0.0f}, Coords()).GetRandomPoint(), Vec3());
}

TEST(Sphere, IntersectRay)
{
    // Each ray starts at the origin and runs along z, forward or backward, against a sphere of
    // radius 1.
    const auto cast = [](const Vec3& center, float direction) {
        const Ray ray({}, {0.0f, 0.0f, direction});
        return Sphere::IntersectRay(Sphere(center, 1.0f), ray);
    };
    // The centre is 5 away and the radius is 1, so the near crossing lies at 5 − 1 = 4.
    EXPECT_EQ(cast({0.0f, 0.0f, 5.0f}, 1.0f), 4.0f);
    EXPECT_EQ(cast({0.0f, 0.5f, 0.5f}, 1.0f), 0.0f); // starts inside
    EXPECT_EQ(cast({0.0f, 0.0f, 5.0f}, -1.0f), gPositiveInfinity);
    EXPECT_EQ(cast({0.0f, 1.0f, 5.0f}, 1.0f), 5.0f); // grazes: m equals R
    EXPECT_EQ(cast({0.0f, 3.0f, 5.0f}, 1.0f), gPositiveInfinity);
    // The line crosses this sphere, but only behind the start.
    EXPECT_EQ(cast({0.0f, 0.9f, -0.5f}, 1.0f), gPositiveInfinity);
    // From the surface the far crossing is reported.
    EXPECT_EQ(cast({0.0f, 0.0f, 1.0f}, 1.0f), 2.0f);
}

} // namespace
} // namespace GAME
