/*
 * Checks how the session data's install date is written to and read from its JSON document. The
 * fixture fixes the local time zone, and a test can replace the static clock Now, so the expected
 * texts do not depend on the machine. Read fills a new object from a document, and bad dates must
 * surface there as exceptions.
 */
#include "framework/userdata/local_data.h"
#include "template/models/pelmora_game_session_data.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace apptemplate {
namespace {

using namespace std::chrono;

// Runs the test in a local time zone seven hours ahead of universal time (POSIX form, needs no zone files).
class SessionDataInAZone : public ::testing::Test {
protected:
    // In the POSIX form the sign is reversed: "UTC-7" means local time is universal time plus
    // seven hours. tzset makes the C library take up the changed variable.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            saved = zone;
        }
        setenv("TZ", "UTC-7", 1);
        tzset();
    }
    // Both the time zone and Now are process-wide, so they are put back for the tests that follow.
    // A variable that was not set before is removed rather than set to empty text.
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        PelmoraGameSessionData::Now = [] { return system_clock::now(); };
    }

    static PelmoraGameSessionData Read(const std::string& document) {
        PelmoraGameSessionData data;
        framework::LocalDataTypeFor<PelmoraGameSessionData>().populate(document, data);
        return data;
    }

    // Stays empty when TZ was not set before the test.
    std::optional<std::string> saved;
};

TEST_F(SessionDataInAZone, AFreshObjectStoresItsLocalDateWithTheOffset) {
    // Set before the object is built, because a fresh object takes its date from Now. 20:04:05 on
    // 1 January plus seven hours is 03:04:05 on 2 January.
    PelmoraGameSessionData::Now = [] { return sys_days{year{2026} / 1 / 1} + hours(20) + minutes(4) + seconds(5); };
    const PelmoraGameSessionData fresh;
    const auto document = framework::LocalDataTypeFor<PelmoraGameSessionData>().serialize(fresh);
    EXPECT_EQ(document, R"({"OpenTime":0,"FirstInstallDate":"2026-01-02T03:04:05+07:00"})");
    EXPECT_EQ(Read(document).FirstInstallTime(), PelmoraGameSessionData::Now());
}

TEST_F(SessionDataInAZone, StoredDatesReadInTheCurrentAndTheEarlierForm) {
    struct Case {
        const char* document;
        sys_time<nanoseconds> universal;
        int offsetMinutes;
    };
    const auto newYear = sys_days{year{2026} / 1 / 1};
    // Worked for the second case: 03:04:05.25 at -05:30 is 08:34:05.25 universal time, and the
    // offset is kept as -330 minutes. A "Z" gives offset 0 even though the device's zone is +7.
    const Case cases[] = {
        {R"({"FirstInstallDate":"2026-01-02T03:04:05+07:00"})", newYear + 20h + 4min + 5s, 420},
        {R"({"FirstInstallDate":"2026-01-02T03:04:05.25-05:30"})", newYear + 24h + 8h + 34min + 5s + 250ms, -330},
        {R"({"FirstInstallDate":"2026-01-02T03:04:05Z"})", newYear + 24h + 3h + 4min + 5s, 0},
        // The earlier form: local time without an offset, read in this device's zone.
        {R"({"OpenTime":3,"FirstInstallDateText":"2026-01-02T03:04:05"})", newYear + 20h + 4min + 5s, 420},
        // Both: the current one holds.
        {R"({"FirstInstallDate":"2026-01-02T03:04:05Z","FirstInstallDateText":"2000-01-01T00:00:00"})",
         newYear + 24h + 3h + 4min + 5s, 0},
        // The edges of what the system clock holds.
        {R"({"FirstInstallDate":"1678-01-01T00:00:00Z"})", sys_days{year{1678} / 1 / 1}, 0},
        {R"({"FirstInstallDate":"2262-01-01T00:00:00Z"})", sys_days{year{2262} / 1 / 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const auto data = Read(c.document);
        EXPECT_EQ(data.FirstInstallTime(), c.universal);
        EXPECT_EQ(data.FirstInstallDate.Offset, minutes(c.offsetMinutes));
    }
}

TEST_F(SessionDataInAZone, DatesTheSystemClockCannotHoldOrThatAreNoDatesMakeTheDocumentUnreadable) {
    // A signed 64-bit count of nanoseconds from 1970 reaches from September 1677 to April 2262, so
    // January 1677 and 2263 must be refused instead of wrapping round. The other entries are
    // words, numbers or a date without a time.
    const char* documents[] = {
        R"({"FirstInstallDate":"1677-01-01T00:00:00Z"})",
        R"({"FirstInstallDate":"1600-06-01T00:00:00+07:00"})",
        R"({"FirstInstallDate":"2263-01-01T00:00:00Z"})",
        R"({"FirstInstallDate":"9999-12-31T23:59:59-14:00"})",
        R"({"FirstInstallDateText":"1677-01-01T00:00:00"})",
        R"({"FirstInstallDateText":"2263-01-01T00:00:00"})",
        R"({"FirstInstallDate":"yesterday"})",
        R"({"FirstInstallDate":1767225845})",
        R"({"FirstInstallDateText":"2026-01-02"})",
        R"({"FirstInstallDateText":5})",
    };
    for (const char* document : documents) {
        EXPECT_THROW(Read(document), std::runtime_error) << document;
    }
}

} // namespace
} // namespace apptemplate
