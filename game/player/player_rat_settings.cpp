/*
 * Builds the player settings by laying two JSON resources over the built-in defaults, each parsed
 * straight into its target struct.
 */
#include "game/player/player_rat_settings.h"

#include "engine/resources/resources.h"
#include "framework/reflection/json_mapper.h"

#include <stdexcept>

namespace game {
namespace {

template <typename T>
void fill(const engine::Resources& resources, const std::string& path, T& into) {
    const auto text = resources.loadText(path);
    if (!text) {
        return;
    }
    try {
        framework::json::FromJson(framework::json::Json::parse(*text), into);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + " cannot be read: " + e.what());
    }
}

} // namespace

PlayerRatSettings PlayerRatSettings::Load(const engine::Resources& resources) {
    PlayerRatSettings settings;
    fill(resources, "Player/PlayerRat.json", settings);
    // Needs its own read: the controller member is left out of the described fields of
    // PlayerRatSettings, so the first file does not fill it.
    fill(resources, "Player/PlayerControllerSO.json", settings.controller);
    return settings;
}

} // namespace game
