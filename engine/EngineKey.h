#pragma once
// A pass that opens the engine's internal operations (objects under
// construction, component registration, the life transitions) to the engine's
// own core and the data loader. Functions that take an EngineKey are public
// only so that these classes can reach them without seeing each other's
// fields; game code cannot make a key, so it cannot call them.

namespace engine {

class EngineKey {
private:
    EngineKey() {}

    friend class Engine;
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class AssetLibrary;  // the data loader, which hands its key to the object-tree plan
};

}  // namespace engine
