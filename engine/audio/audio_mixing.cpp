/*
 * Mixes the playing sources into one block of samples. The started and stopped calls keep a list
 * of voices, and render() adds each voice to the block through mix(), dropping those that report
 * their end. Voices refer weakly to source and clip, so a destroyed one ends its voice on the next
 * unpaused render.
 */
#include "engine/audio/audio_mixing.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixingAudioOutput::MixingAudioOutput(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void MixingAudioOutput::started(const AudioSource& source, const AudioClip& clip) {
    // A source plays one clip of its own: starting again restarts it.
    std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source.get() == &source; });
    voices_.push_back({Weak<AudioSource>(const_cast<AudioSource&>(source)), Weak<const AudioClip>(clip), false, 1.0f});
}

void MixingAudioOutput::startedOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    voices_.push_back(
        {Weak<AudioSource>(const_cast<AudioSource&>(source)), Weak<const AudioClip>(clip), true, volumeScale});
}

// Unlike started(), this removes the source's one-shots too.
void MixingAudioOutput::stopped(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source; });
}

void MixingAudioOutput::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MixingAudioOutput::render(std::span<float> out, const AudioSystem& system) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (system.paused()) {
        return;
    }
    std::erase_if(voices_, [&](Voice& voice) { return !mix(voice, out, system); });
    // Clamped only after all voices are summed: 0.8 and 0.7 add up to 1.5, which becomes 1.0.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

bool MixingAudioOutput::mix(Voice& voice, std::span<float> out, const AudioSystem& system) const {
    AudioSource* source = voice.source.get();
    const AudioClip* clip = voice.clip.get();
    if (!source || !clip || clip->samples().empty()) {
        return false;
    }
    if (!voice.oneShot && (source->clip().get() != clip || (!source->isPlaying() && !source->isPaused()))) {
        return false; // the source moved on to another clip, or its clip came to its end
    }
    if (source->isPaused()) {
        return true;
    }
    const auto& samples = clip->samples();
    const double count = static_cast<double>(samples.size());
    const bool loop = !voice.oneShot && source->loop();
    // Clip samples to advance per output sample: an 8000 Hz clip at pitch 1 on a 48000 Hz output
    // moves by 1/6. A negative pitch plays forwards at the same speed.
    const double step = clip->frequency() * std::fabs(source->pitch()) / sampleRate_;
    const float gain = source->volume() * voice.volumeScale * system.groupGain(source->outputGroup()) * masterVolume_;
    for (float& sample : out) {
        if (voice.position >= count) {
            if (!loop) {
                return false;
            }
            // Keeps the overshoot so the loop stays in time: with 4000 samples, position 4000.25
            // becomes 0.25.
            voice.position = std::fmod(voice.position, count);
        }
        // Linear between neighbours: clips are made at lower rates than the device's.
        const auto index = static_cast<std::size_t>(voice.position);
        const double frac = voice.position - static_cast<double>(index);
        // The last sample blends into the first when looping, otherwise into silence.
        const float next = index + 1 < samples.size() ? samples[index + 1] : (loop ? samples[0] : 0.0f);
        sample += gain * static_cast<float>(samples[index] + frac * (next - samples[index]));
        voice.position += step;
    }
    return true;
}

} // namespace engine
