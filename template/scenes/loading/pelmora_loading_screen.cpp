/*
 * Wraps the loading core's steps with the template's hooks: the banner is awaited before the core
 * binds and again before OnAfterLoading, while preload and the app-open ad are handed over as side
 * jobs.
 */
#include "template/scenes/loading/pelmora_loading_screen.h"

#include "template/scenes/loading/loading_screen_core_impl.h"

template class apptemplate::LoadingScreenCore<
    apptemplate::PelmoraBaseScreenPresenter<apptemplate::PelmoraLoadingScreenView>>;

namespace apptemplate {

engine::Task<void> PelmoraLoadingScreenPresenter::BindData() {
    // Keeps the presenter alive across the suspensions below.
    auto self = shared_from_this();
    co_await ShowFirstBannerAd();
    co_await LoadingScreenCore::BindData();
}

std::vector<engine::Task<void>> PelmoraLoadingScreenPresenter::StartSideJobs() {
    std::vector<engine::Task<void>> jobs;
    jobs.push_back(Preload());
    jobs.push_back(ShowAoa());
    return jobs;
}

engine::Task<void> PelmoraLoadingScreenPresenter::FinishLoading() {
    auto self = shared_from_this();
    co_await ShowFirstBannerAd();
    co_await OnAfterLoading();
}

} // namespace apptemplate
