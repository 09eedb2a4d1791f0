#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, std::vector<float> samples, int frequency)
    : Asset(std::move(name)), length_(std::max(0.0, lengthSeconds)), samples_(std::move(samples)),
      frequency_(std::max(1, frequency)) {}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::tone(std::string name, double lengthSeconds, double hertz) {
    const auto count = static_cast<std::size_t>(std::max(0.0, lengthSeconds) * kFrequency);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kFrequency;
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hertz * t));
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, std::move(samples));
}

} // namespace engine
