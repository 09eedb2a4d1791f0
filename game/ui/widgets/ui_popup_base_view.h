#pragma once

#include "engine/scene/weak.h"
#include "framework/ui/base_view.h"
#include "game/ui/widgets/ui_popup_animation.h"

namespace game {

// The view base of the animated popups: the base view's own open, then the popup's opening animation; the
// closing animation, then the base view's close. The animation sits on the view's own object.
class UIPopupBaseView : public framework::BaseView {
public:
    engine::Weak<UIPopupAnimation> uiAnimationBase;

    engine::Task<void> Open() override;
    engine::Task<void> Close() override;

protected:
    void CreatedHook() override;
};

} // namespace game
