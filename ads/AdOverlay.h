#pragma once
// Builds the on-screen objects of a shown advert in the active scene: a
// canvas of its own above the game's, the picture, the texts and, for an
// interstitial, the full-screen backdrop that catches the pointer and the
// close button (built inactive; the layer activates it when its delay is up).

#include "ads/AdCreative.h"
#include "engine/Math.h"

#include <functional>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace ads {

struct InterstitialObjects {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* closeButton = nullptr;
};

class AdOverlay {
public:
    static engine::SceneObject& buildBanner(engine::Engine& engine, const AdCreative& creative, engine::Vec2 size,
                                            int sortOrder, std::function<void()> onTap);
    static InterstitialObjects buildInterstitial(engine::Engine& engine, const AdCreative& creative, int sortOrder,
                                                 std::function<void()> onTap, std::function<void()> onClose);
};

}  // namespace ads
