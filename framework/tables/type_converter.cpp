/*
 * Turns cell text into booleans, characters, vectors and byte arrays and turns such values back
 * into text. ConvertFromString and ConvertToString reach these rules when no converter is
 * registered for the type. The scalar rules and the vectors lean on cell_text for trimming and
 * number parsing, and text that does not fit throws instead of giving a default. Byte arrays go
 * through a ByteArrayConverter, whose options are checked once at construction and then steer both
 * directions, so reading and writing agree on the format.
 */
#include "framework/tables/type_converter.h"

#include <array>

namespace framework {

namespace {

std::string_view TrimWhite(std::string_view text) {
    return cell_text::TrimNumberWhite(text);
}

// The position of a character is its 6-bit value, for decoding as well as encoding, so the order
// must not change.
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for a character outside the alphabet. That includes '=', so the caller has to deal with
// padding first.
int Base64Digit(char c) {
    auto at = kBase64Digits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Collects 6 bits per digit and emits a byte as soon as 8 are there. For "TQ==", T is 19 and Q is
// 16, so the buffer is 19 * 64 + 16 = 1232 with 12 bits; 1232 >> 4 gives the byte 0x4D, and 4 bits
// stay unused.
std::vector<std::byte> DecodeBase64(std::string_view text) {
    std::vector<std::byte> bytes;
    unsigned buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (cell_text::IsNumberWhite(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = Base64Digit(c);
        // Once a '=' has been seen, only more '=' or white space may follow.
        if (digit < 0 || padding > 0) {
            ThrowConversionFailed<std::vector<std::byte>>(text);
        }
        // Bits already written are not cleared. They move up and drop out of the unsigned value,
        // and the mask below keeps them out of the next byte.
        buffer = (buffer << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::byte>((buffer >> bits) & 0xFF));
        }
    }
    // After whole digits, 0, 2, 4 or 6 bits remain. Six means that the last group has a single
    // digit, which is too little for a byte.
    if (padding > 2 || bits >= 6) {
        ThrowConversionFailed<std::vector<std::byte>>(text);
    }
    return bytes;
}

std::string EncodeBase64(const std::vector<std::byte>& bytes) {
    std::string text;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around to a huge number for fewer than
    // two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned chunk = std::to_integer<unsigned>(bytes[i]) << 16 | std::to_integer<unsigned>(bytes[i + 1]) << 8 |
                         std::to_integer<unsigned>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            text += kBase64Digits[(chunk >> shift) & 0x3F];
        }
    }
    // One or two bytes can remain. They fill the chunk from the top, and '=' stands for each
    // missing byte: 0x4D alone gives digits 19 and 16, so "TQ==".
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned chunk = std::to_integer<unsigned>(bytes[i]) << 16;
        if (rest == 2) {
            chunk |= std::to_integer<unsigned>(bytes[i + 1]) << 8;
        }
        text += kBase64Digits[(chunk >> 18) & 0x3F];
        text += kBase64Digits[(chunk >> 12) & 0x3F];
        text += rest == 2 ? kBase64Digits[(chunk >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

// Builds the list flag by flag, since a combination such as Base64 | HexDashes has no enumerator
// name of its own. That one gives "Base64, HexDashes".
std::string FlagNames(ByteArrayConverterOptions options) {
    std::string names;
    for (auto flag : {ByteArrayConverterOptions::Hexadecimal, ByteArrayConverterOptions::Base64,
                      ByteArrayConverterOptions::HexDashes, ByteArrayConverterOptions::HexInclude0x}) {
        if (HasFlag(options, flag)) {
            names += names.empty() ? "" : ", ";
            names += boost::describe::enum_to_string(flag, "");
        }
    }
    return names.empty() ? "None" : names;
}

std::string JoinFloats(std::initializer_list<float> values) {
    std::string text;
    for (float value : values) {
        if (!text.empty()) {
            text += '|';
        }
        text += cell_text::FormatFloat(value);
    }
    return text;
}

} // namespace

bool CellConverter<bool>::FromString(std::string_view text) {
    auto trimmed = TrimWhite(text);
    // Lowers only the ASCII letters of the cell, so the word passed in must itself be lower-case.
    auto equalsIgnoringCase = [trimmed](std::string_view word) {
        if (trimmed.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = trimmed[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    auto number = cell_text::ParseInteger<short>(text);
    // Of the numbers only 0 and 1 count as booleans; "2" fails instead of reading as true.
    if (number && (*number == 0 || *number == 1)) {
        return *number == 1;
    }
    ThrowConversionFailed<bool>(text);
}

std::string CellConverter<std::string>::ToString(const std::string& value) {
    // Text of nothing but white space is written as an empty cell. Any other text keeps its
    // leading and trailing white space.
    return TrimWhite(value).empty() ? std::string() : value;
}

char CellConverter<char>::FromString(std::string_view text) {
    // A single character is taken as it is, so a lone space is a valid value. Longer text is
    // trimmed first: " a " reads as 'a', while two spaces leave nothing and fail.
    auto candidate = text.size() > 1 ? TrimWhite(text) : text;
    if (candidate.size() == 1) {
        return candidate.front();
    }
    ThrowConversionFailed<char>(text);
}

engine::Vector2 CellConverter<engine::Vector2>::FromString(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // SplitParts throws when a part is missing, which makes the indexing below valid. Parts after
    // the second are ignored.
    auto parts = detail::SplitParts(text, '|', 2, FullTypeName<engine::Vector2>());
    auto x = cell_text::ParseFloat<float>(parts[0]);
    auto y = cell_text::ParseFloat<float>(parts[1]);
    if (!x || !y) {
        ThrowConversionFailed<engine::Vector2>(text);
    }
    return {*x, *y};
}

std::string CellConverter<engine::Vector2>::ToString(const engine::Vector2& value) {
    return JoinFloats({value.x, value.y});
}

engine::Vector3 CellConverter<engine::Vector3>::FromString(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    auto parts = detail::SplitParts(text, '|', 3, FullTypeName<engine::Vector3>());
    auto x = cell_text::ParseFloat<float>(parts[0]);
    auto y = cell_text::ParseFloat<float>(parts[1]);
    auto z = cell_text::ParseFloat<float>(parts[2]);
    // One unreadable part fails the whole vector, and the error carries the full cell text, not
    // just that part.
    if (!x || !y || !z) {
        ThrowConversionFailed<engine::Vector3>(text);
    }
    return {*x, *y, *z};
}

std::string CellConverter<engine::Vector3>::ToString(const engine::Vector3& value) {
    return JoinFloats({value.x, value.y, value.z});
}

ByteArrayConverter::ByteArrayConverter(ByteArrayConverterOptions options) : options(options) {
    bool hex = HasFlag(options, ByteArrayConverterOptions::Hexadecimal) ||
               HasFlag(options, ByteArrayConverterOptions::HexDashes) ||
               HasFlag(options, ByteArrayConverterOptions::HexInclude0x);
    // Base64 and hexadecimal flags exclude each other. None passes this check and is handled as
    // hexadecimal without prefix or dashes.
    if (HasFlag(options, ByteArrayConverterOptions::Base64) && hex) {
        std::string message = "ByteArrayConverter must be configured exclusively with HexDecimal options, or "
                              "exclusively with Base64 options.  Was ";
        message += FlagNames(options);
        throw std::invalid_argument(message);
    }
    // With dashes a byte takes three characters, two digits and the separator. ByteLength is the
    // reading step and HexStringPrefix the text written between bytes, so both must change
    // together.
    if (HasFlag(options, ByteArrayConverterOptions::HexDashes)) {
        HexStringPrefix.push_back('-');
        ByteLength = 3;
    }
}

std::vector<std::byte> ByteArrayConverter::FromString(std::string_view text) const {
    if (HasFlag(options, ByteArrayConverterOptions::Base64)) {
        return DecodeBase64(text);
    }
    return FromHex(text);
}

// Every byte is read from two digits inside the text; a text too short for its byte count fails instead of reading
// past its end.
std::vector<std::byte> ByteArrayConverter::FromHex(std::string_view text) const {
    // The prefix is recognised by the text alone, whatever HexInclude0x says; that flag only
    // affects writing.
    bool prefixed = text.starts_with("0x");
    std::size_t position = prefixed ? 2 : 0;
    // The last byte has no separator after it, hence the + 1; with the prefix's two characters
    // taken off, that becomes - 1. "0A-FF" gives (5 + 1) / 3 = 2 and "0x0A" gives (4 - 1) / 2 = 1.
    // An odd digit is counted as a byte, so "0AF" gives 2 and fails in the loop.
    std::size_t count = prefixed ? (text.size() - 1) / ByteLength : (text.size() + 1) / ByteLength;
    std::vector<std::byte> bytes;
    bytes.reserve(count);
    for (std::size_t i = 0; i < count; ++i, position += ByteLength) {
        int high = position + 1 < text.size() ? cell_text::HexDigitValue(text[position]) : -1;
        int low = position + 1 < text.size() ? cell_text::HexDigitValue(text[position + 1]) : -1;
        if (high < 0 || low < 0) {
            ThrowConversionFailed<std::vector<std::byte>>(text);
        }
        bytes.push_back(static_cast<std::byte>(high * 16 + low));
    }
    return bytes;
}

std::string ByteArrayConverter::ToString(const std::vector<std::byte>& value) const {
    if (HasFlag(options, ByteArrayConverterOptions::Base64)) {
        return EncodeBase64(value);
    }
    constexpr std::string_view digits = "0123456789ABCDEF";
    // An empty array is written as just "0x" or as empty text, and FromHex reads either one back
    // as no bytes.
    std::string text = HasFlag(options, ByteArrayConverterOptions::HexInclude0x) ? "0x" : "";
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) {
            text += HexStringPrefix;
        }
        auto byte = std::to_integer<unsigned>(value[i]);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace framework
