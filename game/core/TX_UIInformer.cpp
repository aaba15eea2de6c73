#include "game/core/TX_UIInformer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiAnimator.h"

namespace {

// Seconds of game time from a message to the emptying of the label.
constexpr float kClearDelaySeconds = 2.0f;

}  // namespace

TX_UIInformer* TX_UIInformer::InCharge() {
    TX_UIInformer* informer = Instance.get();
    return informer != nullptr && &informer->engine() == engine::Engine::current() ? informer : nullptr;
}

void TX_UIInformer::onStart() {
    if (const TX_UIInformer* first = Instance.get();
        first != nullptr && first != this && !first->isDestroyed() && &first->engine() == &engine()) {
        engine().destroy(object());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(object());
    // The player learns at the first informer that this launch's progress
    // cannot be saved (the profile's file refused it; the log has the details).
    if (const std::string warning = engine().preferences().saveWarning(); !warning.empty()) Info(warning);
}

void TX_UIInformer::Info(const std::string& info) {
    engine::RichTextLabel* label = infoText.get();
    if (label == nullptr) {
        engine::Log::warning("TX_UIInformer: no label is set; the message \"" + info + "\" is not shown", &object());
        return;
    }
    label->text = info;
    if (engine::UiAnimator* labelAnimation = animator.get()) labelAnimation->replay();
    startSequence(clearAfterDelay());
}

engine::Sequence TX_UIInformer::clearAfterDelay() {
    co_await engine::WaitSeconds{kClearDelaySeconds};
    if (engine::RichTextLabel* label = infoText.get()) label->text.clear();
}

void TX_UIInformer::describe(engine::TypeBuilder<TX_UIInformer>& type) {
    type.field("infoText", &TX_UIInformer::infoText).field("animator", &TX_UIInformer::animator);
}
