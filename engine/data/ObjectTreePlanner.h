#pragma once
// Reads the object entries of one scene or template file into a plan: every
// object with its components created and their fields set, every reference
// matched to its target, all of it checked, but nothing in the engine yet.
// Committing a plan cannot fail, so a broken file never leaves half an object
// tree behind. Used by AssetLibrary; not for game code.

#include "engine/EngineKey.h"
#include "engine/Math.h"
#include "engine/data/DecodeContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct PlannedComponent {
    std::unique_ptr<Component> component;
    bool enabled = true;
};

struct PlannedObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::vector<PlannedComponent> components;
    std::vector<std::unique_ptr<PlannedObject>> children;
    SceneObject* built = nullptr;  // set by ObjectTreePlan::commit
};

class ObjectTreePlan {
public:
    // Creates the objects under construction (below parent, or as roots of
    // the active scene), adds the components and binds the references; then,
    // with every root built, finishes construction of each root in order,
    // which runs their hooks. place, when given, sees each root before any
    // hook runs (a template copy takes its world pose there). Spends the
    // plan; returns the roots in order.
    std::vector<SceneObject*> build(EngineKey key, Engine& engine, SceneObject* parent,
                                    const std::function<void(SceneObject& root)>& place = {}) &&;

    std::vector<std::unique_ptr<PlannedObject>>& roots() { return roots_; }

private:
    friend class ObjectTreePlanner;

    struct BoundReference {
        PlannedObject* target;
        Component* component;  // the picked component; null for object references
        std::function<void(SceneObject&, Component*)> bind;
    };

    std::vector<std::unique_ptr<PlannedObject>> roots_;
    std::vector<BoundReference> references_;
};

// A finished plan of one template's copy, made when the template was loaded
// and checked, kept for the first copy that the game asks for, so that the
// check's work is not thrown away and done again at once. Planning the same
// entries again gives the same plan, so the first copy is the same either way.
struct CheckedCopy {
    ObjectTreePlan plan;
    std::size_t plannedObjects = 0;  // what planning it counted against kMaxPlannedObjects
    // The deepest placement inside, counted from the copy's root (0: the copy
    // places a template itself); -1 when it places none.
    int placementReach = -1;
};

class ObjectTreePlanner : public DecodeContext {
public:
    // Limits of one load, counted over its file and every template copy placed
    // in it, so that a hostile file fails at once instead of planning millions
    // of objects (templates placing the next one twice double at each step).
    // The game's largest scene plans about 500 objects and nests placements
    // two deep.
    static constexpr std::size_t kMaxPlannedObjects = 20000;
    static constexpr int kMaxPlacementDepth = 16;

    ObjectTreePlanner(AssetLibrary& library, TypeRegistry& types, std::string file);

    // Reads one root entry (an object or a template placement).
    void addRoot(const nlohmann::json& entry);
    // Matches every reference of the file to its target; throws DataError on
    // a dangling one. The planner is spent afterwards.
    ObjectTreePlan finish();
    // finish() as a kept copy of the template this planner planned alone.
    CheckedCopy finishChecked();

protected:
    void addReference(PendingReference reference) override;

private:
    // A planner for the copy of a template that placer places: it shares the
    // placer's object count and sits one placement deeper.
    ObjectTreePlanner(ObjectTreePlanner& placer, std::string file);

    std::unique_ptr<PlannedObject> planEntry(const nlohmann::json& entry, const std::string& parentPath);
    std::unique_ptr<PlannedObject> planObject(const nlohmann::json& entry, const std::string& path);
    std::unique_ptr<PlannedObject> planTemplatePlacement(const nlohmann::json& entry, const std::string& parentPath);
    void planComponent(const nlohmann::json& entry, PlannedObject& object, const std::string& path);
    void planOverride(const nlohmann::json& entry, PlannedObject& root, const std::string& rootPath);
    PlannedObject* findTarget(const std::string& path) const;
    // The copy of source placed by this planner: the kept checked copy when
    // the limits of this load would have passed planning it again, else planned here.
    ObjectTreePlan planCopy(const Template& source);

    AssetLibrary& library_;
    ObjectTreePlan plan_;
    std::vector<PendingReference> pending_;
    std::size_t ownPlannedObjects_ = 0;
    std::size_t& plannedObjects_;  // of the whole load: ownPlannedObjects_ of the outermost planner
    int placementDepth_ = 0;
    int ownPlacementReach_ = -1;
    int& placementReach_;  // of the whole load, as CheckedCopy::placementReach
};

}  // namespace engine
