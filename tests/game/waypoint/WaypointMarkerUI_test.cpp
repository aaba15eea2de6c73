// A marker on its own: its scale by distance, its place on the target or on
// the border with the arrow turned, and its distance label, each fed the
// screen point, flags and distance that a pass hands it.

#include "tests/game/waypoint/WaypointFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace waypointtest {
namespace {

using engine::Vec2;
using engine::Vec3;

// The marker is copied straight from the template and driven by hand. The fixture's manager stays
// inactive in these tests, so no pass of its own can overwrite what a test has just shown.
class WaypointMarker : public WaypointFixture {
protected:
    WaypointMarkerUI* marker = nullptr;

    WaypointMarker() {
        // The copy goes under the markers container, which fills the 1000 x 600 canvas, so screen
        // points passed to show() and positions read back by placed() can be compared directly.
        engine::SceneObject* copy = engine.instantiate(*settings.MarkerPrefab, &markers->object());
        marker = copy->getComponent<WaypointMarkerUI>();
    }

    // Stands in for one pass of the manager. The two flags are passed as given and not derived
    // from the point, so a test has to keep them consistent: a point at x = 2000 goes with
    // onScreen false, a negative depth with behind true.
    void show(Vec3 screen, bool onScreen, bool behind, float distance) {
        marker->UpdateDisplay(screen, onScreen, behind, camera, &settings, distance);
    }
    Vec2 placed() const { return marker->object().getComponent<engine::RectTransform>()->screenPosition(); }
    // The marker's turn about the screen's z axis, degrees in (-180, 180].
    float angle() const {
        // Reads the turn from where the marker's own x axis ends up. Unlike glm::angle, which has
        // no sign, this tells a turn to the left (+90) from one to the right (-90).
        const Vec3 x = marker->transform().rotation() * Vec3(1, 0, 0);
        return glm::degrees(std::atan2(x.y, x.x));
    }
    engine::Image& icon() const { return *marker->markerIcon; }
    engine::Text& label() const { return *marker->distanceTextElement; }
};

// Angles compare modulo a full turn (-180 and 180 are the same arrow).
void expectAngle(float actual, float expected, const std::string& what) {
    // std::remainder brings the difference into -180..180, so an actual 180 against an expected
    // -180 gives 360 and then 0, where a plain comparison would fail.
    const float difference = std::remainder(actual - expected, 360.0f);
    EXPECT_NEAR(difference, 0.0f, 0.01f) << what << ": " << actual << " vs " << expected;
}

// The factor falls linearly from 1 at 50 m to MinScaleFactor at 200 m and is held constant outside
// that range. At 125 m half of the range is covered: with a minimum of 0.5 the factor is 1 - 0.5 *
// 0.5 = 0.75, with a minimum of 0 it is 0.5.
TEST_F(WaypointMarker, ScalesByDistanceBetweenTheDefaultAndTheMinimumDistance) {
    struct Case {
        const char* name;
        bool scaling;
        float minScale;
        float distance;
        float factor;
        bool visible;
    };
    const Case cases[] = {
        {"near", true, 0.5f, 10.0f, 1.0f, true},
        {"at the default-scale distance", true, 0.5f, 50.0f, 1.0f, true},
        {"halfway", true, 0.5f, 125.0f, 0.75f, true},
        {"at the max scaling distance", true, 0.5f, 200.0f, 0.5f, true},
        {"beyond it", true, 0.5f, 900.0f, 0.5f, true},
        {"beyond it, shrunk to nothing", true, 0.0f, 900.0f, 0.0f, false},
        {"halfway, shrinking to nothing", true, 0.0f, 125.0f, 0.5f, true},
        {"scaling off, far", false, 0.0f, 900.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        settings.EnableDistanceScaling = c.scaling;
        settings.MinScaleFactor = c.minScale;
        // The target is on screen at the centre in each case, so a hidden icon can only come from
        // the scale.
        show({500, 300, 10}, true, false, c.distance);
        EXPECT_NEAR(marker->transform().localScale().x, c.factor, 1e-5f) << c.name;
        EXPECT_NEAR(marker->transform().localScale().y, c.factor, 1e-5f) << c.name;
        // A marker shrunk to nothing has its icon component disabled while the label's whole
        // object is switched off. The cases after the invisible one also prove that both come back
        // on the same marker.
        EXPECT_EQ(icon().enabled(), c.visible) << c.name;
        EXPECT_EQ(label().object().activeSelf(), c.visible) << c.name << ": the label goes with the icon";
    }
}

TEST_F(WaypointMarker, OnScreenSitsOnTheTargetUprightWithItsLabel) {
    // The depth and the distance are both 40 here. The position must equal the screen point
    // unchanged, since the margin border applies to off-screen targets only.
    show({321, 123, 40}, true, false, 40.0f);
    EXPECT_NEAR(placed().x, 321.0f, 1e-3f);
    EXPECT_NEAR(placed().y, 123.0f, 1e-3f);
    expectAngle(angle(), 0.0f, "upright");
    EXPECT_TRUE(icon().object().activeSelf());
    EXPECT_EQ(label().text, "40m");
}

// The marker sits where the ray from the screen centre to the target crosses the border, and its
// angle is the ray's direction minus 90 degrees, because the arrow points up when unturned. For
// (1400, 700) the offset from the centre is (900, 400); the right edge is 450 away, half of 900,
// so y = 300 + 200 = 500, and the direction of 23.96 degrees gives -66.04.
TEST_F(WaypointMarker, OffScreenSitsOnTheMarginBorderTurnedTowardsTheTarget) {
    struct Case {
        const char* name;
        Vec3 screen;
        bool behind;
        // Flipping alters the arrow only: the places in the flipped cases equal those of their
        // unflipped twins, while the angle goes from -180 to 0.
        bool flip;
        Vec2 place;
        float angle;
    };
    // 1000 x 600 screen, margin 50: the border runs 50..950 by 50..550.
    const Case cases[] = {
        {"right at centre height", {2000, 300, 10}, false, false, {950, 300}, -90.0f},
        {"left at centre height", {-800, 300, 10}, false, false, {50, 300}, 90.0f},
        {"straight above", {500, 2000, 10}, false, false, {500, 550}, 0.0f},
        {"straight below", {500, -900, 10}, false, false, {500, 50}, -180.0f},
        {"straight below, flipped", {500, -900, 10}, false, true, {500, 50}, 0.0f},
        {"up and to the right", {1400, 700, 10}, false, false, {950, 500}, -66.0375f},
        {"behind, at the centre", {500, 300, -10}, true, false, {500, 50}, -180.0f},
        {"behind, at the centre, flipped", {500, 300, -10}, true, true, {500, 50}, 0.0f},
        // Mirrored left-right and forced down: (-400, +200) becomes (+400, -200).
        {"behind, upper left", {100, 500, -10}, true, false, {950, 75}, -116.5651f},
    };
    for (const Case& c : cases) {
        settings.FlipOffScreenMarkerY = c.flip;
        show(c.screen, false, c.behind, 300.0f);
        EXPECT_NEAR(placed().x, c.place.x, 0.01f) << c.name;
        EXPECT_NEAR(placed().y, c.place.y, 0.01f) << c.name;
        expectAngle(angle(), c.angle, c.name);
        EXPECT_TRUE(icon().object().activeSelf()) << c.name;
        // The label must stay upright however far the marker has turned, or the distance would be
        // read sideways or upside down. The unsigned glm::angle is enough for an expected zero.
        expectAngle(glm::degrees(glm::angle(label().transform().rotation())), 0.0f, std::string(c.name) + ": label");
    }
}

// Calls the intersection directly with inputs that give no usable crossing, to pin down that it
// still returns a point on the rectangle.
TEST_F(WaypointMarker, BorderIntersectionFallsBackToTheBottomMiddleOrAClampWithoutARay) {
    const engine::UiRect bounds{{50, 50}, {950, 550}};
    // The target coincides with the centre, so there is no direction to follow. This is also the
    // place expected above for a target behind the camera at the screen centre.
    const Vec2 noDirection = WaypointMarkerUI::IntersectWithScreenBounds({500, 300}, {500, 300}, bounds);
    EXPECT_EQ(noDirection, Vec2(500, 50));
    // A centre outside the rectangle, looking away from it: no edge is ahead.
    const Vec2 clamped = WaypointMarkerUI::IntersectWithScreenBounds({2000, 300}, {3000, 900}, bounds);
    // Each coordinate is clamped on its own: 3000 to the right edge at 950 and 900 to the top edge
    // at 550.
    EXPECT_EQ(clamped, Vec2(950, 550));
}

// The margin is limited to between 0 and half of the shorter side, 300 on this screen. At 300 the
// border has shrunk to the line from x = 300 to 700 at y = 300, so a margin of 5000 gives the same
// place, and -80 counts as 0 and puts the marker on the screen edge at 1000.
TEST_F(WaypointMarker, AMarginTooLargeForTheScreenIsClampedSoTheMarkerStaysOnIt) {
    struct Case {
        float margin;
        Vec2 place;  // a target far to the right at centre height
    };
    const Case cases[] = {{50.0f, {950, 300}}, {300.0f, {700, 300}}, {5000.0f, {700, 300}}, {-80.0f, {1000, 300}}};
    for (const Case& c : cases) {
        settings.ScreenEdgeMargin = c.margin;
        show({4000, 300, 10}, false, false, 300.0f);
        EXPECT_NEAR(placed().x, c.place.x, 0.01f) << "margin " << c.margin;
        EXPECT_NEAR(placed().y, c.place.y, 0.01f) << "margin " << c.margin;
        EXPECT_GE(placed().x, 0.0f);
        EXPECT_LE(placed().x, kScreen.x);
    }
}

TEST_F(WaypointMarker, WithoutOffScreenIndicatorsAnOffScreenTargetHidesIconAndLabel) {
    // Writes a known text first, so that the hidden update with its different distance of 30 can
    // be shown to have left the label alone.
    show({500, 300, 10}, true, false, 20.0f);
    ASSERT_EQ(label().text, "20m");
    settings.UseOffScreenIndicators = false;
    show({2000, 300, 10}, false, false, 30.0f);
    EXPECT_FALSE(icon().object().activeSelf());
    EXPECT_FALSE(label().object().activeSelf());
    EXPECT_EQ(label().text, "20m") << "the label is not written";
    show({500, 300, 10}, true, false, 25.0f);
    EXPECT_TRUE(icon().object().activeSelf()) << "back on screen, back in view";
    EXPECT_TRUE(label().object().activeSelf());
}

TEST_F(WaypointMarker, WithoutSettingsOrCameraTheMarkerHidesItself) {
    marker->UpdateDisplay({500, 300, 10}, true, false, camera, nullptr, 10.0f);
    EXPECT_FALSE(marker->object().activeSelf());
    // The marker has switched off its own object. Without turning it on again the second check
    // would pass whatever the update did.
    marker->object().setActive(true);
    marker->UpdateDisplay({500, 300, 10}, true, false, nullptr, &settings, 10.0f);
    EXPECT_FALSE(marker->object().activeSelf());
}

TEST_F(WaypointMarker, LabelsInMetricAndImperialUnitsAcrossTheirThresholds) {
    using Units = WaypointSettings::DistanceUnitSystem;
    // The distance whose feet first reach a mile in single precision.
    float mile = 5280.0f / WaypointSettings::FEET_PER_METER;
    while (mile * WaypointSettings::FEET_PER_METER < 5280.0f) mile = std::nextafter(mile, 1e9f);
    // The neighbouring float below the mile: its feet are still under 5280, so it stays in feet,
    // although rounding the text prints 5280ft.
    const float justUnderAMile = std::nextafter(mile, 0.0f);
    struct Case {
        Units units;
        int decimals;
        float distance;
        const char* text;
    };
    // The unit is chosen from the unrounded distance and only then is the number formatted. 1400 m
    // is 1.4 km and prints as 1km without decimals; 3000 m is about 9842.5 ft, divided by 5280
    // about 1.864, hence 1.86mi.
    const Case cases[] = {
        {Units::Metric, 0, 250.0f, "250m"},
        {Units::Metric, 0, 999.6f, "1000m"},  // still metres: rounded only in the text
        {Units::Metric, 0, 1000.0f, "1km"},
        {Units::Metric, 0, 1400.0f, "1km"},
        {Units::Metric, 1, 1400.0f, "1.4km"},
        {Units::Metric, 2, 12.5f, "12.50m"},
        {Units::Metric, -3, 1400.0f, "1km"},  // a negative count reads as 0
        {Units::Imperial, 0, 100.0f, "328ft"},
        {Units::Imperial, 0, justUnderAMile, "5280ft"},
        {Units::Imperial, 0, mile, "1mi"},
        {Units::Imperial, 2, 3000.0f, "1.86mi"},
    };
    for (const Case& c : cases) {
        settings.UnitSystem = c.units;
        settings.DistanceDecimalPlaces = c.decimals;
        show({500, 300, 10}, true, false, c.distance);
        EXPECT_EQ(label().text, c.text) << c.distance << " with " << c.decimals << " decimals";
    }
}

TEST_F(WaypointMarker, TheLabelIsOffWhenDistanceTextIsOff) {
    // The fixture switches the distance text on, so it has to be switched off here. The icon must
    // not depend on it.
    settings.DisplayDistanceText = false;
    show({500, 300, 10}, true, false, 250.0f);
    EXPECT_FALSE(label().object().activeSelf());
    EXPECT_TRUE(icon().object().activeSelf());
}

TEST_F(WaypointMarker, SuffixesComeFromTheSettings) {
    // The suffix brings its own space, because the label joins number and suffix without one.
    settings.SuffixMeters = " metres";
    show({500, 300, 10}, true, false, 7.0f);
    EXPECT_EQ(label().text, "7 metres");
}

TEST_F(WaypointMarker, AMarkerWithoutIconSaysSoAndStillPlacesItsLabel) {
    engine::SceneObject& bare = engine.createObject("BareMarker", &markers->object());
    // Kept inactive while its components are added, so the marker's creation, which checks for the
    // icon, runs only at the activation below.
    bare.setActive(false);
    bare.addComponent<engine::RectTransform>();
    auto& plain = bare.addComponent<WaypointMarkerUI>();
    bare.setActive(true);
    EXPECT_TRUE(log.contains("<b>[BareMarker] WaypointMarkerUI Error:</b> Marker Icon is not assigned in the "
                             "Inspector. This is required for the marker to be visible."));
    plain.UpdateDisplay({2000, 300, 10}, false, false, camera, &settings, 30.0f);
    EXPECT_NEAR(bare.getComponent<engine::RectTransform>()->screenPosition().x, 950.0f, 0.01f);
    // With an icon the same target, far to the right, would have turned the marker by -90 degrees.
    EXPECT_FLOAT_EQ(glm::angle(bare.transform().rotation()), 0.0f) << "no icon, no turn";
}

}  // namespace
}  // namespace waypointtest
