#pragma once

#include "template/userdata/pelmora_local_data.h"

#include <boost/describe.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace apptemplate {

class PelmoraGameSessionDataController;

class PelmoraGameSessionData : public framework::ILocalData, public IPelmoraLocalData {
public:
    using Controller = PelmoraGameSessionDataController;
    using TimePoint = std::chrono::system_clock::time_point;
    // Where a fresh object takes its first install date; the composition points it at the engine's calendar.
    static inline std::function<TimePoint()> Now = [] { return std::chrono::system_clock::now(); };

    PelmoraGameSessionData();

    std::int32_t OpenTime = 0;
    // Local date-time "yyyy-MM-ddTHH:mm:ss".
    std::string FirstInstallDateText;

    TimePoint FirstInstallDate() const;

    framework::di::TypeId ControllerType() const override;
    void Init() override {}
    void OnDataLoaded() override {}

    static std::string FormatLocal(TimePoint when);
    static TimePoint ParseLocal(const std::string& text);
};
BOOST_DESCRIBE_STRUCT(PelmoraGameSessionData, (), (OpenTime, FirstInstallDateText))

const framework::LocalDataType& LocalDataTypeOf(PelmoraGameSessionData*);

} // namespace apptemplate
