#pragma once
// What a data-file reader carries while it decodes one file: where it is
// (file, object path, component, field path) so that every problem becomes
// one log line naming all of them, and the asset library that settings assets
// and templates named by fields are loaded from.
//
// Decoding stops at the first problem: fail() throws a DataError whose text is
// the complete line. The exception never leaves the data loader; the public
// calls (AssetLibrary) catch it, log it and return nothing.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AssetLibrary;
class Layers;
class Component;
class SceneObject;
class SettingsAsset;
class Template;
class TypeRegistry;

// A problem in a data file. what() is the whole log line:
// Data file "<file>": object "<Root/Child>", component "<Type>", field "<name>": <what is wrong>
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference field ({"ref": "Path/To/Object"}) waiting for the rest of its
// file: the loader finds the target once every object is read, then binds the
// field after the objects exist.
struct PendingReference {
    std::string path;  // from a root of the file, e.g. "Car/Body"
    // The component type wanted on the target; empty for a plain object reference.
    std::optional<std::type_index> componentType;
    // Finds the wanted component among the target's, or null when it has none.
    std::function<Component*(const std::vector<Component*>&)> pick;
    // Stores the target (and the picked component) in the field.
    std::function<void(SceneObject&, Component*)> bind;
    std::string location;  // the error-line prefix of the field; filled in by the object tree planner
};

class DecodeContext {
public:
    // file: the path relative to the asset directory, as shown in error lines.
    DecodeContext(AssetLibrary& library, TypeRegistry& types, std::string file);
    virtual ~DecodeContext() = default;
    DecodeContext(const DecodeContext&) = delete;
    DecodeContext& operator=(const DecodeContext&) = delete;

    TypeRegistry& types() const { return types_; }
    // The layer names of the engine the file is read into.
    const Layers& layers() const;
    const std::string& file() const { return file_; }

    // Where decoding is; empty strings mean "not inside one".
    void setObject(std::string_view path) { objectPath_.assign(path); }
    void setComponent(std::string_view typeName) { component_.assign(typeName); }

    // Names one step of the field path while it lives: a field name, or an
    // index into a list ("rows" then [2] then "price" reads rows[2].price).
    // The name is not copied: it must outlive the scope (a key of the value
    // being read, or a literal).
    class FieldScope {
    public:
        FieldScope(DecodeContext& context, std::string_view name);
        FieldScope(DecodeContext& context, std::size_t index);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        DecodeContext& context_;
    };

    // The error-line prefix for the current place.
    std::string location() const;
    // Throws a DataError: location() + ": " + what.
    [[noreturn]] void fail(std::string_view what) const;

    // A short rendering of a JSON value for error lines ("fast", 1.5, an object).
    static std::string describe(const nlohmann::json& value);

    // The number of elements of an array; anything else fails.
    std::size_t arrayLength(const nlohmann::json& value) const;
    // An element of an array, index below its arrayLength().
    static const nlohmann::json& arrayElement(const nlohmann::json& array, std::size_t index);

    // {"asset": "Name"} gives the name, null gives nothing; anything else fails.
    std::optional<std::string> assetName(const nlohmann::json& value) const;
    // {"ref": "Path"} gives the path, null gives nothing; anything else fails.
    std::optional<std::string> referencePath(const nlohmann::json& value) const;

    // Loaded (or cached) through the asset library; a missing or broken asset fails.
    SettingsAsset& settingsAsset(std::string_view name);
    const Template& templateAsset(std::string_view name);
    [[noreturn]] void failWrongAssetType(const SettingsAsset& asset, std::type_index wanted) const;

    // Registered enums and structs, looked up by their C++ type.
    std::int64_t decodeEnum(const nlohmann::json& value, std::type_index type);
    void decodeStruct(const nlohmann::json& value, void* instance, std::type_index type);

    // Records a reference field; only scene and template files have objects
    // to refer to, so other files fail here.
    void deferReference(PendingReference reference);

protected:
    // Keeps a deferred reference; this one fails, as only scene and template files have objects.
    virtual void addReference(PendingReference reference);

private:
    AssetLibrary& library_;
    TypeRegistry& types_;
    std::string file_;
    std::string objectPath_;
    std::string component_;
    struct FieldStep {
        std::string_view name;  // empty for an index
        std::size_t index = 0;
        bool isIndex = false;
    };
    std::vector<FieldStep> fieldPath_;
};

}  // namespace engine
