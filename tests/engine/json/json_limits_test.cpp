/*
 * Tests two guards around JSON input. One measures how deeply a text nests by scanning its
 * characters, so the check needs no parser. The other reads a parsed number as an integer only if
 * it fits the requested type exactly, and otherwise returns an empty optional.
 */
#include "engine/json/json_limits.h"
#include "engine/json/json_number.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace engine::json {
namespace {

TEST(JsonLimits, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        std::size_t depth;
    };
    // The result is the deepest level reached, not the number of brackets: "[[],[[]],[]]" opens
    // five but is only 3 deep. Brackets inside strings do not count, so the scan has to follow
    // quotes and escapes.
    const Case cases[] = {
        {"", 0},
        {"12", 0},
        {"\"[[[{{{\"", 0},
        {"[]", 1},
        {"{\"a\":[1,{\"b\":[]}]}", 4},
        {"[[],[[]],[]]", 3},
        {R"(["\"[[[", "\\", [[]]])", 3}, // an escaped quote does not end the string, an escaped backslash does
        {R"({"k\\":"[", "x":{}})", 2},
        {"]]]]][[", 2}, // stray closers do not hide the openers after them
        {"[\"unterminated [[[[", 1},
    };
    for (const auto& c : cases) {
        // The limit of 100 is far above these depths, so it does not cut any count short.
        EXPECT_EQ(nestingDepth(c.text, 100), c.depth) << c.text;
    }
}

TEST(JsonLimits, TextsDeeperThanTheLimitAreRefusedWithTheReason) {
    const std::string atLimit = std::string(MaxDepth, '[') + std::string(MaxDepth, ']');
    // Wrapping the text that is exactly at the limit in one object adds a single level, which is
    // enough to be refused.
    const std::string aboveLimit = '{' + std::string("\"k\":") + atLimit + '}';
    EXPECT_EQ(depthProblem(atLimit), std::nullopt);
    ASSERT_NE(depthProblem(aboveLimit), std::nullopt);
    EXPECT_NE(depthProblem(aboveLimit)->find("deeper than 64 levels"), std::string::npos);
    EXPECT_NO_THROW(requireDepthWithin(atLimit));
    EXPECT_THROW(requireDepthWithin(aboveLimit), std::runtime_error);
    // A hostile text is scanned no deeper than the limit.
    EXPECT_EQ(nestingDepth(std::string(1'000'000, '['), 10), 11u);
}

TEST(JsonNumber, OnlyWholeNumbersInTheTypesRangeAreRead) {
    const auto read32 = [](const char* text) { return exactInteger<std::int32_t>(nlohmann::json::parse(text)); };
    EXPECT_EQ(read32("0"), 0);
    EXPECT_EQ(read32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(read32("2147483647"), std::numeric_limits<std::int32_t>::max());
    // 4294967297 is 2^32 + 1 and would turn into 1 if it were simply narrowed.
    // 18446744073709551616 no longer fits 64 bits, so the parser keeps it as a floating-point
    // number. Even 1.0 is refused: the number must be written as an integer.
    for (const char* text : {"2147483648", "-2147483649", "4294967297", "18446744073709551615", "18446744073709551616",
                             "-9223372036854775809", "1.0", "1.9", "1e20", "true", "\"1\"", "null", "[1]"}) {
        EXPECT_EQ(read32(text), std::nullopt) << text;
    }
    EXPECT_EQ(exactInteger<std::uint64_t>(nlohmann::json::parse("18446744073709551615")),
              std::numeric_limits<std::uint64_t>::max());
    // A negative number must not wrap around to a large unsigned one.
    EXPECT_EQ(exactInteger<std::uint32_t>(nlohmann::json::parse("-1")), std::nullopt);
    EXPECT_EQ(exactInteger<std::int64_t>(nlohmann::ordered_json::parse("-9223372036854775808")),
              std::numeric_limits<std::int64_t>::min());
}

} // namespace
} // namespace engine::json
