/*
 * Finds or makes the engine's audio system and turns a group's name into a linear gain through its
 * routed mixer.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

AudioSystem& AudioSystem::of(Engine& engine) {
    Scene& kept = engine.scenes().keptScene();
    for (std::size_t i = 0; i < kept.rootCount(); ++i) {
        if (auto* system = kept.root(i).getComponent<AudioSystem>()) {
            return *system;
        }
    }
    GameObject& object = engine.createObject("[Audio]");
    // The search above sees only the kept scene's roots, so the new object must be kept for later
    // calls to find it.
    engine.scenes().dontDestroyOnLoad(object);
    return object.addComponent<AudioSystem>();
}

void AudioSystem::routeGroup(std::string group, std::shared_ptr<AudioMixer> mixer, std::string parameter) {
    routes_[std::move(group)] = Route{std::move(mixer), std::move(parameter)};
}

float AudioSystem::groupGain(std::string_view group) const {
    auto it = routes_.find(group);
    if (it == routes_.end()) {
        return 1.0f;
    }
    // The route holds the mixer weakly; this lock keeps it alive for the read.
    auto mixer = it->second.mixer.lock();
    float decibels = 0.0f;
    if (!mixer || !mixer->getFloat(it->second.parameter, decibels)) {
        return 1.0f;
    }
    return AudioMixer::decibelsToLinear(decibels);
}

} // namespace engine
