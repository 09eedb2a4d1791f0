/*
 * Holds a clip's samples, either given up front or made by a stored function on the first
 * samples() call, and builds silent and sine-wave clips.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, std::vector<float> samples, int frequency)
    : Asset(std::move(name)), length_(std::max(0.0, lengthSeconds)), samples_(std::move(samples)),
      ready_(true), frequency_(std::max(1, frequency)) {}

// ready_ is initialised from the member makeSamples_, which is declared earlier and already set;
// an empty maker therefore counts as ready, with no samples.
AudioClip::AudioClip(std::string name, double lengthSeconds, SampleMaker makeSamples, int frequency)
    : Asset(std::move(name)), length_(std::max(0.0, lengthSeconds)), makeSamples_(std::move(makeSamples)),
      ready_(!makeSamples_), frequency_(std::max(1, frequency)) {}

const std::vector<float>& AudioClip::samples() const {
    // If the maker throws, call_once leaves the flag unset, so the next call tries again.
    std::call_once(made_, [this] {
        if (makeSamples_) {
            samples_ = makeSamples_();
            makeSamples_ = nullptr; // the recipe it holds is not needed again
        }
        ready_ = true;
    });
    return samples_;
}

bool AudioClip::samplesMade() const {
    return ready_;
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::tone(std::string name, double lengthSeconds, double hertz) {
    // The fraction is cut off: 0.5 seconds at 8000 samples a second gives 4000 samples, and a
    // negative length gives none.
    const auto count = static_cast<std::size_t>(std::max(0.0, lengthSeconds) * kFrequency);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kFrequency;
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hertz * t));
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, std::move(samples));
}

} // namespace engine
