#pragma once

#include "engine/ui/graphic.h"
#include "framework/ui/self_sizing_layout_element.h"

namespace framework {

// Sizes its own rectangle to the preferred size of a text, so a label's box grows with its words.
class TextLayoutElement : public engine::CloneableComponent<TextLayoutElement, SelfSizingLayoutElement> {
public:
    engine::Text* text = nullptr;

protected:
    bool hasSource() const override;
    void layoutWidth(engine::RectTransform& own) override;
    void layoutHeight(engine::RectTransform& own) override;
};

} // namespace framework
