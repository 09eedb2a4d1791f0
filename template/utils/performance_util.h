#pragma once

#include "engine/device/device.h"

#include <boost/describe/enum.hpp>

namespace apptemplate {

enum class Quality { Low = 0, Medium = 1, High = 2 };
BOOST_DESCRIBE_ENUM(Quality, Low, Medium, High)

namespace PerformanceUtil {

// Low: fewer than 3 cores and at most 2048 MB; High: more than 3 cores and more than 4095 MB; else Medium.
Quality CheckDevicePerformance(const engine::Device& device);
// Logs the graphics memory; Low below 512 MB, Medium below 2048 MB, High otherwise.
Quality CheckDevicePerformanceByVram(const engine::Device& device);

} // namespace PerformanceUtil

} // namespace apptemplate
