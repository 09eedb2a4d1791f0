#pragma once

#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/screen_info.h"
#include "template/scenes/loading/loading_screen_core.h"
#include "template/scenes/loading/loading_screen_view_base.h"

namespace game {

class LoadingScreenView : public apptemplate::LoadingScreenViewBase {};

// The game's start-up loading screen: the template's loading core, with the "open_app" event as the screen opens
// and the home screen's view and mode cell loaded before the main scene.
class LoadingScreenPresenter
    : public apptemplate::LoadingScreenCore<framework::BaseScreenPresenter<LoadingScreenView>> {
public:
    SCREEN_INFO("LoadingScreenView")
    using LoadingScreenCore::LoadingScreenCore;

protected:
    void OnScreenStarting() override;
    engine::Task<void> PreloadBeforeNextScene() override;
};

} // namespace game

extern template class apptemplate::LoadingScreenCore<framework::BaseScreenPresenter<game::LoadingScreenView>>;
