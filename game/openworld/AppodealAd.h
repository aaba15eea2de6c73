#pragma once
// The scene's advert controller: at start it sets up the ad mediation layer
// (ads/AdMediation.h) for interstitials and banners, shows a banner at the
// top of the screen, and keeps one interstitial cached; every second
// interstitial request (acionAd) shows one. The preference key "NoAds"
// (PreferenceKeys::NoAds, presence only) keeps the banner and interstitials
// off; caching still happens.
//
// Start, in this order: automatic caching off for interstitials, then for
// rewarded videos; initialise with the build's application key for
// interstitials and banners, this component listening; the banner unless
// "NoAds"; then StartCache().
//
// Every wait is game time, so nothing is cached while the time scale is 0.
// A failed load is not retried: the next cache request comes only after a
// successful show, or when a scene holding this component starts again.
//
// acionAd, ShowInter and HideBannerr are entry points for the scenes'
// controls and events. Without the mediation layer installed, each call
// does nothing (one warning for the process says so).

#include "ads/InitializationListener.h"
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <string>
#include <vector>

namespace ads {
class AdMediation;
}
namespace engine {
template <class T>
class TypeBuilder;
}

class AppodealAd : public engine::Component, public ads::InitializationListener {
public:
    static constexpr float kCacheDelaySeconds = 1.0f;  // game time from StartCache() to the cache request

    // Interstitial requests since the last attempt to show one.
    int index = 0;

    // Initialisation errors are ignored: the layer logs what matters.
    void OnInitializationFinished(const std::vector<std::string>& errors) override;

    // One interstitial request: the 2nd, 4th, ... call attempts a show.
    void acionAd();
    // Shows the cached interstitial now, unless "NoAds" or none is loaded;
    // after a show the next one is cached kCacheDelaySeconds later.
    void ShowInter();
    void HideBannerr();
    // Caches one interstitial after kCacheDelaySeconds of game time.
    void StartCache();

    void onStart() override;

    static void describe(engine::TypeBuilder<AppodealAd>& type);

private:
    engine::Sequence cacheAfterDelay();
    ads::AdMediation* mediation() const;
    bool advertsOff() const;
};
