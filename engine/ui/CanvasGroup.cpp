/*
 * Folds the enabled groups from an object up to its root into one alpha or one yes/no. Nothing is
 * cached, so a changed group counts at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"

namespace engine {
namespace {

// Calls visit(group) for every enabled group on object and its ancestors.
template <class Visit>
void forEachGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->transform().parent())
        for (const CanvasGroup* group : o->getComponents<CanvasGroup>())
            if (group->enabled()) visit(*group);
}

}  // namespace

// With no enabled group the result stays 1; nested alphas of 0.5 and 0.5 give 0.25.
float CanvasGroup::effectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
    bool allowed = true;
    forEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

// One enabled group that refuses is enough, wherever it sits in the chain.
bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    bool allowed = true;
    forEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
