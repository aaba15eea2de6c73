#pragma once

namespace engine {
class TypeRegistry;
}

namespace sample {

// Registers the sample scene's component and asset types.
void registerSampleTypes(engine::TypeRegistry& types);

}  // namespace sample
