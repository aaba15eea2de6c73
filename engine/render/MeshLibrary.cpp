/*
 * Resolves a mesh name to mesh data and keeps the outcome. find looks in the cache, then among the
 * built-in solids, and last has load read a JSON file, whose parts go one by one through addPart
 * into a MeshBuilder. The field helpers and addPart throw MeshFileError, which load turns into a
 * log line and a null result.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/Log.h"
#include "engine/data/JsonText.h"
#include "engine/render/MeshBuilder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {

// A problem in a mesh file, reported with where it was found.
struct MeshFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing field takes the fallback, while a present one of another type, null included, is an
// error. The contains test has to come first, since operator[] on a const json requires the key to
// exist.
float number(const nlohmann::json& part, const char* field, float fallback) {
    if (!part.contains(field)) return fallback;
    const auto& value = part[field];
    if (!value.is_number()) throw MeshFileError(std::string("field \"") + field + "\": expected a number");
    return value.get<float>();
}

// An absent field takes the fallback as in number, but a present array must hold exactly N
// numbers: [1, 2] for a size is refused, not padded.
template <int N>
glm::vec<N, float> vector(const nlohmann::json& part, const char* field, glm::vec<N, float> fallback) {
    if (!part.contains(field)) return fallback;
    const auto& value = part[field];
    if (!value.is_array() || value.size() != N)
        throw MeshFileError(std::string("field \"") + field + "\": expected " + std::to_string(N) + " numbers");
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        if (!value[i].is_number())
            throw MeshFileError(std::string("field \"") + field + "\": expected " + std::to_string(N) + " numbers");
        out[i] = value[i].get<float>();
    }
    return out;
}

void addPart(MeshBuilder& builder, const nlohmann::json& part) {
    if (!part.is_object()) throw MeshFileError("expected an object");
    if (!part.contains("shape") || !part["shape"].is_string())
        throw MeshFileError("field \"shape\": expected \"box\", \"cylinder\" or \"sphere\"");
    const std::string shape = part["shape"].get<std::string>();
    const int slot = static_cast<int>(number(part, "slot", 0.0f));
    // The cast above drops fractions, so 1.9 picks slot 1. The upper bound limits how many index
    // lists MeshBuilder creates, as it makes one for each slot up to the highest used.
    if (slot < 0 || slot > 15) throw MeshFileError("field \"slot\": expected 0 to 15");
    const SolidPose pose{vector<3>(part, "position", Vec3(0.0f)), fromEuler(vector<3>(part, "rotation", Vec3(0.0f)))};
    if (shape == "box") {
        builder.addBox(slot, pose, vector<3>(part, "size", Vec3(1.0f)), vector<2>(part, "topScale", Vec2(1.0f)));
    } else if (shape == "cylinder") {
        // topRadius falls back to the radius just read, so a part that gives only a radius of 0.3
        // is a straight cylinder.
        const float radius = number(part, "radius", 0.5f);
        builder.addCylinder(slot, pose, radius, number(part, "topRadius", radius), number(part, "height", 1.0f),
                            static_cast<int>(number(part, "segments", 16.0f)));
    } else if (shape == "sphere") {
        builder.addSphere(slot, pose, number(part, "radius", 0.5f), static_cast<int>(number(part, "rings", 8.0f)),
                          static_cast<int>(number(part, "segments", 12.0f)));
    } else {
        throw MeshFileError("field \"shape\": \"" + shape + "\" is not \"box\", \"cylinder\" or \"sphere\"");
    }
}

// Names match exactly, case included; null tells find to try a file instead.
std::unique_ptr<MeshData> builtIn(std::string_view name) {
    MeshBuilder builder;
    if (name == "Box") builder.addBox(0, {}, Vec3(1.0f));
    else if (name == "Cylinder") builder.addCylinder(0, {}, 0.5f, 0.5f, 1.0f, 20);
    else if (name == "Cone") builder.addCylinder(0, {}, 0.5f, 0.0f, 1.0f, 20);
    else if (name == "Sphere") builder.addSphere(0, {}, 0.5f, 10, 16);
    else return nullptr;
    return std::make_unique<MeshData>(builder.build());
}

// The name is pasted into a file path, where a slash, a backslash or ".." could lead out of the
// meshes directory.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

MeshLibrary::MeshLibrary(std::string assetDirectory) : directory_(std::move(assetDirectory)) {}

// Built-in names win over files, so a meshes/Box.json is never read. The map owns each mesh and
// entries are not erased or replaced, so a returned pointer stays valid while the library lives.
const MeshData* MeshLibrary::find(std::string_view name) {
    if (auto found = meshes_.find(name); found != meshes_.end()) return found->second.get();
    std::unique_ptr<MeshData> mesh = builtIn(name);
    if (!mesh) mesh = load(std::string(name));
    return meshes_.emplace(std::string(name), std::move(mesh)).first->second.get();
}

std::unique_ptr<MeshData> MeshLibrary::load(const std::string& name) const {
    if (!isPlainName(name)) {
        Log::error("Mesh \"" + name + "\" refused: a mesh name is a plain file name");
        return nullptr;
    }
    const std::string file = "meshes/" + name + ".json";
    std::ifstream in(directory_ + "/" + file, std::ios::binary);
    if (!in) {
        Log::error("Mesh \"" + name + "\" not found: no file " + file);
        return nullptr;
    }
    nlohmann::json json;
    try {
        json = parseJsonText(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    } catch (const JsonTextError& error) {
        Log::error(file + ": not valid JSON: " + error.what());
        return nullptr;
    }
    // An empty list is refused too, so a loaded mesh has at least one part.
    if (!json.is_object() || !json.contains("parts") || !json["parts"].is_array() || json["parts"].empty()) {
        Log::error(file + ": field \"parts\": expected a list of solids");
        return nullptr;
    }
    MeshBuilder builder;
    const auto& parts = json["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        try {
            addPart(builder, parts[i]);
        } catch (const MeshFileError& e) {
            // Parts are counted from 0. One bad part abandons the whole mesh, including the solids
            // already built.
            Log::error(file + ": part " + std::to_string(i) + ", " + e.what());
            return nullptr;
        }
    }
    return std::make_unique<MeshData>(builder.build());
}

}  // namespace engine
