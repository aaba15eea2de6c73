#pragma once
// One row of the mission table on the scene's CarMemoryManager: which car
// template a mission lends the player and where that car comes out.

#include "engine/Math.h"

#include <string>

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

struct MissionCarData {
    const engine::Template* carPrefab = nullptr;  // may be empty: the row then lends nothing
    engine::Vec3 spawnPosition{0.0f};             // world metres
    engine::Quat spawnRotation = engine::identityRotation();
    // Looked up by exact, case-sensitive comparison; the first equal row wins.
    std::string missionId;

    static void describe(engine::TypeBuilder<MissionCarData>& type);
};
