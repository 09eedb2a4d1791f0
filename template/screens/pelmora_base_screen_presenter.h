#pragma once

#include "engine/ui/button.h"
#include "framework/ui/base_screen_presenter.h"
#include "template/screens/pelmora_base_screen_utils.h"

#include <memory>

namespace apptemplate {

// The template's screen presenter: every button that is active under the view when it becomes ready plays the
// click sound.
template <typename TView>
class PelmoraBaseScreenPresenter : public framework::BaseScreenPresenter<TView> {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService>;

    PelmoraBaseScreenPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                               std::shared_ptr<framework::ILogService> logService)
        : framework::BaseScreenPresenter<TView>(std::move(signalBus), std::move(logService)) {
        PelmoraBaseScreenUtils::Init();
    }

protected:
    void OnViewReady() override {
        framework::BaseScreenPresenter<TView>::OnViewReady();
        const auto buttons = this->View()->gameObject().template getComponentsInChildren<engine::Button>();
        PelmoraBaseScreenUtils::Instance()->BindOnClickButton(this->ScreenId(), buttons);
    }
};

} // namespace apptemplate
