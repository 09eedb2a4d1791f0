/*
 * Turns the sound pool's JSON text into plain data, then into live objects. Parse reads two mixers
 * and two sound lists and throws on bad input before any object is built. FillAudioPool then makes
 * the mixers, routes a group to each by name, and has addSounds build one template object per
 * sound whose source outputs to that group. The group name is the link between source and mixer,
 * so both steps must use the same one.
 */
#include "framework/soundpool/sound_pool_data.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "framework/soundpool/audio_pool.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace framework {

namespace {

using Json = nlohmann::json;

// The mixer comes in by value carrying its defaults, and the JSON overwrites only what it names.
SoundPoolData::Mixer readMixer(const Json& json, SoundPoolData::Mixer mixer) {
    if (!json.is_object()) {
        throw std::runtime_error("a mixer must be an object");
    }
    mixer.name = json.value("name", mixer.name);
    if (auto it = json.find("parameters"); it != json.end()) {
        // A given parameters object replaces the defaults as a whole, so one without "Volume"
        // leaves the mixer without that parameter.
        mixer.parameters.clear();
        for (const auto& [name, decibels] : it->items()) {
            mixer.parameters.emplace_back(name, decibels.get<float>());
        }
    }
    return mixer;
}

std::vector<SoundPoolData::Sound> readSounds(const Json& json, bool loopByDefault) {
    std::vector<SoundPoolData::Sound> sounds;
    // Parse passes null for an absent list, so a missing or null "sfx" or "bgm" means no sounds.
    if (json.is_null()) {
        return sounds;
    }
    if (!json.is_array()) {
        throw std::runtime_error("a sound list must be an array");
    }
    for (const auto& entry : json) {
        SoundPoolData::Sound sound;
        sound.name = entry.at("name").get<std::string>();
        if (sound.name.empty()) {
            throw std::runtime_error("a sound needs a name");
        }
        // The name is the fallback only when the key is absent; an explicit empty array is kept
        // and gives a sound without clips.
        sound.clips = entry.value("clips", std::vector<std::string>{sound.name});
        const int vibrate = entry.value("vibrate", 0);
        // Checked before the cast, which would also accept a number that has no enumerator: 3
        // becomes High, 4 throws.
        if (vibrate < 0 || vibrate > static_cast<int>(EVibrateType::High)) {
            throw std::runtime_error("the vibration of " + sound.name + " is outside 0 to 3");
        }
        sound.vibrate = static_cast<EVibrateType>(vibrate);
        sound.volume = entry.value("volume", 1.0f);
        sound.loop = entry.value("loop", loopByDefault);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

std::shared_ptr<engine::AudioMixer> makeMixer(const SoundPoolData::Mixer& data) {
    auto mixer = std::make_shared<engine::AudioMixer>(data.name);
    for (const auto& [name, decibels] : data.parameters) {
        mixer->exposeParameter(name, decibels);
    }
    return mixer;
}

// Every source of a list plays through its mixer's group, so the mixer's "Volume" is what the player hears.
void addSounds(AudioPool& pool, const std::vector<SoundPoolData::Sound>& sounds, std::vector<AudioItem>& list,
               const ClipLookup& lookup, const std::string& group) {
    for (const auto& sound : sounds) {
        engine::GameObject& object = pool.engine().createObject(sound.name, &pool.gameObject());
        object.setActive(false);
        auto& source = object.addComponent<engine::AudioSource>();
        source.setOutputGroup(group);
        source.setVolume(sound.volume);
        source.setLoop(sound.loop);
        auto& controller = object.addComponent<AudioSourceController>();
        controller.eVibrateType = sound.vibrate;
        for (const auto& key : sound.clips) {
            auto clip = lookup ? lookup(key) : nullptr;
            // An empty lookup function counts as finding nothing. The silent clip keeps arrClips
            // the same length and order as the sound's keys.
            if (!clip) {
                engine::log::error("The clip " + key + " of the sound " + sound.name + " is missing");
                clip = engine::AudioClip::silent(key, 1.0);
            }
            controller.arrClips.push_back(std::move(clip));
        }
        list.push_back(AudioItem{sound.name, engine::Weak<AudioSourceController>(controller)});
    }
}

} // namespace

SoundPoolData SoundPoolData::Parse(std::string_view text) {
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) {
            throw std::runtime_error("the sound pool must be an object");
        }
        SoundPoolData data;
        if (auto it = json.find("musicMixer"); it != json.end()) {
            data.musicMixer = readMixer(*it, data.musicMixer);
        }
        if (auto it = json.find("soundMixer"); it != json.end()) {
            data.soundMixer = readMixer(*it, data.soundMixer);
        }
        // The flag is the default for "loop": effects do not repeat and music does, unless an
        // entry says otherwise.
        data.sfx = readSounds(json.value("sfx", Json()), false);
        data.bgm = readSounds(json.value("bgm", Json()), true);
        return data;
    } catch (const Json::exception& e) {
        // JSON library errors, such as bad syntax or a wrong type, get this prefix; the
        // runtime_errors thrown above pass through unchanged.
        throw std::runtime_error(std::string("sound pool: ") + e.what());
    }
}

// Appends to pool.SFX and pool.BGM without clearing them, so a second call on the same pool lists
// the sounds again, while the mixers are replaced.
void FillAudioPool(AudioPool& pool, const SoundPoolData& data, const ClipLookup& lookup) {
    pool.bgmMixer = makeMixer(data.musicMixer);
    pool.soundMixer = makeMixer(data.soundMixer);
    auto& audio = engine::AudioSystem::of(pool.engine());
    audio.routeGroup(data.musicMixer.name, pool.bgmMixer);
    audio.routeGroup(data.soundMixer.name, pool.soundMixer);
    addSounds(pool, data.sfx, pool.SFX, lookup, data.soundMixer.name);
    addSounds(pool, data.bgm, pool.BGM, lookup, data.musicMixer.name);
}

} // namespace framework
