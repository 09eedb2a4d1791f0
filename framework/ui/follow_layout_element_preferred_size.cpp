/*
 * Sizes its own rectangle to follow a target group's preferred size, one axis at a time; both
 * layout methods dereference the two target pointers unchecked, so hasSource must hold first.
 */
#include "framework/ui/follow_layout_element_preferred_size.h"

namespace framework {

bool FollowLayoutElementPreferredSize::hasSource() const {
    return target != nullptr && targetRectTransform != nullptr;
}

void FollowLayoutElementPreferredSize::layoutWidth(engine::RectTransform& own) {
    // With an own sizeDelta of 100, a preferred width of 80 and a current target width of 50, the
    // result is 100 + 80 - 50 = 130.
    const float wanted = own.sizeDelta.x + target->preferredSize().x - targetRectTransform->localRect().width;
    if (!nearlyEqual(wanted, own.localRect().width)) {
        setWidth(own, clampSize(wanted, minValue.x, maxValue.x));
    }
}

void FollowLayoutElementPreferredSize::layoutHeight(engine::RectTransform& own) {
    // Clamped before the comparison: a wanted 230 with a maximum of 200 changes nothing once the
    // height is 200.
    const float wanted = clampSize(
        own.sizeDelta.y + target->preferredSize().y - targetRectTransform->localRect().height, minValue.y, maxValue.y);
    if (!nearlyEqual(wanted, own.localRect().height)) {
        setHeight(own, wanted);
    }
}

} // namespace framework
