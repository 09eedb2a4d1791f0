#pragma once

#include <cstdint>
#include <string>

namespace services {

// What the AdMob client reports with a paid impression.
struct AdMobAdValue {
    std::int64_t Value = 0; // micro-units of the currency
    std::string CurrencyCode;
    std::int32_t Precision = 0;
    bool operator==(const AdMobAdValue&) const = default;
};

} // namespace services
