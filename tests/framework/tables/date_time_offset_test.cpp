/*
 * Checks how date and time cells turn into a moment with an offset and back into text, and how
 * optional list cells convert. Expected values are built from a local date, a time of day and an
 * offset, and then compared with the converted text. Bad texts must fail with the conversion error
 * that quotes the cell.
 */
#include "framework/tables/date_time_offset.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace framework {
namespace {

using namespace std::chrono;
using Ticks = DateTimeOffset::Ticks;

DateTimeOffset At(year_month_day date, Ticks time, minutes offset) {
    // The first value is the moment in UTC, so the offset is taken off the local time: 12:30:45 at
    // +02:00 is stored as 10:30:45.
    return {sys_days(date) + time - offset, offset};
}

struct Reading {
    std::string text;
    DateTimeOffset expected;
};

TEST(DateTimeOffsetCell, TheLenientFormsReadTheirMomentAndOffset) {
    const auto noon = hours(12) + minutes(30) + seconds(45);
    // A tick is the seventh decimal of a second, so .1234567 is 1234567 ticks, while .5 is half a
    // second and not 5 ticks. A missing offset reads as zero. The slashed form with the year last
    // puts the month first, so 05/01/2024 is 1 May.
    const std::vector<Reading> cases = {
        {"2024-05-01T12:30:45+02:00", At(2024y / 5 / 1, noon, hours(2))},
        {"2024-05-01T12:30:45.1234567-05:30", At(2024y / 5 / 1, noon + Ticks(1234567), -(hours(5) + minutes(30)))},
        {"2024-05-01T12:30:45.5Z", At(2024y / 5 / 1, noon + milliseconds(500), minutes(0))},
        {"2024-05-01 12:30:45 +0200", At(2024y / 5 / 1, noon, hours(2))},
        {"  2024/5/1 9:05 -3 ", At(2024y / 5 / 1, hours(9) + minutes(5), -hours(3))},
        {"05/01/2024 12:30:45 +02:00", At(2024y / 5 / 1, noon, hours(2))},
        {"2024-05-01", At(2024y / 5 / 1, Ticks(0), minutes(0))},
        {"2024-05-01 +14:00", At(2024y / 5 / 1, Ticks(0), hours(14))},
        {"2024-02-29T23:59:59", At(2024y / 2 / 29, hours(23) + minutes(59) + seconds(59), minutes(0))},
        {"0001-01-01T00:00:00Z", At(1y / 1 / 1, Ticks(0), minutes(0))},
        {"9999-12-31T23:59:59.9999999Z", At(9999y / 12 / 31, hours(24) - Ticks(1), minutes(0))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertFromString<DateTimeOffset>(c.text), c.expected) << c.text;
    }
}

TEST(DateTimeOffsetCell, ABadTextFailsWithTheConversionError) {
    // Some texts look valid and fail only on range. 2023 has no 29 February, and an offset of
    // +14:00 is accepted above but +15:00 is not. The last two leave the years 1 to 9999 once
    // moved to UTC: 23:00 at -01:30 would be 00:30 on the first day of year 10000.
    for (std::string text :
         {"", "   ", "yesterday", "2024-13-01", "2023-02-29", "2024-05-01T24:00", "2024-05-01T12:60", "2024-05-01T12",
          "2024-05-01T", "2024-05-01T12:30:45.12345678", "2024-05-01T12:30:45+15:00", "2024-05-01T12:30:45+02:60",
          "2024-05-01T12:30:45 pm", "24-05-01", "2024-05-01T12:30:45+02:00x", "0001-01-01T00:00:00+01:00",
          "9999-12-31T23:00:00-01:30"}) {
        try {
            ConvertFromString<DateTimeOffset>(text);
            // Does not end the test, so the remaining texts are still tried.
            ADD_FAILURE() << "read '" << text << "'";
        } catch (const TypeConversionException& e) {
            // The message must quote the cell as given, with its blanks untrimmed.
            EXPECT_NE(std::string(e.what()).find("Text: '" + text + "'"), std::string::npos) << e.what();
        }
    }
}

TEST(DateTimeOffsetCell, WritesInItsOwnOffsetAndReadsBackTheSameValue) {
    const auto value = At(2024y / 5 / 1, hours(12) + minutes(30) + seconds(45) + milliseconds(250), -hours(5));
    // The 250 milliseconds are written as .25, without trailing zeros; a whole second gets no
    // fraction at all, as the next check shows.
    EXPECT_EQ(ConvertToString(value), "2024-05-01T12:30:45.25-05:00");
    EXPECT_EQ(ConvertToString(At(2024y / 5 / 1, hours(1), minutes(90))), "2024-05-01T01:00:00+01:30");
    // These texts are already in the written form, so they must come back unchanged. Forms such as
    // Z would not, because a zero offset is written as +00:00.
    for (const auto& text :
         {"2024-05-01T12:30:45.25-05:00", "1999-12-31T23:59:59.0000001+14:00", "0001-01-01T00:00:00+00:00"}) {
        EXPECT_EQ(ConvertToString(ConvertFromString<DateTimeOffset>(text)), text);
    }
}

// An array member is an optional list: unlike a list, an empty cell is nothing.
TEST(ArrayCell, AnEmptyCellIsNothingAndOtherCellsSplitAtCommas) {
    using Array = std::optional<std::vector<int>>;
    EXPECT_FALSE(ConvertFromString<Array>("").has_value());
    EXPECT_EQ(ConvertFromString<Array>("1,2,3"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ConvertFromString<Array>(" 4 "), (std::vector<int>{4}));
    // The empty part between the commas is no int, and it fails rather than being skipped.
    EXPECT_THROW(ConvertFromString<Array>("1,,3"), TypeConversionException);
    // Nothing is written as an empty cell, which reads back as nothing.
    EXPECT_EQ(ConvertToString(Array{}), "");
    EXPECT_EQ(ConvertToString(Array{std::vector<int>{1, 2}}), "1,2");
}

} // namespace
} // namespace framework
