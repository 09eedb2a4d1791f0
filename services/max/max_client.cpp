/*
 * Simulates an ad client: full-screen ads that load, show, pay, reward and close, and banner and
 * medium-rectangle views that load and refresh. Delayed work goes through later into one queue,
 * which pump runs on a clock that moves only when pump is called; attach ties pump to the engine's
 * frames. Scripts decide which loads fill and which shows display. Since queued work cannot be
 * withdrawn, serial and generation numbers taken when it was queued tell it whether it still
 * applies. State is changed before the matching callback, so a handler sees the new state and can
 * start the next step.
 */
#include "services/max/max_client.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <fmt/format.h>

namespace services {
namespace {

constexpr const char* kLog = "[sim max] ";
constexpr const char* kNetwork = "Sim Exchange";

std::string_view formatName(MaxFullScreenFormat format) {
    return maxFormatName(format);
}

// x runs from 0 at the left to 1 at the right, y from 0 at the top to 1 at the bottom;
// BottomCenter is therefore (0.5, 1).
engine::Vector2 anchorOf(MaxAdPosition position) {
    switch (position) {
    case MaxAdPosition::TopLeft:
        return {0.0f, 0.0f};
    case MaxAdPosition::TopCenter:
        return {0.5f, 0.0f};
    case MaxAdPosition::TopRight:
        return {1.0f, 0.0f};
    case MaxAdPosition::Centered:
        return {0.5f, 0.5f};
    case MaxAdPosition::CenterLeft:
        return {0.0f, 0.5f};
    case MaxAdPosition::CenterRight:
        return {1.0f, 0.5f};
    case MaxAdPosition::BottomLeft:
        return {0.0f, 1.0f};
    case MaxAdPosition::BottomCenter:
        return {0.5f, 1.0f};
    case MaxAdPosition::BottomRight:
        return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

} // namespace

std::string_view maxFormatName(MaxFullScreenFormat format) {
    switch (format) {
    case MaxFullScreenFormat::AppOpen:
        return "APPOPEN";
    case MaxFullScreenFormat::Interstitial:
        return "INTER";
    case MaxFullScreenFormat::Rewarded:
        return "REWARDED";
    }
    return "";
}

std::string_view maxFormatName(MaxViewFormat format) {
    return format == MaxViewFormat::Banner ? "BANNER" : "MREC";
}

SimMaxClient::SimMaxClient(bool completeAtOnce) : completeAtOnce_(completeAtOnce) {
    // One error serves all failed loads, of full-screen ads and of views alike.
    failure_ = {"NoFill", "No fill.", {"Sim waterfall", "", {{kNetwork, "FailedToLoad", "No fill."}}}};
}

SimMaxClient::~SimMaxClient() {
    // The hook's lambda holds this, so it must be cut off before the members it uses go away.
    pumpHook_.disconnect();
}

void SimMaxClient::attach(engine::Engine& engine) {
    // Attaching the same engine again must not add a second hook, or the clock would run at double
    // speed.
    if (engine_ == &engine) {
        return;
    }
    engine_ = &engine;
    // Unscaled time keeps ad delays running at normal speed when the game is paused or slowed.
    pumpHook_ = engine.addPhaseHook(engine::FramePhase::Update, [this] { pump(engine_->time().unscaledDeltaTime); });
}

// ---- initialisation and the debugger

void SimMaxClient::initialize() {
    engine::log::info(std::string(kLog) + "initialize, sdk key " + (keySet_ ? "set" : "not set"));
    if (initialized_) {
        // As the real client: initialising again reports the client initialised again.
        onInitialized();
        return;
    }
    // Without completeAtOnce_ the client stays in this state until completeInitialization is
    // called, which lets a caller hold the start-up open.
    initializing_ = true;
    if (completeAtOnce_) {
        completeInitialization();
    }
}

void SimMaxClient::completeInitialization() {
    // Does nothing before initialize or after the first completion, so onInitialized comes once
    // from here.
    if (!initializing_ || initialized_) {
        return;
    }
    initialized_ = true;
    onInitialized();
}

void SimMaxClient::showMediationDebugger() {
    engine::log::info(std::string(kLog) + "mediation debugger opened");
    std::string label = fmt::format("SIM MAX Mediation Debugger\nSDK key: {0}\nInitialised: {1}\nUnits asked for:",
                                    keySet_ ? "set" : "not set", initialized_ ? "yes" : "no");
    // The counts include automatic refreshes and loads of views that were never created, as both
    // raise loadsAsked_.
    for (const auto& [unitId, count] : loadsAsked_) {
        label += fmt::format("\n{0}: {1} loads", unitId, count);
    }
    debugger_.open(engine_, "SIM MAX Mediation Debugger", std::move(label), {}, {1.0f, 1.0f, 0.9f, 1.0f},
                   {{"Close", "Close", [this] { debugger_.close(); }}}, 10);
}

// ---- time

void SimMaxClient::later(double seconds, std::function<void()> action) {
    // The due time is on the simulated clock. Even a delay of 0 waits for a pump, so the action
    // never runs inside the call that queued it.
    pending_.push_back({now_ + seconds, std::move(action)});
}

// Advances the clock and runs what has come due, by due time and, for equal times, in the order
// queued. An action queued by a running one waits for the next pump, even with a delay of 0.
void SimMaxClient::pump(double realSeconds) {
    now_ += realSeconds;
    std::vector<Pending> due;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, and an
    // action due at 1.0 still runs on the tenth.
    auto keep = std::stable_partition(pending_.begin(), pending_.end(),
                                      [this](const Pending& p) { return p.due > now_ + 1e-9; });
    // Due actions leave the queue before any of them runs, because an action may call later and so
    // change pending_ during the loop.
    std::move(keep, pending_.end(), std::back_inserter(due));
    pending_.erase(keep, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (auto& p : due) {
        p.action();
    }
}

MaxAdInfo SimMaxClient::infoOf(std::string_view format, const std::string& unitId) const {
    return {revenue_, kNetwork, unitId, std::string(format)};
}

// ---- full-screen ads

void SimMaxClient::scriptLoads(const std::string& unitId, std::initializer_list<bool> fills) {
    auto& script = loadScripts_[unitId];
    // Appends, so repeated calls for a unit extend its script.
    script.insert(script.end(), fills);
}

void SimMaxClient::scriptDisplays(std::initializer_list<bool> displays) {
    // One script for all units and formats, used up in the order of accepted shows.
    displayScript_.insert(displayScript_.end(), displays);
}

// Takes the next scripted result of the unit; without one the load fills. After a script of false,
// true the first load fails, and the second and all later ones fill. Full-screen and view loads
// share a unit's script.
bool SimMaxClient::nextLoadFills(const std::string& unitId) {
    auto it = loadScripts_.find(unitId);
    if (it == loadScripts_.end() || it->second.empty()) {
        return true;
    }
    const bool fills = it->second.front();
    it->second.pop_front();
    return fills;
}

int SimMaxClient::loadsAsked(const std::string& unitId) const {
    auto it = loadsAsked_.find(unitId);
    return it == loadsAsked_.end() ? 0 : it->second;
}

void SimMaxClient::loadAd(MaxFullScreenFormat format, const std::string& unitId) {
    ++loadsAsked_[unitId];
    // Whether the load fills is decided when it finishes, so a script added during the latency
    // still counts.
    later(loadLatency_, [this, format, unitId] { finishLoad(format, unitId); });
}

void SimMaxClient::finishLoad(MaxFullScreenFormat format, const std::string& unitId) {
    const bool fills = nextLoadFills(unitId);
    // Set before the callback so that a handler can show the ad straight from onAdLoaded. A failed
    // load also clears an earlier ready mark.
    ready_[{format, unitId}] = fills;
    if (fills) {
        callbacks(format).onAdLoaded(unitId, infoOf(formatName(format), unitId));
    } else {
        callbacks(format).onAdLoadFailed(unitId, failure_);
    }
}

bool SimMaxClient::isAdReady(MaxFullScreenFormat format, const std::string& unitId) const {
    auto it = ready_.find({format, unitId});
    return it != ready_.end() && it->second;
}

void SimMaxClient::showAd(MaxFullScreenFormat format, const std::string& unitId, const std::string& placement) {
    // Each request is recorded, including those ignored below.
    shows_.push_back({format, unitId, placement});
    if (!isAdReady(format, unitId) || onScreen_) {
        // As the real client: a show of an ad that is not ready is only logged.
        engine::log::warning(fmt::format("{0}show of {1} {2} ignored: not ready or another ad on screen", kLog,
                                         formatName(format), unitId));
        return;
    }
    // A load is good for one show, and is spent even when the display then fails; another show
    // needs another load.
    ready_[{format, unitId}] = false;
    bool displays = true;
    // Only a show that passed the check above uses up a script entry.
    if (!displayScript_.empty()) {
        displays = displayScript_.front();
        displayScript_.pop_front();
    }
    if (displays) {
        // Queued so that the caller returns from showAd before any display callback runs.
        later(0.0, [this, format, unitId, placement] {
            onScreen_ = Shown{format, unitId, placement};
            display(format, unitId);
        });
    } else {
        later(0.0, [this, format, unitId] {
            callbacks(format).onAdDisplayFailed(unitId, {"DisplayFailed", "The ad failed to display.", {}},
                                                infoOf(formatName(format), unitId));
        });
    }
}

void SimMaxClient::display(MaxFullScreenFormat format, const std::string& unitId) {
    // A new serial makes timers left from an earlier ad harmless.
    ++showSerial_;
    std::vector<OverlayButton> buttons{{"Close", "Close", [this] { close(); }},
                                       {"Click", "Open ad", [this, format] { click(format); }}};
    if (format == MaxFullScreenFormat::Rewarded) {
        buttons.push_back({"Reward", "Earn reward", [this] { earnReward(); }});
    }
    fullScreenOverlay_.open(engine_, "SIM MAX " + std::string(formatName(format)),
                            fmt::format("SIM MAX {0}\n{1}\nplacement: {2}", formatName(format), unitId,
                                        onScreen_ ? onScreen_->placement : std::string()),
                            {}, {0.95f, 0.95f, 1.0f, 1.0f}, std::move(buttons));
    // The impression is reported as displayed first and paid second, with the same info, and only
    // then is the automatic play timed.
    const MaxAdInfo info = infoOf(formatName(format), unitId);
    callbacks(format).onAdDisplayed(unitId, info);
    callbacks(format).onAdRevenuePaid(unitId, info);
    schedulePlay();
}

// Plays the ad without a player unless play_ is WaitForPlayer. Under Watch a rewarded ad gives its
// reward after one delay and closes after a second: with a delay of 2 seconds, reward at about 2
// and close at about 4. Otherwise the ad closes after the first delay.
void SimMaxClient::schedulePlay() {
    if (play_ == MaxPlay::WaitForPlayer) {
        return;
    }
    const auto serial = showSerial_;
    later(playDelay_, [this, serial] {
        // Both display and close raise showSerial_, so a timer whose ad was closed by a button
        // neither closes nor rewards the ad that follows.
        if (serial != showSerial_ || !onScreen_) {
            return;
        }
        if (play_ == MaxPlay::Watch && onScreen_->format == MaxFullScreenFormat::Rewarded) {
            earnReward();
            later(playDelay_, [this, serial] {
                if (serial == showSerial_) {
                    close();
                }
            });
            return;
        }
        close();
    });
}

void SimMaxClient::click(MaxFullScreenFormat format) {
    if (onScreen_ && onScreen_->format == format) {
        callbacks(format).onAdClicked(onScreen_->unitId, infoOf(formatName(format), onScreen_->unitId));
    }
}

void SimMaxClient::earnReward() {
    if (onScreen_ && onScreen_->format == MaxFullScreenFormat::Rewarded) {
        // Copied because a handler may close the ad, which resets onScreen_ and the string in it.
        const std::string unitId = onScreen_->unitId;
        callbacks(MaxFullScreenFormat::Rewarded)
            .onAdReceivedReward(unitId, {"coins", 1}, infoOf(formatName(MaxFullScreenFormat::Rewarded), unitId));
    }
}

// Closes the ad whether the button or the timer asked. A second call finds nothing on screen, so
// onAdHidden comes once for each ad shown.
void SimMaxClient::close() {
    if (!onScreen_) {
        return;
    }
    // The copy outlives the reset, which comes before onAdHidden so that a handler can already ask
    // for the next ad.
    const Shown shown = *onScreen_;
    onScreen_.reset();
    ++showSerial_;
    fullScreenOverlay_.close();
    callbacks(shown.format).onAdHidden(shown.unitId, infoOf(formatName(shown.format), shown.unitId));
}

// ---- banner and medium-rectangle views

SimMaxClient::View* SimMaxClient::findView(MaxViewFormat format, const std::string& unitId) {
    // A null result means the view was never created; most view calls then do nothing.
    auto it = views_.find({format, unitId});
    return it == views_.end() ? nullptr : &it->second;
}

const SimMaxClient::View* SimMaxClient::view(MaxViewFormat format, const std::string& unitId) const {
    auto it = views_.find({format, unitId});
    return it == views_.end() ? nullptr : &it->second;
}

MaxOverlay* SimMaxClient::viewOverlay(MaxViewFormat format, const std::string& unitId) {
    auto it = viewOverlays_.find({format, unitId});
    return it == viewOverlays_.end() ? nullptr : &it->second;
}

// Turns a view's size and place from dp into pixels. At density 2 a default banner of 320 by 50
// becomes 640 by 100. Only the width can be overridden; the height follows from the format.
OverlayPlacement SimMaxClient::placementOf(const View& view) const {
    const bool banner = view.format == MaxViewFormat::Banner;
    const float width = view.widthDp.value_or(banner ? 320.0f : 300.0f);
    const float height = banner ? 50.0f : 250.0f;
    OverlayPlacement placement;
    placement.size = {width * density_, height * density_};
    // An explicit point wins over a named position and is measured from the top left corner.
    if (view.pointDp) {
        placement.anchor = {0.0f, 0.0f};
        placement.offset = {view.pointDp->first * density_, view.pointDp->second * density_};
    } else {
        placement.anchor = anchorOf(view.position.value_or(MaxAdPosition::BottomCenter));
    }
    return placement;
}

// Creates a view or replaces the one with the same format and unit. All its settings and load
// state start afresh; only the count of creations carries over. The fields are filled in before
// the overlay opens because placementOf reads them.
void SimMaxClient::createView(MaxViewFormat format, const std::string& unitId, std::optional<MaxAdPosition> position,
                              std::optional<std::pair<float, float>> pointDp) {
    const ViewKey key{format, unitId};
    View& v = views_[key];
    // Read before the reset below wipes it; a new map entry starts from the default count.
    const int created = v.created + 1;
    v = View{};
    v.format = format;
    v.unitId = unitId;
    v.position = position;
    v.pointDp = pointDp;
    v.created = created;
    // Loads and refreshes of the view this one replaces come to nothing.
    ++viewGenerations_[key];
    std::vector<OverlayButton> buttons{{"Click", "Open ad", [this, format, unitId] { clickView(format, unitId); }}};
    if (format == MaxViewFormat::MRec) {
        buttons.push_back({"Expand", "Expand", [this, format, unitId] { toggleExpanded(format, unitId); }});
    }
    viewOverlays_[key].open(engine_, fmt::format("SIM MAX {0} {1}", maxFormatName(format), unitId),
                            fmt::format("SIM MAX {0}\n{1}\nloading", maxFormatName(format), unitId), placementOf(v),
                            {1.0f, 0.95f, 0.8f, 1.0f}, std::move(buttons), -1, false);
}

void SimMaxClient::createBanner(const std::string& unitId, MaxAdPosition position) {
    createView(MaxViewFormat::Banner, unitId, position, std::nullopt);
}

void SimMaxClient::createMRec(const std::string& unitId, MaxAdPosition position) {
    createView(MaxViewFormat::MRec, unitId, position, std::nullopt);
}

void SimMaxClient::createMRec(const std::string& unitId, float xDp, float yDp) {
    createView(MaxViewFormat::MRec, unitId, std::nullopt, std::make_pair(xDp, yDp));
}

void SimMaxClient::setBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    // Settings for a banner that was not created are dropped, not kept for a later one.
    if (View* v = findView(MaxViewFormat::Banner, unitId)) {
        v->background = color;
    }
}

void SimMaxClient::setBannerWidth(const std::string& unitId, float widthDp) {
    if (View* v = findView(MaxViewFormat::Banner, unitId)) {
        v->widthDp = widthDp;
        // The overlay may already be open, so the new width is applied to it at once.
        resizeOverlay(*v);
    }
}

void SimMaxClient::resizeOverlay(const View& view) {
    MaxOverlay* overlay = viewOverlay(view.format, view.unitId);
    engine::GameObject* root = overlay ? overlay->root() : nullptr;
    engine::GameObject* panel = root ? root->findChild("Panel") : nullptr;
    // Each lookup passes null on, so an overlay that is not open, or has no Panel, is left as it
    // is.
    if (auto* rect = panel ? panel->getComponent<engine::RectTransform>() : nullptr) {
        rect->sizeDelta = placementOf(view).size;
    }
}

void SimMaxClient::loadView(MaxViewFormat format, const std::string& unitId) {
    // Counted before the check, so a load of a view that was never created is still seen by
    // loadsAsked.
    ++loadsAsked_[unitId];
    if (!findView(format, unitId)) {
        engine::log::warning(
            fmt::format("{0}load of {1} {2} ignored: never created", kLog, maxFormatName(format), unitId));
        return;
    }
    // Remembered so that the load comes to nothing if the view is created again during the
    // latency.
    const auto generation = viewGenerations_[{format, unitId}];
    later(loadLatency_, [this, format, unitId, generation] { finishViewLoad(format, unitId, generation); });
}

void SimMaxClient::finishViewLoad(MaxViewFormat format, const std::string& unitId, std::uint64_t generation) {
    // Checked first, so an outdated load takes no entry from the unit's script and makes no
    // callback.
    if (viewGenerations_[{format, unitId}] != generation) {
        return;
    }
    View* v = findView(format, unitId);
    if (nextLoadFills(unitId)) {
        v->loaded = true;
        // The new ad owes its own impression, paid at once if the view is visible and otherwise
        // when showView is called. After a failed load the previous ad stays and is not paid
        // again.
        v->paid = false;
        if (MaxOverlay* overlay = viewOverlay(format, unitId)) {
            overlay->setLabel(
                fmt::format("SIM MAX {0}\n{1}\nad {2}", maxFormatName(format), unitId, loadsAsked(unitId)));
        }
        viewCallbacks(format).onAdLoaded(unitId, infoOf(maxFormatName(format), unitId));
        payViewImpression(*v);
    } else {
        viewCallbacks(format).onAdLoadFailed(unitId, failure_);
    }
    // Runs after a failure as well, so a failed load does not end the refreshing.
    scheduleRefresh(format, unitId);
}

void SimMaxClient::scheduleRefresh(MaxViewFormat format, const std::string& unitId) {
    View* v = findView(format, unitId);
    if (!v || !v->autoRefresh) {
        return;
    }
    // Raising the serial cancels the refresh queued before, which leaves one live timer per view.
    // With a 10 second interval, a load finishing at 3 sets a refresh for 13; if another finishes
    // at 8, the one at 13 does nothing and the next comes at 18.
    const auto serial = ++v->refreshSerial;
    const auto generation = viewGenerations_[{format, unitId}];
    later(refreshSeconds_, [this, format, unitId, serial, generation] {
        View* now = findView(format, unitId);
        if (now && now->autoRefresh && now->refreshSerial == serial &&
            viewGenerations_[{format, unitId}] == generation) {
            ++loadsAsked_[unitId];
            // A refresh finishes at once, without the load latency, and finishViewLoad then
            // schedules the next one.
            finishViewLoad(format, unitId, generation);
        }
    });
}

void SimMaxClient::payViewImpression(View& view) {
    // One payment per loaded ad, and only once it can be seen. paid is set before the callback so
    // that a handler calling showView cannot cause a second payment.
    if (view.loaded && view.visible && !view.paid) {
        view.paid = true;
        viewCallbacks(view.format).onAdRevenuePaid(view.unitId, infoOf(maxFormatName(view.format), view.unitId));
    }
}

void SimMaxClient::showView(MaxViewFormat format, const std::string& unitId) {
    if (View* v = findView(format, unitId)) {
        v->visible = true;
        viewOverlays_[{format, unitId}].setVisible(true);
        // Pays for an ad that loaded while hidden. Hiding and showing the same ad again pays
        // nothing more.
        payViewImpression(*v);
    }
}

void SimMaxClient::hideView(MaxViewFormat format, const std::string& unitId) {
    if (View* v = findView(format, unitId)) {
        // Refreshing goes on while hidden; the ads loaded meanwhile are unpaid until the view is
        // shown.
        v->visible = false;
        viewOverlays_[{format, unitId}].setVisible(false);
    }
}

void SimMaxClient::startAutoRefresh(MaxViewFormat format, const std::string& unitId) {
    if (View* v = findView(format, unitId)) {
        const bool wasOn = v->autoRefresh;
        v->autoRefresh = true;
        // Before the first ad has loaded no timer is needed, because the finishing load schedules
        // one. If refreshing was already on, its timer is not restarted.
        if (!wasOn && v->loaded) {
            scheduleRefresh(format, unitId);
        }
    }
}

void SimMaxClient::stopAutoRefresh(MaxViewFormat format, const std::string& unitId) {
    if (View* v = findView(format, unitId)) {
        v->autoRefresh = false;
        // Clearing the flag alone would let a queued refresh fire if refreshing were started again
        // before it came due.
        ++v->refreshSerial;
    }
}

void SimMaxClient::clickView(MaxViewFormat format, const std::string& unitId) {
    View* v = findView(format, unitId);
    // A click counts only on an ad the player could see.
    if (v && v->visible && v->loaded) {
        viewCallbacks(format).onAdClicked(unitId, infoOf(maxFormatName(format), unitId));
    }
}

void SimMaxClient::toggleExpanded(MaxViewFormat format, const std::string& unitId) {
    View* v = findView(format, unitId);
    if (!v || !v->visible) {
        return;
    }
    // Flipped before the callback, which is chosen by the new state: the first press reports
    // expanded, the second collapsed.
    v->expanded = !v->expanded;
    const MaxAdInfo info = infoOf(maxFormatName(format), unitId);
    if (v->expanded) {
        viewCallbacks(format).onAdExpanded(unitId, info);
    } else {
        viewCallbacks(format).onAdCollapsed(unitId, info);
    }
}

} // namespace services
