#pragma once

#include "engine/ui/text_measurer.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {

struct LoadedTrueTypeFont;

// The font the desktop window draws texts with (Debian's fonts-wqy-microhei), and the pixel size its glyphs are
// rasterised at; texts of other sizes scale from it.
inline constexpr std::string_view kUiFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr float kUiFontPixels = 32.0f;

// Measures with the advances of a TrueType font (the first face of a collection), as the window draws: glyph
// advances at the raster size scaled to the font size, no kerning, lines one font size apart. The file is read
// once, on first use. When it is missing or unreadable, one warning is logged and the sizes come from
// EstimatedTextMeasurer.
class TrueTypeTextMeasurer : public TextMeasurer {
public:
    TrueTypeTextMeasurer(std::filesystem::path fontFile, float rasterPixels);
    ~TrueTypeTextMeasurer() override;

    float advance(char32_t codePoint, float fontSize) const override;
    float lineHeight(float fontSize) const override;
    // Whether the font was read (loads it if that has not happened yet).
    bool usesFont() const;

private:
    const LoadedTrueTypeFont* font() const;

    std::filesystem::path fontFile_;
    float rasterPixels_;
    mutable std::once_flag loaded_;
    mutable std::unique_ptr<LoadedTrueTypeFont> font_;
    EstimatedTextMeasurer estimate_;
};

} // namespace engine
