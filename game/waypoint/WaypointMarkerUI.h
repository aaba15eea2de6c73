#pragma once
// One on-screen marker, a copy of the marker template handed to one target by
// the manager. Each pass it scales itself by the target's distance, sits on
// the target's screen point or, off screen, on the border of the margin
// rectangle in the target's direction with its icon turned towards it, and
// writes the distance label.
//
// Screen pixels from the bottom-left corner, x right, y up; the marker must
// sit on a canvas covering the screen. The icon graphic points up at rotation
// 0 (down with FlipOffScreenMarkerY). Rotation is about the screen's z axis,
// counter-clockwise degrees, as the canvas draws turned images.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Keelmark::Waypoint {

class WaypointSettings;

class WaypointMarkerUI : public engine::Component {
public:
    engine::Ref<engine::Image> markerIcon;        // required to be seen
    engine::Ref<engine::Text> distanceTextElement;  // optional

    // Once per pass for a target that has this marker. screenPosition: x, y
    // pixels, z the depth in front of the camera; distance in world units.
    void UpdateDisplay(engine::Vec3 screenPosition, bool isOnScreen, bool isBehindCamera, const engine::Camera* cam,
                       const WaypointSettings* settings, float distanceToTarget);
    // Sets the scale and the icon's drawing; true when the marker is visible by scale.
    bool ApplyDistanceScaling(const WaypointSettings& settings, float distanceToTarget);
    // Where the ray from center towards targetPoint leaves bounds; with no
    // direction, the middle of the bottom edge.
    static engine::Vec2 IntersectWithScreenBounds(engine::Vec2 center, engine::Vec2 targetPoint,
                                                  const engine::UiRect& bounds);
    void UpdateDistanceText(const WaypointSettings& settings, float distanceToTarget, bool isMarkerVisuallyScaledToShow);

    // The label's text for a distance: value and unit suffix, the unit chosen
    // on the unrounded value.
    static void formatDistance(const WaypointSettings& settings, float distanceToTarget, std::string& out);
    // The off-screen icon's angle in degrees for a direction on the screen.
    static float offScreenAngle(engine::Vec2 direction, bool flipY);
    // The margin rectangle of a screen: the margin clamped to [0, half the
    // shorter side], so that a clamped marker stays on the screen.
    static engine::UiRect marginRect(float margin, engine::Vec2 screenSize);

    void onCreate() override;

    static void describe(engine::TypeBuilder<WaypointMarkerUI>& type) {
        type.field("markerIcon", &WaypointMarkerUI::markerIcon)
            .field("distanceTextElement", &WaypointMarkerUI::distanceTextElement);
    }

private:
    void placeOffScreen(engine::Vec3 screenPosition, bool isBehindCamera, engine::Vec2 screenSize,
                        const WaypointSettings& settings);

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec3 initialScale{1.0f};
};

}  // namespace Keelmark::Waypoint
