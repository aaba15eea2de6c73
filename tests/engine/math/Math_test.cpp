/*
 * Checks the engine's math against hand-worked values and against its own simpler functions: Euler
 * angles and quaternions first, then vectors, scalars and color blending. The helpers near and
 * sameRotation hold the tolerances and return an AssertionResult, so a failure prints both vectors
 * or the angle between the rotations. Many tests walk a table of cases and name the failing one in
 * the trace or message. No state passes from test to test; within a test, the stepping functions
 * are fed their own last result, as a frame loop would do.
 */
#include "engine/Math.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

// std::to_string prints six decimals, so components that differ by less than about 1e-6 can look
// equal in a failure message.
std::string text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    // The tolerance bounds the length of the whole error, not each axis. A NaN distance fails the
    // comparison and is therefore reported as a failure.
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text(actual) << " is not " << text(expected);
}

// q and -q are the same rotation, so rotations are compared by the turn between them.
::testing::AssertionResult sameRotation(Quat actual, Quat expected, float toleranceDegrees = 1e-3f) {
    const float apart = angle(actual, expected);
    if (apart <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations are " << apart << " degrees apart";
}

// ---- Euler convention --------------------------------------------------------

TEST(EulerTest, EachAxisTurnsTheWayTheCoordinateConventionSays) {
    struct Case {
        const char* what;
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    // Angles are in degrees, ordered pitch about x, yaw about y, roll about z. Each turn but the
    // roll of 73 is a quarter or half turn, so the expected vector is an axis that can be checked
    // by hand.
    const Case cases[] = {
        {"yaw 90 turns +z into +x", {0, 90, 0}, forward(), right()},
        {"yaw -90 turns +z into -x", {0, -90, 0}, forward(), -right()},
        {"pitch 90 turns +z into -y", {90, 0, 0}, forward(), -up()},
        {"pitch -90 turns +z into +y", {-90, 0, 0}, forward(), up()},
        {"roll 90 turns +x into +y", {0, 0, 90}, right(), up()},
        {"roll leaves +z alone", {0, 0, 73}, forward(), forward()},
        {"yaw 180 turns +x into -x", {0, 180, 0}, right(), -right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(rotate(fromEuler(c.euler), c.input), c.expected));
    }
}

// The reference is built from three single-axis turns in the stated order. For {90, 90, 90} and
// +x, roll gives +y, pitch takes that to +z and yaw to +x; applied in the reverse order, the same
// turns would end at -x.
TEST(EulerTest, AppliesRollThenPitchThenYaw) {
    const Vec3 angles[] = {{30, 45, 60}, {-20, 170, 10}, {80, -100, 250}, {15, 0, 90}, {90, 90, 90}};
    const Vec3 probes[] = {forward(), right(), up(), {0.3f, -0.5f, 0.8f}};
    for (const Vec3& e : angles) {
        SCOPED_TRACE(text(e));
        for (const Vec3& v : probes) {
            const Vec3 rolled = rotate(angleAxis(e.z, forward()), v);
            const Vec3 pitched = rotate(angleAxis(e.x, right()), rolled);
            const Vec3 yawed = rotate(angleAxis(e.y, up()), pitched);
            EXPECT_TRUE(near(rotate(fromEuler(e), v), yawed));
        }
    }
}

TEST(EulerTest, ToEulerGivesBackTheAnglesWrappedIntoZeroTo360) {
    struct Case {
        Vec3 euler;
        Vec3 expected;
    };
    // Whole turns drop out and negatives wrap upwards: 725 - 720 = 5, -400 + 720 = 320 and -89.5 +
    // 360 = 270.5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, 135, 270}, {45, 135, 270}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{89, 359, 1}, {89, 359, 1}},
        {{-89.5f, 725, -400}, {270.5f, 5, 320}},
        {{0, 180, 180}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.euler));
        const Vec3 back = toEuler(fromEuler(c.euler));
        for (int axis = 0; axis < 3; ++axis) {
            // deltaAngle lets 359.999 count as close to 0, so rounding at the wrap does not fail
            // the test. The two checks below then hold the range itself, with 0 included and 360
            // excluded.
            EXPECT_NEAR(deltaAngle(back[axis], c.expected[axis]), 0.0f, 2e-3f) << "axis " << axis;
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
}

TEST(EulerTest, AnglesJustBelowZeroStayBelow360) {
    // -0.00001 degrees must not come back as exactly 360.
    const Vec3 back = toEuler(fromEuler({0, -0.00001f, -0.00001f}));
    // Near 360 neighbouring floats lie about 0.00003 apart, so adding 360 to -0.00001 rounds to
    // exactly 360. A wrap that stops at that addition would break the range.
    EXPECT_LT(back.y, 360.0f);
    EXPECT_LT(back.z, 360.0f);
}

// At a pitch of 90 or -90, yaw and roll turn about the same line and only their combination can be
// recovered. {90, 30, 20} reads back as yaw 30 - 20 = 10, while {-90, 30, 20} gives 30 + 20 = 50,
// both with roll 0.
TEST(EulerTest, StraightUpOrDownReportsTheWholeTurnAsYaw) {
    const Vec3 angles[] = {{90, 30, 20}, {-90, 30, 20}, {90, 0, 0}, {270, 200, 45}, {89.99995f, 10, 50}};
    for (const Vec3& e : angles) {
        SCOPED_TRACE(text(e));
        const Quat q = fromEuler(e);
        const Vec3 back = toEuler(q);
        EXPECT_FLOAT_EQ(back.z, 0.0f);
        EXPECT_NEAR(deltaAngle(back.x, e.x), 0.0f, 1e-3f);
        // The angles differ from those put in, so only the rebuilt rotation shows that the roll
        // was folded into the yaw and not dropped.
        EXPECT_TRUE(sameRotation(fromEuler(back), q, 1e-2f));
    }
}

TEST(EulerTest, NearlyVerticalPitchStillRebuildsTheRotation) {
    // Yaw and roll read separately are noisy here; together they must still rebuild it.
    const Vec3 angles[] = {{89.9f, 40, 70}, {-89.9f, 300, 10}, {89.99f, 120, 250}, {-89.999f, 200, 135}};
    for (const Vec3& e : angles) {
        SCOPED_TRACE(text(e));
        EXPECT_TRUE(sameRotation(fromEuler(toEuler(fromEuler(e))), fromEuler(e)));
    }
}

TEST(EulerTest, ANonUnitQuaternionReadsAsItsDirection) {
    const Quat q = fromEuler({20, 40, 60});
    // Scaling a quaternion by 3 keeps its direction, so the angles must not change.
    const Vec3 back = toEuler(q * 3.0f);
    EXPECT_TRUE(near(back, {20, 40, 60}, 1e-3f));
    // A quaternion of zeros has no direction to read; it must give zero angles and not NaN.
    EXPECT_TRUE(near(toEuler(Quat(0, 0, 0, 0)), Vec3(0.0f)));
}

// ---- Rotations ---------------------------------------------------------------

TEST(RotationTest, AngleAxisIsRightHandedAndIgnoresAxisLength) {
    EXPECT_TRUE(near(rotate(angleAxis(90, {0, 5, 0}), forward()), right()));
    // An axis of zero length names no direction, so the 45 degrees are ignored.
    EXPECT_TRUE(sameRotation(angleAxis(45, {0, 0, 0}), identityRotation()));
}

TEST(RotationTest, LookRotationPointsForwardAlongTheDirectionAndKeepsUpUp) {
    const Vec3 directions[] = {forward(), right(), -forward(), {1, 1, 1}, {0.2f, -0.9f, 0.1f}, {-3, 0, 4}};
    for (const Vec3& d : directions) {
        SCOPED_TRACE(text(d));
        const Quat q = lookRotation(d);
        // The directions have various lengths, so the result is compared with the normalized one.
        EXPECT_TRUE(near(forward(q), normalized(d)));
        // Up stays in the plane of the direction and world up, on the upper side.
        EXPECT_NEAR(dot(right(q), up()), 0.0f, 1e-5f);
        // A level right axis alone would also fit a view that is upside down; the sign of up rules
        // that out.
        EXPECT_GT(up(q).y, 0.0f);
    }
}

// When the direction lies along the up hint, their cross product vanishes and gives no sideways
// axis, so lookRotation has to choose another. The roll about the direction is then left open, and
// only forward is checked.
TEST(RotationTest, LookRotationAlongTheUpHintStillFacesTheDirection) {
    const Vec3 directions[] = {up(), -up(), {0, 1e-7f, 2}};
    for (const Vec3& d : directions) {
        SCOPED_TRACE(text(d));
        EXPECT_TRUE(near(forward(lookRotation(d, normalized(d))), normalized(d)));
    }
    EXPECT_TRUE(near(forward(lookRotation(-forward(), forward())), -forward()));
}

TEST(RotationTest, LookRotationOfAZeroDirectionWarnsAndGivesNoRotation) {
    LogCapture capture;
    // The capture has to exist before this call, or the warning would not be caught.
    EXPECT_TRUE(sameRotation(lookRotation(Vec3(0.0f)), identityRotation()));
    EXPECT_TRUE(capture.contains("look direction is zero"));
}

TEST(RotationTest, SlerpHitsItsEndsAndClampsT) {
    const Quat a = fromEuler({10, 20, 30});
    const Quat b = fromEuler({-40, 100, 5});
    struct Case {
        float t;
        Quat expected;
    };
    // Values of t outside 0 to 1 stop at the nearer end: -1 gives a and 2 gives b.
    const Case cases[] = {{0, a}, {1, b}, {-1, a}, {2, b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(sameRotation(slerp(a, b, c.t), c.expected));
    }
    // A quarter of t must give a quarter of the angle. A plain blend of components would also hit
    // both ends but turn unevenly between them.
    EXPECT_NEAR(angle(a, slerp(a, b, 0.25f)), 0.25f * angle(a, b), 1e-3f);
}

TEST(RotationTest, SlerpTakesTheShortArcWhateverTheQuaternionSign) {
    const Quat quarterTurn = angleAxis(90, up());
    const Quat expectedHalf = angleAxis(45, up());
    EXPECT_TRUE(sameRotation(slerp(identityRotation(), quarterTurn, 0.5f), expectedHalf));
    // The negated quaternion is the same quarter turn, yet blending towards it without flipping
    // its sign would go the long way round and pass -135 degrees at the half instead of 45.
    EXPECT_TRUE(sameRotation(slerp(identityRotation(), -quarterTurn, 0.5f), expectedHalf));
}

TEST(RotationTest, AngleBetweenRotationsIsTheTurnBetweenThem) {
    struct Case {
        Quat a;
        Quat b;
        float expected;
    };
    const Quat q = fromEuler({30, 60, 90});
    // From -100 to 100 is 200 degrees one way and 160 the other, and the shorter counts. The 0.01
    // degree case guards small angles: the cosine of half that angle rounds to 1 in a float, so an
    // arccosine of it would give 0.
    const Case cases[] = {
        {identityRotation(), angleAxis(30, up()), 30},
        {q, -q, 0},
        {angleAxis(-100, right()), angleAxis(100, right()), 160},
        {q, q * angleAxis(0.01f, forward()), 0.01f},
    };
    for (const Case& c : cases) EXPECT_NEAR(angle(c.a, c.b), c.expected, 1e-3f);
}

TEST(RotationTest, RotateTowardsStepsByAtMostMaxDegreesAndLandsOnTarget) {
    const Quat from = identityRotation();
    const Quat to = angleAxis(100, {1, 1, 0});
    struct Case {
        float maxDegrees;
        float expectedTurn;
    };
    // A negative limit leaves the rotation where it is, unlike the scalar moveTowards, which backs
    // away.
    const Case cases[] = {{30, 30}, {99.9f, 99.9f}, {100, 100}, {500, 100}, {0, 0}, {-10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDegrees);
        const Quat step = rotateTowards(from, to, c.maxDegrees);
        EXPECT_NEAR(angle(from, step), c.expectedTurn, 1e-2f);
        // What is left must match as well: a step of 30 has to leave 70. This rules out a turn of
        // the right size in a wrong direction.
        EXPECT_NEAR(angle(step, to), 100 - c.expectedTurn, 1e-2f);
    }
}

// ---- Vectors -----------------------------------------------------------------

TEST(VectorTest, AngleAndSignedAngle) {
    struct Case {
        const char* what;
        Vec3 from;
        Vec3 to;
        Vec3 axis;
        float expected;
    };
    // The axis decides only the sign: the same pair gives 90 about +y and -90 about -y. In the
    // last case, 0.0001 radians is 0.0057296 degrees, far enough above the tolerance that a result
    // rounded to 0 would fail.
    const Case cases[] = {
        {"z to x about +y is positive", forward(), right(), up(), 90},
        {"x to z about +y is negative", right(), forward(), up(), -90},
        {"seen from -y the sign flips", forward(), right(), -up(), -90},
        {"lengths do not matter", {0, 0, 5}, {3, 0, 3}, up(), 45},
        {"opposite is 180", forward(), -forward(), up(), 180},
        {"parallel is 0", {1, 2, 3}, {2, 4, 6}, up(), 0},
        {"a zero vector gives 0", Vec3(0.0f), right(), up(), 0},
        {"tiny angles survive", forward(), {0.0001f, 0, 1}, up(), 0.0057296f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(signedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
        // angle takes no axis and has no sign, so the same table serves with the absolute value.
        EXPECT_NEAR(angle(c.from, c.to), std::abs(c.expected), 1e-4f);
    }
}

TEST(VectorTest, NormalizedKeepsZeroAtZero) {
    EXPECT_TRUE(near(normalized(Vec3(0.0f)), Vec3(0.0f)));
    // A length of 1e-7 counts as zero, so the result is the zero vector and not +z.
    EXPECT_TRUE(near(normalized({0, 0, 1e-7f}), Vec3(0.0f)));
    EXPECT_TRUE(near(normalized({3, 0, 4}), {0.6f, 0, 0.8f}));
}

TEST(VectorTest, ProjectOnPlaneRemovesTheNormalComponent) {
    // The normal has length 5 and need not be a unit vector; only its direction may matter. A zero
    // normal, below, leaves the vector as it is.
    EXPECT_TRUE(near(projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(near(projectOnPlane({1, 2, 3}, Vec3(0.0f)), {1, 2, 3}));
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
    const Vec3 start(0.0f);
    const Vec3 target(3, 0, 4);  // 5 m away
    Vec3 position = start;
    // Steps of 1.5 reach 1.5, 3 and 4.5, and the fourth lands on 5. The remaining six must stay
    // there.
    for (int step = 0; step < 10; ++step) {
        position = moveTowards(position, target, 1.5f);
        EXPECT_LE(distance(start, position), 5.0f + 1e-5f);
    }
    // Exact equality: the last step must return the target itself, so that callers can test for
    // arrival with ==.
    EXPECT_EQ(position, target);
    // 2 of 5 metres is 0.4 of the way, and 0.4 * (3, 0, 4) = (1.2, 0, 1.6).
    EXPECT_TRUE(near(moveTowards(start, target, 2.0f), {1.2f, 0, 1.6f}));
    // The distance is zero here, so a step that divided by it would give NaN.
    EXPECT_EQ(moveTowards(target, target, 1.0f), target);
}

// ---- Scalars -----------------------------------------------------------------

TEST(ScalarTest, MoveTowardsNeverOvershoots) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {0, -1, 0.25f, -0.25f},
        {5, 5, 1, 5},  {0, 10, 0, 0},   {0, 10, -2, -2},  // a negative step backs away
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
    // Values run 0.3, 0.6, 0.9 and then exactly 1, since the remaining 0.1 is less than a step.
    float value = 0.0f;
    for (int step = 0; step < 5; ++step) {
        value = moveTowards(value, 1.0f, 0.3f);
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_EQ(value, 1.0f);
}

TEST(ScalarTest, AnglesTakeTheShortWayRound) {
    struct Case {
        float current;
        float target;
        float expectedDelta;
    };
    // Whole turns are removed first: 0 to 540 leaves 180, and -720 to 30 is 750, which leaves 30.
    // An exact half turn is reported as 180, not -180.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-720, 30, 30}, {90, 90, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(deltaAngle(c.current, c.target), c.expectedDelta) << c.current << " -> " << c.target;
    }
    // The way from 350 to 10 is 20 degrees upwards through 360, so a step of 5 gives 355.
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(moveTowardsAngle(355, 10, 30), 10);  // the target itself, not 370
}

TEST(ScalarTest, HelpersAtTheirEdges) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Empty ranges and zero lengths give 0 instead of dividing by zero. repeat wraps upwards, so
    // -1 in a length of 3 is 2; pingPong runs back down after its length, so 4 gives 6 - 4 = 2.
    const Case cases[] = {
        {"clamp below", clamp(-1.0f, 0.0f, 2.0f), 0},
        {"clamp above", clamp(3.0f, 0.0f, 2.0f), 2},
        {"clamp01", clamp01(1.5f), 1},
        {"lerp clamps t", lerp(2, 4, 1.5f), 4},
        {"lerp clamps negative t", lerp(2, 4, -1), 2},
        {"lerpUnclamped extrapolates", lerpUnclamped(2, 4, 1.5f), 5},
        {"inverseLerp", inverseLerp(2, 4, 3), 0.5f},
        {"inverseLerp clamps", inverseLerp(2, 4, 10), 1},
        {"inverseLerp of an empty range", inverseLerp(2, 2, 2), 0},
        {"repeat", repeat(7.5f, 3), 1.5f},
        {"repeat of a negative", repeat(-1, 3), 2},
        {"repeat with zero length", repeat(5, 0), 0},
        {"pingPong rising", pingPong(1, 3), 1},
        {"pingPong falling", pingPong(4, 3), 2},
        {"pingPong of a negative", pingPong(-1, 3), 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    // -1e-9 + 360 rounds to exactly 360 in a float, yet the result must stay below the length.
    EXPECT_LT(repeat(-1e-9f, 360), 360.0f);
}

// The allowed gap grows with the values: 0.5 passes at a million, while 0.001 fails at 1. Near
// zero the allowance stays small enough to refuse 1e-5.
TEST(ScalarTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_FALSE(approximately(0.0f, 1e-5f));
}

TEST(ScalarTest, SmoothDampFollowsACriticallyDampedSpring) {
    // Exact critically damped approach from rest: gap(t) = gap0 (1 + w t) e^(-w t), w = 2 / smoothTime.
    const float smoothTime = 0.5f;
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        const float previous = value;
        // The infinite speed leaves the motion uncapped, so it can be compared with the formula.
        // velocity is passed by reference and carries the motion from frame to frame; resetting it
        // would restart the spring.
        value = smoothDamp(value, 10.0f, velocity, smoothTime, std::numeric_limits<float>::infinity(), dt);
        // From rest, a critically damped spring neither turns back nor passes its target.
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        const float t = frame * dt;
        const float w = 2.0f / smoothTime;
        const float exact = 10.0f - 10.0f * (1.0f + w * t) * std::exp(-w * t);
        // With smoothTime 0.5, w is 4. After 120 frames t is 2, and the exact gap is 10 * 9 *
        // e^-8, about 0.03. The tolerance is 0.5 percent of the starting gap of 10.
        ASSERT_NEAR(value, exact, 0.05f) << "frame " << frame;
    }
}

TEST(ScalarTest, SmoothDampKeepsUnderTheSpeedCapAndIgnoresZeroTimeSteps) {
    const float maxSpeed = 2.0f;
    const float dt = 1.0f / 60.0f;
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float previous = value;
        value = smoothDamp(value, 100.0f, velocity, 0.1f, maxSpeed, dt);
        // The cap applies to the distance really moved: at most 2 / 60, about 0.033, in a frame.
        ASSERT_LE(value - previous, maxSpeed * dt) << "frame " << frame;
    }
    // Far from the target it cruises just under the cap (the discrete spring lags a little).
    EXPECT_GT(velocity, 0.9f * maxSpeed);
    EXPECT_LE(velocity, maxSpeed);

    velocity = 3.0f;
    // With no time passed, the value and the velocity must both come back unchanged; a velocity
    // worked out as distance over time would divide by zero.
    EXPECT_EQ(smoothDamp(5.0f, 10.0f, velocity, 0.3f, 100.0f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(ScalarTest, SmoothDampArrivingFastStopsOnTheTarget) {
    struct Case {
        float current;
        float target;
        float velocity;
    };
    // At speed 50 an undamped step of 0.1 would cover 5 units with the target only 1 away. The
    // case is run in both directions because the overshoot test depends on the sign.
    const Case cases[] = {{0, 1, 50}, {1, 0, -50}};
    for (const Case& c : cases) {
        float velocity = c.velocity;
        // The value must equal the target exactly and the velocity must drop to 0, or the next
        // step would carry it past.
        EXPECT_EQ(smoothDamp(c.current, c.target, velocity, 0.3f, 1000.0f, 0.1f), c.target);
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(ColorTest, LerpBlendsEveryChannelWithClampedT) {
    const Color black{0, 0, 0, 1};
    const Color clearWhite{1, 1, 1, 0};
    // Alpha is blended like the other channels: from 1 towards 0 by a quarter gives 0.75.
    EXPECT_EQ(lerp(black, clearWhite, 0.25f), (Color{0.25f, 0.25f, 0.25f, 0.75f}));
    EXPECT_EQ(lerp(black, clearWhite, 7.0f), clearWhite);
    EXPECT_FALSE(black == clearWhite);
}

}  // namespace
}  // namespace engine
