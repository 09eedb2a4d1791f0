#include "sdk/lib/memory_checker.h"

namespace sdk {

std::int64_t MemoryChecker::GetUsedRAM() {
    // No Android activity manager exists on the platforms this build runs on.
    return 0;
}

std::int64_t MemoryChecker::usedRamFrom(std::int64_t totalBytes, std::int64_t availableBytes) {
    return (totalBytes - availableBytes) / 10485760;
}

} // namespace sdk
