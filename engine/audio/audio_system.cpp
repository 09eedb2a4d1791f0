#include "engine/audio/audio_system.h"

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
    engine.scenes().dontDestroyOnLoad(object);
    return object.addComponent<AudioSystem>();
}

} // namespace engine
