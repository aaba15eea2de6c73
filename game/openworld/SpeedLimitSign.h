#pragma once
// The round limit sign by a speed-trap post: the plate and ring are authored
// meshes; the number is built here from box strokes (seven-segment digits)
// under the `digits` object, from the post's own speedLimit, and rebuilt
// whenever that limit changes. The sign never keeps a number of its own.
//
// The digits object's frame: +x runs left to right as the driver reads the
// sign, +y up, and the strokes stand on its -z side (the face the driver
// looks at). Sizes are metres. A limit rounds to whole km/h; one that cannot
// be shown (not a number, below 0, above 999) or a sign without its post is
// a warning in the log and a blank plate.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

class PoliceSpeedTrap;

class SpeedLimitSign : public engine::Component {
public:
    engine::Ref<PoliceSpeedTrap> post;  // whose limit the sign shows
    engine::ObjectRef digits;           // the strokes are built as its children
    float digitHeight = 0.36f;          // metres
    float maximumWidth = 0.56f;         // metres; a longer number is drawn smaller to fit the plate
    engine::Material strokeMaterial{{0.04f, 0.04f, 0.05f, 1.0f}, 0.0f, 0.3f};

    // The whole km/h the plate reads ("60"), or nothing for a limit that
    // cannot be shown.
    static std::optional<std::string> limitText(float speedLimit);
    // The lit strokes of a decimal digit, bit i for stroke i in the order
    // top, upper right, lower right, bottom, lower left, upper left, middle;
    // 0 for anything else.
    static std::uint8_t strokesOf(char digit);

    // The stroke boxes of a text, centred on the digits object's origin
    // (centre and size in its frame); public so the layout can be checked.
    struct Stroke {
        engine::Vec3 centre;
        engine::Vec3 size;
    };
    std::vector<Stroke> strokesFor(const std::string& text) const;

    void onStart() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<SpeedLimitSign>& type);

private:
    void build(float speedLimit);

    std::vector<engine::ObjectRef> built_;
    std::optional<float> builtFor_;  // the limit the strokes show; empty before the first build
};
