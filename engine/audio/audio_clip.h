#pragma once

#include "engine/assets/asset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound data: a length and mono samples. Headless runs only need the length; generated clips are silent or a
// sine tone.
class AudioClip : public Asset {
public:
    static constexpr int kFrequency = 8000;

    AudioClip(std::string name, double lengthSeconds, std::vector<float> samples = {});

    static std::shared_ptr<AudioClip> silent(std::string name, double lengthSeconds);
    static std::shared_ptr<AudioClip> tone(std::string name, double lengthSeconds, double hertz);

    const std::string& name() const { return key(); }
    double length() const { return length_; }
    int frequency() const { return kFrequency; }
    const std::vector<float>& samples() const { return samples_; }

private:
    double length_;
    std::vector<float> samples_;
};

} // namespace engine
