/*
 * Decodes in one forward pass: the lead byte gives a length, its payload bits and the smallest
 * legal value, continuation bytes are folded in, and the result is checked before it is accepted.
 */
#include "engine/ui/utf8.h"

namespace engine {
namespace {

struct SequenceShape {
    int length;       // 0 when the byte cannot start a sequence
    char32_t initial; // the payload bits of the lead byte
    char32_t minimum; // the smallest value this length may encode
};

SequenceShape shapeOf(unsigned char lead) {
    if (lead < 0x80) {
        return {1, lead, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return {2, lead & 0x1Fu, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {3, lead & 0x0Fu, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {4, lead & 0x07u, 0x10000};
    }
    return {0, 0, 0};
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isScalarValue(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const SequenceShape shape = shapeOf(static_cast<unsigned char>(text[i]));
        char32_t value = shape.initial;
        // The length is checked first so that the loop below cannot read past the end of the text.
        bool wellFormed = shape.length > 0 && i + static_cast<std::size_t>(shape.length) <= text.size();
        for (int k = 1; wellFormed && k < shape.length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            wellFormed = isContinuation(byte);
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            value = (value << 6) | (byte & 0x3Fu);
        }
        if (wellFormed && value >= shape.minimum && isScalarValue(value)) {
            out.push_back(value);
            i += static_cast<std::size_t>(shape.length);
        } else {
            out.push_back(kReplacementCharacter);
            // Skipping one byte, not the claimed length, keeps what follows a bad lead: C3 41
            // gives U+FFFD, then "A".
            ++i;
        }
    }
    return out;
}

} // namespace engine
