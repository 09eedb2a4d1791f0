#pragma once

#include "framework/ui/screen_info.h"
#include "template/scenes/loading/loading_screen_core.h"
#include "template/scenes/loading/loading_screen_view_base.h"
#include "template/screens/pelmora_base_screen_presenter.h"

#include <vector>

namespace apptemplate {

class PelmoraLoadingScreenView : public LoadingScreenViewBase {};

// The template's start-up loading screen: the loading core over the template's clicking presenter, with hooks
// for the first banner (before the jobs and again once the main scene is up) and the app-open ad (beside the
// jobs, not on the bar).
class PelmoraLoadingScreenPresenter : public LoadingScreenCore<PelmoraBaseScreenPresenter<PelmoraLoadingScreenView>> {
public:
    SCREEN_INFO("PelmoraLoadingScreenView")
    using LoadingScreenCore::LoadingScreenCore;

    engine::Task<void> BindData() override;

protected:
    virtual engine::Task<void> ShowFirstBannerAd() { co_return; }
    virtual engine::Task<void> ShowAoa() { co_return; }

    std::vector<engine::Task<void>> StartSideJobs() override;
    engine::Task<void> FinishLoading() override;
};

} // namespace apptemplate

extern template class apptemplate::LoadingScreenCore<
    apptemplate::PelmoraBaseScreenPresenter<apptemplate::PelmoraLoadingScreenView>>;
