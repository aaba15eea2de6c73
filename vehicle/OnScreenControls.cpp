#include "vehicle/OnScreenControls.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "vehicle/ControlScheme.h"

namespace vehicle {

void OnScreenControls::follow() {
    engine::PreferenceStore& store = engine().preferences();
    // Read from the store again only after the profile changed.
    const std::optional<int> wanted = wanted_.get(store, [&store] {
        const ControlSchemeSetting setting(store);
        // The raw stored index is compared first, so a bad value is reported
        // (by scheme()) once when it appears, not every frame.
        const int stored = store.getInt(ControlSchemeSetting::kSchemeKey, 0);
        return setting.mobileControlsEnabled() ? std::optional<int>(stored) : std::nullopt;
    });
    if (shown_ && *shown_ == wanted) return;
    shown_ = wanted;
    show(wanted ? std::optional<int>(static_cast<int>(ControlSchemeSetting(store).scheme())) : std::nullopt);
}

void OnScreenControls::show(std::optional<int> schemeIndex) {
    for (int index = 0; index < kControlSchemeCount; ++index) {
        const std::string_view name = controlSchemeName(static_cast<ControlScheme>(index));
        engine::SceneObject* panel = nullptr;
        for (engine::SceneObject* child : object().transform().children())
            if (child->name() == name) panel = child;
        if (panel != nullptr)
            panel->setActive(schemeIndex == index);
        else if (schemeIndex == index)
            engine::Log::warning("On-screen controls have no \"" + std::string(name) + "\" panel", &object());
    }
}

}  // namespace vehicle
