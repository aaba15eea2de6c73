#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer " + std::to_string(layer) + " is outside 0..31; the object keeps layer " +
                       std::to_string(layer_),
                   this);
        return;
    }
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_.refreshActivity(*this);
}

Scene* SceneObject::scene() const {
    const SceneObject* root = transform_.root();
    return root->scene_;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    engine_.registerComponent(ref);
    return ref;
}

int SceneObject::broadcastMessage(std::string_view name) {
    // Collected first: a handler may add components or children.
    std::vector<Ref<Component>> receivers;
    visitHierarchy(false, [&](const SceneObject& o) {
        for (const auto& c : o.components_)
            if (!c->destroyPending_ && c->handlesMessage(name)) receivers.emplace_back(c.get());
        return true;
    });
    int delivered = 0;
    for (const auto& receiver : receivers) {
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
