#pragma once

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "game/shell/scenes/game_settings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

struct GameOptions {
    std::filesystem::path resourcesRoot;
    std::filesystem::path dataFolder;
    // Reports the network unreachable, as a device without a connection would.
    bool offline = false;
    // The splash's log switch.
    bool useDebug = true;
    std::string worldTimeApiUrl = "http://worldtimeapi.org/api";
    // Replaces the preference file in the data folder (tests keep the store in memory).
    std::shared_ptr<engine::PreferenceStore> store;
};

// The game's scenes and the application scope on an engine: Start() builds the application scope and loads the
// splash scene, from which the game runs by itself.
class GameComposition {
public:
    static constexpr const char* SplashScene = "Splash";

    GameComposition(engine::Engine& engine, GameOptions options);
    ~GameComposition();

    void Start();
    // Quits through the application's quit path, which saves every document.
    void Quit();

    const GameSettings& Settings() const { return *settings_; }
    engine::Engine& Engine() const { return engine_; }

private:
    void addTemplates();
    void addViews();
    void addScenes();

    engine::Engine& engine_;
    GameOptions options_;
    std::shared_ptr<GameSettings> settings_;
};

} // namespace game
