#pragma once
// Registers the game's component and settings asset types under their
// data-file names (the class names).

namespace engine {
class TypeRegistry;
}

void registerGameTypes(engine::TypeRegistry& types);
