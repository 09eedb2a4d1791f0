#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// A mixer with exposed parameters in decibels (0 dB is full volume, -80 dB silence).
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void exposeParameter(std::string name, float decibels = 0.0f) { parameters_[std::move(name)] = decibels; }
    // False for a parameter the mixer does not expose.
    bool setFloat(std::string_view name, float decibels);
    bool getFloat(std::string_view name, float& decibels) const;

    static float linearToDecibels(float linear);
    static float decibelsToLinear(float decibels);

private:
    std::string name_;
    std::map<std::string, float, std::less<>> parameters_;
};

} // namespace engine
