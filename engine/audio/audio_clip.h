#pragma once

#include "engine/assets/asset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound data: a length and mono samples at the clip's own rate. Headless runs only need the length; a clip without
// samples is silence of that length.
class AudioClip : public Asset {
public:
    // The rate of the engine's simple generated clips (silent, tone).
    static constexpr int kFrequency = 8000;

    AudioClip(std::string name, double lengthSeconds, std::vector<float> samples = {}, int frequency = kFrequency);

    static std::shared_ptr<AudioClip> silent(std::string name, double lengthSeconds);
    static std::shared_ptr<AudioClip> tone(std::string name, double lengthSeconds, double hertz);

    const std::string& name() const { return key(); }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    double length_;
    std::vector<float> samples_;
    int frequency_;
};

} // namespace engine
