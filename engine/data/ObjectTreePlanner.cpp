/*
 * Turns JSON object entries into a tree of PlannedObjects, and that tree into live scene objects.
 * Planning comes first: addRoot walks the entries recursively, creates the components and decodes
 * their fields, expands template placements through nested planners, and queues references by
 * path. finish() then resolves those paths, and build() creates the objects, binds the references
 * and finishes construction. Bad data therefore fails during planning, before build() has touched
 * the engine. Nested planners share the object count and the placement reach with their placer, so
 * the limits hold for a whole load.
 */
#include "engine/data/ObjectTreePlanner.h"

#include "engine/Engine.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 9> kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                         "rotation", "scale", "components", "children"};
// A placement has no tag, layer or scale of its own: those come from the template, and writing
// them here is an unknown-key error.
constexpr std::array<std::string_view, 8> kPlacementKeys = {"template",   "name",     "position",  "rotation",
                                                            "active",     "components", "children", "overrides"};
constexpr std::array<std::string_view, 3> kOverrideKeys = {"object", "type", "fields"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

template <std::size_t count>
void rejectUnknownKeys(const nlohmann::json& entry, const std::array<std::string_view, count>& known,
                       std::string_view entryKind, DecodeContext& context) {
    for (const auto& [key, value] : entry.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string allowed;
        for (std::string_view k : known) allowed += (allowed.empty() ? "" : ", ") + std::string(k);
        context.fail("unknown key \"" + key + "\" in " + std::string(entryKind) + " (allowed: " + allowed + ")");
    }
}

// Decodes entry[key] into out when the key is present.
template <class V>
void readKey(const nlohmann::json& entry, std::string_view key, V& out, DecodeContext& context) {
    const auto it = entry.find(key);
    // An absent key leaves out untouched. For a new object that means its default, for a placement
    // the value copied from the template.
    if (it == entry.end()) return;
    DecodeContext::FieldScope scope(context, key);
    FieldCodec<V>::decode(*it, out, context);
}

// Null means the key is absent. A key that is present must hold an array, so an explicit JSON null
// fails too.
const nlohmann::json* findArray(const nlohmann::json& entry, std::string_view key, DecodeContext& context) {
    const auto it = entry.find(key);
    if (it == entry.end()) return nullptr;
    if (!it->is_array()) {
        DecodeContext::FieldScope scope(context, key);
        context.fail("expected an array, got " + DecodeContext::describe(*it));
    }
    return &*it;
}

// A name that can stand in an object path.
std::string objectName(const nlohmann::json& value, DecodeContext& context) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        context.fail("an object entry needs a non-empty \"name\" string, got " + DecodeContext::describe(value));
    std::string name = value.get<std::string>();
    if (name.find('/') != std::string::npos)
        context.fail("object name \"" + name + "\" contains '/', which separates the names of an object path");
    return name;
}

// Root objects have an empty parent path, so their path is the bare name without a leading '/'.
std::string childPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// The first object along a "Root/Child" path of names; duplicates are
// searched in order until one leads to the whole path.
PlannedObject* findByPath(const std::vector<std::unique_ptr<PlannedObject>>& candidates, std::string_view path) {
    // For "Car/Wheel", head is "Car" and the search goes on with "Wheel" among its children. If
    // the first "Car" has no "Wheel", the next "Car" is tried. Without a slash, substr takes the
    // whole path as head.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& candidate : candidates) {
        if (candidate->name != head) continue;
        if (slash == std::string_view::npos) return candidate.get();
        if (PlannedObject* found = findByPath(candidate->children, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject& buildObject(EngineKey key, Engine& engine, PlannedObject& planned, SceneObject* parent) {
    SceneObject& object = engine.createObjectUnderConstruction(key, planned.name, parent);
    // build() reaches the live object through this pointer when it binds references, so it must be
    // set for each object in the plan.
    planned.built = &object;
    object.setTag(planned.tag);
    object.setLayer(planned.layer);
    object.setActive(planned.active);
    Transform& transform = object.transform();
    transform.setLocalPosition(planned.position);
    transform.setLocalRotation(planned.rotation);
    transform.setLocalScale(planned.scale);
    // The object is under construction: no hook runs yet.
    for (PlannedComponent& plannedComponent : planned.components) {
        // Only ownership moves. The component stays at its address, which the bound references and
        // their callbacks rely on.
        Component& component = object.addComponent(std::move(plannedComponent.component));
        if (!plannedComponent.enabled) component.setEnabled(false);
    }
    for (const auto& child : planned.children) buildObject(key, engine, *child, &object);
    return object;
}

}  // namespace

// Callable only on an rvalue, because it uses the plan up: the components move into the scene.
std::vector<SceneObject*> ObjectTreePlan::build(EngineKey key, Engine& engine, SceneObject* parent,
                                                 const std::function<void(SceneObject& root)>& place) && {
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_) roots.push_back(&buildObject(key, engine, *root, parent));
    // Runs after all roots are built, since a reference in one root may name an object in another
    // whose built pointer would not be set yet.
    for (const BoundReference& reference : references_) reference.bind(*reference.target->built, reference.component);
    roots_.clear();
    references_.clear();
    if (place)
        for (SceneObject* root : roots) place(*root);
    // A separate loop, so that no root is finished before every root has been built, bound and
    // placed.
    for (SceneObject* root : roots) engine.finishConstruction(key, *root);
    return roots;
}

ObjectTreePlanner::ObjectTreePlanner(AssetLibrary& library, TypeRegistry& types, std::string file)
    : DecodeContext(library, types, std::move(file)),
      library_(library),
      plannedObjects_(ownPlannedObjects_),
      placementReach_(ownPlacementReach_) {}

// Used for a template's copy. The counters are the placer's own, held by reference, so the placer
// must outlive this planner, and what the copy plans counts towards the placer's limit.
ObjectTreePlanner::ObjectTreePlanner(ObjectTreePlanner& placer, std::string file)
    : DecodeContext(placer.library_, placer.types(), std::move(file)),
      library_(placer.library_),
      plannedObjects_(placer.plannedObjects_),
      placementDepth_(placer.placementDepth_ + 1),
      placementReach_(placer.placementReach_) {}

void ObjectTreePlanner::addRoot(const nlohmann::json& entry) { plan_.roots_.push_back(planEntry(entry, "")); }

ObjectTreePlan ObjectTreePlanner::finish() {
    // Resolved only once all roots are planned, so a reference may name an object that comes later
    // in the file. Paths start at this planner's roots, which keeps a template's references inside
    // its own copy.
    for (PendingReference& reference : pending_) {
        PlannedObject* target = findByPath(plan_.roots_, reference.path);
        if (target == nullptr)
            throw DataError(reference.location + ": no object \"" + reference.path + "\" in this file");
        Component* component = nullptr;
        if (reference.componentType) {
            std::vector<Component*> candidates;
            // Candidates keep the order in which the components were added, so a pick that takes
            // the first match gets the earliest one.
            for (const PlannedComponent& c : target->components) candidates.push_back(c.component.get());
            component = reference.pick(candidates);
            if (component == nullptr)
                throw DataError(reference.location + ": object \"" + reference.path + "\" has no " +
                                types().nameOf(*reference.componentType) + " component");
        }
        plan_.references_.push_back({target, component, std::move(reference.bind)});
    }
    pending_.clear();
    return std::move(plan_);
}

CheckedCopy ObjectTreePlanner::finishChecked() {
    ObjectTreePlan plan = finish();
    return {std::move(plan), plannedObjects_, placementReach_};
}

ObjectTreePlan ObjectTreePlanner::planCopy(const Template& source) {
    // The copy's planner sits at placementDepth_ + 1; its placements reach further down.
    const int copyDepth = placementDepth_ + 1;
    if (std::unique_ptr<CheckedCopy> checked = library_.takeCheckedCopy(source)) {
        // A negative reach is taken as a copy without placements, which passes at any depth.
        // Otherwise the reach is shifted to where the copy sits: placed from depth 0, copyDepth is
        // 1, and a reach of 1 becomes depth 2, which must be below kMaxPlacementDepth.
        const bool depthPasses =
            checked->placementReach < 0 || copyDepth + checked->placementReach < kMaxPlacementDepth;
        if (depthPasses && checked->plannedObjects <= kMaxPlannedObjects - plannedObjects_) {
            // The ready-made plan was counted elsewhere, so its objects and reach are added here,
            // just as planning it afresh would have done through the shared counters.
            plannedObjects_ += checked->plannedObjects;
            if (checked->placementReach >= 0)
                placementReach_ = std::max(placementReach_, copyDepth + checked->placementReach);
            return std::move(checked->plan);
        }
        // Too deep or too many here: planning it again fails at the same place it always did.
    }
    // Named after the template's file, so that errors and reference locations inside the copy
    // point there and not at the placing file.
    ObjectTreePlanner copy(*this, source.file());
    copy.addRoot(source.object());
    return copy.finish();
}

void ObjectTreePlanner::addReference(PendingReference reference) {
    // Recorded now, because by the time finish() can report a missing target the context has moved
    // on to other objects.
    reference.location = location();
    pending_.push_back(std::move(reference));
}

std::unique_ptr<PlannedObject> ObjectTreePlanner::planEntry(const nlohmann::json& entry,
                                                            const std::string& parentPath) {
    // The entry's own name is not known to be valid yet, so early errors are reported at the
    // parent.
    setObject(parentPath);
    setComponent("");
    if (!entry.is_object()) fail("expected an object entry, got " + describe(entry));
    if (entry.contains("template")) return planTemplatePlacement(entry, parentPath);
    // Stands in for an absent name as a JSON null, so that objectName reports both the missing and
    // the malformed case. It is static because name refers to it.
    static const nlohmann::json missing;
    const nlohmann::json& name = entry.contains("name") ? entry["name"] : missing;
    return planObject(entry, childPath(parentPath, objectName(name, *this)));
}

std::unique_ptr<PlannedObject> ObjectTreePlanner::planObject(const nlohmann::json& entry, const std::string& path) {
    setObject(path);
    rejectUnknownKeys(entry, kObjectKeys, "an object entry", *this);
    // Counted before the object is allocated and before its children are visited, so an oversized
    // load stops at the first object past the limit.
    if (++plannedObjects_ > kMaxPlannedObjects)
        fail("refused: one load plans at most " + std::to_string(kMaxPlannedObjects) +
             " objects, templates and their placements included");

    auto object = std::make_unique<PlannedObject>();
    object->name = entry["name"].get<std::string>();
    readKey(entry, "tag", object->tag, *this);
    readKey(entry, "active", object->active, *this);
    readKey(entry, "position", object->position, *this);
    readKey(entry, "rotation", object->rotation, *this);
    readKey(entry, "scale", object->scale, *this);
    // Not read with readKey: the int codec would refuse a layer name, and decodeLayer takes both
    // names and indices.
    if (const auto layer = entry.find("layer"); layer != entry.end()) {
        FieldScope scope(*this, "layer");
        object->layer = decodeLayer(*layer, *this);
    }

    if (const nlohmann::json* components = findArray(entry, "components", *this))
        for (const nlohmann::json& component : *components) planComponent(component, *object, path);
    if (const nlohmann::json* children = findArray(entry, "children", *this))
        for (const nlohmann::json& child : *children) object->children.push_back(planEntry(child, path));
    return object;
}

std::unique_ptr<PlannedObject> ObjectTreePlanner::planTemplatePlacement(const nlohmann::json& entry,
                                                                        const std::string& parentPath) {
    const nlohmann::json& templateName = entry["template"];
    if (!templateName.is_string()) {
        FieldScope scope(*this, "template");
        fail("expected a template name, got " + describe(templateName));
    }
    // Without a name, a placement of "Crate" is called "Crate(Clone)", and that is the name
    // reference paths must use.
    const auto givenName = entry.find("name");
    const std::string name =
        givenName != entry.end() ? objectName(*givenName, *this) : templateName.get<std::string>() + "(Clone)";
    const std::string path = childPath(parentPath, name);
    setObject(path);
    rejectUnknownKeys(entry, kPlacementKeys, "a template placement", *this);

    const Template* source = nullptr;
    {
        FieldScope scope(*this, "template");
        source = &templateAsset(templateName.get_ref<const std::string&>());
    }
    // Recorded for this placement's own depth. Deeper ones raise it through the shared reference,
    // so it ends as the deepest placement met.
    placementReach_ = std::max(placementReach_, placementDepth_);
    if (placementDepth_ >= kMaxPlacementDepth)
        fail("refused: template placements nest deeper than " + std::to_string(kMaxPlacementDepth) + " levels");
    // The copy's own references resolve inside the copy, before its root is renamed.
    ObjectTreePlan copied = planCopy(*source);
    // These go in before this file's own references, which finish() appends. Binding follows that
    // order, so a reference set by an override is bound after the one it replaces. The targets are
    // heap objects, so they stay valid as the copy's root moves into this tree.
    for (auto& reference : copied.references_) plan_.references_.push_back(std::move(reference));

    // planCopy plans exactly one root, the template's object.
    std::unique_ptr<PlannedObject> root = std::move(copied.roots_.front());
    root->name = name;
    setObject(path);
    readKey(entry, "position", root->position, *this);
    readKey(entry, "rotation", root->rotation, *this);
    readKey(entry, "active", root->active, *this);
    // A placement may add components and children to the copy: a car of the
    // game is the vehicle package's chassis plus the game's own components.
    if (const nlohmann::json* components = findArray(entry, "components", *this))
        for (const nlohmann::json& component : *components) planComponent(component, *root, path);
    if (const nlohmann::json* children = findArray(entry, "children", *this))
        for (const nlohmann::json& child : *children) root->children.push_back(planEntry(child, path));
    // And it may change fields of the copy's components; references in them
    // name objects of this file, the copy included.
    if (const nlohmann::json* overrides = findArray(entry, "overrides", *this))
        for (const nlohmann::json& fieldOverride : *overrides) planOverride(fieldOverride, *root, path);
    return root;
}

void ObjectTreePlanner::planOverride(const nlohmann::json& entry, PlannedObject& root, const std::string& rootPath) {
    setObject(rootPath);
    setComponent("");
    if (!entry.is_object())
        fail("expected an override {\"object\": \"Child/Path\", \"type\": \"<TypeName>\", \"fields\": {...}}, got " +
             describe(entry));
    rejectUnknownKeys(entry, kOverrideKeys, "an override", *this);

    PlannedObject* target = &root;
    // Without "object", or with an empty path, the override applies to the placement's root.
    if (const auto object = entry.find("object"); object != entry.end()) {
        FieldScope scope(*this, "object");
        if (!object->is_string()) fail("expected a path inside the placed template, got " + describe(*object));
        const std::string inside = object->get<std::string>();
        if (!inside.empty()) {
            // The search starts at the root's children, so the path leaves out the root's name:
            // "Body/Door", not "Car/Body/Door".
            target = findByPath(root.children, inside);
            if (target == nullptr) fail("the placed template has no object \"" + inside + "\"");
            setObject(childPath(rootPath, inside));
        }
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) fail("an override needs the \"type\" of the component it changes");
    const std::string& typeName = type->get_ref<const std::string&>();
    setComponent(typeName);
    const TypeDescription* description = types().find(typeName);
    if (description == nullptr || description->kind() != TypeKind::Component) fail("unknown component type");
    // Matches on the component's actual type, so naming a base class does not find a derived
    // component. With several of one type, the first is changed. Components added by the placement
    // are already in the list and can be overridden too.
    const auto planned = std::find_if(target->components.begin(), target->components.end(), [&](const PlannedComponent& c) {
        return types().find(std::type_index(typeid(*c.component))) == description;
    });
    if (planned == target->components.end()) fail("the object has no component of this type to override");
    if (const auto fields = entry.find("fields"); fields != entry.end())
        description->decodeFields(*fields, description->fieldsOf(*planned->component), *this);
    setComponent("");
}

void ObjectTreePlanner::planComponent(const nlohmann::json& entry, PlannedObject& object, const std::string& path) {
    setObject(path);
    setComponent("");
    // find is called on objects only, and the test below checks is_object() first, so type is
    // dereferenced only when the key was found.
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string())
        fail("expected a component entry {\"type\": \"<TypeName>\", \"fields\": {...}}, got " + describe(entry));
    const std::string& typeName = type->get_ref<const std::string&>();
    setComponent(typeName);
    rejectUnknownKeys(entry, kComponentKeys, "a component entry", *this);

    const TypeDescription* description = types().find(typeName);
    if (description == nullptr || description->kind() != TypeKind::Component) fail("unknown component type");
    // Created before its fields are read, because decoding writes straight into the component.
    // Without an "enabled" key it stays enabled.
    PlannedComponent planned{description->createComponent(), true};
    readKey(entry, "enabled", planned.enabled, *this);
    if (const auto fields = entry.find("fields"); fields != entry.end())
        description->decodeFields(*fields, description->fieldsOf(*planned.component), *this);
    // Moving the entry, or growing the list later, moves the owning pointer and not the component,
    // so field addresses held by pending references stay valid.
    object.components.push_back(std::move(planned));
    // Cleared so that a later error about the object is not reported against this component.
    setComponent("");
}

}  // namespace engine
