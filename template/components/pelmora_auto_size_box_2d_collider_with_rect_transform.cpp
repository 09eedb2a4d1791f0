/*
 * Copies the width and height of the object's UI rectangle into its 2D box collider. Both
 * components are looked up on each call, and if either is missing the collider stays as it is.
 */
#include "template/components/pelmora_auto_size_box_2d_collider_with_rect_transform.h"

#include "engine/scene/game_object.h"

namespace apptemplate {

void PelmoraAutoSizeBox2DColliderWithRectTransform::start() {
    AutoSize();
}

void PelmoraAutoSizeBox2DColliderWithRectTransform::update() {
    if (autoSizeOnUpdate) {
        AutoSize();
    }
}

void PelmoraAutoSizeBox2DColliderWithRectTransform::AutoSize() {
    auto* collider = gameObject().getComponent<engine::BoxCollider2D>();
    const auto* rect = gameObject().getComponent<engine::RectTransform>();
    if (collider && rect) {
        const engine::Rect box = rect->localRect();
        collider->size = {box.width, box.height};
    }
}

} // namespace apptemplate
