/*
 * Runs the fade as a sequence started on enable, one step per frame.
 */
#include "game/options/TX_UIFade.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void TX_UIFade::onEnable() {
    if (!canvasGroup) {
        engine::Log::warning("TX_UIFade: no canvas group is set; nothing fades", &object());
        return;
    }
    startSequence(fadeIn());
}

engine::Sequence TX_UIFade::fadeIn() {
    if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = 0.0f;
    float timer = kFadeSeconds;
    while (timer > 0.0f) {
        const float frameSeconds = engine().time().deltaTime();
        timer -= frameSeconds;
        // Looked up again each frame, since the group may go away between steps. At 0.02 s per
        // frame alpha runs 0, 0.1, 0.19; the clamp keeps frames over 0.2 s from overshooting.
        if (engine::CanvasGroup* group = canvasGroup.get())
            group->alpha += (1.0f - group->alpha) * std::clamp(frameSeconds * kApproachPerSecond, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    // Small steps leave a rest of under 1 %, closed here.
    if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = 1.0f;
}

void TX_UIFade::describe(engine::TypeBuilder<TX_UIFade>& type) { type.field("canvasGroup", &TX_UIFade::canvasGroup); }
