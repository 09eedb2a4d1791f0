#include "framework/userdata/local_data_type.h"
#include "template/models/pelmora_game_session_data_controller.h"
#include "template/models/pelmora_setting_data_controller.h"

#include <ctime>
#include <fmt/format.h>
#include <iomanip>
#include <sstream>

namespace apptemplate {

framework::di::TypeId PelmoraUserSettingData::ControllerType() const {
    return framework::di::typeOf<PelmoraSettingDataController>();
}

FRAMEWORK_LOCAL_DATA_TYPE(PelmoraUserSettingData)

PelmoraGameSessionData::PelmoraGameSessionData() : FirstInstallDateText(FormatLocal(Now())) {}

framework::di::TypeId PelmoraGameSessionData::ControllerType() const {
    return framework::di::typeOf<PelmoraGameSessionDataController>();
}

PelmoraGameSessionData::TimePoint PelmoraGameSessionData::FirstInstallDate() const {
    return ParseLocal(FirstInstallDateText);
}

std::string PelmoraGameSessionData::FormatLocal(TimePoint when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

PelmoraGameSessionData::TimePoint PelmoraGameSessionData::ParseLocal(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) {
        return TimePoint{};
    }
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

FRAMEWORK_LOCAL_DATA_TYPE(PelmoraGameSessionData)

} // namespace apptemplate
