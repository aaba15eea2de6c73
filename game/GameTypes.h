#pragma once
// Registers the game's component and settings asset types under their
// data-file names (the class names).

namespace engine {
class Layers;
class TypeRegistry;
}

void registerGameTypes(engine::TypeRegistry& types);

// Names the layers the game's components look up by name ("TX_DriftAssister").
// Each engine has its own layer table; the game's engine set-up calls this
// once on it.
void nameGameLayers(engine::Layers& layers);
