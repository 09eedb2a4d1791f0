#pragma once

#include "engine/core/math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The current value of every control that has been written, by normalised control path. Buttons and axes keep
// their value in x; sticks and deltas use both components. An unwritten control reads zero.
class InputControls {
public:
    Vector2 value(std::string_view normalizedPath) const;
    // True when the value changed.
    bool set(const std::string& normalizedPath, Vector2 value);
    // Delta controls that are not zero; they fall back to zero at the next input update.
    std::vector<std::string> nonZeroDeltas() const;

private:
    std::map<std::string, Vector2, std::less<>> values_;
};

} // namespace engine
