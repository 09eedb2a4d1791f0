/*
 * Measures glyph advances from a font file through stb_truetype. The first call that needs the
 * font loads it under a once_flag: the file is read whole, its headers are checked, and only then
 * is it handed to the library. Later calls read that same result. If loading failed, the pointer
 * stays null and each measurement falls back to the estimate.
 */
#include "engine/ui/truetype_text_measurer.h"

#include "engine/log/log.h"

#include <cstdint>
#include <fmt/format.h>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

// The one translation unit that compiles stb_truetype; static, so it cannot clash with the copies inside the
// window's libraries.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

// info keeps a pointer into data, so the bytes must stay in place, unresized, for as long as the
// font is used.
struct LoadedTrueTypeFont {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float rasterScale = 0.0f;
};

namespace {

// Far above any real font (the CJK collection is about 5 MB), so a wrong path cannot make us read a huge file.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;

// Font files store numbers big-endian: bytes 00 01 00 00 read as 65536. Four bytes must exist at
// the offset.
std::uint32_t readU32(const std::vector<unsigned char>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
           std::uint32_t{d[at + 3]};
}

std::uint16_t readU16(const std::vector<unsigned char>& d, std::size_t at) {
    return static_cast<std::uint16_t>((d[at] << 8) | d[at + 1]);
}

// The face's offset in the file, or -1. stb_truetype trusts its input, so the headers and the table directory
// are checked to lie inside the file before it reads them.
long faceOffset(const std::vector<unsigned char>& data) {
    if (data.size() < 16) {
        return -1;
    }
    // A collection starts with the tag ttcf and holds the offset of its first face at byte 12; a
    // plain font starts at 0.
    const std::size_t offset =
        data[0] == 't' && data[1] == 't' && data[2] == 'c' && data[3] == 'f' ? readU32(data, 12) : 0;
    if (offset > data.size() || data.size() - offset < 12) {
        return -1;
    }
    const std::size_t tables = readU16(data, offset + 4);
    // Each table record takes 16 bytes after the 12-byte header, so 10 tables need 172 bytes. The
    // check above keeps this subtraction from wrapping.
    if (data.size() - offset - 12 < tables * 16) {
        return -1;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = offset + 12 + i * 16;
        const std::uint64_t start = readU32(data, record + 8);
        const std::uint64_t length = readU32(data, record + 12);
        // The sum is 64-bit, so two large 32-bit values cannot wrap to a small one and pass.
        if (start + length > data.size()) {
            return -1;
        }
    }
    return static_cast<long>(offset);
}

std::unique_ptr<LoadedTrueTypeFont> loadFont(const std::filesystem::path& file, float rasterPixels) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || size > kMaxFontFileBytes || !in) {
        return nullptr;
    }
    auto font = std::make_unique<LoadedTrueTypeFont>();
    font->data.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(font->data.data()), static_cast<std::streamsize>(size));
    const long offset = faceOffset(font->data);
    // A short read sets the stream's fail state and is refused here.
    if (!in || offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), static_cast<int>(offset))) {
        return nullptr;
    }
    font->rasterScale = stbtt_ScaleForPixelHeight(&font->info, rasterPixels);
    return font;
}

} // namespace

TrueTypeTextMeasurer::TrueTypeTextMeasurer(std::filesystem::path fontFile, float rasterPixels)
    : fontFile_(std::move(fontFile)), rasterPixels_(rasterPixels) {}

TrueTypeTextMeasurer::~TrueTypeTextMeasurer() = default;

const LoadedTrueTypeFont* TrueTypeTextMeasurer::font() const {
    std::call_once(loaded_, [this] {
        font_ = loadFont(fontFile_, rasterPixels_);
        if (!font_) {
            log::warning(fmt::format("Cannot read the font {}; text sizes are estimated", fontFile_.string()));
        }
    });
    return font_.get();
}

bool TrueTypeTextMeasurer::usesFont() const {
    return font() != nullptr;
}

float TrueTypeTextMeasurer::advance(char32_t codePoint, float fontSize) const {
    const LoadedTrueTypeFont* f = font();
    if (!f) {
        return estimate_.advance(codePoint, fontSize);
    }
    int advanceWidth = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(codePoint), &advanceWidth, &leftBearing);
    // rasterScale turns font units into pixels at the raster size. With a scale of 1/64 and a
    // raster size of 32, an advance of 1024 units is 16 pixels, and 12 at font size 24.
    return static_cast<float>(advanceWidth) * f->rasterScale * (fontSize / rasterPixels_);
}

float TrueTypeTextMeasurer::lineHeight(float fontSize) const {
    return font() ? fontSize : estimate_.lineHeight(fontSize);
}

} // namespace engine
