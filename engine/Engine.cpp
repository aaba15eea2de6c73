#include "engine/Engine.h"

#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/EntryPoints.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// The live engines, oldest first: the one process-wide table (Engine.h).
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

EngineId nextEngineId() {
    static EngineId last = 0;
    return ++last;
}

std::string resolveAssetDirectory(const std::string& configured) {
    if (!configured.empty()) return configured;
    if (const char* fromEnvironment = std::getenv("SIDEWAYS_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return SIDEWAYS_ASSET_DIR;
}

// Sets the phase for the duration of a scope, restoring the previous one.
class PhaseScope {
public:
    PhaseScope(FramePhase& slot, FramePhase phase) : slot_(slot), previous_(slot) { slot_ = phase; }
    ~PhaseScope() { slot_ = previous_; }

private:
    FramePhase& slot_;
    FramePhase previous_;
};

}  // namespace

Engine::Engine(EngineConfig config)
    : id_(nextEngineId()),
      preferences_(config.preferences ? std::move(config.preferences) : makeMemoryPreferenceStore()),
      types_(std::make_unique<TypeRegistry>()),
      activeScene_(std::make_unique<Scene>("Untitled", -1, nextLoadId_++)),
      keptScene_(std::make_unique<Scene>("KeptAcrossLoads", -1, nextLoadId_++)) {
    liveEngines().push_back(this);
    newest_ = this;
    registerEngineTypes(*types_);
    assets_ = std::make_unique<AssetLibrary>(*this, resolveAssetDirectory(config.assetDirectory));
}

Engine::~Engine() {
    shutdown();
    assets_.reset();
    std::vector<Engine*>& engines = liveEngines();
    std::erase(engines, this);
    newest_ = engines.empty() ? nullptr : engines.back();
}

Engine* Engine::running() {
    const auto& engines = liveEngines();
    for (auto it = engines.rbegin(); it != engines.rend(); ++it)
        if ((*it)->inStep_) return *it;
    return current();
}

Engine* Engine::olderEngine(EngineId id) {
    for (Engine* engine : liveEngines())
        if (engine->id_ == id) return engine;
    return nullptr;
}

EntryPoints& Engine::entryPoints() { return types_->entryPoints(); }

void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) {
    if (store) preferences_ = std::move(store);
}

// --- Objects ---------------------------------------------------------------

SceneObject& Engine::makeObject(std::string name, SceneObject* parent, bool underConstruction) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    object.id_ = objectTable_.insert(&object);
    object.creationOrder_ = nextCreationOrder_++;
    object.constructing_ = underConstruction;
    ownedObjects_.push_back(std::move(owned));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&object);
    } else {
        object.scene_ = activeScene_.get();
    }
    refreshActivity(object);
    return object;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return makeObject(std::move(name), parent, false);
}

SceneObject& Engine::createObjectUnderConstruction(std::string name, SceneObject* parent) {
    return makeObject(std::move(name), parent, true);
}

void Engine::finishConstruction(SceneObject& root) {
    // Every object of the tree leaves construction first, so that hooks see
    // the whole tree, then the tree's activity runs the hooks top down.
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->constructing_ = false;
        for (SceneObject* child : o->transform_.children_) stack.push_back(child);
    }
    refreshActivity(root);
}

SceneObject* Engine::instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent) {
    return assets_->instantiate(source, position, rotation, parent);
}

SceneObject* Engine::instantiate(const Template& source, SceneObject* parent) {
    return instantiate(source, Vec3(0.0f), Quat(1, 0, 0, 0), parent);
}

SceneObject* Engine::instantiate(std::string_view templateName, Vec3 position, Quat rotation, SceneObject* parent) {
    const Template* source = assets_->findTemplate(templateName);
    return source ? instantiate(*source, position, rotation, parent) : nullptr;
}

void Engine::registerComponent(Component& component) {
    component.id_ = componentTable_.insert(&component);
    component.listIndex_ = components_.size();
    components_.push_back(&component);
    SceneObject& object = component.object();
    if (!object.activeInHierarchy_) return;
    component.created_ = true;
    component.onCreate();
    if (component.enabled_ && !component.live_ && object.activeInHierarchy_ && !component.destroyPending_) {
        component.live_ = true;
        component.onEnable();
    }
}

void Engine::setComponentEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    const bool shouldBeLive = enabled && component.object().activeInHierarchy_ && !component.destroyPending_;
    if (shouldBeLive && !component.live_) {
        component.live_ = true;
        component.onEnable();
    } else if (!shouldBeLive && component.live_) {
        component.live_ = false;
        component.stopAllSequences();
        component.onDisable();
    }
}

void Engine::refreshActivity(SceneObject& object) {
    const SceneObject* parent = object.transform_.parent_;
    const bool active = !object.constructing_ && !object.removing_ && object.activeSelf_ &&
                        (parent == nullptr || parent->activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;

    // Indices, not iterators: a hook may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) {
            if (!object.activeInHierarchy_) break;  // a hook deactivated the object again
            if (!c.created_) {
                c.created_ = true;
                c.onCreate();
            }
            if (c.enabled_ && !c.live_ && !c.destroyPending_ && object.activeInHierarchy_) {
                c.live_ = true;
                c.onEnable();
            }
        } else if (c.live_) {
            c.live_ = false;
            c.stopAllSequences();
            c.onDisable();
        }
    }
    const auto children = object.transform_.children_;
    for (SceneObject* child : children) refreshActivity(*child);
}

void Engine::reparent(SceneObject& object, SceneObject* newParent) {
    Transform& t = object.transform_;
    if (t.parent_) {
        std::erase(t.parent_->transform_.children_, &object);
    } else {
        object.scene_ = nullptr;
    }
    t.parent_ = newParent;
    if (newParent) {
        newParent->transform_.children_.push_back(&object);
    } else {
        object.scene_ = activeScene_.get();
    }
    refreshActivity(object);
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    markForDestruction(object);
    pendingObjectDestroys_.push_back(&object);
}

void Engine::markForDestruction(SceneObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (SceneObject* child : object.transform_.children_) markForDestruction(*child);
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponentDestroys_.push_back(&component);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = object.transform_.root();
    root->scene_ = keptScene_.get();
}

// --- Look-ups ----------------------------------------------------------------

bool Engine::isFindable(const SceneObject& o, bool includeInactive) const {
    return !o.destroyPending_ && !o.constructing_ && (includeInactive || o.activeInHierarchy_);
}

bool Engine::isFindable(const Component& c, bool includeInactive) const {
    return !c.destroyPending_ && isFindable(c.object(), includeInactive);
}

std::vector<SceneObject*> Engine::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(ownedObjects_.size());
    for (const auto& o : ownedObjects_)
        if (!o->removing_) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::rootObjects(const Scene& scene) const {
    std::vector<SceneObject*> out;
    for (const auto& o : ownedObjects_)
        if (!o->transform_.parent_ && o->scene_ == &scene && !o->removing_) out.push_back(o.get());
    return out;
}

SceneObject* Engine::findObject(std::string_view nameOrPath, bool includeInactive) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : ownedObjects_)
            if (o->name_ == nameOrPath && isFindable(*o, includeInactive)) return o.get();
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : ownedObjects_) {
        if (o->transform_.parent_ || o->name_ != rootName || !isFindable(*o, true)) continue;
        SceneObject* found = o->transform_.find(nameOrPath.substr(slash + 1));
        if (found && isFindable(*found, includeInactive)) return found;
    }
    return nullptr;
}

SceneObject* Engine::findObjectWithTag(std::string_view tag, bool includeInactive) const {
    for (const auto& o : ownedObjects_)
        if (o->tag_ == tag && isFindable(*o, includeInactive)) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (const auto& o : ownedObjects_)
        if (o->tag_ == tag && isFindable(*o, includeInactive)) out.push_back(o.get());
    return out;
}

// --- Scenes ------------------------------------------------------------------

int Engine::addScene(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(buildList_.size()) - 1;
}

const std::string& Engine::sceneName(int buildIndex) const {
    static const std::string none;
    return buildIndex >= 0 && buildIndex < sceneCount() ? buildList_[static_cast<std::size_t>(buildIndex)].name
                                                        : none;
}

int Engine::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list (" + std::to_string(sceneCount()) + " scenes)");
        return;
    }
    pendingLoad_ = {buildIndex, nullptr, 0};
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<SceneLoadOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        loadScene(buildIndex);  // logs the refusal
        operation->done_ = true;
        return operation;
    }
    pendingLoad_ = {buildIndex, operation, 1};
    return operation;
}

void Engine::runSceneLoad() {
    if (pendingLoad_.buildIndex < 0) return;
    if (pendingLoad_.framesLeft > 0) {
        // The background load reads the scene this frame and switches next.
        --pendingLoad_.framesLeft;
        pendingLoad_.operation->progress_ = 0.9f;
        return;
    }
    const PendingLoad load = std::exchange(pendingLoad_, {});
    PhaseScope scope(phase_, FramePhase::SceneLoad);

    // The old scene goes: disabled, then destroyed, at once.
    for (SceneObject* root : rootObjects(*activeScene_)) removeTree(*root);
    purgeRemoved();

    // Every object of the old scene is gone, so nothing points at it any more.
    const Scene previous = *activeScene_;
    activeScene_ = std::make_unique<Scene>(buildList_[static_cast<std::size_t>(load.buildIndex)].name,
                                           load.buildIndex, nextLoadId_++);
    buildScene(load.buildIndex);
    if (load.operation) {
        load.operation->progress_ = 1.0f;
        load.operation->done_ = true;
    }
    sceneLoaded.raise(*activeScene_);
    activeSceneChanged.raise(previous, *activeScene_);
}

void Engine::buildScene(int buildIndex) {
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    if (entry.builder) {
        entry.builder(*this);
    } else if (!assets_->buildScene(entry.name)) {
        Log::warning("Scene \"" + entry.name + "\" starts empty");
    }
}

// --- The frame ---------------------------------------------------------------

template <class Call>
void Engine::forEachSystem(Call call) {
    // By index: a system may be added while the others run (it joins at once).
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

template <class Hook>
void Engine::forEachLiveStarted(Hook hook) {
    // Components created during the pass are not started yet and are skipped.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->live_ && c->started_) hook(*c);
    }
}

void Engine::runStarts() {
    PhaseScope scope(phase_, FramePhase::Start);
    // The size is read each turn: components created by a start are started too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->live_ && !c->started_) {
            c->started_ = true;
            c->onStart();
        }
    }
}

void Engine::runPhysicsSteps(int steps) {
    PhaseScope scope(phase_, FramePhase::Physics);
    for (int i = 0; i < steps; ++i) {
        time_.inPhysicsStep_ = true;
        scheduler_.beginPhysicsStep();
        forEachLiveStarted([](Component& c) { c.onPhysicsStep(); });
        scheduler_.resumePhysicsStepWaits();
        forEachSystem([&](EngineSystem& system) { system.simulate(Time::kFixedDeltaTime); });
        forEachSystem([&](EngineSystem& system) { system.deliverContacts(); });
        time_.inPhysicsStep_ = false;
    }
}

void Engine::step(float realFrameSeconds) {
    if (shutDown_) return;
    const bool outerStep = std::exchange(inStep_, true);
    const int steps = time_.beginFrame(realFrameSeconds);

    runSceneLoad();
    runStarts();
    runPhysicsSteps(steps);
    {
        PhaseScope scope(phase_, FramePhase::Input);
        input_.beginSample();
        forEachSystem([&](EngineSystem& system) { system.sampleInput(input_); });
    }
    {
        PhaseScope scope(phase_, FramePhase::Frame);
        forEachLiveStarted([](Component& c) { c.onFrame(); });
    }
    {
        PhaseScope scope(phase_, FramePhase::Sequences);
        scheduler_.resumeFrameWaits();
    }
    {
        PhaseScope scope(phase_, FramePhase::LateFrame);
        forEachLiveStarted([](Component& c) { c.onLateFrame(); });
        forEachSystem([&](EngineSystem& system) { system.afterLateFrame(); });
    }
    {
        PhaseScope scope(phase_, FramePhase::Draw);
        forEachSystem([&](EngineSystem& system) { system.draw(); });
    }
    {
        PhaseScope scope(phase_, FramePhase::EndOfFrame);
        scheduler_.resumeEndOfFrameWaits();
        removeDestroyed();
    }
    inStep_ = outerStep;
}

void Engine::runFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !shutDown_; ++i) step(frameSeconds);
}

void Engine::removeDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        const auto components = std::exchange(pendingComponentDestroys_, {});
        for (Component* c : components)
            if (!c->object().destroyPending_) removeComponent(*c);
        const auto objects = std::exchange(pendingObjectDestroys_, {});
        for (SceneObject* o : objects) removeTree(*o);
    }
    purgeRemoved();
}

void Engine::removeComponent(Component& component) {
    if (component.live_) {
        component.live_ = false;
        component.stopAllSequences();
        component.onDisable();
    }
    if (component.created_) component.onDestroy();
    component.stopAllSequences();
    componentTable_.erase(component.id_);
    components_[component.listIndex_] = nullptr;
    auto& owned = component.object().components_;
    std::erase_if(owned, [&component](const auto& c) { return c.get() == &component; });
}

void Engine::removeTree(SceneObject& object) {
    if (object.removing_) return;
    // Disable the whole tree first, then destroy it, then free it.
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back(*it);
    }
    for (SceneObject* o : tree) {
        o->destroyPending_ = true;
        o->removing_ = true;
    }
    for (SceneObject* o : tree) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            c->destroyPending_ = true;
            if (c->live_) {
                c->live_ = false;
                c->stopAllSequences();
                c->onDisable();
            }
        }
    }
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            if (c->created_) c->onDestroy();

    if (SceneObject* parent = object.transform_.parent_) std::erase(parent->transform_.children_, &object);
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            c->stopAllSequences();
            componentTable_.erase(c->id_);
            components_[c->listIndex_] = nullptr;
        }
        objectTable_.erase(o->id_);
    }
    std::erase_if(pendingObjectDestroys_, [&](SceneObject* p) { return p->removing_; });
    std::erase_if(pendingComponentDestroys_, [&](Component* c) { return c->object().removing_; });
}

void Engine::purgeRemoved() {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
    std::erase_if(ownedObjects_, [](const auto& o) { return o->removing_; });
}

void Engine::shutdown() {
    if (shutDown_) return;
    for (Component* c : std::vector<Component*>(components_))
        if (c != nullptr && c->live_) c->onApplicationQuit();
    shutDown_ = true;
    for (SceneObject* o : objects())
        if (!o->transform_.parent_) removeTree(*o);
    purgeRemoved();
}

}  // namespace engine
