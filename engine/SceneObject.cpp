/*
 * Keeps one object's own state and passes on to the engine whatever reaches other objects or
 * component hooks. setActive flips only the object's own switch; the cached hierarchy flag changes
 * in updateActiveInHierarchy, and broadcasts, like other hierarchy visits, rely on that flag.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SceneObject::SceneObject(EngineKey, Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer " + std::to_string(layer) + " is outside 0..31; the object keeps layer " +
                       std::to_string(layer_),
                   this);
        return;
    }
    layer_ = layer;
    transform_.tellOwnWatchers();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_.refreshActivity(EngineKey{}, *this);
}

void SceneObject::advance(EngineKey, ObjectLife target) {
    // Life stages compare by order, so a late request for an earlier stage is ignored.
    if (target > life_) life_ = target;
}

// Reads the parent's cached flag, so a parent must be updated before its children. An object whose
// destruction is requested still counts as placed here.
bool SceneObject::updateActiveInHierarchy(EngineKey) {
    const SceneObject* parent = transform_.parent();
    const bool placed = life_ == ObjectLife::Placed || life_ == ObjectLife::DestroyRequested;
    const bool active = placed && activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    if (active == activeInHierarchy_) return false;
    activeInHierarchy_ = active;
    return true;
}

void SceneObject::detach(EngineKey, const Component& component) {
    // Erasing frees the component, so the caller's reference dangles afterwards.
    std::erase_if(components_, [&component](const auto& c) { return c.get() == &component; });
}

Scene* SceneObject::scene() const {
    const SceneObject* root = transform_.root();
    return root->scene_;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Stored before it is registered, so a hook run by the registration already finds the
    // component on its object.
    components_.push_back(std::move(component));
    engine_.registerComponent(EngineKey{}, *this, ref);
    return ref;
}

int SceneObject::broadcastMessage(std::string_view name) {
    // Collected first: a handler may add components or children.
    std::vector<Ref<Component>> receivers;
    visitHierarchy(false, [&](const SceneObject& o) {
        for (const auto& c : o.components_)
            if (!c->isDestroyed() && c->handlesMessage(name)) receivers.emplace_back(c.get());
        return true;
    });
    int delivered = 0;
    for (const auto& receiver : receivers) {
        // A component freed by an earlier handler reads as null and is not counted.
        if (Component* c = receiver.get()) {
            c->receiveMessage(name);
            ++delivered;
        }
    }
    return delivered;
}

SceneObject* ObjectRef::get() const {
    const Engine* engine = Engine::byId(id_.engine);
    return engine ? engine->resolve(id_) : nullptr;
}

}  // namespace engine
