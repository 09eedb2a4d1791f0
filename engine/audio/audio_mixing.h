#pragma once

#include "engine/audio/audio_system.h"
#include "engine/scene/weak.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// An output that mixes what the sources play into mono samples at its own rate, in the engine: each voice follows
// its source's volume, pitch, pause and output group (through the system's routed mixers), and the system's global
// pause holds every voice where it is. A device backend calls render() once a frame for that frame's length.
class MixingAudioOutput : public AudioOutput {
public:
    explicit MixingAudioOutput(int sampleRate = 44100);

    void started(const AudioSource& source, const AudioClip& clip) override;
    void startedOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void stopped(const AudioSource& source) override;

    int sampleRate() const { return sampleRate_; }
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    std::size_t voiceCount() const { return voices_.size(); }

    // Overwrites `out` with the next out.size() samples of every playing voice, clamped to [-1, 1]; silence while
    // the system is paused.
    void render(std::span<float> out, const AudioSystem& system);

private:
    struct Voice {
        Weak<AudioSource> source;
        Weak<const AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        double position = 0.0; // in the clip's samples
    };
    // False once the voice has ended.
    bool mix(Voice& voice, std::span<float> out, const AudioSystem& system) const;

    int sampleRate_;
    float masterVolume_ = 1.0f;
    std::vector<Voice> voices_;
};

} // namespace engine
