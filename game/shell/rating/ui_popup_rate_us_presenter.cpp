/*
 * Runs the rate-us popup from its opening scale to the store's review flow. A star tap recolours
 * the row, and a high one goes through Rate, InitReview and DirectlyOpen, which opens the store
 * page, starts the review request and closes the popup. Closing by button and closing after a
 * rating share OnCloseScreen, where closing_ makes sure that the scale-out starts once. The review
 * request runs on its own and does not depend on the popup staying open.
 */
#include "game/shell/rating/ui_popup_rate_us_presenter.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"

#include <optional>
#include <string>

namespace game {

namespace {

constexpr double kScaleSeconds = 0.5;
constexpr const char* kStorePage = "market://details?id=";

// The steps are numbered across the whole request; 4 and 8 appear only in the error lines, so a
// good run logs 1, 2, 3, 5, 6, 7, 9.
void LogStep(int step) {
    engine::log::info("[Orvyn3rdLib]==> RequestReviews-----" + std::to_string(step) + " <==");
}

// Filled by the client's callback and polled by the waiting task; done is set last, when the other
// fields are complete.
struct RequestOutcome {
    bool done = false;
    std::optional<services::ReviewInfo> info;
    services::ReviewError error;
};

struct LaunchOutcome {
    bool done = false;
    services::ReviewError error;
};

} // namespace

engine::Task<void> UIPopupRateUsPresenter::BindData() {
    // Cleared on each opening, or a presenter used again would ignore both rating and closing.
    closing_ = false;
    ScaleRect(0.0f, 1.0f, engine::Ease::OutBack, nullptr);
    reviewManager_ = reviews_ ? reviews_->Create() : nullptr;
    co_return;
}

void UIPopupRateUsPresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    SetGrayFrom(defaultEnableStar);
    // Dropped before subscribing again, so the list holds only the listeners of the current view.
    listeners_.clear();
    UIPopupRateUs* view = View();
    for (int i = 0; i < static_cast<int>(view->BtnStars.size()); ++i) {
        if (auto* star = view->BtnStars[static_cast<std::size_t>(i)].get()) {
            // The index is captured by value, so each button reports its own place in the row.
            listeners_.push_back(star->onClick.subscribe([this, i] { HandleClickStar(i); }));
        }
    }
    if (auto* close = view->BtnClose.get()) {
        listeners_.push_back(close->onClick.subscribe([this] { OnCloseScreen(); }));
    }
}

void UIPopupRateUsPresenter::HandleClickStar(int index) {
    Logger()->Log("HandleClickStar with index of " + std::to_string(index));
    if (UIPopupRateUs* view = View()) {
        for (int i = 0; i < static_cast<int>(view->BtnStars.size()); ++i) {
            if (auto* image = view->StarImage(i)) {
                // Stars up to the tapped one turn gold and the rest gray, so a lower second tap
                // takes gold away again: index 1 leaves two gold stars.
                image->spriteKey = i <= index ? view->SprGoldStar : view->SprGrayStar;
            }
        }
    }
    // Indexes start at 0, so this means four or five stars. A lower rating only recolours the row
    // and leaves the popup open.
    if (index >= 3) {
        Rate();
    }
}

void UIPopupRateUsPresenter::Rate() {
    // Once the popup is closing, the player has rated or dismissed it: a late tap must not leave for the store
    // a second time.
    if (closing_) {
        return;
    }
    InitReview().forget();
}

engine::Task<void> UIPopupRateUsPresenter::InitReview() {
    // The task is started without an owner, so it holds the presenter itself until it finishes.
    auto self = shared_from_this();
    co_await DirectlyOpen();
}

engine::Task<void> UIPopupRateUsPresenter::DirectlyOpen() {
    auto self = shared_from_this();
    if (device_) {
        device_->openUrl(kStorePage + device_->applicationIdentifier());
    }
    // Gets the factory rather than this presenter, and so can go on after the popup has closed.
    RequestReviewsAsync(reviews_, [] {}).forget();
    OnCloseScreen();
    co_await engine::endOfFrame();
}

void UIPopupRateUsPresenter::OnCloseScreen() {
    // A high rating closes the popup itself; a tap during the scale-out must not close it a second time.
    if (closing_) {
        return;
    }
    closing_ = true;
    // The tween may finish after the presenter is gone. The weak pointer is locked before any
    // member is touched, and it adds no ownership that would keep the presenter alive.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    ScaleRect(1.0f, 0.0f, engine::Ease::InBack, [this, weak] {
        if (auto alive = weak.lock()) {
            SetGrayFrom(defaultEnableStar);
            CloseView();
        }
    });
}

// Leaves the stars below the given index as they are: with five stars, 3 grays only the fourth and
// fifth. A start past the end does nothing.
void UIPopupRateUsPresenter::SetGrayFrom(int from) {
    UIPopupRateUs* view = View();
    for (int i = from; view && i < static_cast<int>(view->BtnStars.size()); ++i) {
        if (auto* image = view->StarImage(i)) {
            image->spriteKey = view->SprGrayStar;
        }
    }
}

// The popup opens with the game running (or stopped), so its scaling runs in unscaled time.
void UIPopupRateUsPresenter::ScaleRect(float start, float end, engine::Ease ease, std::function<void()> done) {
    // Opening and closing drive the same scale, so a close during the scale-in must stop that
    // tween first or the two would fight over it.
    scaleTween_.kill();
    UIPopupRateUs* view = View();
    engine::RectTransform* rect = view ? view->PopupRateUsRect.get() : nullptr;
    if (!rect) {
        // With no panel to animate, the callback runs at once; otherwise a close would never reach
        // CloseView.
        if (done) {
            done();
        }
        return;
    }
    // Sets the start scale now, so the panel is not seen at its old size before the tween's first
    // step.
    rect->transform().setLocalScale(engine::Vector3(start));
    engine::Weak<engine::RectTransform> target(rect);
    auto apply = [target](const engine::Vector3& scale) {
        if (auto* r = target.get()) {
            r->transform().setLocalScale(scale);
        }
    };
    // Ties the tween to the panel, which can be destroyed while it is still running.
    auto alive = [target] { return static_cast<bool>(target); };
    scaleTween_ = rect->gameObject()
                      .engine()
                      .tweens()
                      .fromTo(engine::Vector3(start), engine::Vector3(end), kScaleSeconds, apply)
                      .setEase(ease)
                      .setUnscaledTime()
                      .setTarget(std::function<bool()>(alive));
    if (done) {
        scaleTween_.onComplete(std::move(done));
    }
}

// Uses no member of the presenter and takes its arguments by value, so they live in the task
// itself. The request must succeed before the launch, which needs the info it returns, and
// afterRate runs only when both have succeeded.
engine::Task<void> UIPopupRateUsPresenter::RequestReviewsAsync(std::shared_ptr<ReviewClientFactory> reviews,
                                                               std::function<void()> afterRate) {
    LogStep(1);
    auto client = reviews ? reviews->Create() : nullptr;
    if (!client) {
        engine::log::error("[Orvyn3rdLib]==> requestFlowOperation-----4-error: NoReviewClient <==");
        co_return;
    }
    // Shared with the callback, so the result has a valid place to go even if this task no longer
    // exists when the client answers.
    auto request = std::make_shared<RequestOutcome>();
    client->RequestReviewFlow([request](std::optional<services::ReviewInfo> info, services::ReviewError error) {
        request->info = std::move(info);
        request->error = std::move(error);
        request->done = true;
    });
    LogStep(2);
    auto requested = [request] { return request->done; };
    // Turns the callback into a wait by polling the flag; it also works when the client answers
    // before RequestReviewFlow returns.
    co_await engine::waitUntil(requested);
    LogStep(3);
    // An answer with neither error nor info counts as a failure too, since the launch below
    // dereferences the info.
    if (request->error || !request->info) {
        engine::log::error(
            "[Orvyn3rdLib]==> requestFlowOperation-----4-error: " + request->error.value_or("NoReviewInfo") + " <==");
        co_return;
    }
    LogStep(5);
    auto launch = std::make_shared<LaunchOutcome>();
    client->LaunchReviewFlow(*request->info, [launch](services::ReviewError error) {
        launch->error = std::move(error);
        launch->done = true;
    });
    LogStep(6);
    auto launched = [launch] { return launch->done; };
    co_await engine::waitUntil(launched);
    LogStep(7);
    if (launch->error) {
        engine::log::error("[Orvyn3rdLib]==> launchFlowOperation-----8-error: " + *launch->error + " <==");
        co_return;
    }
    LogStep(9);
    if (afterRate) {
        afterRate();
    }
}

} // namespace game
