#pragma once

#include "engine/events/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/localization/base_localized_text.h"
#include "framework/localization/localization_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Where a bubble sits: an index into the view's anchor list.
enum class BubblePos : std::int32_t {
    TopLeft = 0,
    TopMiddle = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomMiddle = 4,
    BottomRight = 5,
};
BOOST_DESCRIBE_ENUM(BubblePos, TopLeft, TopMiddle, TopRight, BottomLeft, BottomMiddle, BottomRight)

struct BubbleChatModel {
    BubbleChatModel() = default;
    BubbleChatModel(std::string text, BubblePos pos, bool clickable)
        : text(std::move(text)), pos(pos), clickable(clickable) {}

    std::string text; // a localization key
    BubblePos pos = BubblePos::TopLeft;
    bool clickable = true;
    std::function<void()> onClickCallback; // run after a clickable bubble is tapped
};

class UIPopupBubbleChat : public framework::BaseView {
public:
    engine::Weak<engine::GameObject> content;
    engine::Weak<engine::GameObject> tapTxt;
    engine::Weak<engine::Button> clickArea;
    std::vector<engine::Weak<engine::GameObject>> posList;
    engine::Weak<framework::BaseLocalizedText> txtDialog;

protected:
    void CreatedHook() override;
};

// One line of the tutorial's guide at one of six anchors. A clickable bubble waits for a tap and then moves the
// tutorial on; any other closes by itself after five seconds of game time. A newer bubble replaces the shown one
// at once, and cancels its pending close.
class UIPopupBubbleChatPresenter : public framework::BasePopupPresenter<UIPopupBubbleChat, BubbleChatModel> {
public:
    POPUP_INFO("UIPopupBubbleChat", true, true, true)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, framework::LoadImageHelper,
                                             framework::LocalizationService>;

    static constexpr double AutoCloseSeconds = 5.0;
    static constexpr double PopInSeconds = 0.3;

    UIPopupBubbleChatPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                               std::shared_ptr<framework::ILogService> logService,
                               std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                               std::shared_ptr<framework::LocalizationService> localizationService);
    ~UIPopupBubbleChatPresenter() override;

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<BubbleChatModel> model) override;

private:
    engine::Task<void> CloseAfter(engine::CancellationToken token);
    void OnClick();

    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    std::shared_ptr<framework::LocalizationService> localizationService_;
    engine::CancellationSource token;
    engine::Weak<engine::Image> clickableArea;
    engine::Tween scaleTween;
    engine::Connection click_;
    bool clicked_ = false;
};

} // namespace game
