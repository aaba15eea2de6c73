#pragma once
// Registers the vehicle package's component types and enums for the data
// files. Everything the package offers to scenes and templates is listed in
// registerVehicleTypes(); a new component adds its line there.

namespace engine {
class TypeRegistry;
}

namespace vehicle {

void registerVehicleTypes(engine::TypeRegistry& types);

}  // namespace vehicle
