#pragma once
// Makes a text react when its content changes: plays the object's keyframe
// animation, tints the text (with `color`, or red when a number went down)
// and shakes it. The tint fades back to the default colour while the
// animation rests, unless `permanent`; without an animation it stays.
//
// During the first second of game time only the default colour is
// re-captured, so colours the scene sets while starting up become the
// default rather than counting as changes.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <string_view>

namespace engine {
class KeyframeAnimation;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_AnimateTextOnChange : public engine::Component {
public:
    engine::Ref<engine::Text> text;                // found at creation
    engine::Ref<engine::KeyframeAnimation> anim;   // found at creation; optional
    bool changeColorOnChange = false;
    bool changeColorToRedOnLowerValue = false;
    bool permanent = false;           // keep the tint instead of fading back
    bool shake = false;
    bool shakeOnEnable = false;       // shake once at start
    bool shakeOnColorChange = false;  // shake whenever the colour differs from last frame's
    float damageTime = 0.1f;          // seconds a shake lasts
    float shakeRange = 20.0f;         // width of the shake box, local units
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};  // tint of changeColorOnChange
    engine::Color defColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string oldText;
    engine::Color oldColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec3 orgPosition{0.0f};
    engine::Quat orgRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Starts a shake; several may run at once.
    void Shake();

    // The number the string holds, or defaultValue when it holds none.
    // Accepted: surrounding blanks, one leading or trailing sign, a decimal
    // point and "," thousands separators in the integer part ("1,250.5-").
    static float StringToFloat(std::string_view stringValue, float defaultValue);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_AnimateTextOnChange>& type);

private:
    void reactToChange(engine::Text& label);
    engine::Sequence shakeSequence();
};
