#pragma once

#include <string>

namespace services {

// What the MAX client reports with a paid impression.
struct MaxAdInfo {
    double Revenue = 0.0; // US dollars
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string AdFormat;
    bool operator==(const MaxAdInfo&) const = default;
};

} // namespace services
