#pragma once

#include "engine/audio/audio_mixing.h"

#include <cstdint>
#include <vector>

namespace engine {

// The engine's mix played on SDL's audio device. The engine mixes each frame's length of sound after the frame
// (pump) and queues it on the device, so what is heard follows the game's own unscaled clock; a queue grown past
// the latency bound (a frame that came late) drops that frame's samples instead of lagging behind for good.
class SdlAudioOutput : public MixingAudioOutput {
public:
    // Opens the default output device (SDL_AUDIODRIVER chooses the driver); throws std::runtime_error when none.
    explicit SdlAudioOutput(int sampleRate = 44100);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    // Mixes `seconds` of sound and queues it.
    void pump(double seconds, const AudioSystem& system);
    // Holds the device (and drops what is queued) while the window is out of focus.
    void setFocused(bool focused);
    // How much sound may wait in the queue before a frame's samples are dropped (0.15 s by default).
    void setMaxLatency(double seconds) { maxLatency_ = seconds; }
    // Seconds of sound queued and not yet played.
    double queuedSeconds() const;

private:
    std::uint32_t device_ = 0;
    double carry_ = 0.0;
    double maxLatency_ = 0.15;
    bool primed_ = false;
    bool focused_ = true;
    std::vector<float> buffer_;
};

} // namespace engine
