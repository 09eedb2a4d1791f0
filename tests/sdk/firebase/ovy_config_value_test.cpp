/*
 * Checks how a remote configuration text is read as a boolean, a floating-point number or a 64-bit
 * integer. The strict reads throw on bad text, with a separate exception for integers out of
 * range. The Or reads log the problem and answer a fallback. A value with no text at all is
 * treated differently from an empty one, and the tests cover both.
 */
#include "engine/log/log.h"
#include "sdk/firebase/ovy_config_value.h"

#include <gtest/gtest.h>
#include <optional>

namespace sdk {
namespace {

// The fixed name k is what the log check in the last test looks for.
OvyConfigValue value(const char* text) {
    return OvyConfigValue(std::string(text), std::string("k"));
}

TEST(OvyConfigValueTest, ReadsBooleansByTheTrueAndFalseWordsWithoutRegardToCase) {
    for (const char* text : {"1", "true", "T", "YES", "y", "On"}) {
        EXPECT_TRUE(value(text).BooleanValue()) << text;
    }
    // Empty text counts as false here, while both number reads refuse it.
    for (const char* text : {"0", "FALSE", "f", "No", "n", "OFF", ""}) {
        EXPECT_FALSE(value(text).BooleanValue()) << text;
    }
    // The whole text must match a word: a leading space or an extra letter is enough to be
    // refused, although the number reads do trim spaces.
    for (const char* text : {"2", " true", "yess", "truee"}) {
        try {
            value(text).BooleanValue();
            // Reached only when the read did not throw, so a wrongly accepted text is reported by
            // name.
            ADD_FAILURE() << text;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("ConfigValue '") + text + "' is not a boolean value");
        }
    }
    // No text is an invalid argument for a boolean, but reads as 0 in the number tests below.
    EXPECT_THROW(OvyConfigValue(std::nullopt, std::nullopt).BooleanValue(), std::invalid_argument);
}

TEST(OvyConfigValueTest, ReadsNumbersWithInvariantRules) {
    struct Case {
        const char* text;
        double expected;
    };
    // Outer spaces, a sign, an exponent and a missing leading zero are accepted. Commas before the
    // point are skipped, so 1,000.5 gives 1000.5.
    for (const Case c : {Case{"0.25", 0.25}, Case{" -1.5e2 ", -150.0}, Case{"+3", 3.0}, Case{"1,000.5", 1000.5},
                         Case{".5", 0.5}, Case{"7", 7.0}}) {
        EXPECT_DOUBLE_EQ(value(c.text).DoubleValue(), c.expected) << c.text;
    }
    EXPECT_FLOAT_EQ(value("0.25").FloatValue(), 0.25f);
    // Includes a second point, a comma after the point, an exponent without digits and a space
    // inside the number.
    for (const char* text : {"", "abc", "0,25.5.1", "1.5,0", "0x10", "inf", "1e", "--1", "1 2"}) {
        EXPECT_THROW(value(text).DoubleValue(), FormatException) << text;
    }
    EXPECT_EQ(OvyConfigValue(std::nullopt, std::nullopt).DoubleValue(), 0.0);
}

TEST(OvyConfigValueTest, ReadsSigned64BitIntegersAndRefusesAnythingElse) {
    EXPECT_EQ(value(" 42 ").LongValue(), 42);
    EXPECT_EQ(value("-9223372036854775808").LongValue(), INT64_MIN);
    EXPECT_EQ(value("+7").LongValue(), 7);
    for (const char* text : {"0.25", "", "1e3", "12a", "+-1", "-"}) {
        EXPECT_THROW(value(text).LongValue(), FormatException) << text;
    }
    // One above the largest 64-bit value. The digits are well formed, so this is an overflow and
    // not a format error.
    EXPECT_THROW(value("9223372036854775808").LongValue(), OverflowException);
    EXPECT_EQ(OvyConfigValue(std::nullopt, std::nullopt).LongValue(), 0);
}

TEST(OvyConfigValueTest, TheGoingOnReadsLogABadValueAndAnswerTheFallback) {
    engine::LogCapture log;
    EXPECT_EQ(value("x").FloatValueOr(30.0f), 30.0f);
    EXPECT_TRUE(value("maybe").BooleanValueOr(true));
    // A fraction isn't rounded to an integer; it counts as bad text and gives the fallback 9.
    EXPECT_EQ(value("0.5").LongValueOr(9), 9);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "k = 'x'"));
    EXPECT_EQ(value("12").LongValueOr(9), 12);
    // Still 3, one for each bad value above: a good read logs nothing.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
}

} // namespace
} // namespace sdk
