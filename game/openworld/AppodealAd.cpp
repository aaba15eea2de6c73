/*
 * Drives the ad layer through a pointer looked up at each use. Start-up and each show lead to
 * StartCache, whose sequence requests the next interstitial after a delay; acionAd counts requests
 * and passes every second one to ShowInter. The "NoAds" key is read at show time, so setting it
 * mid-scene stops the next interstitial.
 */
#include "game/openworld/AppodealAd.h"

#include "ads/AdMediation.h"
#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"

namespace {

// Set per build (the CMake cache variable SIDEWAYS_AD_APP_KEY).
constexpr std::string_view kApplicationKey = SIDEWAYS_AD_APP_KEY;

}  // namespace

ads::AdMediation* AppodealAd::mediation() const { return engine().findRequired<ads::AdMediation>(&object()); }

bool AppodealAd::advertsOff() const { return engine().preferences().hasKey(PreferenceKeys::NoAds); }

void AppodealAd::onStart() {
    ads::AdMediation* ads = mediation();
    if (ads == nullptr) return;
    ads->setAutoCache(ads::AdKind::Interstitial, false);
    ads->setAutoCache(ads::AdKind::RewardedVideo, false);
    ads->initialize(kApplicationKey, ads::AdKind::Interstitial | ads::AdKind::Banner, this);
    if (!advertsOff()) ads->show(ads::ShowStyle::BannerTop);
    StartCache();
}

void AppodealAd::OnInitializationFinished(const std::vector<std::string>&) {}

void AppodealAd::StartCache() { startSequence(cacheAfterDelay()); }

engine::Sequence AppodealAd::cacheAfterDelay() {
    co_await engine::WaitSeconds{kCacheDelaySeconds};
    // Looked up after the wait, so no pointer is held across it.
    if (ads::AdMediation* ads = mediation()) ads->cache(ads::AdKind::Interstitial);
}

void AppodealAd::acionAd() {
    index = index + 1;
    // The first call leaves index at 1; the second reaches 2, tries a show and resets to 0, even
    // if nothing was shown.
    if (index > 1) {
        ShowInter();
        index = 0;
    }
}

void AppodealAd::ShowInter() {
    ads::AdMediation* ads = mediation();
    if (ads == nullptr || advertsOff() || !ads->isLoaded(ads::AdKind::Interstitial)) return;
    ads->show(ads::ShowStyle::Interstitial);
    StartCache();
}

void AppodealAd::HideBannerr() {
    if (ads::AdMediation* ads = mediation()) ads->hide(ads::AdKind::Banner);
}

void AppodealAd::describe(engine::TypeBuilder<AppodealAd>& type) { type.field("index", &AppodealAd::index); }
