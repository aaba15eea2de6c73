#pragma once
// When the countdown finishes, places copies of a template in a row in front
// of its object: templates, "(Clone)" names and static events at work.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class Template;
}

namespace sample {

class SampleSpawner : public engine::Component {
public:
    const engine::Template* prefab = nullptr;
    int count = 3;
    float spacing = 2.5f;  // metres between copies

    static void describe(engine::TypeBuilder<SampleSpawner>& type) {
        type.field("prefab", &SampleSpawner::prefab).field("count", &SampleSpawner::count).field("spacing", &SampleSpawner::spacing);
    }

    void onEnable() override;
    void onDisable() override;

private:
    void spawnRow();
    engine::EventSubscription countdownFinished_;
};

}  // namespace sample
