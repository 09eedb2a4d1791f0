/*
 * Brings table bytes to UTF-8 according to the byte order mark they begin with. DecodeTableText
 * picks the encoding and strips the mark, and the UTF-16 and UTF-32 readers check each value
 * before AppendUtf8 writes it. Malformed UTF-16 or UTF-32 throws instead of being replaced.
 */
#include "framework/tables/text_encoding.h"

#include <cstdint>
#include <stdexcept>

namespace framework {

namespace {

// Expects a code up to 0x10FFFF that is no surrogate; the callers see to that. For example, 0x20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        throw std::runtime_error("The UTF-16 text has an odd number of bytes");
    }
    const auto unitAt = [&](std::size_t i) {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
        // other half of the unit.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        // A valid low surrogate is consumed together with its high one below, so one met here
        // stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw std::runtime_error("The UTF-16 text holds a low surrogate without its high one");
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            AppendUtf8(out, unit);
            continue;
        }
        // When the text ends after the high surrogate, the 0 lies outside the low range and leads
        // to the same error as a wrong unit.
        const std::uint32_t low = i + 3 < bytes.size() ? unitAt(i + 2) : 0;
        if (low < 0xDC00 || low > 0xDFFF) {
            throw std::runtime_error("The UTF-16 text holds a high surrogate without its low one");
        }
        // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra step of two skips the low unit.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
    }
    return out;
}

std::string Utf32ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 4 != 0) {
        throw std::runtime_error("The UTF-32 text has a number of bytes that is not a multiple of four");
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Picks the most significant byte first in either order, so little-endian 41 00 00 00
            // is read from its end and gives 0x41.
            const auto byte = static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
            code = (code << 8) | byte;
        }
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            throw std::runtime_error("The UTF-32 text holds a value that is no character");
        }
        AppendUtf8(out, code);
    }
    return out;
}

} // namespace

std::string DecodeTableText(std::string bytes) {
    const std::string_view view = bytes;
    // The UTF-32 marks first: the little-endian one begins with the UTF-16 one.
    if (view.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        return Utf32ToUtf8(view.substr(4), false);
    }
    if (view.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return Utf32ToUtf8(view.substr(4), true);
    }
    if (view.starts_with("\xFF\xFE")) {
        return Utf16ToUtf8(view.substr(2), false);
    }
    if (view.starts_with("\xFE\xFF")) {
        return Utf16ToUtf8(view.substr(2), true);
    }
    // Text without one of these marks is returned unchanged and unchecked, and a UTF-8 mark stays
    // in place.
    return bytes;
}

} // namespace framework
