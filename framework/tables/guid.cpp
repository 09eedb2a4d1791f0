/*
 * Converts identifiers between text and 16 bytes, and decides whether a text counts as an absolute
 * address. Guid::Parse trims, unwraps and then chooses the layout by length alone before it reads
 * digits; ToString writes the same byte order back in lower case. Uri keeps its text unchanged
 * once IsAbsolute accepts it.
 */
#include "framework/tables/guid.h"

#include "framework/tables/cell_text.h"

#include <cctype>
#include <stdexcept>

namespace framework {

namespace {

[[noreturn]] void BadGuid(std::string_view text) {
    throw std::invalid_argument("Unrecognized Guid format: '" + std::string(text) + "'");
}

// Removes the braces or parentheses of the "B" and "P" forms.
std::string_view Unwrap(std::string_view text) {
    // A mismatched pair such as "{...)" is left on, and the length check in Parse then refuses it.
    if (text.size() >= 2 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

} // namespace

Guid Guid::Parse(std::string_view original) {
    auto text = cell_text::TrimNumberWhite(original);
    auto body = Unwrap(text);
    const bool wrapped = body.size() != text.size();
    const bool hyphenated = body.size() == 36;
    // Wrapping is allowed only around the 36-character form; 32 bare digits inside braces fail.
    if (!(hyphenated || (body.size() == 32 && !wrapped))) {
        BadGuid(original);
    }
    Guid guid;
    std::size_t digit = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // These are the hyphen places of the 8-4-4-4-12 layout. i counts characters and digit
        // counts hex digits, so skipping a hyphen does not shift the bytes.
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (body[i] != '-') {
                BadGuid(original);
            }
            continue;
        }
        int value = cell_text::HexDigitValue(body[i]);
        if (value < 0) {
            BadGuid(original);
        }
        // The first digit of a pair fills the high half and the second is joined to it: "a7" gives
        // 0xA0, then 0xA7. This relies on the bytes starting at zero.
        guid.bytes[digit / 2] = static_cast<std::uint8_t>(guid.bytes[digit / 2] | (value << (digit % 2 == 0 ? 4 : 0)));
        ++digit;
    }
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

bool Uri::IsAbsolute(std::string_view text) {
    auto colon = text.find(':');
    // An empty text has no colon and returns before text[0] is read. "a:b" passes this test, while
    // ":b" and "a:" fail.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() ||
        !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    for (char c : text) {
        // Refuses spaces and control characters anywhere. Without the cast, bytes from 0x80 up
        // could be negative chars and be refused too.
        if (static_cast<unsigned char>(c) <= ' ') {
            return false;
        }
    }
    return true;
}

Uri CellConverter<Uri>::FromString(std::string_view text) {
    if (!Uri::IsAbsolute(text)) {
        ThrowConversionFailed<Uri>(text);
    }
    return Uri{std::string(text)};
}

} // namespace framework
