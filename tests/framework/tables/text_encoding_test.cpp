#include "framework/tables/text_encoding.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace framework {
namespace {

TEST(DecodeTableText, AByteOrderMarkSelectsUtf16OrUtf32InEitherByteOrder) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // "Id,é€😀" : one, two, three and four UTF-8 bytes; the last is a surrogate pair in UTF-16.
    const std::string utf8 = "Id,\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const Case cases[] = {
        {std::string("\xFF\xFEI\0d\0,\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 16), utf8},
        {std::string("\xFE\xFF\0I\0d\0,\0\xE9\x20\xAC\xD8\x3D\xDE\x00", 16), utf8},
        {std::string("\xFF\xFE", 2), ""},
        {std::string("\xFF\xFE\0\0I\0\0\0\xE9\0\0\0\0\xF6\x01\0", 16), "I\xC3\xA9\xF0\x9F\x98\x80"},
        {std::string("\0\0\xFE\xFF\0\0\0I\0\0\0\xE9\0\x01\xF6\0", 16), "I\xC3\xA9\xF0\x9F\x98\x80"},
        {"\xEF\xBB\xBFId,\xC3\xA9", "\xEF\xBB\xBFId,\xC3\xA9"}, // UTF-8 stays as it is, mark and all
        {"Id,Text\n", "Id,Text\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTableText(c.bytes), c.text);
    }
}

TEST(DecodeTableText, Utf16ThatCannotBeDecodedIsAFailure) {
    const std::string broken[] = {
        std::string("\xFF\xFEI\0d", 5),        // odd number of bytes
        std::string("\xFF\xFE\x3D\xD8", 4),    // high surrogate at the end
        std::string("\xFF\xFE\x3D\xD8I\0", 6), // high surrogate before a plain unit
        std::string("\xFE\xFF\xDE\x00\0I", 6), // low surrogate alone
    };
    for (const auto& bytes : broken) {
        EXPECT_THROW(DecodeTableText(bytes), std::runtime_error);
    }
}

} // namespace
} // namespace framework
