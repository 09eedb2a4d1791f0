/*
 * Stores control values by normalised path and reports whether a write changed anything, which is
 * how the input system decides whether to notify.
 */
#include "engine/input/input_controls.h"

#include "engine/input/control_path.h"

namespace engine {

Vector2 InputControls::value(std::string_view normalizedPath) const {
    const auto it = values_.find(normalizedPath);
    return it == values_.end() ? Vector2{0.0f} : it->second;
}

bool InputControls::set(const std::string& normalizedPath, Vector2 value) {
    // A new path starts at zero, so a first write of zero counts as no change.
    auto [it, inserted] = values_.try_emplace(normalizedPath, Vector2{0.0f});
    if (it->second == value) {
        return false;
    }
    it->second = value;
    return true;
}

std::vector<std::string> InputControls::nonZeroDeltas() const {
    std::vector<std::string> out;
    for (const auto& [path, value] : values_) {
        if (isDeltaControlPath(path) && value != Vector2{0.0f}) {
            out.push_back(path);
        }
    }
    return out;
}

} // namespace engine
