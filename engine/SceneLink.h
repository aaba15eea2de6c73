#pragma once
// Opens one scene of the build list when asked: the target of a menu
// button's configured action ({"call": "SceneLink.Open"}), one link per
// button, so the button's object says which scene it opens.

#include "engine/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class SceneLink : public Component {
public:
    int buildIndex = 0;

    // Loads the scene at the start of the next frame (an index outside the
    // build list is refused by the engine with a log line).
    void Open();

    static void describe(TypeBuilder<SceneLink>& type);
};

}  // namespace engine
