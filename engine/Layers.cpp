/*
 * Holds the layer names and the collision matrix, one 32-bit row per layer, and turns names into
 * indices and masks. Setters log and refuse an index out of range, while lookups quietly return an
 * empty name, -1, false or an empty mask.
 */
#include "engine/Layers.h"

#include "engine/Log.h"

namespace engine {
namespace {

bool inRange(int index) { return index >= 0 && index < Layers::kCount; }

}  // namespace

LayerMask Layers::mask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask out;
    for (std::string_view name : layerNames) {
        const int found = index(name);
        if (found < 0) {
            Log::warning("Layer mask: no layer is named \"" + std::string(name) + "\"; it is left out");
            continue;
        }
        out = out.with(found);
    }
    return out;
}

const std::string& Layers::name(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    return inRange(index) ? names_[static_cast<std::size_t>(index)] : none;
}

int Layers::index(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 6 in a new table.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

void Layers::setName(int index, std::string name) {
    if (!inRange(index)) {
        Log::error("Layer " + std::to_string(index) + " is outside 0..31; it cannot be named \"" + name + "\"");
        return;
    }
    names_[static_cast<std::size_t>(index)] = std::move(name);
}

void Layers::setCollision(int a, int b, bool collide) {
    if (!inRange(a) || !inRange(b)) {
        Log::error("Layer collision " + std::to_string(a) + "/" + std::to_string(b) + ": layers are 0..31");
        return;
    }
    auto& rows = collides_;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        // Both rows change together to keep the matrix symmetric. With a = 1 and b = 3, row 1
        // gains bit 3 (value 8) and row 3 gains bit 1 (value 2).
        rows[ua] |= 1u << b;
        rows[ub] |= 1u << a;
    } else {
        rows[ua] &= ~(1u << b);
        rows[ub] &= ~(1u << a);
    }
}

bool Layers::collides(int a, int b) const {
    if (!inRange(a) || !inRange(b)) return false;
    return (collides_[static_cast<std::size_t>(a)] >> b) & 1u;
}

LayerMask Layers::collisionMask(int layer) const {
    return inRange(layer) ? LayerMask(collides_[static_cast<std::size_t>(layer)]) : LayerMask::nothing();
}

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "Vehicle";
    names_[2] = "Ground";
    names_[3] = "Police";
    names_[4] = "Trigger";
    names_[5] = "Prop";
    collides_.fill(0xFFFFFFFFu);
}

}  // namespace engine
