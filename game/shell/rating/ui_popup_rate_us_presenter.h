#pragma once

#include "engine/device/device.h"
#include "engine/events/event.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/screen_info.h"
#include "game/shell/rating/review_client_factory.h"
#include "game/shell/rating/ui_popup_rate_us.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

// Asks the player for a store rating. Four or five stars open the game's store page and start the store's
// in-app review, then close the popup; fewer stars only light the stars.
class UIPopupRateUsPresenter : public framework::BasePopupPresenter<UIPopupRateUs> {
public:
    POPUP_INFO("UIPopupRateUs", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService>;

    UIPopupRateUsPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<framework::ILogService> logService)
        : BasePopupPresenter(std::move(signalBus), std::move(logService)) {}

    // The store page is opened through the device; the review client comes from the factory.
    void Inject(std::shared_ptr<engine::Device> device, std::shared_ptr<ReviewClientFactory> reviews) {
        device_ = std::move(device);
        reviews_ = std::move(reviews);
    }

    engine::Task<void> BindData() override;
    void HandleClickStar(int index);
    void Rate();
    void OnCloseScreen();
    engine::Task<void> InitReview();
    engine::Task<void> DirectlyOpen();

    // The store's in-app review: request the flow, launch it, then run afterRate. Errors are logged and end it.
    static engine::Task<void> RequestReviewsAsync(std::shared_ptr<ReviewClientFactory> reviews,
                                                  std::function<void()> afterRate);

    // How many stars are lit when the popup shows.
    int defaultEnableStar = 3;

protected:
    void OnViewReady() override;

private:
    // Stars from `from` on take the unlit sprite; the ones before keep theirs.
    void SetGrayFrom(int from);
    void ScaleRect(float start, float end, engine::Ease ease, std::function<void()> done);

    std::shared_ptr<engine::Device> device_;
    std::shared_ptr<ReviewClientFactory> reviews_;
    std::shared_ptr<services::ReviewClient> reviewManager_;
    std::vector<engine::Connection> listeners_;
    engine::Tween scaleTween_;
    bool closing_ = false;
};

} // namespace game
