/*
 * Eases the shown bar value toward Progress frame by frame and writes it to the slider and the
 * text. CompleteLoading only raises the target, so update has to keep running for its wait to end.
 */
#include "template/scenes/loading/loading_screen_view_base.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "template/scenes/loading/loading_text.h"

#include <algorithm>

namespace apptemplate {

void LoadingScreenViewBase::CreatedHook() {
    if (!LoadingSlider) {
        LoadingSlider = gameObject().getComponentInChildren<engine::Slider>(true);
    }
    if (!loadingProgressTxt) {
        loadingProgressTxt = gameObject().getComponentInChildren<engine::Text>(true);
    }
    if (!RetryButton) {
        RetryButton = gameObject().getComponentInChildren<engine::Button>(true);
    }
}

void LoadingScreenViewBase::update() {
    // The step is the share of the remaining gap closed this frame: 0.1 s gives 0.5, half of it.
    // The clamp keeps a frame longer than 0.2 s from overshooting the target.
    const double step = std::clamp(engine().time().unscaledDeltaTime * 5.0, 0.0, 1.0);
    visibleProgress += (Progress - visibleProgress) * static_cast<float>(step);
    if (auto* slider = LoadingSlider.get()) {
        slider->setValue(visibleProgress);
    }
    if (auto* text = loadingProgressTxt.get(); text && !LoadingText.empty()) {
        text->text = FormatLoadingText(LoadingText, visibleProgress);
    }
}

engine::Task<void> LoadingScreenViewBase::CompleteLoading() {
    Progress = 1.0f;
    // A weak reference lets the wait end if the view is destroyed first.
    engine::Weak<LoadingScreenViewBase> self(this);
    auto full = [self] { return !self || self->visibleProgress >= 0.999f; };
    co_await engine::waitUntil(full);
}

} // namespace apptemplate
