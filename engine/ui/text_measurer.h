#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string_view>

namespace engine {

// Sizes of unwrapped text for layout, in the units of the font size. Implementations are safe to use from any
// thread.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // How far the pen moves for one code point.
    virtual float advance(char32_t codePoint, float fontSize) const = 0;
    // The distance from one line to the next.
    virtual float lineHeight(float fontSize) const = 0;

    // The width of the longest line and the height of all lines; lines split at '\n', a '\r' takes no room.
    // An empty text is one empty line, and a final '\n' starts no new line (as the window draws them).
    Vector2 measure(std::string_view utf8, float fontSize) const;
};

// The estimate used when no font can be read: half the font size for a narrow glyph, the full size for a wide one
// (CJK, Hangul, full-width forms), and 1.2 times the size per line.
class EstimatedTextMeasurer : public TextMeasurer {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;

    float advance(char32_t codePoint, float fontSize) const override;
    float lineHeight(float fontSize) const override;
};

// True for the code points a terminal or a CJK font draws two columns wide.
bool isWideCodePoint(char32_t codePoint);

// The measurer texts use: one process-wide default (the window's TrueType font, see truetype_text_measurer.h)
// unless another is installed.
std::shared_ptr<const TextMeasurer> textMeasurer();
// Replaces the measurer; nullptr restores the default.
void installTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

// Installs a measurer for its lifetime and then puts the previous one back; for tests.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    ~ScopedTextMeasurer();
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    std::shared_ptr<const TextMeasurer> previous_;
};

} // namespace engine
