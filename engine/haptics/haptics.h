#pragma once

#include <vector>

namespace engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The device's vibration motor: presets, a single emphasis pulse and a constant buzz. Amplitude and frequency run
// from 0 to 1 and are clamped to that range.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool isSupported() const = 0;
    virtual void playPreset(HapticPreset preset) = 0;
    virtual void playEmphasis(float amplitude, float frequency) = 0;
    virtual void playConstant(float amplitude, float frequency, double seconds) = 0;
    virtual void stop() = 0;
};

// A desktop has no motor: every call does nothing.
class NullHaptics : public Haptics {
public:
    bool isSupported() const override { return false; }
    void playPreset(HapticPreset) override {}
    void playEmphasis(float, float) override {}
    void playConstant(float, float, double) override {}
    void stop() override {}
};

// Headless runs and tests: keeps every call in order.
class RecordingHaptics : public Haptics {
public:
    enum class Kind { Preset, Emphasis, Constant, Stop };
    struct Call {
        Kind kind = Kind::Preset;
        HapticPreset preset = HapticPreset::Selection;
        float amplitude = 0.0f;
        float frequency = 0.0f;
        double seconds = 0.0;
    };

    bool isSupported() const override { return true; }
    void playPreset(HapticPreset preset) override;
    void playEmphasis(float amplitude, float frequency) override;
    void playConstant(float amplitude, float frequency, double seconds) override;
    void stop() override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<HapticPreset> presets() const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

} // namespace engine
