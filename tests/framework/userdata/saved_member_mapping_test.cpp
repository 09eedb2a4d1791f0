/*
 * Checks how members of saved objects map to JSON text and back: stored names that differ from the
 * field names, floats, and date-times with and without an offset. The tests serialize a small
 * described struct, compare the exact text, and populate a second object from it to show that
 * nothing is lost. Malformed dates must end in a JsonShapeError.
 */
#include "framework/reflection/json_mapper.h"
#include "framework/tables/date_time_offset.h"
#include "framework/userdata/local_date_time.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace framework {
namespace {

using namespace std::chrono;

struct Volumes {
    float MusicVolume = 1.0f;
    float SoundVolume = 1.0f;
    int Quality = 1;
    // The stored names are crossed on purpose: MusicVolume is kept under "sound" and SoundVolume
    // under "music". Quality has no entry and keeps its own name.
    static constexpr json::MemberName JsonMemberNames[] = {{"MusicVolume", "sound"}, {"SoundVolume", "music"}};
};
BOOST_DESCRIBE_STRUCT(Volumes, (), (MusicVolume, SoundVolume, Quality))

struct Dated {
    LocalDateTime Day;
    DateTimeOffset Stamp;
};
BOOST_DESCRIBE_STRUCT(Dated, (), (Day, Stamp))

TEST(SavedMemberMapping, RenamedMembersAreWrittenAndReadUnderTheirStoredNamesOnly) {
    Volumes volumes;
    volumes.MusicVolume = 0.3f;
    volumes.SoundVolume = 0.5f;
    EXPECT_EQ(json::Serialize(volumes), R"({"sound":0.3,"music":0.5,"Quality":1})");

    Volumes read;
    json::Populate(R"({"sound":0.25,"music":0.75,"MusicVolume":0.0,"Quality":3})", read);
    EXPECT_FLOAT_EQ(read.MusicVolume, 0.25f); // the field's own name is not a stored name
    EXPECT_FLOAT_EQ(read.SoundVolume, 0.75f);
    EXPECT_EQ(read.Quality, 3);
}

TEST(SavedMemberMapping, FloatsAreWrittenInTheirShortestRoundTripFormWithADecimalPlace) {
    struct Case {
        float value;
        const char* text;
    };
    // 16777216 is 2 to the 24th, beyond which a float can no longer hold every whole number.
    // Values written with an exponent, such as 1e-07, get no added ".0".
    for (const Case& c : {Case{0.3f, "0.3"}, Case{1.0f, "1.0"}, Case{0.0f, "0.0"}, Case{0.1f, "0.1"},
                          Case{-2.5f, "-2.5"}, Case{16777216.0f, "16777216.0"}, Case{1e-7f, "1e-07"},
                          Case{std::numeric_limits<float>::max(), "3.4028235e+38"}}) {
        Volumes v;
        v.MusicVolume = c.value;
        const std::string text = json::Serialize(v);
        EXPECT_EQ(text, std::string(R"({"sound":)") + c.text + R"(,"music":1.0,"Quality":1})") << c.text;
        Volumes back;
        json::Populate(text, back);
        EXPECT_EQ(back.MusicVolume, c.value) << c.text; // bit for bit
    }
}

TEST(SavedMemberMapping, DateTimesAreWrittenAsIsoTextsWithoutOrWithTheirOffset) {
    Dated dated;
    dated.Day = LocalDateTime{sys_days{year{2026} / 12 / 18} + hours{12}};
    // The first argument is the UTC time: 10:00 plus an offset of 120 minutes is written as 12:00
    // with +02:00.
    dated.Stamp = DateTimeOffset{sys_days{year{2026} / 12 / 18} + hours{10}, minutes{120}};
    const std::string text = json::Serialize(dated);
    EXPECT_EQ(text, R"({"Day":"2026-12-18T12:00:00","Stamp":"2026-12-18T12:00:00+02:00"})");
    Dated back;
    json::Populate(text, back);
    EXPECT_EQ(back.Day, dated.Day);
    EXPECT_EQ(back.Stamp, dated.Stamp);

    EXPECT_EQ(Dated{}.Day.ToString(), "0001-01-01T00:00:00");
    LocalDateTime fraction;
    // 1500 ms is one second and a half, and the fraction is written without trailing zeros.
    fraction.Value = sys_days{year{2026} / 1 / 2} + milliseconds{1500};
    EXPECT_EQ(fraction.ToString(), "2026-01-02T00:00:01.5");
}

TEST(SavedMemberMapping, DateTextsWithAFractionOrAZoneReadAndOthersFailCleanly) {
    Dated read;
    json::Populate(R"({"Day":"2026-12-18T12:00:00.25"})", read);
    EXPECT_EQ(read.Day.Value, sys_days{year{2026} / 12 / 18} + hours{12} + milliseconds{250});
    json::Populate(R"({"Day":"2026-12-18T12:00:00+05:00"})", read);
    EXPECT_EQ(read.Day.ToString(), "2026-12-18T12:00:00"); // the written wall time is kept
    // A word, a day that February lacks, a number instead of a text, and a thirteenth month: the
    // calendar is checked as well as the pattern.
    for (const char* bad : {R"({"Day":"yesterday"})", R"({"Day":"2026-02-30T00:00:00"})", R"({"Day":12})",
                            R"({"Stamp":"2026-13-01T00:00:00Z"})"}) {
        Dated d;
        EXPECT_THROW(json::Populate(bad, d), json::JsonShapeError) << bad;
    }
}

} // namespace
} // namespace framework
