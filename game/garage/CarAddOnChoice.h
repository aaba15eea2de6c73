#pragma once
// The one shape shared by a car's add-on managers (spoilers, neon, sirens):
// a list of alternative objects on the car, of which at most one is active,
// and the index of the shown one stored per car under root name + a
// selection key (PreferenceKeys::selectedSpoiler and its siblings), where
// NoneSelected (-1, also what a missing key reads as) shows none.
//
// An index that names no alternative (a corrupt or stale stored value, a
// scene wired to a button the car lacks) shows nothing of that kind and logs
// one warning naming the car, the kind and the index; the stored value is
// left as it is.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

class CarAddOnChoice {
public:
    // kind names the alternatives in log lines ("spoiler", "neon", "siren").
    CarAddOnChoice(const engine::Component& manager, std::string_view kind, std::string selectionKey);

    // Whether index is NoneSelected or names one of the alternatives.
    static bool isChoice(int index, std::size_t alternativeCount);

    // Hides every alternative, then shows the stored one; returns the index
    // now shown (NoneSelected when the stored one names no alternative).
    int showStored(const std::vector<engine::SceneObject*>& alternatives) const;
    // Hides every alternative and shows alternatives[index]; false (nothing
    // changed, one warning) when index is not a choice.
    bool show(const std::vector<engine::SceneObject*>& alternatives, int index) const;
    void store(int index) const;

    // The components of type T on top and its descendants whose objects are
    // switched on down from top. That is the active ones, also while top's
    // own hooks run at creation, before the engine has brought the subtree's
    // activity up to date (it does so top down).
    template <class T>
    static std::vector<T*> switchedOnIn(const engine::SceneObject& top) {
        std::vector<T*> found = top.getComponentsInChildren<T>(/*includeInactive=*/true);
        std::erase_if(found, [&top](const T* each) { return !switchedOnBelow(each->object(), top); });
        return found;
    }
    static bool switchedOnBelow(const engine::SceneObject& object, const engine::SceneObject& top);

    template <class T>
    static std::vector<engine::SceneObject*> objectsOf(const std::vector<engine::Ref<T>>& alternatives) {
        std::vector<engine::SceneObject*> objects;
        objects.reserve(alternatives.size());
        for (const engine::Ref<T>& each : alternatives) objects.push_back(each ? &each->object() : nullptr);
        return objects;
    }

private:
    void warnNoSuchAlternative(int index, std::size_t alternativeCount) const;

    const engine::Component& manager_;
    std::string_view kind_;
    std::string selectionKey_;
};
