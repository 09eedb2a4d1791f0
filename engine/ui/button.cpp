/*
 * Raises onClick for pointer clicks and direct presses alike, gated by isInteractable().
 */
#include "engine/ui/button.h"

namespace engine {

void Button::onPointerClick(const PointerEventData&) {
    press();
}

void Button::press() {
    if (isInteractable()) {
        onClick.raise();
    }
}

} // namespace engine
