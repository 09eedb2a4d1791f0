/*
 * Builds the surroundings that the screen tests share: a canvas of the chosen size, a container
 * filled with shipped tables, real progress services and test doubles, and the screen manager on
 * top. Members are initialised first, then the constructor registers them in the container,
 * resolves the services that tests use directly and calls start(). The same saved objects sit both
 * in the fixture's fields and inside the services, so a test can set a flag in a field and have
 * the services see it, or read back what they wrote. Tests act through run() and look at the
 * result through find(), visible(), opened() and text().
 */
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "framework/assets/game_assets.h"
#include "framework/fake_preference_store.h"
#include "framework/localization/localization_service.h"
#include "framework/localization/localization_table.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_fixture.h"
#include "game/analytics_recorder.h"
#include "game/fake_ad_services.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/progress/rat_progression_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/ads/firebase_keys.h"
#include "game/shell/ui_fixture.h"
#include "game/tables/shipped_tables.h"
#include "game/ui/game_screens.h"
#include "game/ui/gameplay/gameplay_popups.h"
#include "game/ui/notice/screen_notice_popups.h"
#include "game/ui/ui_find.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

// Opens nothing: a request only appends a word to the list, so a test can read which popups were
// asked for, in what order and how often. The list is not cleared between requests.
class RecordingGameplayPopups : public IGameplayPopups {
public:
    void OpenPause() override { opened.emplace_back("pause"); }
    void OpenDecorShop() override { opened.emplace_back("decor"); }
    void OpenMiniGameList() override { opened.emplace_back("minigames"); }
    void OpenWeaponPopup() override { opened.emplace_back("weapons"); }
    void OpenCreativePopup() override { opened.emplace_back("creative"); }
    std::vector<std::string> opened;
};

// Every sprite exists under its own key.
class KeySprites : public framework::ISpriteAssets {
public:
    // Answers with the key itself and never with an empty optional, so an image's sprite can be
    // compared with the key it was asked to load.
    engine::Task<std::optional<std::string>> LoadSprite(const std::string& key) override { co_return key; }
};

// The game screens from their own templates over the screen manager, on a screen of a chosen size, with the saved
// objects, the shipped tables, the progress services, the shipped localization sheet, scripted ads and the
// analytics recorder. The UI automation taps widgets by name.
class ScreensFixture : public UIFixture {
protected:
    // `more` adds a test's own registrations after the fixture's.
    explicit ScreensFixture(engine::Vector2 screen = {1280.0f, 720.0f}, Install more = {}) {
        // The size is set in two places, the UI system and the canvas, and both must agree for
        // screen rectangles and taps to share one coordinate space.
        ui.setScreenSize(screen);
        auto& canvas = root.addComponent<engine::Canvas>();
        canvas.screenSize = screen;
        RegisterGameScreenViews(*templates);
        AddGameScreenTemplates(*assets);
        // The lambda looks in the remote map at the moment of the call, so a test may change an
        // entry after construction and the next lookup sees it. It holds a pointer to this
        // fixture, which is why the destructor must clear it.
        FirebaseKeys::Source = [this](std::string_view key) {
            auto found = remote.find(std::string(key));
            if (found == remote.end()) {
                // A key that is not in the map gives a default-built value and no error.
                return sdk::OvyConfigValue();
            }
            return sdk::OvyConfigValue(found->second, std::string(key));
        };
        build([this, &more](framework::di::ContainerBuilder& b) {
            using framework::di::Lifetime;
            // The tables object lives only as long as this lambda, so the blueprints are put into
            // shared instances of their own that the container can keep.
            ShippedTables tables;
            b.RegisterInstance(std::make_shared<AchievementBlueprint>(tables.Get<AchievementBlueprint>())).AsSelf();
            b.RegisterInstance(std::make_shared<QuestBlueprint>(tables.Get<QuestBlueprint>())).AsSelf();
            b.RegisterInstance(std::make_shared<RatChildBlueprint>(tables.Get<RatChildBlueprint>())).AsSelf();
            b.RegisterInstance(std::make_shared<WallBlueprint>(tables.Get<WallBlueprint>())).AsSelf();
            b.RegisterInstance(std::make_shared<DoorBlueprint>(tables.Get<DoorBlueprint>())).AsSelf();
            b.RegisterInstance(std::make_shared<DecorBlueprint>(tables.Get<DecorBlueprint>())).AsSelf();
            // The pointer is stored in the field as it is registered, because the
            // LocalDataHandleService factory below reads that field. Both the container and the
            // service therefore use one and the same table.
            b.RegisterInstance(miniGameTable = std::make_shared<MiniGameBlueprint>(tables.Get<MiniGameBlueprint>()))
                .AsSelf();
            b.RegisterInstance(std::make_shared<MiniGameRewardBlueprint>(tables.Get<MiniGameRewardBlueprint>()))
                .AsSelf();
            b.RegisterInstance(std::make_shared<FoodBlueprint>(tables.Get<FoodBlueprint>())).AsSelf();
            // The full facade, with the shipped mini-game table over the saved mini-game records.
            b.Register<LocalDataHandleService>(Lifetime::Singleton, [this](framework::di::Scope& s) {
                 // The game data, tutorial, user and mini-game records are the fixture's own
                 // fields, open to the tests. The game modes, achievements, weapons and quests
                 // start as new default objects that the fixture keeps no pointer to.
                 return std::make_shared<LocalDataHandleService>(
                     gameData, s.Resolve<framework::SignalBus>(), std::make_shared<GameModeBlueprint>(),
                     std::make_shared<ListAchievementData>(), tutorial, user, miniGames, miniGameTable,
                     std::make_shared<ListWeaponData>(), std::make_shared<ListQuestData>());
             }).AsSelf();
            b.Register<QuestService>(Lifetime::Singleton).AsSelf();
            b.Register<ScreenNoticePopups>(Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<AchievementHandleService>(Lifetime::Singleton).AsSelf();
            b.Register<RatProgressionService>(Lifetime::Singleton).AsImplementedInterfaces();
            // The doubles are registered under their interfaces but kept in fields by their
            // concrete type, so tests can script them and read what they recorded.
            b.RegisterInstance<IAdServices>(ads);
            b.RegisterInstance<IGameplayPopups>(popups);
            b.RegisterInstance<engine::PreferenceStore>(preferences);
            b.RegisterInstance(std::make_shared<framework::LoadImageHelper>(std::make_shared<KeySprites>())).AsSelf();
            b.RegisterInstance(assets).AsSelf();
            b.Register<framework::GameAssets>(Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<framework::ObjectPoolManager>(Lifetime::Singleton).AsSelf();
            b.RegisterInstance<framework::IAudioService>(audio);
            // A factory is used because language() has to create a scene object, and because the
            // service must share the library held in the field.
            b.Register<framework::LocalizationService>(Lifetime::Singleton, [this](framework::di::Scope& s) {
                 return std::make_shared<framework::LocalizationService>(s.Resolve<framework::IGameAssets>(),
                                                                         language(), library);
             }).AsSelf();
            // The test's own registrations come last, after everything above is known to the
            // builder. The default is an empty function, and calling that would throw, hence the
            // check.
            if (more) {
                more(b);
            }
        });
        // These pointers are null until this point, so nothing that runs earlier, including a
        // test's own registrations, may use them.
        pool = scope->Resolve<framework::ObjectPoolManager>();
        localization = scope->Resolve<framework::LocalizationService>();
        localData = scope->Resolve<LocalDataHandleService>();
        achievements = scope->Resolve<AchievementHandleService>();
        manager = scope->Resolve<framework::IScreenManager>();
        start();
    }
    // The source is static and outlives the fixture. Left in place, it would read the remote map
    // of a destroyed object when the next test asks for a key.
    ~ScreensFixture() override { FirebaseKeys::Source = nullptr; }

    // Static because the initialiser of the library field calls it while the fixture is still
    // being built. A file that cannot be opened gives an empty string here, and the JSON reader is
    // what receives it.
    static std::string ShippedSheet() {
        std::ifstream file(RR_SOURCE_DIR "/resources/Localization/LocalizationSheet.json", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::shared_ptr<framework::SetLanguage> language() {
        auto& component = engine.createObject("SetLanguage").addComponent<framework::SetLanguage>();
        component.Inject(library);
        // The pointer shares ownership with an empty shared_ptr, so it points at the component
        // without owning it and never deletes it. The component belongs to its engine object and
        // is valid only as long as that object lives.
        return std::shared_ptr<framework::SetLanguage>(std::shared_ptr<void>(), &component);
    }

    // As the game's own code opens screens: inside the main thread's scheduler.
    template <typename F>
    void run(F&& action) {
        // The scope ends when the action returns, so only the start of a task runs inside it here.
        // What the task does later depends on the frames that the test lets pass.
        engine::Scheduler::Scope inside(engine.scheduler());
        action();
    }

    engine::GameObject* find(std::string_view name) { return automation.find(name); }
    bool tap(std::string_view name) { return automation.click(name); }
    // A name that is not found counts as hidden, so a misspelt name passes a check that something
    // is not visible.
    bool visible(std::string_view name) {
        engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    // A view that is open and fully shown.
    template <typename V>
    bool opened() {
        // Existing is not enough: a view that is still fading in, say at an alpha of 0.5, does not
        // count as opened, nor does one that has begun to fade out.
        auto* view = engine.scenes().template findObjectOfType<V>(true);
        return view && view->Alpha() >= 1.0f;
    }
    // The text of the named object, shown or not.
    std::string text(std::string_view name) {
        engine::GameObject* o = UIFind::Named(root, name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }

    // Fields are initialised in the order they are declared, so ui has to stay above automation,
    // which takes it as an argument.
    engine::UiSystem& ui = engine.extension<engine::UiSystem>();
    engine::UiAutomation automation{engine, ui};
    AnalyticsRecorder analytics;
    std::map<std::string, std::string> remote{{"is_jetpack_free_1st", "true"}};
    std::shared_ptr<engine::AssetStore> assets = std::make_shared<engine::AssetStore>(engine);
    // Parsed anew for each fixture, then shared by the SetLanguage component and the localization
    // service so that both use the same texts.
    std::shared_ptr<framework::LocalizationLibrary> library =
        std::make_shared<framework::LocalizationLibrary>(framework::LocalizationTable::FromJson(ShippedSheet()));
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<UserLocalData> user = std::make_shared<UserLocalData>();
    std::shared_ptr<TutorialData> tutorial = std::make_shared<TutorialData>();
    std::shared_ptr<ListMiniGameData> miniGames = std::make_shared<ListMiniGameData>();
    // Filled in by the container set-up in the constructor, unlike the saved objects around it.
    std::shared_ptr<MiniGameBlueprint> miniGameTable;
    std::shared_ptr<FakeAdServices> ads = std::make_shared<FakeAdServices>();
    std::shared_ptr<RecordingGameplayPopups> popups = std::make_shared<RecordingGameplayPopups>();
    std::shared_ptr<framework::testing::FakePreferenceStore> preferences =
        std::make_shared<framework::testing::FakePreferenceStore>();
    std::shared_ptr<framework::testing::RecordingAudio> audio = std::make_shared<framework::testing::RecordingAudio>();
    std::shared_ptr<framework::ObjectPoolManager> pool;
    std::shared_ptr<framework::LocalizationService> localization;
    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<AchievementHandleService> achievements;
    std::shared_ptr<framework::IScreenManager> manager;
};

} // namespace game::testing
