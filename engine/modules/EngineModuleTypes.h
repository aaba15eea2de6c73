#pragma once
// Registers the types of every engine module (animation, audio, physics,
// render, ui) with a registry, in that order. The engine core registers only
// its own types (registerEngineTypes, when an Engine is made) and knows no
// module; whoever composes an engine (the game's app/, a test's or a
// benchmark's fixture) calls this right after making it, before anything
// else registers or loads.

namespace engine {

class TypeRegistry;

void registerEngineModuleTypes(TypeRegistry& types);

}  // namespace engine
