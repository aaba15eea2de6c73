#pragma once
// Registers the waypoint markers' settings asset, enumerations and components.

namespace engine {
class TypeRegistry;
}

namespace Keelmark::Waypoint {

void registerWaypointTypes(engine::TypeRegistry& types);

}  // namespace Keelmark::Waypoint
