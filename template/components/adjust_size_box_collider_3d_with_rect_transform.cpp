/*
 * Keeps a box collider the size and position of a RectTransform's rectangle: awake() fills in
 * missing references from its own object and fits once, then lateUpdate() refits when the size or
 * pivot changes.
 */
#include "template/components/adjust_size_box_collider_3d_with_rect_transform.h"

#include "engine/scene/game_object.h"

namespace apptemplate {

void AdjustSizeBoxCollider3DWithRectTransform::awake() {
    if (!boxCollider) {
        boxCollider = gameObject().getComponent<engine::BoxCollider>();
    }
    if (!rectTransform) {
        rectTransform = gameObject().getComponent<engine::RectTransform>();
    }
    Fit();
}

void AdjustSizeBoxCollider3DWithRectTransform::lateUpdate() {
    const engine::RectTransform* rect = rectTransform.get();
    if (!rect) {
        return;
    }
    const engine::Rect box = rect->localRect();
    if (fittedSize_ != engine::Vector2{box.width, box.height} || fittedPivot_ != rect->pivot) {
        Fit();
    }
}

void AdjustSizeBoxCollider3DWithRectTransform::Fit() {
    engine::BoxCollider* collider = boxCollider.get();
    const engine::RectTransform* rect = rectTransform.get();
    if (!collider || !rect) {
        return;
    }
    const engine::Rect box = rect->localRect();
    const engine::Vector2 pivot = rect->pivot;
    collider->setSize({box.width, box.height, 1.0f});
    // The centre is relative to the pivot: width 200 with pivot 0 gives x 100, with pivot 0.5
    // gives 0.
    collider->setCenter({box.width * (0.5f - pivot.x), box.height * (0.5f - pivot.y), 0.0f});
    // Recorded only after a real fit, so without a collider lateUpdate() keeps trying.
    fittedSize_ = engine::Vector2{box.width, box.height};
    fittedPivot_ = pivot;
}

} // namespace apptemplate
