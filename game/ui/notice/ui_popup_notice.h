#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/base_localized_text.h"
#include "framework/soundpool/audio_source_controller.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "game/progress/notice_popups.h"
#include "game/shell/signals/player_signals.h"
#include "game/tables/quest_blueprint.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

// The layer of short messages over the world: the quest banner with its stamps, and the highest-level, order,
// wrong-food and danger messages, each a fading group. Nothing of it takes a tap.
class UIPopupNotice : public framework::BaseView {
public:
    engine::Weak<engine::GameObject> QuestNotice;
    engine::Weak<engine::Text> TxtQuest;
    engine::Weak<framework::BaseLocalizedText> TxtQuestLocalized;
    engine::Weak<engine::CanvasGroup> CanvasQuest;
    engine::Weak<engine::RectTransform> LayoutTextQuest;
    engine::Weak<engine::RectTransform> MaskQuest;
    engine::Weak<engine::Image> ImageQuest;
    engine::Weak<engine::Image> ImageQuestComplete;
    engine::Weak<engine::Text> TxtMaxLevel;
    engine::Weak<engine::CanvasGroup> CanvasMaxLevel;
    engine::Weak<engine::Text> TxtOrder;
    engine::Weak<engine::CanvasGroup> CanvasOrder;
    engine::Weak<engine::Text> TxtWrongOrder;
    engine::Weak<engine::CanvasGroup> CanvasWrongOrder;
    engine::Weak<engine::Text> TxtWarning;
    engine::Weak<engine::CanvasGroup> CanvasWarning;

protected:
    void CreatedHook() override;
};

// Shows the notices other parts ask for. It never closes itself: each message fades on its own, and the popup
// stays open, hearing its signals, until the screens are all closed.
class UIPopupNoticePresenter : public framework::BasePopupPresenter<UIPopupNotice, PopupNoticeModel> {
public:
    POPUP_INFO("UIPopupNotice", false, false, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, QuestBlueprint>;

    static constexpr const char* NoticeSound = "SFX_Noti";
    static constexpr const char* WarningSound = "SFX_Warning";
    static constexpr double MessageSeconds = 2.0;
    static constexpr double MessageFadeSeconds = 1.0;
    static constexpr double SafeFadeSeconds = 0.5;

    UIPopupNoticePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<framework::ILogService> logService,
                           std::shared_ptr<QuestBlueprint> questBlueprint);
    ~UIPopupNoticePresenter() override;

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<PopupNoticeModel> model) override;
    void Init(NoticeType type);

    // The held warning sound, or none.
    framework::AudioSourceController* WarningAudio() const { return warningAudio.get(); }

protected:
    void OnViewReady() override;

private:
    void OnRatLevelMax();
    void OnRatOrder();
    void OnWrongOrder();
    void OnWarning();
    void OnSafe();
    engine::Task<void> OnGetQuest();
    engine::Task<void> OnCompleteQuest();
    engine::Task<void> ShowTimedMessage(engine::Weak<engine::CanvasGroup> group);

    void OnPlayerWarning(const PlayerWarningSignal& signal);
    void OnCompleteAllQuest();
    void OnEnterMiniGame();
    void OnExitMiniGame();
    void Unsubscribe();

    std::shared_ptr<QuestBlueprint> questBlueprint_;
    std::int32_t questId = 0;
    engine::Weak<framework::AudioSourceController> warningAudio;
    float defaultLayoutWidth = 0.0f;
    float defaultLayoutHeight = 0.0f;
    float defaultMaskWidth = 0.0f;
    float defaultMaskHeight = 0.0f;
    bool subscribed_ = false;
};

} // namespace game
