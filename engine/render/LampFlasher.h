#pragma once
// Flashes lamps in turn: lamp i of n is lit during the i-th of every n
// spells of interval seconds of game time, counted from when the flasher was
// last enabled (lamp 0 lights at once). A lit lamp shows its own materials'
// emission as authored and switches its lights on; an unlit one shows no
// emission and its lights are off. Disabling the flasher leaves every lamp
// unlit. A siren's blue and red lamps.
//
// A lamp is a scene object: every MeshRenderer and Light on it and its
// descendants takes part. The authored emission is read when the flasher is
// first enabled. A missing lamp keeps its spell, unlit.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class LampFlasher : public Component {
public:
    std::vector<ObjectRef> lamps;
    float interval = 0.25f;  // seconds each lamp stays lit, > 0

    // The lamp lit at this moment; -1 without lamps.
    int litLamp() const;

    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

    static void describe(TypeBuilder<LampFlasher>& type);

private:
    void light(int lit);
    void readAuthoredEmission();

    float elapsed_ = 0.0f;
    int lit_ = -1;
    bool authoredRead_ = false;
    std::vector<std::vector<Color>> authored_;  // per lamp, per renderer slot in visiting order
};

}  // namespace engine
