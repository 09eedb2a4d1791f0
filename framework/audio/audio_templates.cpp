/*
 * Registers the audio source template under the key AudioService spawns from, with play-on-awake
 * off so a new source stays silent until told to play.
 */
#include "framework/audio/audio_templates.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "framework/audio/audio_service.h"

namespace framework {

void AddAudioSourceTemplate(engine::AssetStore& store) {
    store.addTemplate(AudioService::AudioSourceKey, [](engine::GameObject& root) {
        auto& source = root.addComponent<engine::AudioSource>();
        source.setPlayOnAwake(false);
    });
}

} // namespace framework
