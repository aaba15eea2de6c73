/*
 * Moves option values between the screen's controls and the preference store. Loading starts in
 * onEnable, which fills whichever controls are set. The Set handlers go the other way: check the
 * pointer, store or switch, then raise OnOptionsChanged, in that order, so that a listener reading
 * the store finds the new value. For the radio groups, the clicked toggle's object name is looked
 * up in a name table and its index is the value used. The option values themselves live in the
 * store and the quality settings, not in this class.
 */
#include "game/options/TX_OptionsManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/ControlScheme.h"
#include "vehicle/VehiclePreferences.h"

#include <array>
#include <string_view>

namespace {

// The radio toggles' object names, in the order of the values they select.
constexpr std::array<std::string_view, vehicle::kControlSchemeCount> kSchemeToggleNames{
    "Touchscreen", "Accelerometer", "SteeringWheel", "Joystick"};
constexpr std::array<std::string_view, engine::QualitySettings::kLevelCount> kQualityToggleNames{"Low", "Medium",
                                                                                                  "High"};

// A case-sensitive search whose position is the result: "SteeringWheel" gives 2 in the scheme
// table and "Medium" gives 1 in the quality table. A name that is not there gives -1, which both
// radio handlers test for before using the result.
template <std::size_t N>
int indexOfName(const std::array<std::string_view, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Switches a radio toggle off when it is on: a radio handler's early return.
bool switchedOffInstead(engine::Toggle& toggle) {
    if (!toggle.isOn()) return false;
    toggle.setIsOn(false);
    return true;
}

}  // namespace

TX_OptionsManager* TX_OptionsManager::Instance() { return instance.find(engine::Engine::current()); }

// Each toggle travels with its own flag, so callers may list a group in any order, as long as the
// pairs stay together.
void TX_OptionsManager::setGroup(engine::Toggle* a, bool aOn, engine::Toggle* b, bool bOn, engine::Toggle* c,
                                 bool cOn) {
    if (a != nullptr) a->setIsOn(aOn);
    if (b != nullptr) b->setIsOn(bOn);
    if (c != nullptr) c->setIsOn(cOn);
}

// Missing controls are tolerated one by one, and the warning does not stop the rest from loading.
// A preference that was never stored shows its key's .missing value, the same default the applier
// falls back on.
void TX_OptionsManager::onEnable() {
    if (low.get() == nullptr || med.get() == nullptr || high.get() == nullptr || masterVolume.get() == nullptr ||
        musicVolume.get() == nullptr)
        engine::Log::warning("TX_OptionsManager: a quality toggle or a volume slider is not set; it shows nothing",
                             &object());
    const engine::PreferenceStore& store = engine().preferences();
    showControlScheme();
    showQualityLevel();
    if (engine::Toggle* toggle = antiAliasing.get())
        toggle->setIsOn(vehicle::getBool(store, PreferenceKeys::AntiAliasing.name, PreferenceKeys::AntiAliasing.missing));
    if (engine::Toggle* toggle = shadows.get())
        toggle->setIsOn(vehicle::getBool(store, PreferenceKeys::Shadows.name, PreferenceKeys::Shadows.missing));
    if (engine::Toggle* toggle = bloom.get())
        toggle->setIsOn(vehicle::getBool(store, PreferenceKeys::Bloom.name, PreferenceKeys::Bloom.missing));
    if (engine::Slider* slider = drawDistance.get())
        slider->setValue(static_cast<float>(
            store.getInt(PreferenceKeys::DrawDistance.name, PreferenceKeys::DrawDistance.missing)));
    if (engine::Slider* slider = masterVolume.get())
        slider->setValue(store.getFloat(PreferenceKeys::MasterVolume.name, PreferenceKeys::MasterVolume.missing));
    if (engine::Slider* slider = musicVolume.get())
        slider->setValue(store.getFloat(PreferenceKeys::MusicVolume.name, PreferenceKeys::MusicVolume.missing));
}

// The row is shown or hidden before the toggles are checked, so a screen with a row but an
// incomplete set of toggles still hides it when the on-screen controls are off.
void TX_OptionsManager::showControlScheme() {
    const bool onScreenControls = vehicle::ControlSchemeSetting(engine().preferences()).mobileControlsEnabled();
    if (engine::SceneObject* row = controlSchemeRow.get()) row->setActive(onScreenControls);
    if (touch.get() == nullptr || tilt.get() == nullptr || joystick.get() == nullptr) return;
    if (!onScreenControls) return;
    showScheme(engine().preferences().getInt(PreferenceKeys::ControllerType.name, PreferenceKeys::ControllerType.missing));
}

// Sets the whole group at once: 3 turns touch and tilt off, joystick on, and the wheel off if
// there is one. A number outside the scheme range changes no toggle, so a bad stored value leaves
// the group as it was.
void TX_OptionsManager::showScheme(int scheme) {
    engine::Toggle* wheel = steeringWheel.get();
    if (scheme == 2) {
        // Without its own toggle the steering wheel leaves the three as they are.
        if (wheel == nullptr) return;
        setGroup(touch.get(), false, tilt.get(), false, joystick.get(), false);
        wheel->setIsOn(true);
        return;
    }
    if (scheme < 0 || scheme >= vehicle::kControlSchemeCount) return;
    setGroup(touch.get(), scheme == 0, tilt.get(), scheme == 1, joystick.get(), scheme == 3);
    if (wheel != nullptr) wheel->setIsOn(false);
}

// The level is read from QualitySettings and not from the store, because that is where SetQuality
// puts it. Note the argument order: high is the second pair and med the third. A level other than
// 0 to 2 leaves the toggles alone.
void TX_OptionsManager::showQualityLevel() {
    const engine::QualitySettings* quality = engine().findRequired<engine::QualitySettings>(&object());
    if (quality == nullptr) return;
    switch (quality->level()) {
        case 0: setGroup(low.get(), true, high.get(), false, med.get(), false); break;
        case 1: setGroup(low.get(), false, high.get(), false, med.get(), true); break;
        case 2: setGroup(low.get(), false, high.get(), true, med.get(), false); break;
        default: break;
    }
}

// For a toggle that was off, the scheme is stored, then selected in the vehicle package, then
// shown: one named "Joystick" stores 3 and ends in showScheme(3). An unknown name skips those
// steps, but the event is still raised.
void TX_OptionsManager::SetControllerType(engine::Toggle* toggle) {
    if (toggle == nullptr) {
        engine::Log::warning("TX_OptionsManager.SetControllerType: no toggle was passed", &object());
        return;
    }
    if (switchedOffInstead(*toggle)) return;
    const int scheme = indexOfName(kSchemeToggleNames, toggle->object().name());
    if (scheme >= 0) {
        engine().preferences().setInt(PreferenceKeys::ControllerType.name, scheme);
        vehicle::ControlSchemeSetting(engine().preferences()).select(scheme);
        showScheme(scheme);
    }
    OnOptionsChanged.raise();
}

void TX_OptionsManager::SetQuality(engine::Toggle* toggle) {
    if (toggle == nullptr) {
        engine::Log::warning("TX_OptionsManager.SetQuality: no toggle was passed", &object());
        return;
    }
    // Comes before the lookup, so clicking the level already chosen ends here, with no setLevel
    // and no event.
    if (switchedOffInstead(*toggle)) return;
    const int level = indexOfName(kQualityToggleNames, toggle->object().name());
    if (level >= 0) {
        if (engine::QualitySettings* quality = engine().findRequired<engine::QualitySettings>(&object()))
            quality->setLevel(level);
        // The passed toggle is left to its own click.
        switch (level) {
            // The null third slot is skipped by setGroup, which is how the clicked toggle stays
            // unwritten: for "Medium", low and high go off and med is not touched.
            case 0: setGroup(high.get(), false, med.get(), false, nullptr, false); break;
            case 1: setGroup(low.get(), false, high.get(), false, nullptr, false); break;
            default: setGroup(low.get(), false, med.get(), false, nullptr, false); break;
        }
    }
    OnOptionsChanged.raise();
}

// Writes the slider's value as it is, with no clamping; storedVolume in the applier checks the
// range when the value is read. A null slider leaves the store alone and raises nothing.
void TX_OptionsManager::storeVolume(std::string_view key, const engine::Slider* slider) {
    if (slider == nullptr) {
        engine::Log::warning("TX_OptionsManager: no slider was passed; \"" + std::string(key) + "\" is not stored",
                             &object());
        return;
    }
    engine().preferences().setFloat(key, slider->value());
    OnOptionsChanged.raise();
}

void TX_OptionsManager::SetMasterVolume(engine::Slider* slider) { storeVolume(PreferenceKeys::MasterVolume.name, slider); }
void TX_OptionsManager::SetMusicVolume(engine::Slider* slider) { storeVolume(PreferenceKeys::MusicVolume.name, slider); }

// Does not go through storeVolume because this key holds an int. The cast drops the fraction, so
// 350.9 is stored as 350.
void TX_OptionsManager::SetDrawDistance(engine::Slider* slider) {
    if (slider == nullptr) {
        engine::Log::warning("TX_OptionsManager.SetDrawDistance: no slider was passed", &object());
        return;
    }
    engine().preferences().setInt(PreferenceKeys::DrawDistance.name, static_cast<int>(slider->value()));
    OnOptionsChanged.raise();
}

// Unlike the radio handlers, this does not write to the toggle. It takes isOn() as it stands at
// the call, so the handlers using it have to run once the toggle holds its new state.
void TX_OptionsManager::storeSwitch(std::string_view key, const engine::Toggle* toggle) {
    if (toggle == nullptr) {
        engine::Log::warning("TX_OptionsManager: no toggle was passed; \"" + std::string(key) + "\" is not stored",
                             &object());
        return;
    }
    vehicle::setBool(engine().preferences(), key, toggle->isOn());
    OnOptionsChanged.raise();
}

void TX_OptionsManager::SetLensFlare(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::LensFlare, toggle); }
void TX_OptionsManager::SetBloom(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::Bloom.name, toggle); }
void TX_OptionsManager::SetMotionBlur(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::MotionBlur, toggle); }
void TX_OptionsManager::SetAO(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::AO, toggle); }
void TX_OptionsManager::SetAntiAliasing(engine::Toggle* toggle) {
    storeSwitch(PreferenceKeys::AntiAliasing.name, toggle);
}
void TX_OptionsManager::SetShadows(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::Shadows.name, toggle); }
void TX_OptionsManager::SetRTReflections(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::RTReflections, toggle); }
void TX_OptionsManager::SetSSR(engine::Toggle* toggle) { storeSwitch(PreferenceKeys::SSR, toggle); }

void TX_OptionsManager::OnUpdate() { OnOptionsChanged.raise(); }

void TX_OptionsManager::QuitGame() { engine().quit(); }

// The strings are the registered field names and are separate from the C++ identifiers: renaming a
// member does not rename its field, and a new control needs its own entry here.
void TX_OptionsManager::describe(engine::TypeBuilder<TX_OptionsManager>& type) {
    type.field("touch", &TX_OptionsManager::touch)
        .field("tilt", &TX_OptionsManager::tilt)
        .field("joystick", &TX_OptionsManager::joystick)
        .field("steeringWheel", &TX_OptionsManager::steeringWheel)
        .field("controlSchemeRow", &TX_OptionsManager::controlSchemeRow)
        .field("low", &TX_OptionsManager::low)
        .field("med", &TX_OptionsManager::med)
        .field("high", &TX_OptionsManager::high)
        .field("antiAliasing", &TX_OptionsManager::antiAliasing)
        .field("shadows", &TX_OptionsManager::shadows)
        .field("bloom", &TX_OptionsManager::bloom)
        .field("drawDistance", &TX_OptionsManager::drawDistance)
        .field("masterVolume", &TX_OptionsManager::masterVolume)
        .field("musicVolume", &TX_OptionsManager::musicVolume);
}
