#pragma once

#include "engine/ui/truetype_text_measurer.h"

#include <filesystem>
#include <imgui.h>
#include <string>
#include <string_view>

namespace engine {

// Debian's CJK font, the one texts are measured with for layout (kUiFontFile, rasterised at kUiFontPixels).
inline constexpr std::string_view kDefaultUiFontFile = kUiFontFile;

// The glyphs a font must hold: Latin, the loading text, and every character of the texts given (the localization
// sheet's files, so each language it lists can be shown).
class GlyphSet {
public:
    GlyphSet();
    void addText(std::string_view utf8);
    // Every file below the folder, read as UTF-8 text; a missing folder adds nothing.
    void addFolder(const std::filesystem::path& folder);
    // The ranges for the font atlas; they must outlive the atlas's build.
    const ImWchar* ranges();

private:
    ImFontGlyphRangesBuilder builder_;
    ImVector<ImWchar> ranges_;
};

// Loads the font file with the glyph set into the atlas. A missing or unreadable file logs a warning and falls back
// to ImGui's own font (Latin only). Returns the font to draw with.
ImFont* loadUiFont(ImFontAtlas& atlas, const std::filesystem::path& fontFile, GlyphSet& glyphs);

} // namespace engine
