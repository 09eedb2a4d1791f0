#pragma once

#include "engine/scene/component.h"

namespace framework {

// The intro and outro of a view, timed in unscaled time so they play while the game is paused.
// A duration of zero or less means that animation is not available.
class UIScreenTransition : public engine::CloneableComponent<UIScreenTransition> {
public:
    double introDuration = 0.25;
    double outroDuration = 0.25;
    bool IsPlaying() const { return playing_ > 0; }

private:
    friend class BaseView;
    int playing_ = 0;
};

} // namespace framework
