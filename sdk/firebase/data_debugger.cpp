/*
 * Shows the state of the remote configuration in a popup, as part of FireBaseBridge. Opening it
 * builds or reuses the canvas through FindCanvas, then ShowDataDebugger resets a counter that
 * tickDataDebugger, driven by the bridge's update(), advances once a second. When the fetch is
 * done or the limit is reached, the counter text gives way to a summary and the task ends. Text
 * changes travel through the main-thread dispatcher, so they appear when their job runs.
 */
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "sdk/core/constant.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/firebase/fire_base_bridge.h"
#include "sdk/placeholder/placeholder_view.h"

#include <fmt/format.h>

namespace sdk {
namespace {

constexpr std::string_view kPopUpTemplate = "FirebasePopUp";
// Reached after 360 steps of 1000, which is six minutes.
constexpr int kDebuggerLimitMillis = 360000;

} // namespace

// Can be called again at any time: it creates only what is still absent. If loading the popup
// fails, the canvas stays and the next call tries again with it.
bool FireBaseBridge::FindCanvas() {
    if (!_infoPopUp) {
        if (!KitEnvironment::resourceText(kPopUpTemplate)) {
            engine::log::error(std::string(CONSTANT::Prefix) + " ==>FirebasePopUp missing  ");
            return false;
        }
        if (!_topCanvas) {
            _topCanvas = &makeOverlayCanvas(engine(), "FirebaseCanvas");
        }
        try {
            PlaceholderView popUp = loadPlaceholderView(kPopUpTemplate, *_topCanvas);
            _infoPopUp = popUp.root();
        } catch (const std::exception& e) {
            engine::log::exception(e);
            return false;
        }
    }
    if (!_infoText) {
        _infoText = _infoPopUp->getComponentInChildren<engine::Text>(true);
    }
    auto* rect = _infoPopUp->getComponent<engine::RectTransform>();
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    // One listener does what the duplicates of every further call would.
    if (auto* close = _infoPopUp->getComponentInChildren<engine::Button>(true); close && !closeClick_.connected()) {
        // Closing only hides the canvas, so the popup can be reopened without loading it again. It
        // does not stop a running count.
        closeClick_ = close->onClick.subscribe([canvas = _topCanvas] {
            if (canvas) {
                canvas->setActive(false);
            }
        });
    }
    return true;
}

void FireBaseBridge::ShowDataDebuggerAsync() {
    if (FindCanvas()) {
        _topCanvas->setActive(true);
        ShowDataDebugger().forget();
    }
}

engine::Task<void> FireBaseBridge::ShowDataDebugger() {
    // A second opening restarts the count instead of running two.
    if (debuggerShown_) {
        debuggerShown_->set();
    }
    auto shown = std::make_shared<Completion>();
    debuggerShown_ = shown;
    debuggerMillis_ = 0;
    debuggerNextCheck_ = engine().time().realtimeSinceStartup;
    // The first step runs at once, since now equals the check time, so a text is queued without
    // waiting for the next update().
    tickDataDebugger(*debuggerNextCheck_);
    // If the fetch was already done, the tick has cleared debuggerShown_ by now; the local pointer
    // is what keeps the completion alive for this call.
    return whenDone(shown.get());
}

void FireBaseBridge::tickDataDebugger(double now) {
    if (!debuggerNextCheck_ || now < *debuggerNextCheck_) {
        return;
    }
    // The text is computed when the job runs, not when it is queued, and the bridge is looked up
    // again then because it may be gone by that time.
    auto setText = [](std::function<std::string(const FireBaseBridge&)> text) {
        MainThreadDispatcher::wkr()->AddJob([text = std::move(text)] {
            FireBaseBridge* self = FireBaseBridge::current();
            if (self && self->_infoText) {
                self->_infoText->text = text(*self);
            }
        });
    };
    // The step at second 0 makes the count 1000 and the one at second 359 makes it 360000, so
    // without a fetch the summary comes at second 360.
    if (isFetchDOne() || debuggerMillis_ >= kDebuggerLimitMillis) {
        debuggerNextCheck_.reset();
        setText([](const FireBaseBridge& self) { return self.debuggerSummary(); });
        // The member is emptied before set(), so that a popup reopened in response would not lose
        // its new completion.
        if (auto shown = std::exchange(debuggerShown_, nullptr)) {
            shown->set();
        }
        return;
    }
    // The next check is counted from the planned time, not from now, so late frames do not add up;
    // after a stall the following frames take one step each until the count has caught up.
    debuggerMillis_ += 1000;
    setText([](const FireBaseBridge& self) {
        return fmt::format("<color=yellow>Fetching data! {0}millis</color>", self.debuggerMillis_);
    });
    *debuggerNextCheck_ += 1.0;
}

std::string FireBaseBridge::debuggerSummary() const {
    // The client is remembered in FetchComplete, so both values read "none" when no fetch has come
    // back yet, as can happen at the time limit.
    const std::string appName = _configInfoFetch ? _configInfoFetch->appName() : std::string("none");
    const std::string throttled = _configInfoFetch ? _configInfoFetch->info().throttledEndTime : std::string("none");
    // The app id stays in the settings file: the popup only says whether one is set.
    const bool appIdSet = !KitEnvironment::sharedData()->Facebook_AppID.empty();
    std::string text = "<color=green>App name: " + appName + "</color>\n\n\n";
    text += fmt::format("<color=green>ThrottledEndTime: {0}</color>\n\n\n", throttled);
    text += std::string("<color=green>Facebook App ID:  ") + (appIdSet ? "set" : "not set") + "</color>\n\n";
    text += "<color=yellow>Firebase Keys:</color>\n";
    for (const auto& [key, value] : KitEnvironment::sharedData()->FirebaseRemoteDatas.entries()) {
        text += "<color=red>" + key + "</color>:                       " + value + "\n";
    }
    return text;
}

void FireBaseBridge::onDestroy() {
    if (_topCanvas) {
        engine().destroy(*_topCanvas);
    }
}

std::string FireBaseBridge::debuggerText() const {
    return _infoText ? _infoText->text : std::string();
}

} // namespace sdk
