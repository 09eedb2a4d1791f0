#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/rat_progression_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/ui/widgets/ui_popup_base_view.h"

#include <memory>
#include <vector>

namespace game {

class UIPopupLevelUp : public UIPopupBaseView {
public:
    engine::Weak<engine::Text> TxtRewardValue;
    engine::Weak<engine::Button> BtnClaim;
    engine::Weak<engine::Button> BtnClaimX2;

protected:
    void CreatedHook() override;
};

// Pays the coins the rat children have set aside by levelling up: once, or twice over after a rewarded ad. The
// first claims lead the tutorial on; a claim for a rat child at its highest level also tells the player so.
class UIPopupLevelUpPresenter : public framework::BasePopupPresenter<UIPopupLevelUp> {
public:
    POPUP_INFO("UIPopupLevelUp", false, false, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, LocalDataHandleService,
                                             IRatProgressionService, framework::IScreenManager, IAdServices>;

    static constexpr const char* AdPlacement = "reward_claimx2_levelup";

    UIPopupLevelUpPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                            std::shared_ptr<framework::ILogService> logService,
                            std::shared_ptr<LocalDataHandleService> localData,
                            std::shared_ptr<IRatProgressionService> ratProgression,
                            std::shared_ptr<framework::IScreenManager> screenManager,
                            std::shared_ptr<IAdServices> adServices);

    engine::Task<void> BindData() override;
    void OnClaim();
    void OnClaimX2();
    void OnRewardGetX2();

protected:
    void OnViewReady() override;

private:
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<IRatProgressionService> ratProgression_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<IAdServices> adServices_;
    std::vector<engine::Connection> clicks_;
};

} // namespace game
