#pragma once
// The options screen's controller. Each time the screen becomes active it
// fills its toggles and sliders from the preference store (and the quality
// toggles from the engine's current level); every change the player makes is
// stored at once and announced through OnOptionsChanged, which the scene's
// TX_QualitySettingsApplier answers. The quality level and the control scheme
// are switched here directly.
//
// The handlers are called by the screen's controls, each passing the control
// it belongs to. The radio handlers (SetControllerType, SetQuality) switch the
// group's toggles themselves and act on the passed toggle's state from before
// the click, so they are wired to the toggles' click actions, never to their
// value-change actions, and the toggles are radio entries (engine::Toggle's
// clickTurnsOn): a handler given a toggle that is on switches it off and
// returns, and the click leaves it on, so choosing the chosen entry keeps it.
//
// The control-scheme row (controlSchemeRow, optional) is shown only while the
// vehicle package's on-screen controls are on: without them a scheme changes
// nothing on screen.
//
// The steering-wheel toggle is optional: without it, choosing the steering
// wheel (and showing a stored 2) leaves the other three as they are; with
// it, it belongs to the group like the other three, so exactly one scheme
// shows as chosen.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneInstance.h"
#include "engine/SceneObject.h"

namespace engine {
class Slider;
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_OptionsManager : public engine::Component {
public:
    using OptionsChanged = engine::Event<>;
    // Raised after every change (nothing stored on a radio handler's early return).
    static inline OptionsChanged OnOptionsChanged;
    // The options manager of the current scene, or null.
    static TX_OptionsManager* Instance();

    // ---- Fields: the screen's controls ------------------------------------
    engine::Ref<engine::Toggle> touch;     // control scheme 0, "Touchscreen"
    engine::Ref<engine::Toggle> tilt;      // control scheme 1, "Accelerometer"
    engine::Ref<engine::Toggle> joystick;  // control scheme 3, "Joystick"
    engine::Ref<engine::Toggle> steeringWheel;  // optional: control scheme 2, "SteeringWheel"
    engine::ObjectRef controlSchemeRow;         // optional: the scheme toggles' row
    engine::Ref<engine::Toggle> low;       // quality level 0, "Low"
    engine::Ref<engine::Toggle> med;       // quality level 1, "Medium"
    engine::Ref<engine::Toggle> high;      // quality level 2, "High"
    engine::Ref<engine::Toggle> antiAliasing;
    engine::Ref<engine::Toggle> shadows;
    engine::Ref<engine::Toggle> bloom;  // optional; shows the stored "Bloom" switch
    engine::Ref<engine::Slider> drawDistance;  // camera far clip, metres
    engine::Ref<engine::Slider> masterVolume;  // 0..1
    engine::Ref<engine::Slider> musicVolume;   // 0..1

    // ---- Handlers ----------------------------------------------------------
    // By the toggle's object name: "Touchscreen", "Accelerometer",
    // "SteeringWheel", "Joystick" store 0-3 under "ControllerType" and select
    // that scheme in the vehicle package; another name changes nothing.
    void SetControllerType(engine::Toggle* toggle);
    // By the toggle's object name: "Low", "Medium", "High" switch the engine
    // to level 0-2; another name changes nothing.
    void SetQuality(engine::Toggle* toggle);
    void SetMasterVolume(engine::Slider* slider);
    void SetMusicVolume(engine::Slider* slider);
    // The slider's value truncated toward zero.
    void SetDrawDistance(engine::Slider* slider);
    // Each stores the toggle's state under its own key.
    void SetLensFlare(engine::Toggle* toggle);
    void SetBloom(engine::Toggle* toggle);
    void SetMotionBlur(engine::Toggle* toggle);
    void SetAO(engine::Toggle* toggle);
    void SetAntiAliasing(engine::Toggle* toggle);
    void SetShadows(engine::Toggle* toggle);
    void SetRTReflections(engine::Toggle* toggle);
    void SetSSR(engine::Toggle* toggle);
    // Raises OnOptionsChanged and nothing else.
    void OnUpdate();
    // Ends the game through the engine's orderly quit.
    void QuitGame();

    void onEnable() override;  // screen activation

    static void describe(engine::TypeBuilder<TX_OptionsManager>& type);

private:
    void showControlScheme();
    // Shows scheme 0-3 as chosen in the group.
    void showScheme(int scheme);
    void showQualityLevel();
    void storeSwitch(std::string_view key, const engine::Toggle* toggle);
    void storeVolume(std::string_view key, const engine::Slider* slider);
    // Sets the three toggles of a radio group, skipping missing ones.
    static void setGroup(engine::Toggle* a, bool aOn, engine::Toggle* b, bool bOn, engine::Toggle* c, bool cOn);

    static inline engine::SceneInstance<TX_OptionsManager> instance;
};
