/*
 * Owns the scene objects, lists their components in creation order and drives both through a fixed
 * sequence of phases per frame. Creating, enabling and reparenting take effect at once through
 * refreshActivity and settle, while destroy only marks and queues until removeDestroyed at the end
 * of the frame. Removed components leave null slots in components_, and removed objects stay
 * owned, until purgeRemoved, so a pass that walks by index can go on. Structural changes raise
 * structureVersion_, which tells the cached hook lists when to rebuild.
 */
#include "engine/Engine.h"

#include "engine/EngineSystem.h"
#include "engine/EntryPoints.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

namespace engine {
namespace {

// The live engines, oldest first: the one process-wide table (Engine.h).
std::vector<Engine*>& liveEngines() {
    // Built on first use, so the table exists even for an engine constructed during static
    // initialisation.
    static std::vector<Engine*> engines;
    return engines;
}

// Counts up from 1, so a new engine does not take over the id of a destroyed one and old handles
// do not resolve to it.
EngineId nextEngineId() {
    static EngineId last = 0;
    return ++last;
}

// The configured directory wins, then the environment variable, then the directory compiled in. A
// variable that is set but empty counts as unset.
std::string resolveAssetDirectory(const std::string& configured) {
    if (!configured.empty()) return configured;
    if (const char* fromEnvironment = std::getenv("SIDEWAYS_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return SIDEWAYS_ASSET_DIR;
}

// Sets the phase for the duration of a scope, restoring the previous one.
class PhaseScope {
public:
    // previous_ is read from the slot before the body overwrites it. Scopes can therefore nest: a
    // step run from inside a hook gives the outer phase back when it ends.
    PhaseScope(FramePhase& slot, FramePhase phase) : slot_(slot), previous_(slot) { slot_ = phase; }
    ~PhaseScope() { slot_ = previous_; }

private:
    FramePhase& slot_;
    FramePhase previous_;
};

}  // namespace

// Both starting scenes carry build index -1, which no entry of the build list has, and take
// separate load ids. The types are registered before the asset library is built, because the
// library is handed them.
Engine::Engine(EngineConfig config)
    : id_(nextEngineId()),
      preferences_(config.preferences ? std::move(config.preferences) : makeMemoryPreferenceStore()),
      types_(std::make_unique<TypeRegistry>()),
      activeScene_(std::make_unique<Scene>("Untitled", -1, nextLoadId_++)),
      keptScene_(std::make_unique<Scene>("KeptAcrossLoads", -1, nextLoadId_++)) {
    liveEngines().push_back(this);
    newest_ = this;
    registerEngineTypes(*types_);
    assets_ = std::make_unique<AssetLibrary>(*this, *types_, resolveAssetDirectory(config.assetDirectory));
}

// The shutdown comes first, so that the last hooks still find this engine in the live table and
// its assets loaded. Afterwards the youngest engine left becomes the newest, or none.
Engine::~Engine() {
    shutdown();
    assets_.reset();
    std::vector<Engine*>& engines = liveEngines();
    std::erase(engines, this);
    newest_ = engines.empty() ? nullptr : engines.back();
}

// Looks from the newest engine back for one that is inside step(); when none is stepping,
// current() decides.
Engine* Engine::running() {
    const auto& engines = liveEngines();
    for (auto it = engines.rbegin(); it != engines.rend(); ++it)
        if ((*it)->inStep_) return *it;
    return current();
}

namespace {

// "engine::PhysicsWorld" rather than the compiler's mangled name.
std::string systemName(const std::type_info& type) {
    // The demangler returns a buffer from malloc, hence std::free as the deleter. A status other
    // than 0 means failure, and the raw name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

void Engine::reportSecondInstall(const std::type_info& systemType) {
    Log::error("A second " + systemName(systemType) + " was installed; the first one stays");
}

void Engine::reportMissing(const std::type_info& systemType, const SceneObject* context) {
    // Once per type for the process: the call sites run every frame.
    static std::set<std::type_index> reported;
    if (!reported.insert(std::type_index(systemType)).second) return;
    Log::warning("No " + systemName(systemType) + " is installed in this engine; what needs it does nothing",
                 context);
}

Engine* Engine::olderEngine(EngineId id) {
    for (Engine* engine : liveEngines())
        if (engine->id_ == id) return engine;
    return nullptr;
}

EntryPoints& Engine::entryPoints() { return types_->entryPoints(); }

// A null store is ignored, so the engine keeps the one it has.
void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) {
    if (store) preferences_ = std::move(store);
}

// --- Objects ---------------------------------------------------------------

SceneObject& Engine::makeObject(std::string name, SceneObject* parent, bool underConstruction) {
    auto owned = std::make_unique<SceneObject>(key(), *this, std::move(name));
    SceneObject& object = *owned;
    // The object gets its handle before anything else can refer to it.
    object.bind(key(), objectTable_.insert(&object));
    // An object under construction is not yet Placed, so isFindable passes over it until
    // finishConstruction.
    if (!underConstruction) object.advance(key(), ObjectLife::Placed);
    ownedObjects_.push_back(std::move(owned));
    ++structureVersion_;
    if (parent) {
        object.transform().parent_ = parent;
        parent->transform().children_.push_back(&object);
    } else {
        // Only a root is given a scene here; rootObjects, and through it the scene load, selects
        // trees by that.
        object.setScene(key(), activeScene_.get());
    }
    // Works out the active flag while the object has no components yet; settle reads it when they
    // are added.
    refreshActivity(key(), object);
    return object;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return makeObject(std::move(name), parent, false);
}

SceneObject& Engine::createObjectUnderConstruction(EngineKey, std::string name, SceneObject* parent) {
    return makeObject(std::move(name), parent, true);
}

void Engine::finishConstruction(EngineKey, SceneObject& root) {
    // Every object of the tree leaves construction first, so that hooks see
    // the whole tree, then the tree's activity runs the hooks top down.
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->advance(key(), ObjectLife::Placed);
        for (SceneObject* child : o->transform().children()) stack.push_back(child);
    }
    refreshActivity(key(), root);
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

// Settling can run onCreate and onEnable at once, so the component is bound, listed and entered in
// the type indices before it; look-ups made from those hooks then find it. The list index passed
// to bind is the size before the push, which is the slot the component takes.
void Engine::registerComponent(EngineKey, SceneObject& object, Component& component) {
    component.bind(key(), object, componentTable_.insert(&component), components_.size());
    components_.push_back(&component);
    for (std::uint32_t i : typeIndicesOf(component)) {
        TypeIndex& index = typeIndices_[i];
        index.entries.push_back({&component, index.cast(&component)});
    }
    ++structureVersion_;
    settle(key(), component);
}

// Brings a component in line with its own switch and its object's activity. On an active object
// onCreate runs even if the component is switched off; only onEnable depends on the switch. On an
// inactive object a Pending component stays Pending, as the Disabled target does nothing to one
// that is not live.
void Engine::settle(EngineKey, Component& component) {
    const SceneObject& object = component.object();
    if (object.activeInHierarchy()) component.advance(key(), Life::Created);
    // Read after onCreate, which may have switched the component or its object.
    const bool wanted = component.enabled() && object.activeInHierarchy() && !component.isDestroyed();
    component.advance(key(), wanted ? Life::Enabled : Life::Disabled);
}

void Engine::refreshActivity(EngineKey, SceneObject& object) {
    // When this object's effective activity has not changed, its descendants have nothing to
    // follow, so the whole subtree is skipped.
    if (!object.updateActiveInHierarchy(key())) return;
    // Indices, not iterators: a hook may add components to this object. A
    // hook that switches the object again has settled every component, so
    // the rest of the pass finds nothing left to do.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) settle(key(), *components[i]);
    const auto children = object.transform().children();
    for (SceneObject* child : children) refreshActivity(key(), *child);
}

void Engine::reparent(EngineKey, SceneObject& object, SceneObject* newParent) {
    Transform& t = object.transform();
    // The subtree's watchers move from the old chain's counts to the new one's.
    const int watched = t.watchedInSubtree_;
    if (t.parent_) {
        t.parent_->transform().countWatched(-watched);
        std::erase(t.parent_->transform().children_, &object);
    } else {
        object.setScene(key(), nullptr);
    }
    t.parent_ = newParent;
    if (newParent) {
        newParent->transform().children_.push_back(&object);
        newParent->transform().countWatched(watched);
    } else {
        // An object left without a parent joins the active scene, whichever scene it was in
        // before.
        object.setScene(key(), activeScene_.get());
    }
    t.placementChanged();
    ++structureVersion_;
    refreshActivity(key(), object);
}

// Marks the whole tree at once but queues only its top object, since removeTree collects the
// descendants itself. Hooks that follow in the frame can still reach the objects by pointer; a
// second call on a marked object does nothing.
void Engine::destroy(SceneObject& object) {
    if (object.isDestroyed()) return;
    markForDestruction(object);
    pendingObjectDestroys_.push_back(&object);
    ++structureVersion_;  // look-ups skip what waits for destruction
}

// The flag on each component makes settle refuse to enable it again, even if a hook switches it or
// its object on before the removal.
void Engine::markForDestruction(SceneObject& object) {
    object.advance(key(), ObjectLife::DestroyRequested);
    for (const auto& c : object.components()) c->requestDestroy(key());
    for (SceneObject* child : object.transform().children()) markForDestruction(*child);
}

// Only the flag is set here. The life stays as it is, so a started component still gets its hooks
// for the rest of the frame.
void Engine::destroy(Component& component) {
    if (component.isDestroyed()) return;
    component.requestDestroy(key());
    pendingComponentDestroys_.push_back(&component);
    ++structureVersion_;
}

// The whole tree is kept, not just this object: the scene is held by the root, and a scene load
// removes only roots of the active scene.
void Engine::keepAcrossLoads(SceneObject& object) {
    object.transform().root()->setScene(key(), keptScene_.get());
}

// --- Look-ups ----------------------------------------------------------------

bool Engine::isFindable(const SceneObject& o, bool includeInactive) const {
    // Placed rules out both objects still under construction and those waiting for destruction.
    return o.life() == ObjectLife::Placed && (includeInactive || o.activeInHierarchy());
}

bool Engine::isFindable(const Component& c, bool includeInactive) const {
    return !c.isDestroyed() && isFindable(c.object(), includeInactive);
}

// An index for a type is built the first time the type is looked up, by trying the cast on the
// components listed so far. From then on registerComponent and unlist keep it up to date, so later
// look-ups cost no scan of the components. Each entry stores the pointer already cast to the type.
const Engine::TypeIndex& Engine::typeIndex(const std::type_info& type, TypeIndex::Cast cast) const {
    // The address first: comparing type_info may compare the names.
    for (const TypeIndex& index : typeIndices_)
        if (index.type == &type) return index;
    for (const TypeIndex& index : typeIndices_)
        if (*index.type == type) return index;
    TypeIndex& index = typeIndices_.emplace_back(TypeIndex{&type, cast, {}});
    // A component removed since the last purge has left a null slot, which must not reach the
    // cast.
    for (Component* c : components_)
        if (void* typed = c ? cast(c) : nullptr) index.entries.push_back({c, typed});
    return index;
}

const std::vector<std::uint32_t>& Engine::typeIndicesOf(Component& component) {
    // A pointer key: a class whose type_info is duplicated across libraries
    // only gets two equal entries.
    IndexMembership& membership = indexMembership_[&typeid(component)];
    // Casts are tried only against indices added since this class was last seen. With five checked
    // earlier and seven now, only numbers 5 and 6 are tried, and the answer is shared by the
    // components of the class.
    for (; membership.indicesChecked < typeIndices_.size(); ++membership.indicesChecked)
        if (typeIndices_[membership.indicesChecked].cast(&component))
            membership.indices.push_back(static_cast<std::uint32_t>(membership.indicesChecked));
    return membership.indices;
}

// The slot is emptied instead of erased, because the other components' list indices and any pass
// under way depend on the positions. The type indices are not walked by position in those passes,
// so their entries go at once.
void Engine::unlist(Component& component) {
    components_[component.listIndex(key())] = nullptr;
    for (std::uint32_t i : typeIndicesOf(component))
        std::erase_if(typeIndices_[i].entries, [&component](const TypeIndex::Entry& e) { return e.component == &component; });
}

std::vector<SceneObject*> Engine::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(ownedObjects_.size());
    for (const auto& o : ownedObjects_)
        if (o->life() != ObjectLife::Removing) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::rootObjects(const Scene& scene) const {
    std::vector<SceneObject*> out;
    for (const auto& o : ownedObjects_)
        if (!o->transform().parent() && o->scene() == &scene && o->life() != ObjectLife::Removing)
            out.push_back(o.get());
    return out;
}

// A name containing a slash is read as a path: "Menu/Panel/Low" looks for "Panel/Low" below a root
// called "Menu". Without a slash the first match in creation order wins, at whatever depth it
// sits.
SceneObject* Engine::findObject(std::string_view nameOrPath, bool includeInactive) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : ownedObjects_)
            if (o->name() == nameOrPath && isFindable(*o, includeInactive)) return o.get();
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    // Several roots may share the name, so the search goes on when the path does not lead anywhere
    // below one of them. The root may be inactive here, as includeInactive is judged on the object
    // found.
    for (const auto& o : ownedObjects_) {
        if (o->transform().parent() || o->name() != rootName || !isFindable(*o, true)) continue;
        SceneObject* found = o->transform().find(nameOrPath.substr(slash + 1));
        if (found && isFindable(*found, includeInactive)) return found;
    }
    return nullptr;
}

SceneObject* Engine::findObjectWithTag(std::string_view tag, bool includeInactive) const {
    for (const auto& o : ownedObjects_)
        if (o->tag() == tag && isFindable(*o, includeInactive)) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (const auto& o : ownedObjects_)
        if (o->tag() == tag && isFindable(*o, includeInactive)) out.push_back(o.get());
    return out;
}

// --- Scenes ------------------------------------------------------------------

int Engine::addScene(std::string name, SceneBuilder builder) {
    // The position in the list is the build index; entries are only appended, so an index stays
    // valid. When two scenes share a name, sceneIndex returns the earlier one.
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
    // Only a request is stored; the switch happens at the start of a step, never under the calling
    // hook. A later request replaces an earlier one.
    pendingLoad_ = {buildIndex, nullptr, 0};
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<SceneLoadOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        loadScene(buildIndex);  // logs the refusal
        // A refused load counts as done, so that code waiting for the operation does not wait for
        // ever.
        operation->done_ = true;
        return operation;
    }
    // Requested by a hook in one step, the load reports 0.9 in the next step and switches scenes
    // in the one after.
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
    // The request is taken out before any hook or builder runs, so that a load asked for by one of
    // them is kept for the next step.
    const PendingLoad load = std::exchange(pendingLoad_, {});
    PhaseScope scope(phase_, FramePhase::SceneLoad);

    // The old scene goes: disabled, then destroyed, at once.
    for (SceneObject* root : rootObjects(*activeScene_)) removeTree(*root);
    purgeRemoved();

    // Every object of the old scene is gone, so nothing points at it any more.
    const Scene previous = *activeScene_;
    // Must be in place before the build, since makeObject puts new roots into the active scene.
    activeScene_ = std::make_unique<Scene>(buildList_[static_cast<std::size_t>(load.buildIndex)].name,
                                           load.buildIndex, nextLoadId_++);
    buildScene(load.buildIndex);
    if (load.operation) {
        load.operation->progress_ = 1.0f;
        load.operation->done_ = true;
    }
    // Both events come after the build but before runStarts, so listeners see the complete scene
    // with its start hooks yet to run.
    sceneLoaded.raise(*activeScene_);
    activeSceneChanged.raise(previous, *activeScene_);
}

void Engine::buildScene(int buildIndex) {
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    // A builder given to addScene takes precedence; only without one is the scene looked up by
    // name in the asset library.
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
void Engine::forEachLiveStarted(unsigned hookBit, Hook hook) {
    // Components created during the pass are not started yet (nor listed)
    // and are skipped, and so are those whose class does not override the
    // hook. Nothing is purged during a pass, so the indices hold.
    const HookList& list = hookList(hookBit);
    for (std::size_t n = 0; n < list.indices.size(); ++n) {
        Component* c = components_[list.indices[n]];
        // The state is checked at the moment of the call, because a hook earlier in the pass may
        // have disabled or removed this component.
        if (c != nullptr && c->life() == Life::Started && (c->skippedHooks(key()) & hookBit) == 0) hook(*c);
    }
}

// Returns the cached slots worth visiting for one per-step hook, rebuilding them when the
// structure changed or a component started. The list is built twice after a change: the first pass
// calls each hook once and so learns which classes lack it, and the second build drops those. From
// the third pass on the list is reused as it stands.
Engine::HookList& Engine::hookList(unsigned hookBit) {
    HookList& list = hookLists_[hookBit == Component::kPhysicsStepHook ? 0 : hookBit == Component::kFrameHook ? 1 : 2];
    const bool current = list.version == structureVersion_ && list.startsVersion == startsVersion_;
    if (current && !list.firstPass) return list;
    list.firstPass = !current;
    list.version = structureVersion_;
    list.startsVersion = startsVersion_;
    list.indices.clear();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const Component* c = components_[i];
        // Disabled components are listed too, because enabling one again brings it back as Started
        // without changing either version.
        const bool mayRun = c != nullptr && (c->life() == Life::Started || c->life() == Life::Disabled);
        if (mayRun && (c->skippedHooks(key()) & hookBit) == 0) list.indices.push_back(static_cast<std::uint32_t>(i));
    }
    return list;
}

void Engine::runStarts() {
    // setLife keeps this count, so a frame with nothing to start skips the walk over the
    // components.
    if (awaitingStart_ == 0) return;
    PhaseScope scope(phase_, FramePhase::Start);
    // The size is read each turn: components created by a start are started too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component at a slot already passed, enabled by a later one's start, waits for the next
        // step.
        if (c != nullptr && c->life() == Life::Enabled) {
            c->advance(key(), Life::Started);
            ++startsVersion_;
        }
    }
}

// There may be no steps at all in a short frame, and then no physics hook runs. Within a step the
// hooks act before the systems simulate, and contacts are delivered only once every system has
// simulated, so contact hooks see the finished step.
void Engine::runPhysicsSteps(int steps) {
    PhaseScope scope(phase_, FramePhase::Physics);
    for (int i = 0; i < steps; ++i) {
        time_.inPhysicsStep_ = true;
        scheduler_.beginPhysicsStep();
        forEachLiveStarted(Component::kPhysicsStepHook, [](Component& c) { c.onPhysicsStep(); });
        scheduler_.resumePhysicsStepWaits();
        forEachSystem([&](EngineSystem& system) { system.simulate(Time::kFixedDeltaTime); });
        forEachSystem([&](EngineSystem& system) { system.deliverContacts(); });
        time_.inPhysicsStep_ = false;
    }
}

void Engine::step(float realFrameSeconds) {
    if (shutDown_) return;
    // The earlier value is put back at the end, so that a step nested in another one does not make
    // running() overlook the outer step.
    const bool outerStep = std::exchange(inStep_, true);
    const int steps = time_.beginFrame(realFrameSeconds);

    // The load comes before the starts, so objects of a new scene are started and get their first
    // frame hook in the same step.
    runSceneLoad();
    runStarts();
    runPhysicsSteps(steps);
    {
        PhaseScope scope(phase_, FramePhase::Input);
        // Sampling follows the physics steps, so physics hooks still read the previous frame's
        // input while frame hooks read the new one.
        input_.beginSample();
        forEachSystem([&](EngineSystem& system) { system.sampleInput(input_); });
    }
    {
        PhaseScope scope(phase_, FramePhase::Frame);
        forEachLiveStarted(Component::kFrameHook, [](Component& c) { c.onFrame(); });
    }
    {
        PhaseScope scope(phase_, FramePhase::Sequences);
        scheduler_.resumeFrameWaits();
    }
    {
        PhaseScope scope(phase_, FramePhase::LateFrame);
        forEachLiveStarted(Component::kLateFrameHook, [](Component& c) { c.onLateFrame(); });
        forEachSystem([&](EngineSystem& system) { system.afterLateFrame(); });
    }
    {
        PhaseScope scope(phase_, FramePhase::Draw);
        forEachSystem([&](EngineSystem& system) { system.draw(); });
    }
    {
        PhaseScope scope(phase_, FramePhase::EndOfFrame);
        // Sequences waiting for the end of the frame resume before the removal: they can still use
        // objects destroyed during it, and what they destroy goes in the same frame.
        scheduler_.resumeEndOfFrameWaits();
        removeDestroyed();
    }
    inStep_ = outerStep;
}

// A hook may shut the engine down, which ends the run early.
void Engine::runFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !shutDown_; ++i) step(frameSeconds);
}

void Engine::removeDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The queue is moved out first, since destroy hooks may add to it during the loop. A
        // component whose object is also going is left to removeTree.
        const auto components = std::exchange(pendingComponentDestroys_, {});
        for (Component* c : components)
            if (!c->object().isDestroyed()) removeComponent(*c);
        const auto objects = std::exchange(pendingObjectDestroys_, {});
        for (SceneObject* o : objects) removeTree(*o);
    }
    purgeRemoved();
}

void Engine::removeComponent(Component& component) {
    // The hooks run first, while the component's handle still resolves and its object still holds
    // it. Detaching comes last because the component is not used after it.
    component.advance(key(), Life::Destroyed);
    componentTable_.erase(component.id());
    unlist(component);
    removedSincePurge_ = true;
    ++structureVersion_;
    component.object().detach(key(), component);
}

void Engine::removeTree(SceneObject& object) {
    // An object can be reached twice, for example when a child was destroyed before its parent;
    // the second visit ends here.
    if (object.life() == ObjectLife::Removing) return;
    // Disable the whole tree first, then destroy it, then free it.
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        // Children are pushed in reverse so that they are popped in order. For a root with
        // children A and B, tree becomes root, A, everything below A, then B.
        const auto& children = o->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // The whole tree is marked before any hook runs, so look-ups from the hooks skip it and a
    // nested removal of one of its objects returns at once.
    for (SceneObject* o : tree) o->advance(key(), ObjectLife::Removing);
    removedSincePurge_ = true;
    ++structureVersion_;
    for (SceneObject* o : tree) {
        o->updateActiveInHierarchy(key());
        for (const auto& c : o->components()) {
            c->requestDestroy(key());
            c->advance(key(), Life::Disabled);
        }
    }
    // A separate pass, so each onDisable in the tree has run before the first onDestroy.
    for (SceneObject* o : tree)
        for (const auto& c : o->components()) c->advance(key(), Life::Destroyed);

    if (SceneObject* parent = object.transform().parent()) {
        parent->transform().countWatched(-object.transform().watchedInSubtree_);
        std::erase(parent->transform().children_, &object);
    }
    // Handles are erased only after the last hook, so that the components of the tree can still
    // resolve one another while they are destroyed.
    for (SceneObject* o : tree) {
        for (const auto& c : o->components()) {
            componentTable_.erase(c->id());
            unlist(*c);
        }
        objectTable_.erase(o->id());
    }
    // Entries queued for this tree by its own hooks or earlier calls are dropped, since the purge
    // will free what they point at.
    std::erase_if(pendingObjectDestroys_, [](SceneObject* p) { return p->life() == ObjectLife::Removing; });
    std::erase_if(pendingComponentDestroys_,
                  [](Component* c) { return c->object().life() == ObjectLife::Removing; });
}

// Closes the gaps left by removals and frees the removed objects. The remaining components are
// renumbered because unlist relies on their list index. Cached hook lists hold old slots, but each
// removal has raised structureVersion_, so they are rebuilt before use.
void Engine::purgeRemoved() {
    if (!std::exchange(removedSincePurge_, false)) return;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->setListIndex(key(), i);
    std::erase_if(ownedObjects_, [](const auto& o) { return o->life() == ObjectLife::Removing; });
}

void Engine::shutdown() {
    if (shutDown_) return;
    // Works on a copy, because a quit hook may create components and so grow the list; those
    // newcomers get no quit call.
    for (Component* c : std::vector<Component*>(components_))
        if (c != nullptr && c->isActiveAndEnabled()) c->onApplicationQuit();
    // Set only after the quit hooks. From here step does nothing, and a second shutdown, such as
    // the destructor's, returns at once.
    shutDown_ = true;
    // Takes the roots of both scenes, so objects kept across loads are removed as well.
    for (SceneObject* o : objects())
        if (!o->transform().parent()) removeTree(*o);
    purgeRemoved();
}

}  // namespace engine
