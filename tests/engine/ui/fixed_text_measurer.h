#pragma once

#include "engine/ui/text_measurer.h"

namespace enginetest {

// Every glyph advances the same fraction of the font size and lines are a fixed fraction apart, so layouts get
// exact numbers.
class FixedTextMeasurer : public engine::TextMeasurer {
public:
    FixedTextMeasurer(float advancePerSize, float lineHeightPerSize)
        : advancePerSize_(advancePerSize), lineHeightPerSize_(lineHeightPerSize) {}

    float advance(char32_t, float fontSize) const override { return advancePerSize_ * fontSize; }
    float lineHeight(float fontSize) const override { return lineHeightPerSize_ * fontSize; }

private:
    float advancePerSize_;
    float lineHeightPerSize_;
};

} // namespace enginetest
