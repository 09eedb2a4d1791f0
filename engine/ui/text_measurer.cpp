/*
 * Measures text by adding up character advances line by line, and keeps the one measurer shared by
 * the whole program. textMeasurer() returns the installed one, or a default when there is none; a
 * mutex guards the installed pointer. ScopedTextMeasurer swaps one in and puts the former back.
 */
#include "engine/ui/text_measurer.h"

#include "engine/ui/truetype_text_measurer.h"
#include "engine/ui/utf8.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& installedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const TextMeasurer>& installed() {
    static std::shared_ptr<const TextMeasurer> measurer;
    return measurer;
}

// Made on the first call that needs it, then kept.
std::shared_ptr<const TextMeasurer> defaultMeasurer() {
    static const auto measurer = std::make_shared<const TrueTypeTextMeasurer>(kUiFontFile, kUiFontPixels);
    return measurer;
}

} // namespace

// Carriage returns add no width, so "\r\n" counts as one break. Empty text is one line high and
// has no width.
Vector2 TextMeasurer::measure(std::string_view utf8, float fontSize) const {
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (const char32_t codePoint : decodeUtf8(utf8)) {
        if (codePoint == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        } else if (codePoint != U'\r') {
            line += advance(codePoint, fontSize);
        }
    }
    // A final newline opens no line of its own: "ab\n" counts 2 in the loop and ends as 1.
    if (!utf8.empty() && utf8.back() == '\n') {
        --lines;
    }
    return {std::max(widest, line), static_cast<float>(lines) * lineHeight(fontSize)};
}

bool isWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float EstimatedTextMeasurer::advance(char32_t codePoint, float fontSize) const {
    return fontSize * (isWideCodePoint(codePoint) ? kWideAdvance : kNarrowAdvance);
}

float EstimatedTextMeasurer::lineHeight(float fontSize) const {
    return fontSize * kLineHeight;
}

// The lock is released before the default is made, so building it does not hold up installers. The
// caller shares ownership, so a measurer replaced meanwhile stays valid for it.
std::shared_ptr<const TextMeasurer> textMeasurer() {
    {
        std::lock_guard lock(installedMutex());
        if (installed()) {
            return installed();
        }
    }
    return defaultMeasurer();
}

// Installing null brings the default back.
void installTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    std::lock_guard lock(installedMutex());
    installed() = std::move(measurer);
}

ScopedTextMeasurer::ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    std::lock_guard lock(installedMutex());
    previous_ = std::exchange(installed(), std::move(measurer));
}

// Puts back what was there at construction, whatever was installed since, so nested scopes must
// end in reverse order.
ScopedTextMeasurer::~ScopedTextMeasurer() {
    installTextMeasurer(std::move(previous_));
}

} // namespace engine
