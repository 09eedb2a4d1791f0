/*
 * Turns haptic requests into a log in call order, limiting strengths to 0..1 and durations to zero
 * or more before storing them.
 */
#include "engine/haptics/haptics.h"

#include <algorithm>

namespace engine {

namespace {

float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

void RecordingHaptics::playPreset(HapticPreset preset) {
    calls_.push_back({Kind::Preset, preset});
}

void RecordingHaptics::playEmphasis(float amplitude, float frequency) {
    // Selection only fills the preset position here; presets() filters on kind, so it never
    // reports this entry.
    calls_.push_back({Kind::Emphasis, HapticPreset::Selection, unit(amplitude), unit(frequency)});
}

void RecordingHaptics::playConstant(float amplitude, float frequency, double seconds) {
    calls_.push_back(
        {Kind::Constant, HapticPreset::Selection, unit(amplitude), unit(frequency), std::max(0.0, seconds)});
}

void RecordingHaptics::stop() {
    // Earlier entries stay; a stop is one more entry.
    calls_.push_back({Kind::Stop});
}

std::vector<HapticPreset> RecordingHaptics::presets() const {
    std::vector<HapticPreset> out;
    for (const Call& c : calls_) {
        if (c.kind == Kind::Preset) {
            out.push_back(c.preset);
        }
    }
    return out;
}

} // namespace engine
