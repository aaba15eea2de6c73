#pragma once
// The data files under one asset directory:
//
//   settings/<name>.json   {"type": "TX_Settings", "fields": {...}}
//   templates/<name>.json  {"object": {...object...}}
//   scenes/<name>.json     {"objects": [...objects...]}
//
// An object entry:
//   {"name": "Car", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [1, 1, 1],
//    "components": [{"type": "TypeName", "enabled": true, "fields": {...}}],
//    "children": [...objects...]}
// Every key but "name" is optional; the pose is local to the parent. An entry
// may instead place a template:
//   {"template": "Name", "name": "...", "position": ..., "rotation": ..., "active": ...,
//    "components": [...], "children": [...],
//    "overrides": [{"object": "Child/Path", "type": "TypeName", "fields": {...}}]}
// whose root is named "Name(Clone)" unless "name" is given. Components and
// children are added to the copy; an override sets fields of the first
// component of that type on an object of the copy (its root when "object" is
// missing or empty), leaving its other fields as the template has them. Field values:
// FieldCodec.h. References ({"ref": "Root/Child"}) name objects of the same
// file by their path from a root of that file.
//
// Settings assets and templates are cached by name for the life of the
// library (with each template, until its first copy takes it, the checked
// plan its load made), and so is the parsed text of each scene file built (the garage is
// built again after every race; the game's scenes together parse to a few MB). Names are plain file names: a name with '/', '\', ".." or an
// absolute path is refused. Every failure is one error log line naming the
// file, object path, component and field where they apply; a failed load
// returns nothing and leaves nothing in the engine.

#include "engine/Math.h"
#include "engine/data/SettingsAsset.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

struct CheckedCopy;
class DecodeContext;
class Engine;
class ObjectTreePlanner;
class SceneObject;
class Template;
class TypeRegistry;

class AssetLibrary {
public:
    // Builds into engine the objects that its files describe with types.
    AssetLibrary(Engine& engine, TypeRegistry& types, std::string assetDirectory);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::string& directory() const { return directory_; }

    // The settings asset of that name, or null (and a log line) when it is
    // missing, broken or not a T. The same pointer every time; a failure is
    // remembered too, so asking again (every frame) neither reads the file
    // nor logs again.
    template <class T>
    [[nodiscard]] T* load(std::string_view assetName) {
        static_assert(std::is_base_of_v<SettingsAsset, T>);
        SettingsAsset* asset = findSettings(assetName);
        if (asset == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr) logWrongType(*asset, typeid(T));
        return typed;
    }

    // The template of that name, or null (and a log line, once: a failure is remembered).
    [[nodiscard]] const Template* findTemplate(std::string_view name);

    // A copy of the template placed at a world position and rotation, under
    // parent (null: a root of the active scene). Active copies run onCreate
    // and onEnable inside the call. Null (and a log line) on failure.
    SceneObject* instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent);
    // A copy under parent placed by the template's own pose, read as local
    // to parent (as a placement in a scene file would be).
    SceneObject* instantiateLocal(const Template& source, SceneObject& parent);

    // Builds "scenes/<name>.json" into the engine's active scene; the roots
    // finish construction in file order. False (and a log line) on failure,
    // with nothing built.
    [[nodiscard]] bool buildScene(std::string_view sceneName);

private:
    friend class DecodeContext;
    friend class ObjectTreePlanner;

    // Without placeInWorld the root keeps the template's own pose under parent.
    SceneObject* instantiateCopy(const Template& source, SceneObject* parent, bool placeInWorld, Vec3 position,
                                 Quat rotation);

    // Why an asset is not of the wanted type: "is a TX_A, not a TX_B".
    std::string wrongTypeReason(const SettingsAsset& asset, std::type_index wanted) const;

    SettingsAsset* findSettings(std::string_view name);
    void logWrongType(const SettingsAsset& asset, std::type_index wanted);

    // Loaded or cached; a problem throws a DataError. A problem with the name
    // or a missing file is reported at the referrer's field when there is one.
    SettingsAsset& requireSettings(std::string_view name, const DecodeContext* referrer);
    const Template& requireTemplate(std::string_view name, const DecodeContext* referrer);
    // The parsed file of a scene, read on its first build and kept; a missing
    // or unparsable file throws a DataError (and is read again next time).
    // The plan made when source was checked, once (null afterwards, or for a
    // template of another library).
    std::unique_ptr<CheckedCopy> takeCheckedCopy(const Template& source);
    const nlohmann::json& sceneDocument(std::string_view sceneName, const std::string& file);

    Engine& engine_;  // what the files build into; it owns this library
    TypeRegistry& types_;
    std::string directory_;
    std::map<std::string, std::unique_ptr<SettingsAsset>, std::less<>> settings_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<const Template*, std::unique_ptr<CheckedCopy>> checkedCopies_;  // not yet handed out
    std::map<std::string, std::unique_ptr<const nlohmann::json>, std::less<>> sceneDocuments_;  // by file
    std::vector<std::string> loading_;  // files being read, to catch assets that need themselves
    // Names whose load failed when asked for by name (a scene field that names
    // one still reads it and fails at that field).
    std::set<std::string, std::less<>> failedSettings_;
    std::set<std::string, std::less<>> failedTemplates_;
    std::set<std::pair<std::string, std::type_index>> wrongTypesLogged_;
};

}  // namespace engine
