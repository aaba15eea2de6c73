/*
 * Runs adverts from request to screen, with one slot per single kind. A round asks the sources one
 * after another until one fills the slot or all have failed; showing moves the advert out of the
 * slot, so the next can load while it is on screen. Sources are known by their index throughout,
 * from a report to the tap that opens the advert. The frame hook afterLateFrame drives everything:
 * it delivers stored reports and answers first, and only then collects new ones for the next
 * frame.
 */
#include "ads/AdMediation.h"

#include "ads/AdOverlay.h"
#include "ads/PendingLoads.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace ads {
// The delay is clamped here, so a setting of 8 becomes 5 and -1 becomes 0. The slots are created
// only here, which keeps references to them valid for the layer's life.
AdMediation::AdMediation(engine::Engine& engine, AdSettings settings)
    : engine_(engine), closeDelaySeconds_(std::clamp(settings.closeDelaySeconds, 0.0f, kMaxCloseDelaySeconds)) {
    for (AdKind kind : kSingleKinds) slots_.push_back(Slot{.kind = kind});
}

AdMediation::~AdMediation() = default;

void AdMediation::addSource(std::unique_ptr<AdSource> source) {
    // Sources are only ever appended: slots, reports and served adverts hold indices into this
    // list, and removing or reordering entries would send taps to the wrong source.
    if (source != nullptr) sources_.push_back(std::move(source));
}

bool AdMediation::isValidAppKey(std::string_view key) {
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold.
    return key.size() == kAppKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

AdMediation::Slot& AdMediation::slot(AdKind kind) {
    // Expects exactly one flag. None or a combination matches no slot and falls through to the
    // first, the interstitial's, so deliver() checks a source's kind before calling this.
    for (Slot& s : slots_)
        if (s.kind == kind) return s;
    return slots_.front();  // unreachable: every single kind has a slot
}

const AdMediation::Slot& AdMediation::slot(AdKind kind) const { return const_cast<AdMediation*>(this)->slot(kind); }

// Only sets the flag; it is read when a kind is initialised and after an advert is shown, so
// switching it on starts no load by itself.
void AdMediation::setAutoCache(AdKind kinds, bool on) {
    for (Slot& s : slots_)
        if (includes(kinds, s.kind)) s.autoCache = on;
}

void AdMediation::initialize(std::string_view appKey, AdKind kinds, InitializationListener* listener) {
    std::vector<std::string> errors;
    if (!isValidAppKey(appKey)) {
        errors.push_back("the application key is not " + std::to_string(kAppKeyLength) +
                         " hexadecimal characters; no advert will be shown");
        // The log hears of a bad key once, while each call's listener still gets the error.
        if (!keyErrorLogged_) engine::Log::error("AdMediation: " + errors.back());
        keyErrorLogged_ = true;
    } else if (sources_.empty()) {
        errors.push_back("no ad source is installed; no advert will be shown");
    } else {
        // Only kinds not yet initialised start a round. With Banner (2) already on, asking for
        // Interstitial | Banner (3) leaves 3 & ~2 = 1, the interstitial. Its slot is still Empty,
        // since cache() refuses uninitialised kinds, so no state check is needed.
        const AdKind added = AdKind(unsigned(kinds) & ~unsigned(initialized_));
        initialized_ = initialized_ | kinds;
        for (Slot& s : slots_)
            if (includes(added, s.kind) && s.autoCache) startRound(s);
    }
    // The lifetime is kept with the pointer so that a listener destroyed before its answer is
    // skipped.
    if (listener != nullptr) answersDue_.push_back({listener, listener->lifetime(), std::move(errors)});
}

bool AdMediation::isInitialized(AdKind kind) const { return includes(initialized_, kind); }

void AdMediation::cache(AdKind kinds) {
    for (Slot& s : slots_)
        if (includes(kinds, s.kind) && isInitialized(s.kind) && s.state != SlotState::Loading &&
            s.state != SlotState::Loaded)
            startRound(s);
}

// Needs at least one source. That holds because a kind only becomes initialised when a source is
// installed, and none is removed later.
void AdMediation::startRound(Slot& s) {
    s.state = SlotState::Loading;
    s.source = 0;
    s.errors.clear();
    sources_[0]->startLoad(s.kind);
}

bool AdMediation::isLoaded(AdKind kind) const { return slot(kind).state == SlotState::Loaded; }

bool AdMediation::hasFailed(AdKind kind) const { return slot(kind).state == SlotState::Failed; }

bool AdMediation::show(ShowStyle style) {
    // A show from a scene's start comes before this frame's hook has noticed
    // that the scene change took the old advert away.
    forgetVanishedOverlays();
    if (style == ShowStyle::BannerTop) {
        if (!isInitialized(AdKind::Banner)) return false;
        // Recorded before the load is checked, so that deliver() puts the banner up when it
        // arrives. It stays set until hide() or a vanished banner clears it.
        bannerWanted_ = true;
        if (banner() != nullptr) return true;
        if (!isLoaded(AdKind::Banner)) {
            cache(AdKind::Banner);  // shown once it loads
            return false;
        }
        showBanner();
        return true;
    }
    // Unlike a banner, an interstitial that is not ready is not remembered: the caller has to ask
    // again.
    if (!isInitialized(AdKind::Interstitial) || !isLoaded(AdKind::Interstitial) || interstitial() != nullptr)
        return false;
    showInterstitial();
    return true;
}

// The slot must be Loaded, as the creative is dereferenced unchecked. Setting it to Empty
// afterwards is what lets cache() start the next round.
AdMediation::Served AdMediation::take(AdKind kind) {
    Slot& s = slot(kind);
    Served served{std::move(*s.creative), s.creativeSource};
    s.creative.reset();
    s.state = SlotState::Empty;
    return served;
}

void AdMediation::showBanner() {
    bannerServed_ = take(AdKind::Banner);
    bannerObject_ = &AdOverlay::buildBanner(engine_, bannerServed_->creative, kBannerSize, kBannerSortOrder,
                                            [this] { openFromBanner(); });
    shown.raise(AdKind::Banner);
    if (slot(AdKind::Banner).autoCache) cache(AdKind::Banner);  // the next banner waits loaded
}

void AdMediation::showInterstitial() {
    interstitialServed_ = take(AdKind::Interstitial);
    const InterstitialObjects objects =
        AdOverlay::buildInterstitial(engine_, interstitialServed_->creative, kInterstitialSortOrder,
                                     [this] { openFromInterstitial(); }, [this] { closeInterstitial(); });
    interstitialObject_ = objects.root;
    closeButton_ = objects.closeButton;
    interstitialSeconds_ = 0.0f;
    // Without a delay the button is usable at once instead of waiting for the frame hook.
    if (closeDelaySeconds_ <= 0.0f) objects.closeButton->setActive(true);
    shown.raise(AdKind::Interstitial);
    if (slot(AdKind::Interstitial).autoCache) cache(AdKind::Interstitial);
}

void AdMediation::hide(AdKind kinds) {
    if (!includes(kinds, AdKind::Banner)) return;
    // Cleared even when no banner is up, which cancels a show still waiting for its load.
    bannerWanted_ = false;
    if (engine::SceneObject* shownBanner = banner()) {
        engine_.destroy(*shownBanner);
        bannerObject_ = nullptr;
        closed.raise(AdKind::Banner);
    }
}

engine::SceneObject* AdMediation::banner() const {
    engine::SceneObject* object = bannerObject_.get();
    // An object already marked destroyed counts as gone, even if the reference still resolves.
    return object != nullptr && !object->isDestroyed() ? object : nullptr;
}

engine::SceneObject* AdMediation::interstitial() const {
    engine::SceneObject* object = interstitialObject_.get();
    return object != nullptr && !object->isDestroyed() ? object : nullptr;
}

engine::SceneObject* AdMediation::closeButton() const {
    engine::SceneObject* button = interstitial() != nullptr ? closeButton_.get() : nullptr;
    return button != nullptr && button->activeSelf() ? button : nullptr;
}

void AdMediation::closeInterstitial() {
    engine::SceneObject* shownInterstitial = interstitial();
    if (shownInterstitial == nullptr) return;
    engine_.destroy(*shownInterstitial);
    // The references are cleared before the event, so a handler of closed already sees no
    // interstitial and may show another.
    interstitialObject_ = nullptr;
    closeButton_ = nullptr;
    closed.raise(AdKind::Interstitial);
}

void AdMediation::openFromBanner() {
    if (bannerServed_) sources_[bannerServed_->source]->open(bannerServed_->creative);
}

void AdMediation::openFromInterstitial() {
    // Copied first: closing ends the advert the tap came from.
    const std::optional<Served> served = interstitialServed_;
    closeInterstitial();
    if (served) sources_[served->source]->open(served->creative);
}

void AdMediation::deliver(const Reported& reported) {
    const AdKind kind = reported.result.kind;
    if (std::find(std::begin(kSingleKinds), std::end(kSingleKinds), kind) == std::end(kSingleKinds)) {
        engine::Log::warning("AdMediation: source \"" + std::string(sources_[reported.source]->name()) +
                             "\" answered a load of no single kind; ignored");
        return;
    }
    Slot& s = slot(kind);
    // Only the answer of the source asked last counts; nothing else is in flight.
    if (s.state != SlotState::Loading || s.source != reported.source) return;
    if (reported.result.creative) {
        s.state = SlotState::Loaded;
        s.creative = reported.result.creative;
        s.creativeSource = reported.source;
        loaded.raise(s.kind);
        // The banner is checked again because a handler of loaded may have shown it already. A
        // spare that loads while one is on screen stays in its slot.
        if (s.kind == AdKind::Banner && bannerWanted_ && banner() == nullptr) showBanner();
        return;
    }
    s.errors.push_back(std::string(sources_[reported.source]->name()) + ": " + reported.result.error);
    // With two sources, a failure of source 0 moves the index to 1 and asks that one; its failure
    // makes the index 2, which ends the round.
    if (++s.source < sources_.size()) {
        sources_[s.source]->startLoad(s.kind);
        return;
    }
    s.state = SlotState::Failed;
    std::string why;
    for (const std::string& error : s.errors) why += (why.empty() ? "" : "; ") + error;
    engine::Log::info("AdMediation: no " + std::string(kindName(s.kind)) + " could be loaded (" + why + ")");
    failedToLoad.raise(s.kind, why);
}

// hide() and closeInterstitial() null their references, so one that still has an id but no live
// object was destroyed by something else. No closed event is raised on this path.
void AdMediation::forgetVanishedOverlays() {
    // A scene change destroyed them: as if hidden, so the next show builds anew.
    if (!bannerObject_.id().isNull() && banner() == nullptr) {
        bannerObject_ = nullptr;
        bannerWanted_ = false;
    }
    if (!interstitialObject_.id().isNull() && interstitial() == nullptr) {
        interstitialObject_ = nullptr;
        closeButton_ = nullptr;
    }
}

void AdMediation::afterLateFrame() {
    forgetVanishedOverlays();
    // What the sources reported last frame reaches the game now.
    std::vector<Reported> due = std::exchange(reportedLastFrame_, {});
    for (const Reported& reported : due) deliver(reported);
    // The inner exchange runs first: answers due become ready, and the previously ready ones are
    // sent now. An initialize() before this frame's hook is therefore answered at the next one,
    // and a call made from inside a listener joins a list that is not being walked.
    std::vector<InitializationAnswer> answers = std::exchange(answersReady_, std::exchange(answersDue_, {}));
    for (const InitializationAnswer& answer : answers)
        if (!answer.alive.expired()) answer.listener->OnInitializationFinished(answer.errors);

    // Unscaled time, so a slowed or paused game clock delays neither the sources nor the close
    // button.
    const float realSeconds = engine_.time().unscaledDeltaTime();
    for (std::size_t i = 0; i < sources_.size(); ++i)
        for (AdLoadResult& result : sources_[i]->advance(realSeconds)) reportedLastFrame_.push_back({i, std::move(result)});

    if (engine::SceneObject* shownInterstitial = interstitial(); shownInterstitial != nullptr) {
        interstitialSeconds_ += realSeconds;
        // The time left is the delay minus the time shown: with 3 seconds set and 1.2 elapsed, 1.8
        // is passed on. The button is activated once and then left alone.
        if (engine::SceneObject* close = closeButton_.get(); close != nullptr && !close->activeSelf() &&
                                                               PendingLoads::isDue(closeDelaySeconds_ - interstitialSeconds_))
            close->setActive(true);
    }
}

}  // namespace ads
