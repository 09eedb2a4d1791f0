#pragma once

#include "engine/audio/audio_clip.h"
#include "framework/soundpool/audio_source_controller.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class AudioPool;

// The shared sound pool's contents as data: its effect and music lists and its two mixers.
//   {"musicMixer": {"name": "Music", "parameters": {"Volume": 0}},
//    "soundMixer": {"name": "Sound", "parameters": {"Volume": 0}},
//    "sfx": [{"name": "SFX_Jump", "clips": ["SFX_Jump"], "vibrate": 0, "volume": 1, "loop": false}, ...],
//    "bgm": [{"name": "BGM_Restaurant", "clips": ["BGM_Restaurant"], "loop": true}, ...]}
// A clip key defaults to the sound's own name.
struct SoundPoolData {
    struct Mixer {
        std::string name;
        std::vector<std::pair<std::string, float>> parameters; // exposed parameters and their decibels
    };
    struct Sound {
        std::string name;
        std::vector<std::string> clips;
        EVibrateType vibrate = EVibrateType::None;
        float volume = 1.0f;
        bool loop = false;
    };
    Mixer musicMixer{"Music", {{"Volume", 0.0f}}};
    Mixer soundMixer{"Sound", {{"Volume", 0.0f}}};
    std::vector<Sound> sfx;
    std::vector<Sound> bgm;

    // Throws std::runtime_error naming what is wrong with the text.
    static SoundPoolData Parse(std::string_view text);
};

// Finds a clip by its key; null when there is none.
using ClipLookup = std::function<std::shared_ptr<engine::AudioClip>(const std::string&)>;

// Makes the pool's mixers and, under the pool's object, one inactive sound template per listed sound (its clips
// from `lookup`; a key it does not know becomes a silent one-second clip, with an error line).
void FillAudioPool(AudioPool& pool, const SoundPoolData& data, const ClipLookup& lookup);

} // namespace framework
