#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/ui_interfaces.h"

#include <string>

namespace framework {

class UIScreenTransition;

// A screen's view: a rect with a canvas group (its view root) whose alpha shows or hides it, and a transition that
// plays its intro and outro. It blocks pointers only while fully visible, and its group is not interactable while
// its transition plays (the transition also locks the whole event system meanwhile). A view without a transition
// opens and closes at once.
class BaseView : public engine::Component, public IScreenView {
public:
    BaseView() = default;
    BaseView(const BaseView& other)
        : Component(other), viewRoot(other.viewRoot), screenTransition(other.screenTransition) {}

    // Set before the view wakes, or left empty for the components on the view's own object.
    engine::Weak<engine::CanvasGroup> viewRoot;
    engine::Weak<UIScreenTransition> screenTransition;

    engine::Event<> ViewDidOpenEvent;
    engine::Event<> ViewDidCloseEvent;
    engine::Event<> ViewDidDestroyEvent;

    engine::RectTransform* RectTransform() override { return rectTransform_.get(); }
    bool IsReadyToUse() const override { return isReadyToUse_; }
    engine::Task<void> Open() override;
    engine::Task<void> Close() override;
    void Hide() override;
    void Show() override;
    void DestroySelf() override;
    engine::Event<>& ViewDidClose() override { return ViewDidCloseEvent; }
    engine::Event<>& ViewDidOpen() override { return ViewDidOpenEvent; }
    engine::Event<>& ViewDidDestroy() override { return ViewDidDestroyEvent; }

    virtual engine::CanvasGroup* ViewRoot() const { return viewRoot.get(); }
    virtual void SetViewRoot(engine::CanvasGroup* group) { viewRoot = group; }
    UIScreenTransition* ScreenTransition() const { return screenTransition.get(); }

    void UpdateAlpha(float alpha);
    float Alpha() const;
    // True while the view's transition plays.
    bool InputLocked() const;

protected:
    // Subclasses find their widgets here, before the view reports itself ready.
    virtual void CreatedHook() {}
    virtual void StartedHook() {}
    virtual void DestroyedHook() {}
    void awake() override;
    void start() override { StartedHook(); }
    void onDestroy() override;

private:
    engine::Task<void> PlayAnim(bool intro);
    void ApplyInput();

    engine::Weak<engine::RectTransform> rectTransform_;
    engine::Connection transitionPlaying_;
    unsigned generation_ = 0;
    bool isReadyToUse_ = false;
};

} // namespace framework
