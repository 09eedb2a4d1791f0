#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "framework/ui/ui_interfaces.h"

#include <string>

namespace engine {
class CanvasGroup;
}

namespace framework {

class UIScreenTransition;

// A screen's view: a rect with a canvas group whose alpha shows or hides it, and an optional transition.
// It takes pointers only while fully visible and while no transition plays.
class BaseView : public engine::Component, public IScreenView {
public:
    BaseView() = default;
    BaseView(const BaseView& other) : Component(other) {}

    engine::Event<> ViewDidOpen;
    engine::Event<> ViewDidClose;
    engine::Event<> ViewDidDestroyEvent;

    engine::RectTransform* RectTransform() override;
    bool IsReadyToUse() const override { return isReadyToUse_; }
    engine::Task<void> Open() override;
    engine::Task<void> Close() override;
    void Hide() override;
    void DestroySelf() override;
    engine::Event<>& ViewDidDestroy() override { return ViewDidDestroyEvent; }

    void UpdateAlpha(float alpha);
    float Alpha() const;
    // True while a transition holds the view's input.
    bool InputLocked() const { return inputLocks_ > 0; }

protected:
    // Subclasses find their widgets here, before the view reports itself ready.
    virtual void CreatedHook() {}
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class Anim { Intro, Outro };
    engine::Task<void> PlayAnim(Anim anim);
    void ApplyInput();

    // Weak: either component may be removed while the view lives.
    engine::Weak<engine::CanvasGroup> group_;
    engine::Weak<UIScreenTransition> transition_;
    int inputLocks_ = 0;
    unsigned generation_ = 0;
    bool isReadyToUse_ = false;
};

} // namespace framework
