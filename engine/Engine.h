#pragma once
// The engine: owns the objects, the scenes, time, input, the preference
// store, the data-file assets, the engine systems and the tables game code
// shares within one engine (layer names, the entry points, the random
// generator), and runs the frame (FrameOrder.h). Several engines may live in
// one process (tests nest a short-lived engine inside a fixture's); none sees
// another's tables, and a handle resolves only through the engine that made
// it (Handle.h).
//
// The engine's process-wide state is which engines are alive:
// - byId() finds a live engine by the identity its handles carry;
// - current() is the newest live engine; when it goes, the newest of those
//   left is again. Only the game's static facades (the TX_API functions, the
//   settings assets' and the managers' Instance() accessors), which take no
//   engine by their given signatures, use it, and the log for a line that
//   names no context object (running()).
// Beside it the log (Log.h) is one channel for the process, and each line
// carries the engine and frame it came from.

#include "engine/EngineKey.h"
#include "engine/Event.h"
#include "engine/FrameOrder.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/SequenceScheduler.h"
#include "engine/Time.h"
#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class AssetLibrary;
class EngineSystem;
class EntryPoints;
class Template;
class TypeRegistry;

struct EngineConfig {
    std::string assetDirectory;                    // empty: SIDEWAYS_ASSETS or the build's assets/
    std::unique_ptr<PreferenceStore> preferences;  // null: an in-memory store
};

class Engine {
public:
    // Builds the scene's objects into the engine (a scene defined in code).
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The newest live engine, or null; see the top of this file for who may use it.
    static Engine* current() { return newest_; }
    // The newest live engine inside step(), else current(): the engine that a
    // log line without a context object belongs to.
    static Engine* running();
    // The live engine with that identity, or null once it is gone. Every
    // handle resolves through it, so the engine in use (almost always the
    // newest) is answered without a search.
    static Engine* byId(EngineId id) {
        return newest_ != nullptr && newest_->id_ == id ? newest_ : olderEngine(id);
    }
    // Never 0 and never reused within the process.
    EngineId id() const { return id_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    PreferenceStore& preferences() { return *preferences_; }
    void setPreferences(std::unique_ptr<PreferenceStore> store);
    TypeRegistry& types() { return *types_; }
    // The entry points registered with this engine's types (the scene's
    // control actions and scenario calls run through them).
    EntryPoints& entryPoints();
    // This engine's layer names and collision matrix.
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }
    // The size of the screen this engine draws to (Screen.h).
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    // The generator all game code of this engine draws from.
    Random& random() { return random_; }
    AssetLibrary& assets() { return *assets_; }
    SequenceScheduler& scheduler() { return scheduler_; }
    FramePhase phase() const { return phase_; }

    // Systems (physics, devices) hook into the frame; see EngineSystem.h.
    // The composition root (the game's app/, a test's fixture) installs each
    // system it uses once, before the scenes load; everything else only finds
    // them. Each system's header says what its components do without it.
    //
    // Installs a T made from args. Installing a T twice is a programming
    // error: it is logged and the first one stays (and is returned).
    template <class T, class... Args>
    T& install(Args&&... args) {
        if (T* existing = find<T>()) {
            reportSecondInstall(typeid(T));
            return *existing;
        }
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    // The installed system of type T (or derived from it), or null; never installs.
    template <class T>
    T* find() const {
        for (const auto& s : systems_)
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        return nullptr;
    }
    // As find, for code that cannot do its part without T: while none is
    // installed, one warning per system type for the process says so (naming
    // the context object, if given). The caller then does nothing.
    template <class T>
    T* findRequired(const SceneObject* context = nullptr) const {
        T* found = find<T>();
        if (found == nullptr) reportMissing(typeid(T), context);
        return found;
    }

    // --- Objects -----------------------------------------------------------
    // A new active object at the origin; a root of the active scene unless a
    // parent is given.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies of a template, named "<template>(Clone)". Active templates run
    // their components' onCreate and onEnable inside the call. A missing
    // template name gives null and a log line.
    SceneObject* instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Template& source, SceneObject* parent = nullptr);
    SceneObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    // Deferred to the end of the frame; children go with their parent.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Moves the object's root into the kept-across-loads scene.
    void keepAcrossLoads(SceneObject& object);

    // --- Look-ups among the loaded scenes, in creation order ----------------
    // Objects or components waiting for destruction are not found. Without
    // includeInactive only objects active in the hierarchy count.
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* typed = dynamic_cast<T*>(c); typed && isFindable(*c, includeInactive)) return typed;
        return nullptr;
    }
    // Served from a per-type index (TypeIndex below) rather than a scan of
    // every component.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        const TypeIndex& index = typeIndex(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
        std::vector<T*> out;
        for (const TypeIndex::Entry& entry : index.entries)
            if (isFindable(*entry.component, includeInactive)) out.push_back(static_cast<T*>(entry.typed));
        return out;
    }
    // By name, or by a "Root/Child/Grandchild" path from a scene root.
    SceneObject* findObject(std::string_view nameOrPath, bool includeInactive = false) const;
    SceneObject* findObjectWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
    // Goes up whenever a component or object is added, asked to be destroyed
    // or removed, or an object moves in the hierarchy (new parent, new place
    // among siblings):
    // a look-up kept from an equal version still holds the same components in
    // the same order (their active and enabled states may have changed).
    std::uint64_t structureVersion() const { return structureVersion_; }
    void noteStructureChange(EngineKey) { ++structureVersion_; }
    // Components enabled but not yet started (Life::Enabled), kept by the
    // components themselves: the start phase has nothing to do at zero.
    void countAwaitingStart(EngineKey, int delta) { awaitingStart_ += delta; }
    // Every live object, in creation order (tools and reports).
    std::vector<SceneObject*> objects() const;
    std::vector<SceneObject*> rootObjects(const Scene& scene) const;
    SceneObject* resolve(HandleId id) const { return objectTable_.resolve(id); }
    Component* resolveComponent(HandleId id) const { return componentTable_.resolve(id); }

    // --- Scenes ------------------------------------------------------------
    // The build list. A scene without a builder is read from
    // "scenes/<name>.json" under the asset directory.
    int addScene(std::string name, SceneBuilder builder = {});
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    const std::string& sceneName(int buildIndex) const;
    int sceneIndex(std::string_view name) const;  // -1 when not in the build list

    // Takes effect at the start of the next frame. An index outside the build
    // list is refused with a log line.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name) { loadScene(sceneIndex(name)); }
    // Loads over the next frames; the new scene becomes active when done.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    const Scene& activeScene() const { return *activeScene_; }
    const Scene& keptScene() const { return *keptScene_; }

    Event<const Scene&> sceneLoaded;
    Event<const Scene&, const Scene&> activeSceneChanged;  // previous, next

    // --- The frame ---------------------------------------------------------
    // Runs one frame (FrameOrder.h) that took realFrameSeconds of real time.
    void step(float realFrameSeconds);
    // Runs a number of frames of the same real length (tests, headless runs).
    void runFrames(int frames, float frameSeconds);

    // Asks the application to quit: the host stops after this frame and
    // calls shutdown(), which raises onApplicationQuit on every component and
    // then removes every object.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void shutdown();

    // --- The engine core's and the data loader's side (EngineKey.h) -------
    // An object whose hooks wait until finishConstruction(root).
    SceneObject& createObjectUnderConstruction(EngineKey, std::string name, SceneObject* parent);
    void finishConstruction(EngineKey, SceneObject& root);
    // A component just added to the object: it joins the engine's tables and
    // is settled (below).
    void registerComponent(EngineKey, SceneObject& object, Component& component);
    // After the object's switch, parent or life changed: its activity and its
    // descendants' are recomputed and their components settled.
    void refreshActivity(EngineKey, SceneObject& object);
    // Brings a component to what its switch, its object's activity and a
    // destroy request call for: created once its object is active in the
    // hierarchy, then live or not. The Start phase and removal do the rest.
    void settle(EngineKey, Component& component);
    void reparent(EngineKey, SceneObject& object, SceneObject* newParent);

private:
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<SceneLoadOperation> operation;
        int framesLeft = 0;  // background loads take a frame before switching
    };

    static EngineKey key() { return {}; }
    static Engine* olderEngine(EngineId id);
    static void reportSecondInstall(const std::type_info& systemType);
    static void reportMissing(const std::type_info& systemType, const SceneObject* context);
    SceneObject& makeObject(std::string name, SceneObject* parent, bool underConstruction);
    bool isFindable(const Component& c, bool includeInactive) const;
    bool isFindable(const SceneObject& o, bool includeInactive) const;
    // The listed components (components_, creation order) that are a T, for
    // each T findComponents was asked for: built by one scan on the first
    // query, then kept as components join and leave the list. Activity and
    // destroy requests are not part of it; queries filter those each time.
    struct TypeIndex {
        using Cast = void* (*)(Component*);  // the component as a T*, null when it is none
        struct Entry {
            Component* component;
            void* typed;  // the same component as a T*, which a cross-cast may move
        };
        const std::type_info* type;
        Cast cast;
        std::vector<Entry> entries;
    };
    const TypeIndex& typeIndex(const std::type_info& type, TypeIndex::Cast cast) const;
    // For each class of component met, the type indices it belongs to: a
    // component joining or leaving costs one look-up of its class, not one
    // cast per index.
    struct IndexMembership {
        std::size_t indicesChecked = 0;      // how many of typeIndices_ were tried
        std::vector<std::uint32_t> indices;  // of those, the ones the class belongs to
    };
    const std::vector<std::uint32_t>& typeIndicesOf(Component& component);
    void unlist(Component& component);  // leaves components_ and the type indices
    void runSceneLoad();
    void buildScene(int buildIndex);
    void runStarts();
    void runPhysicsSteps(int steps);
    template <class Hook>
    void forEachLiveStarted(unsigned hookBit, Hook hook);
    // The components_ indices that may want one per-step hook: those whose
    // class was not yet seen to skip it, and that have started or may run
    // again (Started, Disabled). Not the ones that never started (a hidden
    // panel's), which only runStarts can start, nor destroyed ones. Built
    // again when the structure version moves or runStarts starts some, and
    // once more after the first pass over a new list, when that pass has
    // taught which classes skip the hook.
    struct HookList {
        std::vector<std::uint32_t> indices;
        std::uint64_t version = ~std::uint64_t{0};
        std::uint64_t startsVersion = ~std::uint64_t{0};
        bool firstPass = false;
    };
    HookList& hookList(unsigned hookBit);
    template <class Call>
    void forEachSystem(Call call);
    void markForDestruction(SceneObject& object);
    void removeDestroyed();
    void removeTree(SceneObject& object);
    void removeComponent(Component& component);
    void purgeRemoved();  // frees removed objects and closes gaps in the component list
    bool removedSincePurge_ = false;  // purgeRemoved has something to do
    std::uint64_t structureVersion_ = 0;
    int awaitingStart_ = 0;
    std::uint64_t startsVersion_ = 0;  // moves when runStarts starts components
    HookList hookLists_[3];  // physics step, frame, late frame

    static inline Engine* newest_ = nullptr;  // liveEngines' last, kept for current() and byId()

    const EngineId id_;
    Time time_;
    Input input_;
    Layers layers_;
    Screen screen_;
    Random random_;
    SequenceScheduler scheduler_{time_};
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<AssetLibrary> assets_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    SlotTable<SceneObject> objectTable_{id_};
    SlotTable<Component> componentTable_{id_};
    std::vector<std::unique_ptr<SceneObject>> ownedObjects_;  // creation order
    std::vector<Component*> components_;                      // creation order; null once removed
    mutable std::vector<TypeIndex> typeIndices_;              // one per type asked for, a few dozen at most
    std::unordered_map<const std::type_info*, IndexMembership> indexMembership_;  // by the component's own class
    std::vector<SceneObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;

    std::vector<BuildEntry> buildList_;
    // Declared before the scenes: their constructors take the first load ids.
    std::uint64_t nextLoadId_ = 1;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    PendingLoad pendingLoad_;

    FramePhase phase_ = FramePhase::Idle;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inStep_ = false;
};

}  // namespace engine
