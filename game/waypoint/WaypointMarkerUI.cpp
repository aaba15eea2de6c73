/*
 * Places, scales, turns and labels one marker from a projected point handed in by the caller.
 * UpdateDisplay drives the pass: scaling comes first because its visibility result governs the
 * icon and the label, then the marker takes either the projected point or a border point derived
 * from it, and the label follows. The static helpers do the geometry and the text from their
 * arguments alone. The scale read at creation is the base for every pass.
 */
#include "game/waypoint/WaypointMarkerUI.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "game/waypoint/WaypointSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Keelmark::Waypoint {
namespace {

using engine::Vec2;
using engine::Vec3;

// v / |v|, or (0, 0) for a length of 1e-5 or less.
Vec2 normalizedOrZero(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1e-5f ? v / length : Vec2(0.0f);
}

// Skips the call when the state already matches; null stands for a part that is not assigned.
void setObjectActive(engine::Component* component, bool active) {
    if (component != nullptr && component->object().activeSelf() != active) component->object().setActive(active);
}

engine::Quat turnAboutScreenZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

void WaypointMarkerUI::onCreate() {
    rectTransform = object().getComponent<engine::RectTransform>();
    // Kept as the base, because each pass overwrites the local scale and factors would otherwise
    // multiply up.
    initialScale = transform().localScale();
    if (engine::Image* icon = markerIcon.get()) {
        icon->raycastTarget = false;  // a marker must never catch a touch meant for the controls
    } else {
        engine::Log::error("<b>[" + object().name() +
                               "] WaypointMarkerUI Error:</b> Marker Icon is not assigned in the Inspector. This is "
                               "required for the marker to be visible.",
                           &object());
    }
    // Labels never catch the pointer (only images do), so the label needs nothing here.
}

bool WaypointMarkerUI::ApplyDistanceScaling(const WaypointSettings& settings, float distanceToTarget) {
    float factor = settings.DefaultScaleFactor;
    if (settings.EnableDistanceScaling) {
        // Tested first, so the default scale wins if the two distance limits are equal or
        // reversed.
        if (distanceToTarget <= settings.DistanceForDefaultScale) {
            factor = settings.DefaultScaleFactor;
        } else if (distanceToTarget >= settings.MaxScalingDistance) {
            factor = settings.MinScaleFactor;
        } else {
            // Only distances strictly between the limits get here, so the divisor is positive.
            // With limits 10 and 110 and factors 1 and 0.5, a distance of 60 gives t = 0.5 and a
            // factor of 0.75.
            const float t = engine::clamp01((distanceToTarget - settings.DistanceForDefaultScale) /
                                            (settings.MaxScalingDistance - settings.DistanceForDefaultScale));
            factor = settings.DefaultScaleFactor + t * (settings.MinScaleFactor - settings.DefaultScaleFactor);
        }
    }
    transform().setLocalScale(initialScale * factor);
    // False only when scaling is on, the minimum factor is not above 0 and the factor has shrunk
    // to 0.001 or less.
    const bool visible = factor > 0.001f || !settings.EnableDistanceScaling || settings.MinScaleFactor > 0.0f;
    if (engine::Image* icon = markerIcon.get()) icon->setEnabled(visible);
    return visible;
}

void WaypointMarkerUI::UpdateDisplay(Vec3 screenPosition, bool isOnScreen, bool isBehindCamera,
                                     const engine::Camera* cam, const WaypointSettings* settings,
                                     float distanceToTarget) {
    engine::RectTransform* rect = rectTransform.get();
    if (settings == nullptr || rect == nullptr || cam == nullptr) {
        if (object().activeSelf()) object().setActive(false);
        return;
    }
    const bool visible = ApplyDistanceScaling(*settings, distanceToTarget);
    if (!visible && settings->MinScaleFactor == 0.0f && settings->EnableDistanceScaling)
        setObjectActive(distanceTextElement.get(), false);

    engine::Image* icon = markerIcon.get();
    if (isOnScreen) {
        rect->setScreenPosition({screenPosition.x, screenPosition.y});
        // The identity rotation, w first; it undoes the turn left by an earlier off-screen pass.
        transform().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (icon != nullptr && !icon->object().activeSelf() && visible) icon->object().setActive(true);
    } else {
        if (!settings->UseOffScreenIndicators) {
            // Only the icon and label objects go inactive here; the on-screen branch and the label
            // step bring them back once the target is in view.
            setObjectActive(icon, false);
            setObjectActive(distanceTextElement.get(), false);
            return;
        }
        if (icon != nullptr && !icon->object().activeSelf() && visible) icon->object().setActive(true);
        placeOffScreen(screenPosition, isBehindCamera, cam->pixelSize(), *settings);
    }
    UpdateDistanceText(*settings, distanceToTarget, visible);
}

void WaypointMarkerUI::placeOffScreen(Vec3 screenPosition, bool isBehindCamera, Vec2 screenSize,
                                      const WaypointSettings& settings) {
    const Vec2 center = screenSize * 0.5f;
    Vec2 v{screenPosition.x - center.x, screenPosition.y - center.y};
    Vec2 direction;
    Vec2 aim;
    if (isBehindCamera) {
        // Behind the camera the projection mirrors: turn left-right back and
        // always point down, the way the player would have to turn round.
        v = v.x * v.x + v.y * v.y < 0.001f ? Vec2(0.0f, -1.0f) : Vec2(-v.x, -std::abs(v.y));
        direction = normalizedOrZero(v);
        // Only the direction of this made-up point matters; the length just puts it outside the
        // screen. At 1920 x 1080 it lies 3000 pixels out, while a corner is about 1101 from the
        // center.
        aim = center + direction * (screenSize.x + screenSize.y);
    } else {
        direction = normalizedOrZero(v);
        aim = {screenPosition.x, screenPosition.y};
    }
    const Vec2 point = IntersectWithScreenBounds(center, aim, marginRect(settings.ScreenEdgeMargin, screenSize));
    if (engine::RectTransform* rect = rectTransform.get()) rect->setScreenPosition(point);
    // Turns the marker's own transform, so UpdateDistanceText has to run afterwards to set the
    // label upright.
    if (markerIcon.get() != nullptr)
        transform().setRotation(turnAboutScreenZ(offScreenAngle(direction, settings.FlipOffScreenMarkerY)));
}

engine::UiRect WaypointMarkerUI::marginRect(float margin, Vec2 screenSize) {
    // A margin of 600 on a 1920 x 1080 screen becomes 540, which flattens the rectangle to a line
    // from x 540 to 1380 at y 540.
    const float m = std::clamp(margin, 0.0f, std::min(screenSize.x, screenSize.y) * 0.5f);
    return {Vec2(m), screenSize - Vec2(m)};
}

float WaypointMarkerUI::offScreenAngle(Vec2 direction, bool flipY) {
    // Without a usable direction the icon points straight down, the same angles that (0, -1) gives
    // below.
    if (direction.x * direction.x + direction.y * direction.y <= 0.001f) return flipY ? 0.0f : -180.0f;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    float signedAngle = 0.0f;
    if (length >= 1e-15f) {
        // acos yields 0 to 180 degrees from the x axis and the sign of y picks the half; the clamp
        // keeps rounding from pushing the argument out of range, which would give NaN.
        signedAngle = glm::degrees(std::acos(std::clamp(direction.x / length, -1.0f, 1.0f)));
        if (direction.y < 0.0f) signedAngle = -signedAngle;
    }
    // The 90 degrees come off because the icon points up at rotation 0: right (1, 0) gives -90 and
    // up (0, 1) gives 0. Flipped, they give 90 and 180.
    return signedAngle + (flipY ? 180.0f : 0.0f) - 90.0f;
}

Vec2 WaypointMarkerUI::IntersectWithScreenBounds(Vec2 center, Vec2 targetPoint, const engine::UiRect& bounds) {
    const Vec2 direction = normalizedOrZero(targetPoint - center);
    const float xMin = bounds.min.x, yMin = bounds.min.y, xMax = bounds.max.x, yMax = bounds.max.y;
    if (direction.x * direction.x + direction.y * direction.y < 0.0001f) return {(xMin + xMax) * 0.5f, yMin};

    constexpr float kNone = std::numeric_limits<float>::infinity();
    // Each t is the distance in pixels along the unit direction to the line of one edge. An edge
    // parallel to the ray gets infinity, which the range tests below reject.
    const float tLeft = direction.x != 0.0f ? (xMin - center.x) / direction.x : kNone;
    const float tRight = direction.x != 0.0f ? (xMax - center.x) / direction.x : kNone;
    const float tBottom = direction.y != 0.0f ? (yMin - center.y) / direction.y : kNone;
    const float tTop = direction.y != 0.0f ? (yMax - center.y) / direction.y : kNone;

    float best = kNone;
    // A crossing counts only ahead of the center and within the edge's own extent; the nearest
    // wins. From (960, 540) along (0.6, 0.8), with bounds (60, 60) to (1860, 1020), the right edge
    // is hit at t = 1500 but at y 1740, so the top edge at t = 600 decides: (1320, 1020).
    for (const float t : {tLeft, tRight}) {
        const float y = center.y + direction.y * t;
        if (t > 0.0f && yMin <= y && y <= yMax && t <= best) best = t;
    }
    for (const float t : {tBottom, tTop}) {
        const float x = center.x + direction.x * t;
        if (t > 0.0f && xMin <= x && x <= xMax && t <= best) best = t;
    }
    // No edge qualifies, for example, when the rectangle is flattened onto the center's height and
    // the ray is not horizontal; the target is then clamped into the bounds.
    if (best == kNone) return {std::clamp(targetPoint.x, xMin, xMax), std::clamp(targetPoint.y, yMin, yMax)};
    return center + direction * best;
}

void WaypointMarkerUI::formatDistance(const WaypointSettings& settings, float distanceToTarget, std::string& out) {
    float value = distanceToTarget;
    const std::string* suffix = &settings.SuffixMeters;
    if (settings.UnitSystem == WaypointSettings::DistanceUnitSystem::Imperial) {
        const float feet = distanceToTarget * WaypointSettings::FEET_PER_METER;
        value = feet;
        suffix = &settings.SuffixFeet;
        // A distance exactly at the threshold already takes the larger unit. Rounding comes later,
        // so 999.6 metres without decimals still reads as 1000 with the metre suffix.
        if (feet >= WaypointSettings::FEET_PER_MILE) {
            value = feet / WaypointSettings::FEET_PER_MILE;
            suffix = &settings.SuffixMiles;
        }
    } else if (distanceToTarget >= WaypointSettings::METERS_PER_KILOMETER) {
        value = distanceToTarget / WaypointSettings::METERS_PER_KILOMETER;
        suffix = &settings.SuffixKilometers;
    }
    // Assigned into the label's own string, which keeps its capacity: a
    // label rewritten every pass allocates nothing once it has held its
    // longest text.
    out.assign(engine::NumberFormat::fixed(value, settings.decimalPlaces()));
    out.append(*suffix);
}

void WaypointMarkerUI::UpdateDistanceText(const WaypointSettings& settings, float distanceToTarget,
                                          bool isMarkerVisuallyScaledToShow) {
    engine::Text* label = distanceTextElement.get();
    if (label == nullptr) return;
    // Returns before formatting, so a hidden label keeps its old text until it is shown again.
    if (!settings.DisplayDistanceText || !isMarkerVisuallyScaledToShow) {
        setObjectActive(label, false);
        return;
    }
    setObjectActive(label, true);
    formatDistance(settings, distanceToTarget, label->text);
    // Sets the world rotation after the marker's turn, so a label below the marker stays level
    // beside a turned icon.
    label->transform().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Keelmark::Waypoint
