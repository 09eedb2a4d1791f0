/*
 * Compares the texts made from elapsed, remaining and plain durations with fixed expectations.
 * Some helpers return a string and others write into an engine Text, which the test reuses, so
 * every call has to replace the whole text.
 */
#include "engine/ui/graphic.h"
#include "framework/ui/format_number_helper.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using namespace std::chrono_literals;

// Units are cut off, not rounded: 90 seconds is 1 minute and 200000 seconds is 2 days. Zero takes
// the singular, as in "0 minute ago".
TEST(FormatNumberHelper, ElapsedTimeUsesTheLargestUnitAndItsSingular) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {30, "0 minute ago"},  {90, "1 minute ago"}, {150, "2 minutes ago"}, {3600, "1 hour ago"},
        {7300, "2 hours ago"}, {86400, "1 day ago"}, {200000, "2 days ago"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(FormatNumberHelper::ConvertToTimeElapsed(seconds), expected) << seconds;
    }
}

TEST(FormatNumberHelper, RemainingTimeFormsAndTheirNegativeText) {
    engine::Text text;
    // 26 hours in milliseconds, chosen to exceed a day: the plain form drops the day and shows 02,
    // the second keeps 26 hours, and the third splits it into 01d:02h.
    const std::int64_t h26 = 26LL * 3600 * 1000;
    FormatNumberHelper::SetTimeRemain(text, 0, h26);
    EXPECT_EQ(text.text, "02:00:00");
    FormatNumberHelper::SetTimeRemainWithHHMMSS(text, 0, h26);
    EXPECT_EQ(text.text, "26h:00m:00s");
    FormatNumberHelper::SetTimeRemainWithDDHHMMSS(text, 0, h26 + 61000, "Ends in ");
    EXPECT_EQ(text.text, "Ends in 01d:02h:01m:01s");
    // When the end lies before the start, the text is all zeros and the prefix is dropped.
    // FormatNumberToMMHHDD differs: it keeps its prefix for a negative number.
    FormatNumberHelper::SetTimeRemainWithDDHHMMSS(text, 10, 0, "Ends in ");
    EXPECT_EQ(text.text, "00d:00h:00m:00s");
    FormatNumberHelper::SetTimeRemain(text, 10, 0);
    EXPECT_EQ(text.text, "00:00:00");
    FormatNumberHelper::FormatNumberToMMHHDD(text, -1, "T ");
    EXPECT_EQ(text.text, "T 00:00:00");
    FormatNumberHelper::FormatNumberToMMHHDD(text, 3725, "T ");
    EXPECT_EQ(text.text, "T 01:02:05");
}

TEST(FormatNumberHelper, TimeStrings) {
    // Hours are left out when zero, unless the first flag asks for them; the second flag keeps the
    // minutes.
    EXPECT_EQ(FormatNumberHelper::ToTimeString(3725.0f, ":", false, false), "01:02:05");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(125.0f, ":", false, false), "02:05");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(5.0f, ":", false, true), "00:05");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(5.0f, ":", true, false), "00:00:05");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(std::int64_t{5}), "05");
    // Durations show their two largest units. The first flag picks a colon over unit letters, and
    // the second adds a space between the parts.
    EXPECT_EQ(FormatNumberHelper::ToTimeString(26h, true, false), "01:02");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(26h, false, true), "01d 02h");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(62min, false, false), "01h02m");
    EXPECT_EQ(FormatNumberHelper::ToTimeString(62s, true, true), "01: 02");
    // The short form keeps one unit and cuts off the rest, so 90 minutes is 1 hour.
    EXPECT_EQ(FormatNumberHelper::ToShortTimeString(49h), "2 days");
    EXPECT_EQ(FormatNumberHelper::ToShortTimeString(90min), "1 hour");
    EXPECT_EQ(FormatNumberHelper::ToShortTimeString(30s), "30 seconds");
    EXPECT_EQ(FormatNumberHelper::ToShortTimeString(1s), "1 second");
}

} // namespace
} // namespace framework
