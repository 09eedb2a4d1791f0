#pragma once

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Raises onClick when a press is released over it while it is interactable.
class Button : public CloneableComponent<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : CloneableComponent(other) {}

    Event<> onClick;

    void onPointerClick(const PointerEventData& event) override;
    // What a click does, without a pointer: nothing unless interactable.
    void press();
};

} // namespace engine
