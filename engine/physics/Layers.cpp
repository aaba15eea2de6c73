/*
 * Keeps one table of layer names and of which layers collide, shared by the whole process, and
 * answers lookups by index or name. LayerMask::of turns names into bits through Layers::index.
 * Indices are checked before the table is touched: setters log and change nothing, while getters
 * return an empty name, false or an empty mask.
 */
#include "engine/physics/Layers.h"

#include "engine/Log.h"

#include <array>

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    std::array<std::uint32_t, Layers::kCount> collides;  // row i: bit j set when i and j collide

    LayerTable() { setDefaults(); }

    void setDefaults() {
        // Clears the names given since, as reset() runs this on a table already in use.
        names = {};
        names[0] = "Default";
        names[1] = "Vehicle";
        names[2] = "Ground";
        names[3] = "Police";
        names[4] = "Trigger";
        names[5] = "Prop";
        collides.fill(0xFFFFFFFFu);
    }
};

LayerTable& table() {
    // Built on first use, so calls made during static initialisation find it ready.
    static LayerTable layers;
    return layers;
}

bool inRange(int index) { return index >= 0 && index < Layers::kCount; }

}  // namespace

LayerMask LayerMask::of(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (std::string_view name : layerNames) {
        const int index = Layers::index(name);
        if (index < 0) {
            Log::warning("Layer mask: no layer is named \"" + std::string(name) + "\"; it is left out");
            continue;
        }
        mask = mask.with(index);
    }
    return mask;
}

const std::string& Layers::name(int index) {
    static const std::string none;
    return inRange(index) ? table().names[static_cast<std::size_t>(index)] : none;
}

int Layers::index(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them. With duplicate names the lowest index wins.
    if (name.empty()) return -1;
    const auto& names = table().names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

void Layers::setName(int index, std::string name) {
    if (!inRange(index)) {
        Log::error("Layer " + std::to_string(index) + " is outside 0..31; it cannot be named \"" + name + "\"");
        return;
    }
    table().names[static_cast<std::size_t>(index)] = std::move(name);
}

void Layers::setCollision(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) {
        Log::error("Layer collision " + std::to_string(a) + "/" + std::to_string(b) + ": layers are 0..31");
        return;
    }
    auto& rows = table().collides;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    // Both rows change together to keep the table symmetric: setCollision(1, 3, false) clears bit
    // 3 of row 1 and bit 1 of row 3, so collides(3, 1) is false too.
    if (collide) {
        rows[ua] |= 1u << b;
        rows[ub] |= 1u << a;
    } else {
        rows[ua] &= ~(1u << b);
        rows[ub] &= ~(1u << a);
    }
}

bool Layers::collides(int a, int b) {
    if (!inRange(a) || !inRange(b)) return false;
    return (table().collides[static_cast<std::size_t>(a)] >> b) & 1u;
}

LayerMask Layers::collisionMask(int layer) {
    return inRange(layer) ? LayerMask(table().collides[static_cast<std::size_t>(layer)]) : LayerMask::nothing();
}

void Layers::reset() { table().setDefaults(); }

}  // namespace engine
