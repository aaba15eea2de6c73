/*
 * Holds the out-of-line part of the waypoint settings asset: an accessor that reports an
 * unassigned marker prefab, and the table that pairs field names with member pointers for the type
 * description.
 */
#include "game/waypoint/WaypointSettings.h"

#include "engine/Log.h"

namespace Keelmark::Waypoint {

// The null still reaches the caller, which has to test it: ValidateSetup turns it into a setup
// error, and InitializePool then builds no pool.
const engine::Template* WaypointSettings::GetMarkerPrefab() const {
    if (MarkerPrefab == nullptr)
        engine::Log::error(
            "WaypointSettings: Marker Prefab is not assigned! Please assign a prefab in the Waypoint Settings asset.");
    return MarkerPrefab;
}

// A setting missing from this chain is not part of the type's description, so a new member needs
// an entry here besides its declaration. GameMode and UnitSystem are enumerations whose value
// names are registered separately, in registerWaypointTypes.
void WaypointSettings::describe(engine::TypeBuilder<WaypointSettings>& type) {
    type.field("UpdateFrequency", &WaypointSettings::UpdateFrequency)
        .field("GameMode", &WaypointSettings::GameMode)
        .field("MarkerPrefab", &WaypointSettings::MarkerPrefab)
        .field("MaxVisibleDistance", &WaypointSettings::MaxVisibleDistance)
        .field("IgnoreZAxisForDistance2D", &WaypointSettings::IgnoreZAxisForDistance2D)
        .field("UseOffScreenIndicators", &WaypointSettings::UseOffScreenIndicators)
        .field("ScreenEdgeMargin", &WaypointSettings::ScreenEdgeMargin)
        .field("FlipOffScreenMarkerY", &WaypointSettings::FlipOffScreenMarkerY)
        .field("EnableDistanceScaling", &WaypointSettings::EnableDistanceScaling)
        .field("DistanceForDefaultScale", &WaypointSettings::DistanceForDefaultScale)
        .field("MaxScalingDistance", &WaypointSettings::MaxScalingDistance)
        .field("MinScaleFactor", &WaypointSettings::MinScaleFactor)
        .field("DefaultScaleFactor", &WaypointSettings::DefaultScaleFactor)
        .field("DisplayDistanceText", &WaypointSettings::DisplayDistanceText)
        .field("UnitSystem", &WaypointSettings::UnitSystem)
        .field("DistanceDecimalPlaces", &WaypointSettings::DistanceDecimalPlaces)
        .field("SuffixMeters", &WaypointSettings::SuffixMeters)
        .field("SuffixKilometers", &WaypointSettings::SuffixKilometers)
        .field("SuffixFeet", &WaypointSettings::SuffixFeet)
        .field("SuffixMiles", &WaypointSettings::SuffixMiles);
}

}  // namespace Keelmark::Waypoint
