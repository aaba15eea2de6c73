/*
 * Checks how a shadow map is fitted to a camera's view, from two sides: coverage and steadiness.
 * In both tests fitView reduces the camera to a sphere, and viewProjection turns that sphere, the
 * sun's direction and the map size into a matrix from world space to map space. The first test
 * builds the corners of the view on its own and requires them to land inside the map. The second
 * moves and turns one camera and compares where a fixed world point lands before and after.
 */
#include "engine/render/ShadowFrustum.h"

#include "engine/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace enginetest {
namespace {

using engine::ShadowFrustum;
using engine::ShadowSphere;
using engine::Vec3;
using engine::Vec4;

constexpr int kMapSize = 1024;
const Vec3 kSun = engine::normalized(Vec3(-0.37f, -0.77f, 0.53f));  // the race's afternoon sun

struct Viewer {
    std::string name;
    Vec3 eye;
    // Need not be of unit length: fitView gets it as it stands, and the coverage test normalizes
    // its own copy.
    Vec3 forward;
    // The vertical angle in degrees; aspect widens only the sideways extent.
    float fieldOfView;
    float aspect;
};

const Viewer kViewers[] = {
    {"chase camera", {0, 2, -5}, {0, -0.15f, 1}, 60, 16.0f / 9.0f},
    {"looking back at the sun", {30, 3, 80}, {0.3f, 0, -1}, 60, 16.0f / 9.0f},
    {"wide lens, tall window", {-12, 1.5f, 4}, {1, 0, 0.2f}, 90, 0.75f},
    {"looking down", {0, 12, 0}, {0, -1, 0.001f}, 60, 4.0f / 3.0f},
};

// Every point of the view up to the shadows' distance lands inside the map
// and inside its depth range.
TEST(ShadowFrustumTest, TheMapCoversTheViewUpToTheShadowDistance) {
    for (const Viewer& v : kViewers) {
        const ShadowSphere sphere = ShadowFrustum::fitView(v.eye, v.forward, v.fieldOfView, v.aspect, 0.3f, 400.0f);
        const engine::Mat4 toMap = ShadowFrustum::viewProjection(kSun, sphere, kMapSize);
        const Vec3 ahead = engine::normalized(v.forward);
        // A forward exactly along the y axis would make this cross product zero and leave nothing
        // to normalize, so the "looking down" viewer keeps a z of 0.001.
        const Vec3 side = engine::normalized(engine::cross(Vec3(0, 1, 0), ahead));
        const Vec3 up = engine::cross(ahead, side);
        // Half the view's height at a depth of 1 m. At 60 degrees it is 0.577, so at 10 m and 16:9
        // a corner lies 5.77 m up and 10.26 m to the side.
        const float tanHalf = std::tan(0.5f * v.fieldOfView * engine::kDegToRad);
        for (float depth : {0.3f, 10.0f, ShadowFrustum::kDistance}) {
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    const Vec3 corner = v.eye + ahead * depth + side * (sx * depth * tanHalf * v.aspect) +
                                        up * (sy * depth * tanHalf);
                    const Vec4 clip = toMap * Vec4(corner, 1.0f);
                    // The coordinates are compared without dividing by w, which is right only
                    // while the projection is orthographic and w stays 1.
                    EXPECT_LE(std::abs(clip.x), 1.0f) << v.name << " at " << depth << " m";
                    EXPECT_LE(std::abs(clip.y), 1.0f) << v.name << " at " << depth << " m";
                    EXPECT_LE(std::abs(clip.z), 1.0f) << v.name << " at " << depth << " m";
                }
            }
        }
    }
}

// As the camera moves and turns, a fixed point of the world moves across the
// map by whole texels and the texels keep their size, so shadow edges do not
// crawl or swim.
TEST(ShadowFrustumTest, TheMapMovesByWholeTexelsAndKeepsItsScaleAsTheCameraMoves) {
    const Viewer& chase = kViewers[0];
    const ShadowSphere start = ShadowFrustum::fitView(chase.eye, chase.forward, chase.fieldOfView, chase.aspect, 0.3f, 400.0f);
    const engine::Mat4 before = ShadowFrustum::viewProjection(kSun, start, kMapSize);
    const struct {
        std::string name;
        Vec3 move;
        float turnDegrees;
    } cases[] = {
        {"a hair sideways", {0.013f, 0, 0}, 0},
        {"a step forward", {0, 0.02f, 0.31f}, 0},
        {"far along the road", {7.77f, 0.4f, 123.4f}, 0},
        {"turning", {0, 0, 0}, 37},
        {"driving through a bend", {3.3f, 0, 5.1f}, -12.5f},
    };
    const Vec3 landmark{3.0f, 0.0f, 20.0f};
    const Vec4 landmarkBefore = before * Vec4(landmark, 1.0f);
    for (const auto& c : cases) {
        const float turn = c.turnDegrees * engine::kDegToRad;
        const Vec3 f = chase.forward;
        // A turn about the y axis that leaves the pitch alone: 37 degrees takes (0, -0.15, 1) to
        // about (0.60, -0.15, 0.80).
        const Vec3 turned{f.x * std::cos(turn) + f.z * std::sin(turn), f.y, f.z * std::cos(turn) - f.x * std::sin(turn)};
        const ShadowSphere moved = ShadowFrustum::fitView(chase.eye + c.move, turned, chase.fieldOfView, chase.aspect, 0.3f, 400.0f);
        // Compared exactly, because the radius sets the size of a texel: it may depend on the
        // lens, but not on where the camera stands or looks.
        EXPECT_EQ(moved.radius, start.radius) << c.name;
        const Vec4 landmarkAfter = ShadowFrustum::viewProjection(kSun, moved, kMapSize) * Vec4(landmark, 1.0f);
        for (int axis = 0; axis < 2; ++axis) {
            // Map space runs from -1 to 1, two units over 1024 texels, so a difference of 1/512 is
            // one texel. Depth is left out, as only x and y pick a texel.
            const float texels = (landmarkAfter[axis] - landmarkBefore[axis]) * 0.5f * kMapSize;
            EXPECT_NEAR(texels, std::round(texels), 0.02f) << c.name << ", axis " << axis;
        }
    }
}

}  // namespace
}  // namespace enginetest
