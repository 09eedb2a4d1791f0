#pragma once

#include "framework/tables/date_time_offset.h"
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
    // The local date-time of the first install with its offset from universal time, stored as ISO 8601 text
    // with that offset ("2026-01-02T03:04:05.25+07:00"). Earlier saves kept the local time alone, without an
    // offset, as "FirstInstallDateText"; those read back as this device's local time. A stored date that the
    // system clock cannot hold makes the document unreadable, so it is always within that range once read.
    framework::DateTimeOffset FirstInstallDate;

    // The first install date on the system clock.
    TimePoint FirstInstallTime() const;

    framework::di::TypeId ControllerType() const override;
    void Init() override {}
    void OnDataLoaded() override {}

    // The moment in this device's local time, with the local offset of that moment.
    static framework::DateTimeOffset LocalDateTime(TimePoint when);
    // Whether the system clock can hold the moment (about the years 1678 to 2261 in full).
    static bool FitsSystemClock(const framework::DateTimeOffset& when);
};
BOOST_DESCRIBE_STRUCT(PelmoraGameSessionData, (), (OpenTime, FirstInstallDate))

const framework::LocalDataType& LocalDataTypeOf(PelmoraGameSessionData*);

} // namespace apptemplate
