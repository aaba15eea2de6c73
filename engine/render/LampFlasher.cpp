/*
 * Turns game time since the last enable into a lamp index and repaints the lamps only when that
 * index changes. The emissions must be recorded before the first repaint, because repainting
 * overwrites them in the materials themselves; later enables reuse that record.
 */
#include "engine/render/LampFlasher.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace engine {

namespace {

constexpr Color kDark{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

int LampFlasher::litLamp() const {
    if (lamps.empty()) return -1;
    // A zero interval would break the division below, so zero and negative values fall back to
    // 0.25 s.
    const float spell = interval > 0.0f ? interval : 0.25f;
    // Whole spells elapsed, wrapped by the lamp count: with three lamps and 0.25 s spells, 1.1 s
    // gives floor(4.4) = 4, hence lamp 1.
    return static_cast<int>(std::fmod(std::floor(elapsed_ / spell), static_cast<float>(lamps.size())));
}

void LampFlasher::readAuthoredEmission() {
    authoredRead_ = true;
    authored_.assign(lamps.size(), {});
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const SceneObject* lamp = lamps[i].get();
        if (lamp == nullptr) continue;
        for (const MeshRenderer* renderer : lamp->getComponentsInChildren<MeshRenderer>(/*includeInactive=*/true))
            for (const Material& material : renderer->materials) authored_[i].push_back(material.emission);
    }
}

void LampFlasher::light(int lit) {
    lit_ = lit;
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        const SceneObject* lamp = lamps[i].get();
        if (lamp == nullptr) continue;
        const bool on = static_cast<int>(i) == lit;
        // Lamps added after the first enable have no authored glow on record.
        const std::vector<Color> none;
        const std::vector<Color>& own = i < authored_.size() ? authored_[i] : none;
        // Slots run on through all the lamp's renderers in the order readAuthoredEmission stored
        // them, so both loops must visit alike. A material beyond the record goes dark even on the
        // lit lamp.
        std::size_t slot = 0;
        for (MeshRenderer* renderer : lamp->getComponentsInChildren<MeshRenderer>(/*includeInactive=*/true))
            for (Material& material : renderer->materials) {
                material.emission = on && slot < own.size() ? own[slot] : kDark;
                ++slot;
            }
        for (Light* each : lamp->getComponentsInChildren<Light>(/*includeInactive=*/true)) each->setEnabled(on);
    }
}

void LampFlasher::onEnable() {
    if (!authoredRead_) readAuthoredEmission();
    elapsed_ = 0.0f;
    light(litLamp());
}

void LampFlasher::onFrame() {
    elapsed_ += engine().time().deltaTime();
    if (const int lit = litLamp(); lit != lit_) light(lit);
}

// No lamp has index -1, so this darkens them all.
void LampFlasher::onDisable() { light(-1); }

void LampFlasher::describe(TypeBuilder<LampFlasher>& type) {
    type.field("lamps", &LampFlasher::lamps).field("interval", &LampFlasher::interval).range(0.02, 10.0);
}

}  // namespace engine
