#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "framework/app/log_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/view_templates.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/services/ui_service.h"
#include "game/tables/decor_blueprint.h"
#include "game/tables/door_blueprint.h"
#include "game/tables/quest_blueprint.h"
#include "game/tables/wall_blueprint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The tester's panel: six buttons and four number fields, found by name when the view is created.
class UIPopupCreativeView : public framework::BaseView {
public:
    engine::Weak<engine::Button> BtnShowHideUI;
    engine::Weak<engine::Button> BtnApplyLevel;
    engine::Weak<engine::Button> BtnIncreaseCoin;
    engine::Weak<engine::Button> BtnUnlockAllDecor;
    engine::Weak<engine::Button> BtnQuest;
    engine::Weak<engine::Button> BtnClose;
    engine::Weak<engine::InputField> RatKidIDInputField;
    engine::Weak<engine::InputField> RatKidLevelInputField;
    engine::Weak<engine::InputField> CoinValueInputField;
    engine::Weak<engine::InputField> QuestValueInputField;

protected:
    void CreatedHook() override;
};

// Adds coins, sets a rat child's level, unlocks every rat-house item and jumps in the quest chain. A field that
// holds no whole number makes its button do nothing (with a warning).
class UIPopupCreativePresenter : public framework::BasePopupPresenter<UIPopupCreativeView> {
public:
    POPUP_INFO("UIPopupCreativeView", false, false, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService>;

    UIPopupCreativePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                             std::shared_ptr<framework::ILogService> logService)
        : BasePopupPresenter(std::move(signalBus), std::move(logService)) {}

    void Inject(std::shared_ptr<IUIService> ui, std::shared_ptr<DecorBlueprint> decors,
                std::shared_ptr<WallBlueprint> walls, std::shared_ptr<DoorBlueprint> doors,
                std::shared_ptr<QuestBlueprint> quests, std::shared_ptr<LocalDataHandleService> localData) {
        uiService_ = std::move(ui);
        decorBlueprint_ = std::move(decors);
        wallBlueprint_ = std::move(walls);
        doorBlueprint_ = std::move(doors);
        questBlueprint_ = std::move(quests);
        localData_ = std::move(localData);
    }

    engine::Task<void> BindData() override { co_return; }

    void IncreaseCoin();
    void ApplyLevel();
    void UnlockAllDecor();
    void ShowHideUI();
    void JumpToQuest();

    // A whole number, or none for anything else (blanks around it allowed).
    static std::optional<std::int32_t> ParseNumber(const std::string& text);

protected:
    void OnViewReady() override;

private:
    std::optional<std::int32_t> numberIn(const engine::Weak<engine::InputField>& field, const char* name) const;

    std::shared_ptr<IUIService> uiService_;
    std::shared_ptr<DecorBlueprint> decorBlueprint_;
    std::shared_ptr<WallBlueprint> wallBlueprint_;
    std::shared_ptr<DoorBlueprint> doorBlueprint_;
    std::shared_ptr<QuestBlueprint> questBlueprint_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::vector<engine::Connection> listeners_;
    bool uiHidden_ = false;
};

// The view's template under the key "UIPopupCreativeView".
void RegisterCreativePopupView(framework::ViewTemplateRegistry& views);

} // namespace game
