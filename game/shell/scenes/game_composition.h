#pragma once

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "game/shell/scenes/game_settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace services {
class SimConsentClient;
}

namespace game {

class WorldLayout;

// The world scene's layout among the built-in resources.
inline constexpr const char* kWorldFile = "World/Env";

struct GameOptions {
    std::filesystem::path resourcesRoot;
    std::filesystem::path dataFolder;
    // Reports the network unreachable, as a device without a connection would.
    bool offline = false;
    // The splash's log switch.
    bool useDebug = true;
    std::string worldTimeApiUrl = "http://worldtimeapi.org/api";
    // What the simulated consent form answers at once. None: the form waits on screen for the player, which
    // only a run in a window can give. Consent by default: the kit tells its networks the player consented
    // whatever the form recorded, so a run without a player answers the same.
    std::optional<bool> consentAnswer = true;
    // Replaces the preference file in the data folder (tests keep the store in memory).
    std::shared_ptr<engine::PreferenceStore> store;
    // The events log's lines carry the calendar time too (a window run on the real clock; a run on the virtual
    // clock writes only its frame and game time, so two runs give the same file).
    bool calendarInEventsLog = false;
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
    std::shared_ptr<services::SimConsentClient> makeConsentClient();
    // Reads the world file and registers its object templates and materials.
    void loadWorld();
    void addTemplates();
    void addSounds();
    void addSprites();
    void addFonts();
    // After addTemplates, which registers the clips the pool's sounds play.
    void fillSoundPool();
    void addViews();
    void addScenes();

    engine::Engine& engine_;
    GameOptions options_;
    std::shared_ptr<GameSettings> settings_;
    engine::Connection eventsStamp_;
    std::shared_ptr<const WorldLayout> world_;
};

} // namespace game
