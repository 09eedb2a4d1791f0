/*
 * Finds a picture's pixel size from its leading bytes. ReadImageHeaderSize picks the PNG or JPEG
 * reader by signature, and ReadImageFileSize feeds it a file's contents. Both readers check bounds
 * before they decode big-endian numbers, and pass the result through sizeOf, which rejects a zero
 * side.
 */
#include "framework/ui/image_header_size.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace framework {
namespace {

// The caller must have checked that at + count lies within bytes. Bytes 01 02 give 0x0102, which
// is 258; the unsigned cast keeps bytes from 0x80 up from being sign-extended.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::optional<engine::Vector2> sizeOf(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) {
        return std::nullopt;
    }
    return engine::Vector2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<engine::Vector2> pngSize(std::string_view bytes) {
    // The 8-byte signature, a 4-byte chunk length and the 4-byte chunk type put the width at 16
    // and the height at 20, ending at 24.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return sizeOf(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

bool isStartOfFrame(unsigned char marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic tables) share the range but carry no size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<engine::Vector2> jpegSize(std::string_view bytes) {
    // Starts after the two-byte FF D8 signature, then walks from segment to segment until one
    // carries the size.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a smaller value is damaged.
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            // The height comes before the width in a JPEG frame header, hence the swapped offsets.
            return sizeOf(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<engine::Vector2> ReadImageHeaderSize(std::string_view bytes) {
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        return pngSize(bytes);
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        return jpegSize(bytes);
    }
    return std::nullopt;
}

std::optional<engine::Vector2> ReadImageFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string, which matches neither signature and so
    // gives nothing.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadImageHeaderSize(bytes);
}

} // namespace framework
