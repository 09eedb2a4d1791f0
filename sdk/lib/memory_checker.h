#pragma once

#include <cstdint>

namespace sdk {

// The device's used memory, in units of 10 MiB. Only Android reports it; elsewhere it answers 0.
class MemoryChecker {
public:
    static std::int64_t GetUsedRAM();
    // (total - available) in whole units of 10 MiB.
    static std::int64_t usedRamFrom(std::int64_t totalBytes, std::int64_t availableBytes);
};

} // namespace sdk
