/*
 * Connects the template's saved data to its controllers and defines how the install date is read
 * and written as text. A session document goes through a custom populate function, which parses
 * it, fills in a missing FirstInstallDate from the earlier local text, and passes it to the
 * described-member reader, where the adapter converts the date. FitsSystemClock is the range check
 * shared by both text forms.
 */
#include "framework/userdata/local_data_type.h"
#include "template/models/pelmora_game_session_data_controller.h"
#include "template/models/pelmora_setting_data_controller.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

namespace apptemplate {

framework::di::TypeId PelmoraUserSettingData::ControllerType() const {
    return framework::di::typeOf<PelmoraSettingDataController>();
}

FRAMEWORK_LOCAL_DATA_TYPE(PelmoraUserSettingData)

namespace {

using framework::DateTimeOffset;
using TimePoint = PelmoraGameSessionData::TimePoint;

// The local date-time form of earlier saves, "yyyy-MM-ddTHH:mm:ss" without an offset, as this device's local
// time; nothing when it is not that form or the system clock cannot hold it.
std::optional<DateTimeOffset> ReadLocalText(const std::string& text) {
    constexpr std::string_view form = "0000-00-00T00:00:00";
    // A '0' in the form stands for a digit, and the other characters must match exactly.
    // std::get_time alone would also take shorter fields, such as a one-digit month.
    const bool shaped = text.size() == form.size() &&
                        std::equal(form.begin(), form.end(), text.begin(),
                                   [](char f, char c) { return f == '0' ? c >= '0' && c <= '9' : c == f; });
    if (!shaped) {
        return std::nullopt;
    }
    std::tm local{};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) {
        return std::nullopt;
    }
    // Minus one lets mktime work out whether daylight saving time applied at that date; zero would
    // force standard time.
    local.tm_isdst = -1;
    errno = 0;
    const std::time_t seconds = std::mktime(&local);
    // Minus one is also the valid result for the second before 1970 began in universal time, so
    // errno, cleared above, tells a real failure apart.
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) {
        return std::nullopt;
    }
    // mktime has filled in tm_gmtoff, in seconds: 25200 becomes 420 minutes, an offset of +07:00.
    const DateTimeOffset when{std::chrono::sys_seconds(std::chrono::seconds(seconds)),
                              std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff))};
    return PelmoraGameSessionData::FitsSystemClock(when) ? std::optional(when) : std::nullopt;
}

} // namespace

} // namespace apptemplate

// A date-time member is ISO 8601 text with its offset.
template <>
struct framework::json::Adapter<framework::DateTimeOffset> {
    // The specialisation stands ahead of the reader below because the language needs it declared
    // before the first use that would instantiate the template.
    static Json toJson(const DateTimeOffset& value) { return value.ToString(); }
    static void fromJson(const Json& json, DateTimeOffset& value) {
        if (!json.is_string()) {
            detail::wrongShape("a date-time text", json);
        }
        const auto text = json.get<std::string>();
        const auto read = DateTimeOffset::TryParse(text);
        // The range is checked along with the form, since a date outside it would overflow when
        // converted to the system clock. The target is assigned only after both checks pass.
        if (!read || !apptemplate::PelmoraGameSessionData::FitsSystemClock(*read)) {
            throw JsonShapeError("Not a date-time the system clock can hold: " + text);
        }
        value = *read;
    }
};

namespace apptemplate {

PelmoraGameSessionData::PelmoraGameSessionData() : FirstInstallDate(LocalDateTime(Now())) {}

framework::di::TypeId PelmoraGameSessionData::ControllerType() const {
    return framework::di::typeOf<PelmoraGameSessionDataController>();
}

TimePoint PelmoraGameSessionData::FirstInstallTime() const {
    // Only a value set by hand can be out of range; the clock's start stands in for it rather than overflow.
    return FitsSystemClock(FirstInstallDate)
               ? std::chrono::time_point_cast<TimePoint::duration>(FirstInstallDate.UtcDateTime)
               : TimePoint{};
}

DateTimeOffset PelmoraGameSessionData::LocalDateTime(TimePoint when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    // Flooring rounds toward the past on both sides of 1970, where a plain cast would round
    // earlier moments forward.
    return DateTimeOffset{std::chrono::floor<DateTimeOffset::Ticks>(when),
                          std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff))};
}

bool PelmoraGameSessionData::FitsSystemClock(const DateTimeOffset& when) {
    // Both limits are rounded inward to whole ticks, so a value at either end still converts to
    // the system clock without overflow.
    return when.UtcDateTime >= std::chrono::ceil<DateTimeOffset::Ticks>(TimePoint::min()) &&
           when.UtcDateTime <= std::chrono::floor<DateTimeOffset::Ticks>(TimePoint::max());
}

// The class's own document reader: the described members, after the earlier text form of the install date has
// been taken over where the current one is missing.
const framework::LocalDataType& LocalDataTypeOf(PelmoraGameSessionData*) {
    static const framework::LocalDataType type = [] {
        auto made = framework::detail::makeLocalDataType<PelmoraGameSessionData>();
        // Only the populate step of the generated type is replaced. Syntax errors are rethrown as
        // JsonShapeError, the same type used for a bad date.
        made.populate = [](std::string_view text, framework::ILocalData& data) {
            using framework::json::Json;
            Json json;
            try {
                json = Json::parse(text);
            } catch (const Json::exception& e) {
                throw framework::json::JsonShapeError(e.what());
            }
            // The current key wins when a document holds both. The object check matters because a
            // key cannot be added to another kind of JSON value; such a document goes to FromJson
            // unchanged.
            if (json.is_object() && !json.contains("FirstInstallDate")) {
                if (const auto earlier = json.find("FirstInstallDateText"); earlier != json.end()) {
                    const auto read = earlier->is_string() ? ReadLocalText(earlier->get<std::string>()) : std::nullopt;
                    if (!read) {
                        throw framework::json::JsonShapeError("Not a local date-time the system clock can hold: " +
                                                              earlier->dump());
                    }
                    // Stored back as text so that the date passes through the same adapter as a
                    // current document: 03:04:05 on a device at +07:00 keeps its wall time and
                    // gains that offset.
                    json["FirstInstallDate"] = read->ToString();
                }
            }
            framework::json::FromJson(json, static_cast<PelmoraGameSessionData&>(data));
        };
        return made;
    }();
    return type;
}

} // namespace apptemplate
