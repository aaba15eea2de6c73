#pragma once
// Registers the open-world components (speed traps, police, missions, rewards,
// wheel swaps, spawners and sound zones, the police
// scene's game manager) and their entry points for scene controls.

namespace engine {
class TypeRegistry;
}

void registerOpenWorldTypes(engine::TypeRegistry& types);
