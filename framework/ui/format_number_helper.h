#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace framework::FormatNumberHelper {

// "5 minutes ago", "1 hour ago", "3 days ago".
std::string ConvertToTimeElapsed(std::int64_t seconds);
// Remaining time between two instants in milliseconds, as "hh:mm:ss" (hours of the day).
void SetTimeRemain(engine::Text& text, std::int64_t currentTime, std::int64_t endTime);
// As "26h:00m:00s", counting every hour.
void SetTimeRemainWithHHMMSS(engine::Text& text, std::int64_t currentTime, std::int64_t endTime);
void SetTimeRemainWithDDHHMMSS(engine::Text& text, std::int64_t currentTime, std::int64_t endTime,
                               const std::string& originString);
void FormatNumberToMMHHDD(engine::Text& text, std::int64_t seconds, const std::string& originstring);
std::string ToTimeString(float seconds, const std::string& delimiter, bool showZeroHour, bool showZeroMinus);
std::string ToTimeString(std::int64_t seconds);
// The two largest units: "01d02h", "01:02", "01h 02m".
std::string ToTimeString(std::chrono::seconds duration, bool useSemiColon, bool space);
// The largest non-zero unit: "2 days", "1 hour", "30 seconds".
std::string ToShortTimeString(std::chrono::seconds duration);

} // namespace framework::FormatNumberHelper
