#pragma once
// The waypoint markers' settings asset. The manager holds it directly (a
// field naming the asset) and the manager and every marker read the same
// instance each pass, so a change shows from the next pass on. Distances are
// world units (metres); margins are screen pixels.

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {
class Template;
}

namespace Keelmark::Waypoint {

class WaypointSettings : public engine::SettingsAsset {
public:
    // Only the distance measure depends on it (IgnoreZAxisForDistance2D).
    enum class ProjectionMode { Mode3D = 0, Mode2D = 1 };
    enum class DistanceUnitSystem { Metric = 0, Imperial = 1 };

    static constexpr float METERS_PER_KILOMETER = 1000.0f;
    // The single-precision value, 3.2808399200439453 as a double.
    static constexpr float FEET_PER_METER = 3.28084f;
    static constexpr float FEET_PER_MILE = 5280.0f;

    float UpdateFrequency = 0.1f;  // seconds between two passes of the manager
    ProjectionMode GameMode = ProjectionMode::Mode3D;
    const engine::Template* MarkerPrefab = nullptr;
    float MaxVisibleDistance = 1000.0f;  // farther targets get no marker
    bool IgnoreZAxisForDistance2D = true;
    bool UseOffScreenIndicators = true;
    float ScreenEdgeMargin = 50.0f;  // pixels between a clamped marker and the edges
    bool FlipOffScreenMarkerY = false;
    bool EnableDistanceScaling = false;
    float DistanceForDefaultScale = 50.0f;
    float MaxScalingDistance = 200.0f;
    float MinScaleFactor = 0.5f;
    float DefaultScaleFactor = 1.0f;
    bool DisplayDistanceText = false;
    DistanceUnitSystem UnitSystem = DistanceUnitSystem::Metric;
    int DistanceDecimalPlaces = 0;  // a negative count is read as 0
    std::string SuffixMeters = "m";
    std::string SuffixKilometers = "km";
    std::string SuffixFeet = "ft";
    std::string SuffixMiles = "mi";

    // MarkerPrefab; without one, an error line on every call and null.
    const engine::Template* GetMarkerPrefab() const;
    // DistanceDecimalPlaces, negative counts read as 0.
    int decimalPlaces() const { return DistanceDecimalPlaces > 0 ? DistanceDecimalPlaces : 0; }

    static void describe(engine::TypeBuilder<WaypointSettings>& type);
};

}  // namespace Keelmark::Waypoint
