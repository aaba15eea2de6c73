#pragma once
// A one-line notifier that lives from its first scene until the process
// ends: it writes a message into its label, replays the label's animation and
// empties the label 2 s of game time later. Each message starts its own
// clear, so an earlier message's clear also wipes a later one early. A
// second informer (the same object authored in a later scene) removes itself
// and leaves the first in charge. Called from interface events on the scenes.

#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {
class RichTextLabel;
class UiAnimator;
}  // namespace engine

class TX_UIInformer : public engine::Component {
public:
    // The surviving informer; null until one has started. It belongs to the
    // engine whose copy started first; InCharge() is the current engine's.
    static inline engine::Ref<TX_UIInformer> Instance;
    static TX_UIInformer* InCharge();

    // ---- Fields (authored on the scene object) -------------------------
    engine::Ref<engine::RichTextLabel> infoText;
    engine::Ref<engine::UiAnimator> animator;  // optional

    // Shows info in the label for 2 s.
    void Info(const std::string& info);

    void onStart() override;

    static void describe(engine::TypeBuilder<TX_UIInformer>& type);

private:
    engine::Sequence clearAfterDelay();
};
