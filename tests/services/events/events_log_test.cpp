/*
 * Checks how the events log prefixes each JSON object with the current stamp and writes it as a
 * line of its own. A stamp stays in force for all later appends until the next one replaces it.
 */
#include "engine/prefs/data_folder.h"
#include "services/events/events_log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace services {
namespace {

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(EventsLogStampTest, EachLineStartsWithTheFrameTheGameTimeAndInAWindowRunTheCalendarTime) {
    engine::TemporaryFolder folder{"rr-events"};
    EventsLog log(folder.path() / EventsLog::kFileName);
    // Nothing has been stamped yet, so this line carries frame 0 and time 0.000.
    log.append(R"({"event":"a"})");
    log.stamp(61, 1.0166666);
    log.append(R"({"event":"b"})");
    log.stamp(62, 1.0333333, 1798410097123); // 2026-12-27T22:21:37.123Z
    log.append(R"({"event":"c"})");
    // An empty object must become the stamp alone, with no comma left before the closing brace.
    log.append("{}");
    // The log is still open here, so each append has to reach the file at once. Times are rounded
    // to three decimals: 1.0166666 becomes 1.017.
    EXPECT_EQ(linesOf(log.file()), (std::vector<std::string>{
                                       R"({"frame":0,"time":0.000,"event":"a"})",
                                       R"({"frame":61,"time":1.017,"event":"b"})",
                                       R"({"frame":62,"time":1.033,"calendar":"2026-12-27T22:21:37.123Z","event":"c"})",
                                       R"({"frame":62,"time":1.033,"calendar":"2026-12-27T22:21:37.123Z"})",
                                   }));
}

} // namespace
} // namespace services
