/*
 * Works out which of the game's controls and texts lie under an advert by comparing screen
 * rectangles. coveredElements takes the advert's rectangle and topmost ancestor, runs the controls
 * and then the texts through one filter, and lists what passes by path. Nothing is kept between
 * calls, so the answer holds only for the layout at that moment.
 */
#include "ads/CoveredElements.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace ads {
namespace {

const engine::SceneObject& rootOf(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (root->transform().parent() != nullptr) root = root->transform().parent();
    return *root;
}

std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* o = object.transform().parent(); o != nullptr; o = o->transform().parent())
        path = o->name() + "/" + path;
    return path;
}

// The comparisons are strict, so rectangles that only touch do not overlap: x ranges 0..100 and
// 100..200 fail on 100 < 100.
bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

std::vector<std::string> coveredElements(const engine::Engine& engine, const engine::SceneObject& advert) {
    const auto* advertRect = advert.getComponent<engine::RectTransform>();
    // An object without a RectTransform gives the same empty list as an advert that covers
    // nothing.
    if (advertRect == nullptr) return {};
    const engine::UiRect covered = advertRect->screenRect();
    const engine::SceneObject& advertRoot = rootOf(advert);
    std::vector<std::string> out;
    auto consider = [&](const engine::Component& element) {
        const engine::SceneObject& object = element.object();
        // Elements under the advert's own root usually lie inside its rectangle and would
        // otherwise be reported as covered.
        if (&rootOf(object) == &advertRoot) return;
        const auto* rect = object.getComponent<engine::RectTransform>();
        if (rect != nullptr && overlap(rect->screenRect(), covered)) out.push_back(pathOf(object));
    };
    for (const engine::Selectable* control : engine.findComponents<engine::Selectable>()) consider(*control);
    for (const engine::Text* readOut : engine.findComponents<engine::Text>())
        if (readOut->isActiveAndEnabled()) consider(*readOut);
    return out;
}

}  // namespace ads
