#pragma once
// Registers the drawing components and their row types under their
// data-file names: Camera, MeshRenderer, Light, AmbientLight; Material;
// the LightType enum.

namespace engine {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& types);

}  // namespace engine
