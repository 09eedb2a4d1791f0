/*
 * Assembles the game on an engine and starts it. The constructor fills the shared settings;
 * Start() adds the simulated outside services, registers templates, views and scenes, then creates
 * the application scope and loads the splash scene. The registered builders run later, when a view
 * or scene is made, and scene builders look up their parent scope at that moment. If the file for
 * the world, sounds, sprites or fonts is missing, that content is left out and the start goes on.
 */
#include "game/shell/scenes/game_composition.h"

#include "engine/audio/sound_bank.h"

#include <chrono>

#include "engine/input/input_system.h"
#include "engine/prefs/file_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/audio_templates.h"
#include "framework/di/di_extensions.h"
#include "framework/localization/localization_service.h"
#include "framework/soundpool/audio_pool.h"
#include "framework/soundpool/sound_pool_data.h"
#include "framework/ui/back_key.h"
#include "game/progress/local_data/game_data.h"
#include "game/player/player_world.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/ads/tracking_sundew.h"
#include "game/shell/internet/ui_popup_reconnect.h"
#include "game/shell/loading/loading_screen.h"
#include "game/shell/loading/loading_screen_ingame.h"
#include "game/shell/rating/ui_popup_rate_us_template.h"
#include "game/shell/scenes/scene_layouts.h"
#include "game/shell/scenes/scopes.h"
#include "game/shell/scenes/splash_manager.h"
#include "game/shell/screens/game_result_screens.h"
#include "game/shell/state/gameplay_states.h"
#include "game/tutorial/tutorial_world_types.h"
#include "game/weapons/weapon_templates.h"
#include "game/ui/game_screens.h"
#include "game/ui/home/home_screen.h"
#include "game/ui/sprite_catalogue.h"
#include "game/ui/creative_popup/ui_popup_creative.h"
#include "game/world/cutscene_services.h"
#include "game/world/world_layout.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/kit_settings.h"
#include "sdk/firebase/fire_base_bridge.h"
#include "services/admob/sim_admob_client.h"
#include "services/consent/sim_consent_client.h"
#include "services/firebase/remote_config_client.h"
#include "services/placeholder/placeholder_ad_client.h"
#include "template/models/pelmora_game_session_data.h"

namespace game {

namespace {

// The one loaded instance of a scope type, or none.
template <typename T>
T* FindScope(engine::Engine& engine) {
    return engine.scenes().findObjectOfType<T>(true);
}

// The loading bar across the middle with its percentage on one line under it; the views find both by type.
void LoadingBar(engine::GameObject& view) {
    using namespace SceneLayouts;
    Slider(view, "LoadingSlider", Across(0.15f, 0.85f, 0.5f, 28.0f));
    Place text = Across(0.05f, 0.95f, 0.5f, 50.0f);
    // The y of these layouts grows downwards, so a positive offset puts the text below the bar.
    text.offset.y = 48.0f;
    Label(view, "LoadingProgressTxt", "", text, 32.0f);
}

// Puts the rat's spawn point, and the rat on it, where the world file places "RatSpawnPoint".
void PlaceRatAtSpawn(engine::Scene& scene, const PlayerWorld& player) {
    const engine::GameObject* spawn = scene.find("RatSpawnPoint");
    // A player world without its spawn marker or its rat takes this way out too, and nothing is
    // moved.
    if (!spawn || !player.spawnPos || !player.rat) {
        engine::log::error("The world has no \"RatSpawnPoint\": the rat starts at the origin");
        return;
    }
    const auto& at = spawn->transform();
    player.spawnPos->transform().setPositionAndRotation(at.position(), at.rotation());
    // The rat already exists when the marker moves, so it gets the same pose itself.
    player.rat->transform().setPositionAndRotation(at.position(), at.rotation());
}

} // namespace

// The body reads options_ and not the parameter, which has been moved from by then. All settings
// are filled here except the review factory, which needs the kit and is set in Start().
GameComposition::GameComposition(engine::Engine& engine, GameOptions options)
    : engine_(engine), options_(std::move(options)), settings_(std::make_shared<GameSettings>()) {
    // A store given in the options wins; otherwise preferences live in the data folder. The kit
    // and the consent client are later handed this same store.
    settings_->store = options_.store
                           ? options_.store
                           : std::make_shared<engine::FilePreferenceStore>(options_.dataFolder / "prefs.json");
    settings_->resources = std::make_shared<engine::Resources>(options_.resourcesRoot);
    settings_->dataFolder = std::make_shared<framework::PersistentDataFolder>(
        framework::PersistentDataFolder{options_.dataFolder.string()});
    settings_->assets = std::make_shared<engine::AssetStore>(engine_);
    settings_->views = std::make_shared<framework::ViewTemplateRegistry>();
    settings_->runtime = std::make_shared<framework::UIRuntime>();
    settings_->runtime->engine = &engine_;
    // Escape on the desktop; the screen manager acts on it only where its back key is switched on.
    settings_->runtime->backKeyHeld = framework::EscapeKeyFrom(engine::InputSystem::of(engine_));
    settings_->device = std::make_shared<engine::Device>();
    if (options_.offline) {
        settings_->device->setReachability(engine::NetworkReachability::NotReachable);
    }
    settings_->internet = std::make_shared<apptemplate::InternetSettings>();
    settings_->internet->WorldTimeAPIUrl = options_.worldTimeApiUrl;
    settings_->haptics = std::make_shared<apptemplate::NullHapticsLibrary>();
}

// Both Now functions are static and outlive this object, while Start() made them refer to the
// engine. Putting the system clock back keeps a later caller from reading an engine that may be
// gone.
GameComposition::~GameComposition() {
    GameAnalytics::Disconnect();
    GameData::Now = [] { return std::chrono::system_clock::now(); };
    apptemplate::PelmoraGameSessionData::Now = [] { return std::chrono::system_clock::now(); };
}

namespace {

// Gives the kit the engine's time in place of the machine's. If frames on the virtual clock add up
// to 30 seconds, the kit sees 30 seconds pass, whether they took one real second or a hundred. The
// engine is held by reference and must outlive the clock.
class FrameTimeSteadyClock final : public sdk::SteadyClock {
public:
    explicit FrameTimeSteadyClock(const engine::Engine& engine) : engine_(engine) {}
    double nowSeconds() const override { return engine_.time().realtimeSinceStartup; }

private:
    const engine::Engine& engine_;
};

} // namespace

// The order of steps matters. The kit is completed before install() takes it, and analytics
// connects after that. Templates come before the sound pool, which loads clips registered with
// them, and the views and scenes are registered before the splash scene is loaded.
void GameComposition::Start() {
    auto& engine = engine_;
    apptemplate::PelmoraGameSessionData::Now = [&engine] { return engine.now(); };
    GameData::Now = [&engine] { return engine.now(); };
    // The kit's simulated outside services: analytics and attribution write the events log in the data folder,
    // remote values come from "remote_config.json" there (else from the shipped defaults).
    sdk::KitEnvironment kit =
        sdk::KitEnvironment::simulated(options_.dataFolder, sdk::loadKitSettings(), settings_->store);
    kit.engine = &engine_;
    if (engine_.framesTakeNoRealTime()) {
        // The kit's capping times count real seconds; on the virtual clock they count the frames' seconds, or
        // whether an ad may show would depend on how fast the machine ran the frames before it.
        kit.clock = std::make_shared<FrameTimeSteadyClock>(engine_);
    }
    kit.placeholder = std::make_shared<services::RandomPlaceholderAdClient>(engine_.random());
    kit.consent = makeConsentClient();
    kit.resources = settings_->resources;
    // A file in the data folder leaves the client made by simulated() in place. So does a shipped
    // document that cannot be located.
    if (!std::filesystem::exists(options_.dataFolder / "remote_config.json")) {
        // Nothing of the player's own to serve: the shipped document, the configuration asset's defaults.
        if (auto shipped = settings_->resources->locate("RemoteConfig/remote_config")) {
            kit.remoteConfig = std::make_shared<services::SimRemoteConfigClient>(
                services::SimRemoteConfigClient::Source{*shipped, {}});
        }
    }
    // The cast gives null for a missing client or one of another type, and then nothing is
    // attached.
    if (auto admob = std::dynamic_pointer_cast<services::SimAdMobClient>(kit.admob)) {
        admob->attach(engine_);
    }
    // Reads the kit, so it must stay above the install() call that moves the kit away. The same
    // holds for the events log captured below.
    settings_->reviews = std::make_shared<ReviewClientFactory>(kit.review);
    // Stamps the log in each frame's input phase, so lines written later in that frame carry its
    // number and time. The hook holds its own copy of the log pointer, because the kit is moved
    // away below. The calendar value is in milliseconds since the clock's epoch and stays empty
    // unless the option asks for it.
    eventsStamp_ = engine_.addPhaseHook(engine::FramePhase::Input, [this, log = kit.eventsLog] {
        std::optional<std::int64_t> calendar;
        if (options_.calendarInEventsLog) {
            calendar = std::chrono::duration_cast<std::chrono::milliseconds>(engine_.now().time_since_epoch()).count();
        }
        log->stamp(engine_.time().frameCount, engine_.time().unscaledTime, calendar);
    });
    sdk::KitEnvironment::install(std::move(kit));
    GameAnalytics::ConnectToKit();
    // A function and not a stored container: no scope exists yet at this point, and the current
    // one is looked up again at each call.
    settings_->runtime->currentContainer = [&engine] { return framework::DIExtensions::GetCurrentContainer(engine); };

    addTemplates();
    fillSoundPool();
    addViews();
    addScenes();

    engine::GameObject& app = engine_.createObject("GameLifetimeScope");
    // The splash scene is loaded in Single mode, which replaces the loaded scenes; without this
    // the application scope would go with them.
    engine_.scenes().dontDestroyOnLoad(app);
    app.addComponent<GameLifetimeScope>(settings_);
    engine_.scenes().loadScene(SplashScene, engine::LoadSceneMode::Single);
}

std::shared_ptr<services::SimConsentClient> GameComposition::makeConsentClient() {
    // The player's answer is kept in the preference store, as the consent service keeps it on a device: a later
    // run finds the consent obtained and shows no form.
    static constexpr std::string_view kAnswerKey = "SimConsentAnswer";
    auto consent = std::make_shared<services::SimConsentClient>();
    consent->engine = &engine_;
    consent->scriptedChoice = options_.consentAnswer;
    std::shared_ptr<engine::PreferenceStore> store = settings_->store;
    // Obtained means that an answer exists, not that it was yes. A stored 0 gives recorded = false
    // with the same status, so a refusal is remembered just as a consent is.
    if (store && store->hasKey(kAnswerKey)) {
        consent->recorded = store->getInt(kAnswerKey) != 0;
        consent->status = services::ConsentStatus::Obtained;
    }
    // Captures the store and not this object, so the callback stays valid for as long as the
    // client keeps it.
    consent->onAnswered = [store](bool answer) {
        if (store) {
            store->setInt(kAnswerKey, answer ? 1 : 0);
        }
    };
    return consent;
}

void GameComposition::Quit() {
    engine_.quit();
}

void GameComposition::fillSoundPool() {
    // The shared sound pool's effects, music and mixers, from data; clips come from the asset store.
    const auto text = settings_->resources->loadText("Audio/sound_pool");
    if (!text) {
        engine::log::error("The sound pool \"Audio/sound_pool.json\" is missing");
        return;
    }
    // Covers the parsing and the clip loading alike: an exception from either is logged and the
    // start goes on.
    try {
        std::shared_ptr<engine::AssetStore> assets = settings_->assets;
        auto& pool = framework::AudioPool::Instant(engine_);
        // Kept from now on: the splash scene's load must not take the pool and its mixers with the first scene.
        engine_.scenes().dontDestroyOnLoad(pool.gameObject());
        framework::FillAudioPool(pool, framework::SoundPoolData::Parse(*text),
                                 [assets](const std::string& key) -> std::shared_ptr<engine::AudioClip> {
                                     // A clip name without an asset yields a null clip instead of
                                     // a load request for an unknown key.
                                     if (!assets->contains(key)) {
                                         return nullptr;
                                     }
                                     auto handle = assets->loadAsset<engine::AudioClip>(key);
                                     // Finishes the load on the spot, so that result() on the next
                                     // line has the clip to return.
                                     assets->completeNow(handle);
                                     return handle.result();
                                 });
    } catch (const std::exception& e) {
        engine::log::error(std::string("The sound pool is unreadable: ") + e.what());
    }
}

// Parses the layout and keeps it in world_ for the world scene's builder, which uses it each time
// that scene loads. Just the layout's own error type is caught here; other exceptions go on to the
// caller.
void GameComposition::loadWorld() {
    const auto text = settings_->resources->loadText(kWorldFile);
    if (!text) {
        engine::log::error(std::string("The world file \"") + kWorldFile + ".json\" is missing");
        return;
    }
    try {
        world_ = std::make_shared<WorldLayout>(WorldLayout::Parse(*text, std::string(kWorldFile)));
        world_->RegisterTemplates(*settings_->assets);
    } catch (const WorldLayoutError& e) {
        engine::log::error(e.what());
        // Parsing may have worked and registering failed. Dropping the layout makes the world
        // scene skip its build instead of building from templates that were not all registered.
        world_.reset();
    }
}

void GameComposition::addTemplates() {
    auto& assets = *settings_->assets;
    loadWorld();
    // The builder adds nothing: the key gives a bare object.
    assets.addTemplate("EventSystem", [](engine::GameObject&) {});
    framework::AddAudioSourceTemplate(assets);
    addSounds();
    addSprites();
    addFonts();
    // The intro: three seconds with the interface hidden until its scenes are authored.
    AddCutsceneTemplate(assets, "Cutscene_01", 3.0);
    // The home screen's view asset, preloaded before the main scene (its cell "ModeItem" is a game screen template).
    assets.addTemplate("HomeScreenView", [](engine::GameObject&) {});
    AddWeaponTemplates(assets);
    AddGameScreenTemplates(assets);
    AddTutorialTemplates(assets);
}

void GameComposition::addSounds() {
    // Every sound and music of the game is made from its recipe in the sound bank when first loaded.
    const auto text = settings_->resources->loadText("Audio/sound_bank");
    if (!text) {
        engine::log::error("the sound bank \"Audio/sound_bank.json\" is missing: the game is silent");
        return;
    }
    const engine::SoundBank bank = engine::SoundBank::parse(*text);
    // Errors found in the bank do not stop it: they are logged one by one and the bank is
    // registered all the same.
    for (const std::string& error : bank.errors) {
        engine::log::error(error);
    }
    bank.registerIn(*settings_->assets);
}

void GameComposition::addSprites() {
    const auto text = settings_->resources->loadText("Sprites/sprites");
    if (!text) {
        engine::log::error("the sprite catalogue \"Sprites/sprites.json\" is missing: every picture is None_Texture");
        return;
    }
    try {
        // The whole catalogue is parsed before the first sprite is added, so a parse error adds
        // none. All keys share the catalogue's one size.
        const SpriteCatalogue catalogue = SpriteCatalogue::Parse(*text);
        for (const std::string& key : catalogue.keys) {
            settings_->assets->addSprite(key, catalogue.size);
        }
    } catch (const std::exception& e) {
        engine::log::error(std::string("the sprite catalogue \"Sprites/sprites.json\" cannot be read: ") + e.what());
    }
}

void GameComposition::addFonts() {
    const auto text = settings_->resources->loadText(framework::LocalizationTable::kSheetPath);
    if (!text) {
        return; // the localization service says so when it starts
    }
    try {
        // The table made here is a temporary that serves for its fonts alone.
        framework::AddSheetFonts(*settings_->assets, framework::LocalizationTable::FromJson(*text));
    } catch (const std::exception& e) {
        engine::log::error(std::string("the localization sheet's fonts cannot be read: ") + e.what());
    }
}

// Stores a builder under each view's name; no view is made yet. The name has to match the one the
// screen is known by, as "UIPopupRateUs" does with that popup's POPUP_INFO. A builder receives the
// parent object and returns the view it created under it.
void GameComposition::addViews() {
    using namespace SceneLayouts;
    auto& views = *settings_->views;
    views.Register("LoadingScreenIngameView", [](engine::GameObject& parent) -> engine::GameObject& {
        return View<LoadingScreenIngameView>(parent, "LoadingScreenIngameView", [](engine::GameObject& o) {
            Backdrop(o, Colors::Screen);
            LoadingBar(o);
        });
    });
    views.Register("UIPopupReconnect", [](engine::GameObject& parent) -> engine::GameObject& {
        return View<UIPopupReconnect>(parent, "UIPopupReconnect", [](engine::GameObject& o) {
            DrawOnTop(o);
            Backdrop(o);
            Panel(o, "Panel", At({0.5f, 0.5f}, {480.0f, 240.0f}));
            // Offsets count from the centre with y downwards: the message at -50 stands above the
            // middle and the button at 55 below it.
            Label(o, "Message", "No connection", At({0.5f, 0.5f}, {440.0f, 60.0f}, {0.0f, -50.0f}), 36.0f);
            Button(o, "ReconnectButton", "Reconnect", At({0.5f, 0.5f}, {260.0f, 72.0f}, {0.0f, 55.0f}), Colors::Action);
        });
    });
    views.Register("UIPopupRateUs", UIPopupRateUsTemplate);
    RegisterGameScreenViews(views);
    RegisterCreativePopupView(views);
    views.Register("GameWinScreenView", [](engine::GameObject& parent) -> engine::GameObject& {
        return View<GameWinScreenView>(parent, "GameWinScreenView", [](engine::GameObject& o) {
            Backdrop(o);
            Panel(o, "Panel", At({0.5f, 0.5f}, {460.0f, 220.0f}));
            Button(o, "NextLevelButton", "Next", At({0.5f, 0.5f}, {260.0f, 80.0f}), Colors::Action);
        });
    });
    views.Register("GameLoseScreenView", [](engine::GameObject& parent) -> engine::GameObject& {
        return View<GameLoseScreenView>(parent, "GameLoseScreenView", [](engine::GameObject& o) {
            Backdrop(o);
            Panel(o, "Panel", At({0.5f, 0.5f}, {460.0f, 220.0f}));
            Button(o, "ButtonPlayAgain", "Play again", At({0.5f, 0.5f}, {300.0f, 80.0f}), Colors::Action);
        });
    });
}

// The splash goes straight to the scene manager, since Start() loads it by name; the other scenes
// are registered as assets under their keys. Their builders capture this object, so it must live
// for as long as those scenes can be loaded.
void GameComposition::addScenes() {
    using namespace SceneLayouts;
    const bool useDebug = options_.useDebug;
    engine_.scenes().registerScene(SplashScene, [useDebug](engine::Scene& scene) {
        scene.createObject("SplashManager").addComponent<SplashManager>().UseDebug = useDebug;
    });
    auto& assets = *settings_->assets;
    assets.addScene("0.LoadingScene", [this](engine::Scene& scene) {
        engine::GameObject& canvas = RootCanvas(scene);
        // RootCanvas must have made a child named "Show", as the result is dereferenced directly.
        View<LoadingScreenView>(*canvas.findChild("Show"), "LoadingScreenView", [](engine::GameObject& o) {
            LoadingBar(o);
            Button(o, "RetryButton", "Retry", At({0.5f, 0.5f}, {220.0f, 70.0f}, {0.0f, 115.0f}), Colors::Action);
        });
        scene.createObject("TrackingSundew").addComponent<TrackingSundew>();
        // The lookup runs when the scene is built, not when it is registered. By then Start() has
        // created the application scope, which survives scene loads.
        scene.createObject("LoadingSceneScope").addComponent<LoadingSceneScope>(FindScope<GameLifetimeScope>(engine_));
    });
    assets.addScene("1.MainScene", [this](engine::Scene& scene) {
        RootCanvas(scene);
        scene.createObject("MainSceneInstaller")
            .addComponent<MainSceneInstaller>(FindScope<GameLifetimeScope>(engine_));
    });
    assets.addScene(std::string(kWorldScene), [this](engine::Scene& scene) {
        // Null when the world file was missing or faulty. The player and the installer are still
        // made, so the scene loads without its surroundings.
        if (world_) {
            try {
                world_->Build(scene);
            } catch (const WorldLayoutError& e) {
                // A failed build is logged and not passed on; the objects made before the error
                // are not removed here.
                engine::log::error(e.what());
            }
        }
        const PlayerWorld player =
            BuildPlayerWorld(scene, PlayerRatSettings::Load(*settings_->resources), engine::InputSystem::of(engine_));
        // Needs both steps above: the layout's build supplies "RatSpawnPoint" and BuildPlayerWorld
        // supplies the rat to move.
        PlaceRatAtSpawn(scene, player);
        // The world's installer is handed the main scene's, so the main scene must still be loaded
        // when this one is built; otherwise the lookup gives null.
        scene.createObject("EnvSceneInstaller").addComponent<EnvSceneInstaller>(FindScope<MainSceneInstaller>(engine_));
    });
}

} // namespace game
