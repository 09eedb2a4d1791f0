/*
 * Plays the real game from boot to the gameplay display, opens the decor shop and checks one drawn
 * frame. An autoplayer drives the start while stepUntil() pumps and steps the engine, with a frame
 * limit on each wait. The popup is then opened through the scene's container, the window is drawn
 * once, and a pixel of the title bar is compared with the menu colour. The picture is written out
 * only on request.
 */
#include "engine/core/engine.h"
#include "engine/desktop/desktop_app.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/event_system.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"
#include "game/ui/decor_shop/ui_popup_decor.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/gameplay/gameplay_popups.h"
#include "game/ui/ui_style.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace desktoptest {
namespace {

// The real game in a 1280x720 offscreen window, played into the world by a player past the tutorial, with the
// decor shop opened from the heads-up display. With RR_PICTURES set, the frame is also written there as
// decor-shop.png (the README's picture).
class MenusScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // One fixed folder is enough while the fixture has a single test; a second one run side by
        // side would share it.
        data = std::filesystem::temp_directory_path() / "desktop_menus_screenshot";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::WindowSettings settings;
        settings.videoDriver = "offscreen";
        try {
            app = std::make_unique<engine::DesktopApp>(engine, settings, [this]() -> engine::UiSystem* {
                auto* events = engine.scenes().findObjectOfType<game::EventSystem>();
                return events ? events->ui() : nullptr;
            });
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no offscreen video: " << e.what();
        }
        auto store = std::make_shared<engine::MemoryPreferenceStore>();
        // Marks the tutorial steps and the intro as already done. The store is filled before it is
        // handed to the game, so the flags are there from the start.
        store->setString("LD-TutorialData",
                         R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,"TutorialFeed":true,)"
                         R"("TutorialDecor":true,"TutorialGoOutside":true,"TutorialGrabItem":true,)"
                         R"("TutorialThrowAtChef":true,"TutorialRunAway":true,"TutorialCompleted":true,)"
                         R"("TutorialFeeding":true,"FirstFeeding":true,"IsIntroPlayed":true})");
        game::GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data;
        options.store = store;
        composition = std::make_unique<game::GameComposition>(engine, options);
        composition->Start();
        player.emplace(engine);
    }
    void TearDown() override {
        // The player goes first, as it acts on the running game, and the folder goes last. A
        // skipped SetUp leaves all three empty, which reset() accepts.
        player.reset();
        composition.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }
    // Checks the condition before each frame and once more after the last, so success on the final
    // frame counts. A condition that is true at once costs no frame.
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            app->pumpEvents();
            engine.step();
        }
        return done();
    }

    std::filesystem::path data;
    engine::Engine engine;
    std::unique_ptr<engine::DesktopApp> app;
    std::unique_ptr<game::GameComposition> composition;
    std::optional<game::Autoplay> player;
};

TEST_F(MenusScreenshot, TheDecorShopIsDrawnOnTheRightBesideTheRatHouse) {
    ASSERT_TRUE(stepUntil(
        [&] {
            auto* hud = engine.scenes().findObjectOfType<game::GameplayInputView>();
            return hud && hud->Alpha() >= 1.0f;
        },
        60 * 30))
        << "the heads-up display never showed";
    // A condition that is never true turns the wait into exactly 240 frames.
    stepUntil([] { return false; }, 60 * 4); // the in-game loading screen goes
    auto* scope = engine.scenes().findObjectOfType<game::MainSceneInstaller>();
    ASSERT_NE(scope, nullptr);
    {
        // The popup is opened from outside engine.step(), so the scheduler is entered by hand for
        // just this call; the braces leave it before the next step.
        engine::Scheduler::Scope inside(engine.scheduler());
        scope->Container().Resolve<game::IGameplayPopups>()->OpenDecorShop();
    }
    ASSERT_TRUE(stepUntil(
        [&] {
            auto* shop = engine.scenes().findObjectOfType<game::UIPopupDecor>();
            return shop && shop->Alpha() >= 1.0f;
        },
        120));
    stepUntil([] { return false; }, 60); // the panel has grown and the cells have their icons
    app->render();
    const engine::Pixels shot = app->window().readPixels();
    auto* shop = engine.scenes().findObjectOfType<game::UIPopupDecor>();
    const engine::Rect title = engine.scenes()
                                   .findObjectOfType<game::UIPopupDecor>()
                                   ->gameObject()
                                   .findChild("content")
                                   ->findChild("TitleBar")
                                   ->getComponent<engine::RectTransform>()
                                   ->screenRect();
    ASSERT_GT(title.width, 100.0f);
    // The window is 1280 wide, so its middle is 640; the title may begin slightly left of it.
    EXPECT_GE(title.x, 600.0f) << "the left half shows the rat house";
    // Eight pixels in from the corner, to read the bar itself and not its edge; the top byte is
    // red.
    const std::uint32_t p = shot.at(static_cast<int>(title.x + 8.0f), static_cast<int>(title.y + 8.0f));
    EXPECT_EQ(p >> 24, engine::Color::toByte(game::UIStyle::Colors::Menu.r));
    EXPECT_FALSE(shop->shopTabs.empty());
    // Without the variable the test still checks the frame and just writes no file.
    if (const char* folder = std::getenv("RR_PICTURES")) {
        EXPECT_TRUE(engine::writePng(std::filesystem::path(folder) / "decor-shop.png", shot));
    }
}

} // namespace
} // namespace desktoptest
