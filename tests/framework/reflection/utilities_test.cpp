/*
 * Checks calendar arithmetic, Unix timestamps, object paths, component lookup, colour changes and
 * the plain form of JSON output. The date tests work from fixed dates and a manual clock, so the
 * result does not depend on when they run. The object tests build a small parent chain in an
 * engine and query it through several overloads.
 */
#include "engine/core/engine.h"
#include "framework/reflection/date_time_extensions.h"
#include "framework/reflection/engine_extension.h"
#include "framework/reflection/to_json.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace framework {
namespace {

using namespace std::chrono;
namespace dt = DateTimeExtensions;

TEST(DateTimeExtensions, WeeksStartOnSundayAndWeekOneHoldsTheFirstOfJanuary) {
    struct Case {
        year_month_day date;
        int weekOfYear;
    };
    // The week number follows from the weekday of the first of January. For 2024, a Monday start
    // puts one empty day ahead of the year, so day 366 is the 367th slot: 52 full weeks and three
    // days, hence week 53.
    const std::vector<Case> cases = {
        {2023y / January / 1, 1},    // a Sunday
        {2023y / January / 7, 1},    // the Saturday after
        {2023y / January / 8, 2},    // the next Sunday
        {2022y / January / 1, 1},    // a Saturday: a one-day first week
        {2022y / January / 2, 2},    //
        {2024y / December / 31, 53}, // leap year starting on a Monday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dt::GetWeekIndexOfYear(c.date), c.weekOfYear) << static_cast<int>(c.date.year());
    }
    EXPECT_EQ(dt::GetTotalWeeksOfMonth(2023, 1), 5);
    EXPECT_EQ(dt::GetTotalWeeksOfMonth(2026, 2), 4); // starts on a Sunday, ends on a Saturday
    // January 2022 starts on a Saturday, so its weeks hold 1, 7, 7, 7, 7 and 2 days, which makes
    // six.
    EXPECT_EQ(dt::GetTotalWeeksOfMonth(2022, 1), 6);
    // This index counts blocks of seven days from the first of January of year 1 and does not turn
    // over on Sundays: that day was a Monday, so the 7th is a Sunday and still has index 0.
    EXPECT_EQ(dt::GetWeekIndexFromStart(year{1} / January / 7), 0);
    EXPECT_EQ(dt::GetWeekIndexFromStart(year{1} / January / 8), 1);
}

TEST(DateTimeExtensions, UnixSecondsRoundTripAndFormatAsDayMonthYear) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // One second before the epoch must fall on the previous day, so negative values have to round
    // down and not towards zero.
    const std::vector<Case> cases = {{0, "01/01/1970"}, {1700000000, "14/11/2023"}, {-1, "31/12/1969"}};
    for (const auto& c : cases) {
        const auto moment = dt::ToDateTime(c.seconds);
        EXPECT_EQ(dt::GetTimestampInSecond(moment), c.seconds);
        EXPECT_EQ(dt::ToFormatDateTime(moment), c.text);
    }
    // The extra 250 milliseconds show that the seconds form drops the fraction while the
    // millisecond form keeps it.
    engine::ManualCalendarClock clock(dt::ToDateTime(1700000000) + milliseconds(250));
    EXPECT_EQ(dt::GetCurrentTimestampInSecond(clock), 1700000000);
    EXPECT_EQ(dt::GetCurrentTimestampInMilliSecond(clock), 1700000000250);
}

class Marker : public engine::Component {};

TEST(EngineExtension, PathsComponentsAndColours) {
    engine::Engine engine;
    auto& root = engine.createObject("Pool");
    auto& arm = engine.createObject("Arm", &root);
    auto& hand = engine.createObject("Hand", &arm);
    EXPECT_EQ(ExtensionMethod::Path(hand), "Pool/Arm/Hand");
    EXPECT_EQ(ExtensionMethod::GetPath(root.transform()), "Pool");

    Marker& added = EngineExtension::GetOrAddComponent<Marker>(hand);
    // Asking again through the transform returns the component added above, so the object still
    // has just one Marker.
    EXPECT_EQ(&EngineExtension::GetOrAddComponent<Marker>(hand.transform()), &added);
    EXPECT_EQ(hand.getComponents<Marker>().size(), 1u);
    EXPECT_EQ(ExtensionMethod::Path(added), "Pool/Arm/Hand");

    const engine::Color faded = EngineExtension::CloneAndSetAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 0.5f);
    // Exact comparison is fine here because the colour channels are copied without any arithmetic.
    EXPECT_EQ(faded.r, 0.2f);
    EXPECT_EQ(faded.b, 0.6f);
    EXPECT_EQ(faded.a, 0.5f);
}

struct Item {
    virtual ~Item() = default;
    int Id = 0;
    using JsonSubtypes = di::TypeList<struct Weapon>;
};
BOOST_DESCRIBE_STRUCT(Item, (), (Id))

struct Weapon : Item {
    int Damage = 3;
};
BOOST_DESCRIBE_STRUCT(Weapon, (Item), (Damage))

struct Bag {
    std::string Owner = "rat";
    std::vector<std::shared_ptr<Item>> Items;
};
BOOST_DESCRIBE_STRUCT(Bag, (), (Owner, Items))

TEST(ToJson, WritesMembersWithoutTypeNames) {
    Bag bag;
    bag.Items.push_back(std::make_shared<Weapon>());
    // The items are declared as Item, yet Damage is written, so the members come from the object's
    // actual class, base members first. No "$type" entry is added, which means the text does not
    // say which class it came from.
    EXPECT_EQ(StringExtension::ToJson(bag), R"({"Owner":"rat","Items":[{"Id":0,"Damage":3}]})");
    EXPECT_EQ(ExtensionMethod::ToJson(7), "7");
}

} // namespace
} // namespace framework
