#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// Base of the pressable widgets: tracks the pressed and hovered state and answers whether it can act now,
// which needs its own flag and every canvas group above it to be interactable.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerEnter(const PointerEventData& event) override;
    void onPointerExit(const PointerEventData& event) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) : Component(other), interactable(other.interactable) {}
    void onDisable() override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace engine
