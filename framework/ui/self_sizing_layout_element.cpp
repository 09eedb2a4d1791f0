/*
 * Gates each axis on its fit flag and on IsValid, then passes the component's own rectangle to the
 * subclass, which computes the size and applies it with the helpers below.
 */
#include "framework/ui/self_sizing_layout_element.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace framework {

engine::RectTransform* SelfSizingLayoutElement::ownRect() const {
    return gameObject().getComponent<engine::RectTransform>();
}

bool SelfSizingLayoutElement::IsValid() const {
    return hasSource() && ownRect() != nullptr;
}

void SelfSizingLayoutElement::SetLayoutHorizontal() {
    if (fitWidth && IsValid()) {
        layoutWidth(*ownRect());
    }
}

void SelfSizingLayoutElement::SetLayoutVertical() {
    if (fitHeight && IsValid()) {
        layoutHeight(*ownRect());
    }
}

void SelfSizingLayoutElement::update() {
    SetLayoutHorizontal();
    SetLayoutVertical();
}

float SelfSizingLayoutElement::clampSize(float value, float min, float max) {
    // The maximum is applied last and wins over a larger minimum: value 5 with min 10 and max 8
    // gives 8.
    value = std::max(value, min);
    return max > 0.0f ? std::min(value, max) : value;
}

bool SelfSizingLayoutElement::nearlyEqual(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

void SelfSizingLayoutElement::setWidth(engine::RectTransform& own, float width) {
    // Adding the difference leaves the anchors' share alone: width 100 with sizeDelta.x -20, set
    // to 130, gives sizeDelta.x 10.
    own.sizeDelta.x += width - own.localRect().width;
}

void SelfSizingLayoutElement::setHeight(engine::RectTransform& own, float height) {
    own.sizeDelta.y += height - own.localRect().height;
}

} // namespace framework
