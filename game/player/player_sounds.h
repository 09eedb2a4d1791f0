#pragma once

#include <string>

namespace engine {
class Engine;
class Transform;
} // namespace engine

namespace framework {
class AudioSourceController;
}

namespace game::PlayerSounds {

// Plays a sound effect of the shared sound pool at the transform; nothing while the pool is not loaded or does
// not hold the sound (its lists are filled from the game's sound data).
framework::AudioSourceController* PlayOneShot(engine::Engine& engine, const std::string& name, engine::Transform& at,
                                              bool attach = true);
// Starts a looping sound attached to the transform, or nothing as above.
framework::AudioSourceController* StartLoop(engine::Engine& engine, const std::string& name, engine::Transform& at);

} // namespace game::PlayerSounds
