#include "engine/data/AssetLibrary.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/JsonText.h"
#include "engine/data/ObjectTreePlanner.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Asset names are file names inside one folder of the asset directory.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The parsed file, or nothing when there is no such file; text that does not
// parse (syntax, a number out of range, nesting too deep) throws.
std::optional<nlohmann::json> readDataFile(const std::string& directory, const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(directory) / file;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("Data file \"" + file + "\": could not be opened for reading");
    // One read of the whole file (the scenes are hundreds of KB; a character
    // at a time through a stream iterator costs as much as a tenth of parsing).
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = std::move(whole).str();
    try {
        return parseJsonText(text);
    } catch (const JsonTextError& error) {
        throw DataError("Data file \"" + file + "\": " + error.what());
    }
}

// A file's top level: an object with the required key and no keys but the allowed ones.
void checkTopLevel(const nlohmann::json& document, std::string_view required,
                   std::initializer_list<std::string_view> allowed, std::string_view shape, DecodeContext& context) {
    bool knownKeys = document.is_object();
    for (const auto& item : document.items())
        knownKeys = knownKeys && std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end();
    if (!knownKeys || !document.contains(required))
        context.fail("expected " + std::string(shape) + " at the top level");
}

// Stops an asset that needs itself (directly or through others) from loading forever.
class LoadingGuard {
public:
    LoadingGuard(std::vector<std::string>& loading, std::string file) : loading_(loading) {
        loading_.push_back(std::move(file));
    }
    ~LoadingGuard() { loading_.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    std::vector<std::string>& loading_;
};

// A problem with an asset as a whole (its name, its file): reported at the
// field that named it, or on its own line.
[[noreturn]] void refuse(const DecodeContext* referrer, std::string_view kind, std::string_view name,
                         std::string_view why) {
    // Quoted as JSON, so that a control character (a NUL would end the line
    // early) or a stray byte of the name shows as an escape.
    const std::string quoted =
        nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string text = std::string(kind) + " " + quoted + ": " + std::string(why);
    if (referrer != nullptr) referrer->fail(text);
    std::string line = text;
    line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
    throw DataError(line);
}

// Settings assets naming settings assets, and templates placing templates,
// load inside each other; this bounds the chain (and so the stack). The
// game's own chains are a few links long.
constexpr std::size_t kMaxNestedLoads = 16;

constexpr std::string_view kNotPlain = "refused: an asset name is a plain file name, without '/', '\\' or \"..\"";

void refuseDeepLoading(const std::vector<std::string>& loading, const DecodeContext* referrer, std::string_view kind,
                       std::string_view name) {
    if (loading.size() >= kMaxNestedLoads)
        refuse(referrer, kind, name,
               "refused: assets load inside each other deeper than " + std::to_string(kMaxNestedLoads) + " levels");
}

}  // namespace

AssetLibrary::AssetLibrary(Engine& engine, TypeRegistry& types, std::string assetDirectory)
    : engine_(engine), types_(types), directory_(std::move(assetDirectory)) {}

AssetLibrary::~AssetLibrary() = default;

SettingsAsset* AssetLibrary::findSettings(std::string_view name) {
    if (failedSettings_.contains(name)) return nullptr;
    try {
        return &requireSettings(name, nullptr);
    } catch (const DataError& error) {
        Log::error(error.what());
        failedSettings_.emplace(name);
        return nullptr;
    }
}

const Template* AssetLibrary::findTemplate(std::string_view name) {
    if (failedTemplates_.contains(name)) return nullptr;
    try {
        return &requireTemplate(name, nullptr);
    } catch (const DataError& error) {
        Log::error(error.what());
        failedTemplates_.emplace(name);
        return nullptr;
    }
}

std::string AssetLibrary::wrongTypeReason(const SettingsAsset& asset, std::type_index wanted) const {
    return "is a " + types_.nameOf(typeid(asset)) + ", not a " + types_.nameOf(wanted);
}

void AssetLibrary::logWrongType(const SettingsAsset& asset, std::type_index wanted) {
    if (!wrongTypesLogged_.emplace(asset.assetName(), wanted).second) return;
    Log::error("Settings asset \"" + asset.assetName() + "\" " + wrongTypeReason(asset, wanted));
}

SettingsAsset& AssetLibrary::requireSettings(std::string_view name, const DecodeContext* referrer) {
    if (const auto cached = settings_.find(name); cached != settings_.end()) return *cached->second;
    constexpr std::string_view kind = "settings asset";
    if (!isPlainName(name)) refuse(referrer, kind, name, kNotPlain);
    const std::string file = "settings/" + std::string(name) + ".json";
    if (std::find(loading_.begin(), loading_.end(), file) != loading_.end())
        refuse(referrer, kind, name, "it refers back to itself while it loads");
    refuseDeepLoading(loading_, referrer, kind, name);
    LoadingGuard guard(loading_, file);

    std::optional<nlohmann::json> document = readDataFile(directory_, file);
    if (!document) refuse(referrer, kind, name, "no file \"" + file + "\" in " + directory_);
    DecodeContext context(*this, types_, file);
    checkTopLevel(*document, "type", {"type", "fields"}, R"({"type": "<asset type>", "fields": {...}})", context);
    const nlohmann::json& typeName = (*document)["type"];
    const TypeDescription* type = typeName.is_string() ? types_.find(typeName.get<std::string>()) : nullptr;
    if (type == nullptr || type->kind() != TypeKind::Asset)
        context.fail(DecodeContext::describe(typeName) + " is not a registered settings asset type");

    std::unique_ptr<SettingsAsset> asset = type->createAsset();
    asset->assetName_ = std::string(name);
    if (document->contains("fields")) type->decodeFields((*document)["fields"], type->fieldsOf(*asset), context);
    return *settings_.emplace(std::string(name), std::move(asset)).first->second;
}

const Template& AssetLibrary::requireTemplate(std::string_view name, const DecodeContext* referrer) {
    if (const auto cached = templates_.find(name); cached != templates_.end()) return *cached->second;
    constexpr std::string_view kind = "template";
    if (!isPlainName(name)) refuse(referrer, kind, name, kNotPlain);
    const std::string file = "templates/" + std::string(name) + ".json";
    if (std::find(loading_.begin(), loading_.end(), file) != loading_.end())
        refuse(referrer, kind, name, "it contains itself");
    refuseDeepLoading(loading_, referrer, kind, name);
    LoadingGuard guard(loading_, file);

    std::optional<nlohmann::json> document = readDataFile(directory_, file);
    if (!document) refuse(referrer, kind, name, "no file \"" + file + "\" in " + directory_);
    ObjectTreePlanner planner(*this, types_, file);
    checkTopLevel(*document, "object", {"object"}, R"({"object": {...}})", planner);
    auto loaded = std::make_unique<Template>(std::string(name), std::move((*document)["object"]));
    // Checked once, by planning a copy, which the first copy asked for takes.
    planner.addRoot(loaded->object());
    auto checked = std::make_unique<CheckedCopy>(planner.finishChecked());
    const Template& stored = *templates_.emplace(std::string(name), std::move(loaded)).first->second;
    checkedCopies_.emplace(&stored, std::move(checked));
    return stored;
}

SceneObject* AssetLibrary::instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent) {
    return instantiateCopy(source, parent, true, position, rotation);
}

SceneObject* AssetLibrary::instantiateLocal(const Template& source, SceneObject& parent) {
    return instantiateCopy(source, &parent, false, Vec3(0.0f), identityRotation());
}

SceneObject* AssetLibrary::instantiateCopy(const Template& source, SceneObject* parent, bool placeInWorld,
                                           Vec3 position, Quat rotation) {
    try {
        // A copy at the top is planned under the same limits as the check, so its plan serves as it is.
        std::unique_ptr<CheckedCopy> checked = takeCheckedCopy(source);
        ObjectTreePlan plan = checked ? std::move(checked->plan) : [&] {
            ObjectTreePlanner planner(*this, types_, source.file());
            planner.addRoot(source.object());
            return planner.finish();
        }();
        plan.roots().front()->name = source.name() + "(Clone)";
        return std::move(plan)
            .build(EngineKey{}, engine_, parent,
                   [&](SceneObject& root) {
                       if (placeInWorld) root.transform().setPositionAndRotation(position, rotation);
                   })
            .front();
    } catch (const DataError& error) {
        Log::error(error.what());
        return nullptr;
    }
}

std::unique_ptr<CheckedCopy> AssetLibrary::takeCheckedCopy(const Template& source) {
    const auto kept = checkedCopies_.find(&source);
    if (kept == checkedCopies_.end()) return nullptr;
    std::unique_ptr<CheckedCopy> checked = std::move(kept->second);
    checkedCopies_.erase(kept);
    return checked;
}

const nlohmann::json& AssetLibrary::sceneDocument(std::string_view sceneName, const std::string& file) {
    if (const auto cached = sceneDocuments_.find(file); cached != sceneDocuments_.end()) return *cached->second;
    std::optional<nlohmann::json> document = readDataFile(directory_, file);
    if (!document) refuse(nullptr, "scene", sceneName, "no file \"" + file + "\" in " + directory_);
    return *sceneDocuments_.emplace(file, std::make_unique<const nlohmann::json>(std::move(*document)))
                .first->second;
}

bool AssetLibrary::buildScene(std::string_view sceneName) {
    try {
        if (!isPlainName(sceneName)) refuse(nullptr, "scene", sceneName, kNotPlain);
        const std::string file = "scenes/" + std::string(sceneName) + ".json";
        const nlohmann::json& document = sceneDocument(sceneName, file);
        ObjectTreePlanner planner(*this, types_, file);
        checkTopLevel(document, "objects", {"objects"}, R"({"objects": [...]})", planner);
        const nlohmann::json& objects = document["objects"];
        if (!objects.is_array()) planner.fail("\"objects\" must be an array, got " + DecodeContext::describe(objects));
        for (const nlohmann::json& entry : objects) planner.addRoot(entry);

        // Every root is built before any hook runs, then hooks run root by root in file order.
        planner.finish().build(EngineKey{}, engine_, nullptr);
        return true;
    } catch (const DataError& error) {
        Log::error(error.what());
        return false;
    }
}

}  // namespace engine
