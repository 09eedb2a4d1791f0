/*
 * Supplies the text's preferred size, clamped to the limits, to the base class's layout steps.
 */
#include "framework/ui/text_layout_element.h"

namespace framework {

bool TextLayoutElement::hasSource() const {
    // IsValid asks this before either layout step, so both dereference text without a check.
    return text != nullptr;
}

void TextLayoutElement::layoutWidth(engine::RectTransform& own) {
    const float preferred = text->preferredWidth();
    if (!nearlyEqual(preferred, own.localRect().width)) {
        setWidth(own, clampSize(preferred, minValue.x, maxValue.x));
    }
}

void TextLayoutElement::layoutHeight(engine::RectTransform& own) {
    setHeight(own, clampSize(text->preferredHeight(), minValue.y, maxValue.y));
}

} // namespace framework
