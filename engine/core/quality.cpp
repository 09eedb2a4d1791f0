/*
 * Holds one quality level per engine and tells subscribers when it changes.
 */
#include "engine/core/quality.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

QualitySettings& QualitySettings::of(Engine& engine) {
    return engine.extension<QualitySettings>();
}

void QualitySettings::setLevel(int level) {
    const int clamped = std::clamp(level, 0, kLevelCount - 1);
    if (clamped == level_) {
        return;
    }
    // Stored first, so handlers that ask level() get the new one.
    level_ = clamped;
    changed(level_);
}

} // namespace engine
