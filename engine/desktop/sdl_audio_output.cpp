#include "engine/desktop/sdl_audio_output.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

namespace {

// A short cushion of silence before the first frame, so the device never starves between two frames.
constexpr double kCushionSeconds = 0.04;

} // namespace

SdlAudioOutput::SdlAudioOutput(int sampleRate) : MixingAudioOutput(sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(fmt::format("audio cannot start: {0}", SDL_GetError()));
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // No changes allowed: SDL converts to whatever the device takes, and the queue always holds this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(fmt::format("no audio device: {0}", error));
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioOutput::queuedSeconds() const {
    return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / sampleRate();
}

void SdlAudioOutput::pump(double seconds, const AudioSystem& system) {
    carry_ += std::max(0.0, seconds) * sampleRate();
    const auto count = static_cast<std::size_t>(carry_);
    carry_ -= static_cast<double>(count);
    buffer_.resize(count);
    render(buffer_, system); // always, so the voices move on with the game even when nothing is queued
    if (!focused_) {
        return;
    }
    if (!primed_) {
        const std::vector<float> cushion(static_cast<std::size_t>(kCushionSeconds * sampleRate()), 0.0f);
        SDL_QueueAudio(device_, cushion.data(), static_cast<Uint32>(cushion.size() * sizeof(float)));
        primed_ = true;
    }
    if (queuedSeconds() > maxLatency_) {
        return;
    }
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void SdlAudioOutput::setFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    if (!focused) {
        SDL_ClearQueuedAudio(device_);
        primed_ = false;
    }
    SDL_PauseAudioDevice(device_, focused ? 0 : 1);
}

} // namespace engine
