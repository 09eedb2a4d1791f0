/*
 * Collects the characters the UI may show and loads a font with just those glyphs; all texts must
 * be added before loadUiFont, which takes the ranges at that moment.
 */
#include "engine/desktop/ui_fonts.h"

#include "engine/log/log.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

GlyphSet::GlyphSet() {
    // Pairs of first and last character, both included, ended by a zero.
    static constexpr ImWchar kLatin[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};
    builder_.AddRanges(kLatin);
    addText("加载中 {0}%");
}

void GlyphSet::addText(std::string_view utf8) {
    builder_.AddText(utf8.data(), utf8.data() + utf8.size());
}

void GlyphSet::addFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error code keeps the walk from throwing; a folder that cannot be opened or advanced ends
    // it, keeping the texts added so far.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            addText(text.str());
        }
    }
}

const ImWchar* GlyphSet::ranges() {
    // BuildRanges appends, so old ranges must go first. A new call may invalidate the pointer
    // returned before.
    ranges_.clear();
    builder_.BuildRanges(&ranges_);
    return ranges_.Data;
}

ImFont* loadUiFont(ImFontAtlas& atlas, const std::filesystem::path& fontFile, GlyphSet& glyphs) {
    std::error_code error;
    if (std::filesystem::is_regular_file(fontFile, error)) {
        ImFontConfig config;
        config.OversampleH = 1; // thousands of CJK glyphs: keep the atlas small
        config.OversampleV = 1;
        if (ImFont* font =
                atlas.AddFontFromFileTTF(fontFile.string().c_str(), kUiFontPixels, &config, glyphs.ranges())) {
            return font;
        }
    }
    log::warning(fmt::format("UI font \"{0}\" cannot be loaded; using the built-in font, which has no Chinese glyphs",
                             fontFile.string()));
    ImFontConfig config;
    config.SizePixels = kUiFontPixels;
    return atlas.AddFontDefault(&config);
}

} // namespace engine
