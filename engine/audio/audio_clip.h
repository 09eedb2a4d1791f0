#pragma once

#include "engine/assets/asset.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Sound data: a length and mono samples at the clip's own rate. Headless runs only need the length; a clip without
// samples is silence of that length.
class AudioClip : public Asset {
public:
    // The rate of the engine's simple generated clips (silent, tone).
    static constexpr int kFrequency = 8000;
    using SampleMaker = std::function<std::vector<float>()>;

    AudioClip(std::string name, double lengthSeconds, std::vector<float> samples = {}, int frequency = kFrequency);
    // A clip whose samples are made on the first call of samples(): its length is known up front, so a run that
    // never mixes it (headless, or a sound never played) never pays for making it.
    AudioClip(std::string name, double lengthSeconds, SampleMaker makeSamples, int frequency);

    static std::shared_ptr<AudioClip> silent(std::string name, double lengthSeconds);
    static std::shared_ptr<AudioClip> tone(std::string name, double lengthSeconds, double hertz);

    const std::string& name() const { return key(); }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    // Safe to call from any thread: the first call makes deferred samples, later calls wait for them.
    const std::vector<float>& samples() const;
    // Whether samples() would return without making them first.
    bool samplesMade() const;

private:
    double length_;
    mutable std::vector<float> samples_;
    mutable SampleMaker makeSamples_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_ = false;
    int frequency_;
};

} // namespace engine
