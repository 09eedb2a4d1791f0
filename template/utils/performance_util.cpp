/*
 * Sorts a device into a quality tier, either by cores and system memory together or by graphics
 * memory alone.
 */
#include "template/utils/performance_util.h"

#include "engine/log/log.h"

#include <fmt/format.h>

namespace apptemplate::PerformanceUtil {

Quality CheckDevicePerformance(const engine::Device& device) {
    const int cores = device.processorCount();
    const int memory = device.systemMemoryMB();
    // Both limits must hold, so 2 cores with 4096 MB is Medium, and exactly 3 cores is Medium with
    // any memory.
    if (cores < 3 && memory <= 2048) {
        return Quality::Low;
    }
    if (cores > 3 && memory > 4095) {
        return Quality::High;
    }
    return Quality::Medium;
}

Quality CheckDevicePerformanceByVram(const engine::Device& device) {
    const int vram = device.graphicsMemoryMB();
    engine::log::info(fmt::format("Device VRAM: {0} MB", vram));
    if (vram < 512) {
        return Quality::Low;
    }
    return vram < 2048 ? Quality::Medium : Quality::High;
}

} // namespace apptemplate::PerformanceUtil
