#pragma once

#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/ui/base_view.h"

#include <string>

namespace apptemplate {

// The start-up loading view: a bar eased toward the presenter's target on unscaled time, so it moves while the
// game's time stands still, and the percentage beside it.
class LoadingScreenViewBase : public framework::BaseView {
public:
    engine::Weak<engine::Slider> LoadingSlider;
    engine::Weak<engine::Text> loadingProgressTxt;
    // Shown when a start-up job failed; its tap runs the jobs again.
    engine::Weak<engine::Button> RetryButton;
    float Progress = 0.0f;
    std::string LoadingText;
    float visibleProgress = 0.0f;

    // Sets the target to full and completes on the first frame the shown value reaches 0.999.
    engine::Task<void> CompleteLoading();

protected:
    void CreatedHook() override;
    void update() override;
};

} // namespace apptemplate
