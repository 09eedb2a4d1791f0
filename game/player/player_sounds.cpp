/*
 * Plays sounds at a transform through whichever AudioPool the scenes hold at that moment. Both
 * entry points look the pool up afresh and keep no pointer to it, so they can be called before a
 * pool is there.
 */
#include "game/player/player_sounds.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "framework/soundpool/audio_pool.h"

namespace game::PlayerSounds {
namespace {

// Null stands for two cases, no pool and a name GetSFX does not find, so callers need a single
// check.
framework::AudioPool* poolWith(engine::Engine& engine, const std::string& name) {
    auto* pool = engine.scenes().findObjectOfType<framework::AudioPool>();
    return pool && pool->GetSFX(name) ? pool : nullptr;
}

} // namespace

framework::AudioSourceController* PlayOneShot(engine::Engine& engine, const std::string& name, engine::Transform& at,
                                              bool attach) {
    auto* pool = poolWith(engine, name);
    return pool ? pool->PlaySoundOneShot(name, at, false, attach) : nullptr;
}

framework::AudioSourceController* StartLoop(engine::Engine& engine, const std::string& name, engine::Transform& at) {
    auto* pool = poolWith(engine, name);
    return pool ? pool->SetSound(name, at) : nullptr;
}

} // namespace game::PlayerSounds
