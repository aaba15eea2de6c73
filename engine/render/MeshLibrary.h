#pragma once
// The meshes that MeshRenderer names, built from simple solids (MeshBuilder).
//
// Built in: "Box" (a 1 m cube), "Cylinder" (radius 0.5 m, 1 m tall along +y),
// "Cone" (the same, pointed at the top) and "Sphere" (radius 0.5 m). They
// are meant to be sized by MeshRenderer::size.
//
// Any other name is read from "meshes/<name>.json" under the asset directory:
//
//   {"parts": [
//     {"shape": "box", "slot": 0, "position": [x, y, z], "rotation": [x, y, z],
//      "size": [x, y, z], "topScale": [x, z]},
//     {"shape": "cylinder", "slot": 1, "radius": 0.34, "topRadius": 0.34,
//      "height": 0.24, "segments": 18, "rotation": [0, 0, 90]},
//     {"shape": "sphere", "radius": 0.5, "rings": 8, "segments": 12}]}
//
// Only "shape" is required; poses are metres and Euler degrees in the mesh's
// frame, slots pick the renderer's material. A missing or broken file is one
// error log line (file, part, field) and the name then draws nothing; the
// result is cached either way, so the line is not repeated every frame.

#include "engine/render/MeshData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MeshLibrary {
public:
    explicit MeshLibrary(std::string assetDirectory);

    // The mesh of that name, or null when it cannot be had (logged once).
    const MeshData* find(std::string_view name);

private:
    std::unique_ptr<MeshData> load(const std::string& name) const;

    std::string directory_;
    std::map<std::string, std::unique_ptr<MeshData>, std::less<>> meshes_;  // null: failed
};

}  // namespace engine
