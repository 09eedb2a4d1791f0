/*
 * Plays the AdMob network without a network, on a clock of its own. A load records the request,
 * settles fill or no fill and queues its answer with later; advance moves the clock and runs the
 * answers that are due, which call the owner's handlers. Ads, views and loaders also put buttons
 * on screen that trigger the same methods code can call directly. The client keeps what it creates
 * in its lists, and queued answers and buttons rely on that, since they capture bare pointers.
 */
#include "services/admob/sim_admob_client.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "services/admob/sim_ad_overlay.h"

#include <algorithm>
#include <utility>

namespace services {
namespace {

const char* formatName(AdMobFullScreenFormat format) {
    switch (format) {
    case AdMobFullScreenFormat::AppOpen:
        return "AppOpen";
    case AdMobFullScreenFormat::Interstitial:
        return "Interstitial";
    case AdMobFullScreenFormat::Rewarded:
        return "Rewarded";
    }
    return "";
}

// Owners may leave handlers unset, and calling an empty std::function throws, so notifications go
// through this check.
template <typename F, typename... A>
void call(const F& f, A&&... args) {
    if (f) {
        f(std::forward<A>(args)...);
    }
}

} // namespace

SimAdMobClient::~SimAdMobClient() = default;

void SimAdMobClient::initialize(std::function<void(const AdMobInitStatus&)> done) {
    initializeCalled_ = true;
    engine::log::info("[sim admob] initialize");
    pending_ = std::move(done);
    // Otherwise the completion stays in pending_ until completeInitialization is called from
    // outside. A second initialize before that replaces the first completion, which then never
    // runs.
    if (completeAtOnce_) {
        completeInitialization();
    }
}

void SimAdMobClient::completeInitialization() {
    // pending_ is emptied before the call, so the completion runs once, and one that calls
    // initialize again doesn't lose its new completion.
    if (auto done = std::exchange(pending_, nullptr)) {
        done(AdMobInitStatus{{{"GADMobileAds", 1}}});
    }
}

void SimAdMobClient::openAdInspector(std::function<void(std::optional<std::string>)> done) {
    engine::log::info("[sim admob] ad inspector opened");
    call(done, inspectorError_);
}

void SimAdMobClient::attach(engine::Engine& engine) {
    engine_ = &engine;
    // Unscaled time keeps answers coming when the game's time is slowed or paused. Before attach
    // there is no engine for overlays, and the clock moves only through direct calls to advance.
    hook_ = engine.addPhaseHook(engine::FramePhase::Update, [this] { advance(engine_->time().unscaledDeltaTime); });
}

void SimAdMobClient::advance(double seconds) {
    now_ += seconds;
    // Answers may queue more answers: take only those already due.
    std::vector<std::function<void()>> ready;
    // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to just
    // under 1.0 and would otherwise miss an answer due at 1.0.
    while (!due_.empty() && due_.front().at <= now_ + 1e-9) {
        ready.push_back(std::move(due_.front().action));
        due_.pop_front();
    }
    // Actions run only after the queue has been read, so they can call later freely. With zero
    // latency their follow-ups wait for the next advance.
    for (auto& action : ready) {
        action();
    }
}

void SimAdMobClient::later(std::function<void()> action) {
    // Equal latencies keep their order: the queue stays sorted by due time.
    const double at = now_ + std::max(latency, 0.0);
    // upper_bound finds the place after equal times: with answers due at 1.0 and 2.0, a new one
    // due at 1.0 goes between them.
    auto it = std::upper_bound(due_.begin(), due_.end(), at, [](double t, const Due& d) { return t < d.at; });
    due_.insert(it, Due{at, std::move(action)});
}

void SimAdMobClient::scriptFills(const std::string& unitId, std::vector<bool> fills) {
    auto& script = scripts_[unitId];
    // Appends to what is left of an earlier script. After {false, true} the unit's next request
    // fails, the one after it fills, and later ones follow defaultFill.
    script.insert(script.end(), fills.begin(), fills.end());
}

bool SimAdMobClient::nextFill(const std::string& unitId) {
    auto it = scripts_.find(unitId);
    if (it == scripts_.end() || it->second.empty()) {
        return defaultFill;
    }
    const bool fill = it->second.front();
    // Each request uses up one scripted result, whatever kind of ad it asks for.
    it->second.pop_front();
    return fill;
}

// Counts every kind of request made with this unit id, including those still waiting for an answer
// or refused.
std::size_t SimAdMobClient::requestCount(const std::string& unitId) const {
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.unitId == unitId; }));
}

engine::GameObject* SimAdMobClient::makeOverlay(const std::string& label, bool fullScreen) {
    // Callers treat null as "no picture" and carry on, so the callbacks behave the same with
    // overlays off.
    if (!engine_ || !overlays) {
        return nullptr;
    }
    return &buildSimAdOverlay(*engine_, label, fullScreen);
}

// --- full-screen ads

void SimAdMobClient::LoadFullScreenAd(AdMobFullScreenFormat format, const std::string& unitId,
                                      const AdMobRequest& request, FullScreenDone done) {
    requests_.push_back({Kind::FullScreen, unitId, request});
    // Settled at request time, not when the answer is due, so scripted results follow the order of
    // the requests even if latency changes in between.
    const bool fill = nextFill(unitId);
    later([this, format, unitId, fill, done = std::move(done)] {
        if (!fill) {
            call(done, nullptr, noFill);
            return;
        }
        // Full-screen, native and overlay ads draw on one serial counter, and it moves only on a
        // fill.
        auto ad = std::make_shared<SimFullScreenAd>(*this, format, unitId, ++serial_);
        // Stored before the completion runs, so lastAd already finds the ad from inside it, and
        // the ad lives on if the owner drops its pointer.
        ads_.push_back(ad);
        call(done, ad, std::nullopt);
    });
}

SimFullScreenAd* SimAdMobClient::lastAd(const std::string& unitId) const {
    // Searched from the back, so the newest ad of the unit wins.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if ((*it)->unitId() == unitId) {
            return it->get();
        }
    }
    return nullptr;
}

SimFullScreenAd* SimAdMobClient::shownAd() const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if ((*it)->onScreen()) {
            return it->get();
        }
    }
    return nullptr;
}

SimFullScreenAd::SimFullScreenAd(SimAdMobClient& client, AdMobFullScreenFormat format, std::string unitId, int serial)
    : client_(client), format_(format), unitId_(std::move(unitId)), serial_(serial) {}

void SimFullScreenAd::Show(std::function<void()> onEarnedReward) {
    if (!CanShowAd()) {
        // The refusal is queued like any other answer, so the caller never gets the failure from
        // inside its own Show call.
        client_.later([this] { call(OnAdFullScreenContentFailed, AdMobError{1, "The ad has already been shown."}); });
        return;
    }
    // Marked as used right away, while onScreen_ waits for opened; between the two the ad is
    // neither on screen nor fresh.
    shown_ = true;
    onEarnedReward_ = std::move(onEarnedReward);
    client_.later([this] { opened(); });
}

void SimFullScreenAd::opened() {
    // An ad destroyed between Show and its answer never opens and calls no handler.
    if (destroyed_) {
        return;
    }
    // Set before the handlers run, because Click, EarnReward and Close do nothing while it is
    // false.
    onScreen_ = true;
    engine::log::info(std::string("[sim admob] show ") + formatName(format_) + " " + unitId_);
    if (auto* root = client_.makeOverlay(std::string("SIM AdMob ") + formatName(format_) + " " + unitId_, true)) {
        overlay_ = root;
        addSimOverlayButton(*root, "Close", [this] { Close(); });
        if (format_ == AdMobFullScreenFormat::Rewarded) {
            addSimOverlayButton(*root, "Watch to the end", [this] { EarnReward(); });
        }
        addSimOverlayButton(*root, "Click", [this] { Click(); });
    }
    // The order is fixed: opened, impression, paid. The last two follow even if the first handler
    // closes the ad. The paid value is the client's at this moment, not at load time.
    call(OnAdFullScreenContentOpened);
    call(OnAdImpressionRecorded);
    call(OnAdPaid, client_.paidValue);
}

void SimFullScreenAd::Click() {
    if (onScreen_) {
        call(OnAdClicked);
    }
}

void SimFullScreenAd::EarnReward() {
    // The reward is given at most once per ad and only while it is on screen; closing first means
    // no reward.
    if (onScreen_ && !rewarded_) {
        rewarded_ = true;
        call(onEarnedReward_);
    }
}

void SimFullScreenAd::Close() {
    if (!onScreen_) {
        return;
    }
    // Cleared before the handler, so a nested or repeated Close does nothing. The overlay goes
    // first too, leaving the screen free for whatever the handler shows next.
    onScreen_ = false;
    removeOverlay();
    call(OnAdFullScreenContentClosed);
}

// Has no check of onScreen_, so a failure can be reported for an ad that never opened.
void SimFullScreenAd::FailToShow(AdMobError error) {
    onScreen_ = false;
    removeOverlay();
    call(OnAdFullScreenContentFailed, error);
}

void SimFullScreenAd::Destroy() {
    // Only sets the mark. An ad already on screen keeps its overlay until Close or FailToShow
    // removes it.
    destroyed_ = true;
}

void SimFullScreenAd::removeOverlay() {
    // The overlay pointer is weak: if the object has already gone, there is nothing to destroy.
    if (auto* root = overlay_.get(); root && client_.engine()) {
        client_.engine()->destroy(*root);
    }
    overlay_ = nullptr;
}

// --- banner views

std::shared_ptr<AdMobBannerView> SimAdMobClient::CreateBannerView(const std::string& unitId, AdMobAdSize size,
                                                                  AdMobPosition position) {
    auto view = std::make_shared<SimBannerView>(*this, unitId, size, position);
    // Views stay listed after Destroy, so bannerViews returns destroyed ones as well, in order of
    // creation.
    banners_.push_back(view);
    return view;
}

std::vector<SimBannerView*> SimAdMobClient::bannerViews(const std::string& unitId) const {
    std::vector<SimBannerView*> out;
    for (const auto& b : banners_) {
        if (b->unitId() == unitId) {
            out.push_back(b.get());
        }
    }
    return out;
}

SimBannerView::SimBannerView(SimAdMobClient& client, std::string unitId, AdMobAdSize size, AdMobPosition position)
    : client_(client), unitId_(std::move(unitId)), size_(size), position_(position) {}

void SimBannerView::LoadAd(const AdMobRequest& request) {
    client_.requests_.push_back({SimAdMobClient::Kind::Banner, unitId_, request});
    // Kept because refreshOverlay reads its extras when it builds the overlay.
    lastRequest_ = request;
    const bool fill = client_.nextFill(unitId_);
    client_.later([this, fill] { loaded(fill); });
}

void SimBannerView::loaded(bool filled) {
    if (destroyed_) {
        return;
    }
    // A failed reload leaves hasAd_ alone, so an ad from an earlier load stays visible.
    if (!filled) {
        call(OnBannerAdLoadFailed, client_.noFill);
        return;
    }
    // Must precede refreshOverlay, which builds nothing without an ad. The overlay is therefore in
    // place when the loaded handler runs.
    hasAd_ = true;
    ++loads_;
    refreshOverlay();
    call(OnBannerAdLoaded);
}

void SimBannerView::Show() {
    // Before the first fill this only records the wish; the overlay appears when loaded calls
    // refreshOverlay.
    visible_ = true;
    refreshOverlay();
}

void SimBannerView::Hide() {
    visible_ = false;
    refreshOverlay();
}

void SimBannerView::Destroy() {
    destroyed_ = true;
    visible_ = false;
    if (auto* root = overlay_.get(); root && client_.engine()) {
        client_.engine()->destroy(*root);
    }
    overlay_ = nullptr;
}

void SimBannerView::refreshOverlay() {
    // Built once, at the first refresh with an ad, then reused. The label and the collapsible
    // buttons come from the request current at that time; later loads don't change them.
    if (!overlay_ && hasAd_ && !destroyed_) {
        const bool collapsible = lastRequest_.extras.count("collapsible") > 0;
        const std::string label = std::string("SIM AdMob ") + (collapsible ? "Collapsible " : "") +
                                  (size_.height == 250 ? "MRec " : "Banner ") + unitId_;
        if (auto* root = client_.makeOverlay(label, false)) {
            overlay_ = root;
            placeSimBanner(*root, size_, position_);
            addSimOverlayButton(*root, "Click", [this] { Click(); });
            if (collapsible) {
                addSimOverlayButton(*root, "Expand", [this] { Expand(); });
                addSimOverlayButton(*root, "Collapse", [this] { Collapse(); });
            }
        }
    }
    if (auto* root = overlay_.get()) {
        // Needs both the owner's wish and a filled ad, so a hidden banner can load without
        // appearing.
        root->setActive(visible_ && hasAd_);
    }
}

void SimBannerView::Expand() {
    // An expanded collapsible banner is reported as full-screen content, and Collapse sends the
    // matching close.
    call(OnAdFullScreenContentOpened);
}
void SimBannerView::Collapse() {
    call(OnAdFullScreenContentClosed);
}
void SimBannerView::Click() {
    call(OnAdClicked);
}
void SimBannerView::Impression() {
    call(OnAdImpressionRecorded);
}
void SimBannerView::Pay(AdMobAdValue value) {
    // Banner revenue is reported only through this call; unlike a full-screen ad, a load or an
    // appearance pays nothing by itself.
    call(OnAdPaid, value);
}

// --- native ads

std::shared_ptr<AdMobAdLoader> SimAdMobClient::CreateAdLoader(const std::string& unitId) {
    auto loader = std::make_shared<SimAdLoader>(*this, unitId);
    loaders_.push_back(loader);
    return loader;
}

SimAdLoader* SimAdMobClient::lastLoader(const std::string& unitId) const {
    for (auto it = loaders_.rbegin(); it != loaders_.rend(); ++it) {
        if ((*it)->UnitId() == unitId) {
            return it->get();
        }
    }
    return nullptr;
}

void SimAdLoader::LoadAd(const AdMobRequest& request) {
    client_.requests_.push_back({SimAdMobClient::Kind::Native, unitId_, request});
    const bool fill = client_.nextFill(unitId_);
    client_.later([this, fill] {
        if (!fill) {
            call(OnAdFailedToLoad, *this, client_.noFill);
            return;
        }
        auto ad = std::make_shared<SimNativeAd>(client_.nativeContent, ++client_.serial_);
        // Recorded before the handler runs, so the ad can already be looked up from inside it.
        client_.lastNative_ = ad;
        call(OnNativeAdLoaded, *this, ad);
    });
}

void SimAdLoader::Click() {
    call(OnNativeAdClicked, *this);
}
void SimAdLoader::Impression() {
    call(OnNativeAdImpression, *this);
}

bool SimNativeAd::reg(const std::string& part, engine::GameObject& object) {
    const auto& refused = content_.refusedRegistrations;
    if (std::find(refused.begin(), refused.end(), part) != refused.end()) {
        return false;
    }
    // Registrations add up: the same object registered twice is listed twice.
    registered_[part].push_back(&object);
    return true;
}

bool SimNativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) {
    const auto& refused = content_.refusedRegistrations;
    // The images are accepted or refused as a whole. An empty list is accepted and adds no
    // objects.
    if (std::find(refused.begin(), refused.end(), "image") != refused.end()) {
        return false;
    }
    auto& list = registered_["image"];
    list.insert(list.end(), objects.begin(), objects.end());
    return true;
}

void SimNativeAd::Pay(AdMobAdValue value) {
    call(OnPaidEvent, value);
}

// --- native overlay ads

void SimAdMobClient::LoadNativeOverlayAd(const std::string& unitId, const AdMobRequest& request,
                                         const AdMobNativeOverlayOptions&, OverlayDone done) {
    requests_.push_back({Kind::NativeOverlay, unitId, request});
    const bool fill = nextFill(unitId);
    // The unit id is copied because the caller's string may be gone when the answer comes. The
    // load options play no part in it.
    later([this, unitId, fill, done = std::move(done)] {
        if (!fill) {
            call(done, nullptr, noFill);
            return;
        }
        auto ad = std::make_shared<SimNativeOverlayAd>(*this, unitId, ++serial_);
        overlayAds_.push_back(ad);
        call(done, ad, std::nullopt);
    });
}

SimNativeOverlayAd* SimAdMobClient::lastOverlay(const std::string& unitId) const {
    for (auto it = overlayAds_.rbegin(); it != overlayAds_.rend(); ++it) {
        if ((*it)->unitId() == unitId) {
            return it->get();
        }
    }
    return nullptr;
}

void SimNativeOverlayAd::RenderTemplate(const AdMobNativeTemplateStyle& style, int width, int height,
                                        AdMobAnchor position) {
    // Only stores the values; nothing is drawn until Show.
    style_ = style;
    width_ = width;
    height_ = height;
    position_ = position;
}

void SimNativeOverlayAd::Show() {
    if (destroyed_) {
        return;
    }
    visible_ = true;
    // Built on the first Show and kept through Hide, so a later Show just makes it active again.
    if (!overlay_) {
        if (auto* root = client_.makeOverlay("SIM AdMob native overlay " + unitId_, false)) {
            overlay_ = root;
            // Width 0 selects the full-width template box: height 0.25 at the bottom, from 0.75
            // down to 1.
            placeSimBanner(*root, AdMobAdSize{0, 0, true}, AdMobAnchor::Bottom);
            addSimOverlayButton(*root, "Open", [this] { Open(); });
            addSimOverlayButton(*root, "Close", [this] { Close(); });
        }
    }
    if (auto* root = overlay_.get()) {
        root->setActive(true);
    }
    client_.later([this] {
        // Checked when the answer is due, so an ad hidden or destroyed by then records no
        // impression. Each Show queues one of its own.
        if (visible_ && !destroyed_) {
            Impression();
        }
    });
}

void SimNativeOverlayAd::Hide() {
    visible_ = false;
    if (auto* root = overlay_.get()) {
        root->setActive(false);
    }
}

void SimNativeOverlayAd::Destroy() {
    // Final: Show returns early from here on, and a queued impression is dropped.
    destroyed_ = true;
    visible_ = false;
    if (auto* root = overlay_.get(); root && client_.engine()) {
        client_.engine()->destroy(*root);
    }
    overlay_ = nullptr;
}

void SimNativeOverlayAd::Open() {
    call(OnAdFullScreenContentOpened);
}
void SimNativeOverlayAd::Close() {
    // Hidden before the owner is told; the ad is not destroyed, so the handler may show it again.
    Hide();
    call(OnAdFullScreenContentClosed);
}
void SimNativeOverlayAd::Impression() {
    call(OnAdImpressionRecorded);
}

} // namespace services
