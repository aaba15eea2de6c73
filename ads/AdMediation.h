#pragma once
// The ad mediation layer: the game's one door to adverts. The game
// initialises it with the application key and the kinds it wants, asks it to
// cache, asks whether an advert is loaded, shows and hides; behind it the ad
// sources (AdSource.h) are asked in the order they were added, each in turn
// when the one before could not fill a request.
//
// Installed once by the composition root (engine.install<AdMediation>(...)),
// found by game code with engine.find<AdMediation>(); without it the game's
// advert calls do nothing.
//
// Everything runs on the main loop. Each frame, after the late updates, the
// layer first delivers what its sources reported during the previous frame,
// then lets the sources run; so an answer (a load, an initialisation) always
// arrives on a frame after its request.
//
// Rules the game may rely on:
// - Nothing is served before initialise() with a key of 48 hexadecimal
//   characters and the kind asked for. A malformed key is logged once for the
//   layer's life, the listener hears it as an error and no advert is shown.
// - A kind's slot holds at most one advert. cache() on a slot that is
//   loading or loaded does nothing. A failed load stays failed until the next
//   cache() of that kind; automatic caching never retries one.
// - Automatic caching is on for every kind until switched off: it caches a
//   kind when it is initialised and again after each of its adverts is shown.
// - A banner is shown at the top of the screen, centred, kBannerSize pixels
//   (narrower on a narrower screen); show() of a banner that is not loaded yet
//   shows it once it loads. An interstitial covers the screen and catches all
//   pointer input until the player closes it; its close button appears after
//   closeDelaySeconds of real time, never more than kMaxCloseDelaySeconds.
// - Both are objects of the active scene ("AdBanner", "AdInterstitial"): a
//   scene change takes them away, as if hidden.
// - A tap on an advert's picture opens what it advertises (AdSource::open);
//   an interstitial closes with it.

#include "ads/AdCreative.h"
#include "ads/AdKind.h"
#include "ads/AdSource.h"
#include "ads/InitializationListener.h"
#include "engine/EngineSystem.h"
#include "engine/Event.h"
#include "engine/SceneObject.h"
#include "engine/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace ads {

struct AdSettings {
    float closeDelaySeconds = 3.0f;  // real seconds before an interstitial can be closed; clamped to [0, 5]
};

class AdMediation : public engine::EngineSystem {
public:
    static constexpr int kAppKeyLength = 48;  // hexadecimal characters
    static constexpr float kMaxCloseDelaySeconds = 5.0f;
    static constexpr engine::Vec2 kBannerSize{468.0f, 60.0f};  // pixels
    // Above every canvas the game authors.
    static constexpr int kBannerSortOrder = 30000;
    static constexpr int kInterstitialSortOrder = 30001;

    explicit AdMediation(engine::Engine& engine, AdSettings settings = {});
    ~AdMediation() override;

    // Sources in priority order; added before initialisation.
    void addSource(std::unique_ptr<AdSource> source);

    // --- What the game calls -----------------------------------------------
    void setAutoCache(AdKind kinds, bool on);
    // Answers the listener (may be null) on a later frame. Initialising again
    // adds kinds; what is loaded stays loaded.
    void initialize(std::string_view appKey, AdKind kinds, InitializationListener* listener);
    void cache(AdKind kinds);
    bool isLoaded(AdKind kind) const;
    // Whether the advert went on screen now (a banner still loading shows later).
    bool show(ShowStyle style);
    void hide(AdKind kinds);  // only banners can be hidden; harmless when none is shown

    // --- Read-outs (tests, scenarios, the game's placement checks) ---------
    static bool isValidAppKey(std::string_view key);
    bool isInitialized(AdKind kind) const;
    bool hasFailed(AdKind kind) const;  // the last load of the kind failed and no cache() came since
    engine::SceneObject* banner() const;        // null when none is on screen
    engine::SceneObject* interstitial() const;  // null when none is on screen
    engine::SceneObject* closeButton() const;   // the interstitial's, once it can be pressed
    float closeDelaySeconds() const { return closeDelaySeconds_; }
    // Closes the interstitial as its close button does (null-safe).
    void closeInterstitial();

    // Raised on the main loop, after the change.
    engine::Event<AdKind> loaded;
    engine::Event<AdKind, const std::string&> failedToLoad;
    engine::Event<AdKind> shown;
    engine::Event<AdKind> closed;

    void afterLateFrame() override;

private:
    enum class SlotState { Empty, Loading, Loaded, Failed };
    struct Slot {
        AdKind kind = AdKind::None;
        SlotState state = SlotState::Empty;
        bool autoCache = true;
        std::size_t source = 0;  // the source asked last
        std::optional<AdCreative> creative;
        std::size_t creativeSource = 0;
        std::vector<std::string> errors;  // of this round through the sources
    };
    struct Reported {
        std::size_t source = 0;
        AdLoadResult result;
    };
    // An advert taken from its slot for the screen, with the source that served it.
    struct Served {
        AdCreative creative;
        std::size_t source = 0;
    };
    struct InitializationAnswer {
        InitializationListener* listener = nullptr;
        std::weak_ptr<const void> alive;
        std::vector<std::string> errors;
    };

    Slot& slot(AdKind kind);
    const Slot& slot(AdKind kind) const;
    void startRound(Slot& slot);
    void deliver(const Reported& reported);
    Served take(AdKind kind);
    void showBanner();
    void showInterstitial();
    void openFromBanner();
    void openFromInterstitial();
    void forgetVanishedOverlays();

    engine::Engine& engine_;
    float closeDelaySeconds_;
    std::vector<std::unique_ptr<AdSource>> sources_;
    std::vector<Slot> slots_;
    AdKind initialized_ = AdKind::None;
    bool keyErrorLogged_ = false;
    bool bannerWanted_ = false;

    std::vector<Reported> reportedLastFrame_;
    std::vector<InitializationAnswer> answersDue_;    // asked for since the last frame's hook
    std::vector<InitializationAnswer> answersReady_;  // answered at the next hook

    engine::ObjectRef bannerObject_;
    std::optional<Served> bannerServed_;
    engine::ObjectRef interstitialObject_;
    engine::ObjectRef closeButton_;
    std::optional<Served> interstitialServed_;
    float interstitialSeconds_ = 0.0f;  // real time on screen
};

}  // namespace ads
