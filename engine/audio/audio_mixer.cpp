/*
 * Stores named decibel parameters and converts between decibels and linear gain.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return false;
    }
    it->second = decibels;
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return false;
    }
    decibels = it->second;
    return true;
}

float AudioMixer::linearToDecibels(float linear) {
    // Written as a negated comparison so that NaN also counts as silence. The bound 0.0001 is
    // exactly where the formula below reaches -80 dB; 0.5 gives about -6 dB.
    if (!(linear > 0.0001f)) {
        return kSilentDecibels;
    }
    return std::max(kSilentDecibels, 20.0f * std::log10(linear));
}

float AudioMixer::decibelsToLinear(float decibels) {
    if (decibels <= kSilentDecibels) {
        return 0.0f;
    }
    // For example, -20 dB gives a gain of 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine
