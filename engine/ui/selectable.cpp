/*
 * Turns pointer events into the pressed and hovered flags, accepting a press only while the widget
 * is interactable.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupStateOf(gameObject()).interactable;
}

void Selectable::onPointerDown(const PointerEventData&) {
    pressed_ = isInteractable();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Selectable::onPointerEnter(const PointerEventData&) {
    hovered_ = true;
}

void Selectable::onPointerExit(const PointerEventData&) {
    hovered_ = false;
}

// Clears both flags, since a disabled widget may not get the event that would end them.
void Selectable::onDisable() {
    pressed_ = false;
    hovered_ = false;
}

} // namespace engine
