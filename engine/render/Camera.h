#pragma once
// A camera: where the scene is seen from and how it is projected onto the
// screen. It looks along its object's +z with +y up, from the object's drawn
// pose (DrawnPose.h), so a camera carried by a simulated body sees the frame
// that body is drawn in. The field of view is the vertical angle in degrees;
// farClip is the draw distance (nothing farther is drawn). Screen points are
// pixels from the bottom-left corner of the screen (Screen.h); the camera
// covers the whole screen.
//
// The main camera is the first active, enabled camera whose object is tagged
// "MainCamera", in the engine's search order.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class Engine;

// One camera's projection taken at one moment, for code that projects many
// points in a row (the matrices are multiplied once, not per point).
struct ScreenProjection {
    Mat4 viewProjection{1.0f};
    Vec3 eye{0.0f};       // the camera's drawn position, world metres
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec2 pixelSize{1.0f};

    // As Camera::worldToScreenPoint.
    Vec3 project(Vec3 world) const;
};

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;   // degrees, vertical, 1..179
    float nearClip = 0.3f;       // metres
    float farClip = 1000.0f;     // metres, the draw distance
    Color clearColor{0.53f, 0.72f, 0.90f, 1.0f};
    int depth = 0;               // cameras draw in increasing depth
    // The first camera paints the sky behind the scene: with an open sky the
    // sun (or moon), clouds and, at night, stars (SkyLook.h); without one a
    // plain gradient from the clear colour, for a studio backdrop.
    bool openSky = true;

    static Camera* main(const Engine& engine);

    // The screen this camera draws to, in pixels.
    Vec2 pixelSize() const;
    float aspect() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // x, y: screen pixels from the bottom-left corner; z: distance in front
    // of the camera in metres (negative behind it, where x and y mean nothing).
    Vec3 worldToScreenPoint(Vec3 world) const;
    ScreenProjection screenProjection() const;

    static void describe(TypeBuilder<Camera>& type) {
        type.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("clearColor", &Camera::clearColor)
            .field("depth", &Camera::depth)
            .field("openSky", &Camera::openSky);
    }
};

}  // namespace engine
