/*
 * Keeps device facts within usable bounds when they are set or read from the host.
 */
#include "engine/device/device.h"

#include "engine/log/log.h"

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace engine {

void Device::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

void Device::useHostHardware() {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    processorCount_ = std::max(1u, std::thread::hardware_concurrency());
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure; the previous memory figure then stays.
    if (pages > 0 && pageSize > 0) {
        systemMemoryMB_ = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
}

void Device::openUrl(std::string_view url) {
    lastOpenedUrl_ = std::string(url);
    log::info("Open URL: " + lastOpenedUrl_);
}

} // namespace engine
