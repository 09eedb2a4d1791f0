/*
 * Boots the whole game without a visible window and checks what the player sees against the UI's
 * own state. The fixture starts the game, then each test steps frames until the screen it wants is
 * ready, draws once, reads the pixels back and compares them with the rectangles and colours of
 * the live components. Input goes in as an SDL event, which reaches the UI through pumpEvents()
 * followed by engine.step().
 */
#include "engine/core/engine.h"
#include "engine/desktop/desktop_app.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/shell/loading/loading_screen.h"
#include "game/shell/scenes/event_system.h"
#include "game/shell/scenes/game_composition.h"
#include "game/ui/home/home_screen.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace desktoptest {
namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The real game booted in an offscreen window until its home screen shows.
class GameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this fixture side by side.
        data = std::filesystem::temp_directory_path() /
               (std::string("desktop_game_screens_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short can leave its folder behind, and old data could change how the
        // game starts.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.videoDriver = "offscreen";
        try {
            // The event system may not exist yet when the window is made, so it is looked up on
            // demand and null is given until it is found.
            app = std::make_unique<engine::DesktopApp>(engine, settings, [this]() -> engine::UiSystem* {
                auto* events = engine.scenes().findObjectOfType<game::EventSystem>();
                return events ? events->ui() : nullptr;
            });
        } catch (const std::runtime_error& e) {
            // Leaves SetUp early: the test body is not run, but TearDown still is, with
            // composition empty.
            GTEST_SKIP() << "no offscreen video: " << e.what();
        }
        game::GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data;
        options.store = std::make_shared<engine::MemoryPreferenceStore>();
        composition = std::make_unique<game::GameComposition>(engine, options);
        composition->Start();
    }

    void TearDown() override {
        // Tears down in reverse order of SetUp, and deletes the folder only after the game that
        // was given it is gone.
        composition.reset();
        app.reset();
        std::filesystem::remove_all(data);
    }

    // Steps up to 600 frames and returns null if the home screen is not usable by then. Existing
    // is not enough: the view must be ready, faded in and unlocked, and its play button active and
    // interactable, or a click could be lost.
    game::HomeScreenView* waitForHome() {
        for (int i = 0; i < 60 * 10; ++i) {
            app->pumpEvents();
            engine.step();
            auto* home = engine.scenes().findObjectOfType<game::HomeScreenView>();
            if (home && home->IsReadyToUse() && home->Alpha() >= 1.0f && !home->InputLocked() && home->playBtn &&
                home->playBtn->gameObject().activeInHierarchy() && home->playBtn->isInteractable()) {
                return home;
            }
        }
        return nullptr;
    }

    // The start-up loading screen fully faded in with its bar part way along.
    game::LoadingScreenView* waitForLoadingBar() {
        for (int i = 0; i < 60 * 10; ++i) {
            app->pumpEvents();
            engine.step();
            auto* view = engine.scenes().findObjectOfType<game::LoadingScreenView>();
            // The bar must have moved to at least a fifth, so that there is some fill to sample.
            if (view && view->Alpha() >= 1.0f && view->LoadingSlider &&
                view->LoadingSlider->normalizedValue() >= 0.2f) {
                return view;
            }
        }
        return nullptr;
    }

    // Pixels pack red in the top byte, then green, then blue: 0xFF8000FF gives 255, 128, 0.
    static Rgb rgbAt(const engine::Pixels& pixels, engine::Vector2 at) {
        const std::uint32_t p = pixels.at(static_cast<int>(at.x), static_cast<int>(at.y));
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
    }
    static bool near(Rgb actual, engine::Color expected) {
        // A channel may be off by up to 6 of 255: an expected 100 accepts 94 to 106.
        const auto close = [](int a, float e) { return std::abs(a - engine::Color::toByte(e)) <= 6; };
        return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
    }

    std::filesystem::path data;
    engine::Engine engine;
    std::unique_ptr<engine::DesktopApp> app;
    std::unique_ptr<game::GameComposition> composition;
};

TEST_F(GameScreensTest, HomeScreenPlayButtonIsDrawnWhereItsRectIsAndAClickPressesIt) {
    game::HomeScreenView* home = waitForHome();
    ASSERT_NE(home, nullptr) << "the home screen never showed";
    engine::Button* play = home->playBtn.get();
    app->render(); // drawing puts every canvas on the window's screen
    const engine::Pixels shot = app->window().readPixels();
    const engine::Rect rect = play->gameObject().getComponent<engine::RectTransform>()->screenRect();
    // These bounds keep the sample points below on the window: with x at least 3, the outside
    // pixel at x - 3 is not negative.
    ASSERT_GT(rect.width, 4.0f);
    ASSERT_GE(rect.x, 3.0f);
    ASSERT_LE(rect.y + rect.height, 360.0f);
    const engine::Vector2 c = rect.center();
    const auto* image = play->gameObject().getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Near the left edge, clear of the centred label.
    const std::uint32_t inside = shot.at(static_cast<int>(rect.x + 6.0f), static_cast<int>(c.y));
    const std::uint32_t outside = shot.at(static_cast<int>(rect.x - 3.0f), static_cast<int>(c.y));
    EXPECT_EQ(inside >> 24, engine::Color::toByte(image->color.r));
    EXPECT_NE(inside, outside);

    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(c.x);
    e.button.y = static_cast<int>(c.y);
    // Only the press is sent, since a release would end the pressed state checked below.
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    app->pumpEvents();
    engine.step();
    EXPECT_TRUE(play->isPressed());
}

TEST_F(GameScreensTest, LoadingBarShowsItsFillOverItsBackgroundAndThePercentageFitsOnOneLine) {
    game::LoadingScreenView* view = waitForLoadingBar();
    ASSERT_NE(view, nullptr) << "the loading bar never moved";
    engine::Slider* slider = view->LoadingSlider.get();
    app->render();
    const engine::Pixels shot = app->window().readPixels();
    const engine::Rect bar = slider->gameObject().getComponent<engine::RectTransform>()->screenRect();
    ASSERT_GT(bar.width, 100.0f);
    const float t = slider->normalizedValue();
    // Leaves enough unfilled bar on the right for the background sample.
    ASSERT_LT(t, 0.9f);
    const int y = static_cast<int>(bar.center().y);
    const auto* fill = slider->gameObject().findChild("Fill")->getComponent<engine::Image>();
    const auto* background = slider->gameObject().findChild("Background")->getComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(background, nullptr);
    // With equal colours the two samples could not tell fill from background.
    ASSERT_NE(fill->color, background->color);
    // Both in their full colours, though the screen takes no input while it loads.
    EXPECT_TRUE(near(rgbAt(shot, {bar.x + bar.width * t * 0.5f, static_cast<float>(y)}), fill->color));
    // Each sample is the middle of its part: at t 0.4 the fill is read at 0.2 of the width and the
    // background at 0.7.
    EXPECT_TRUE(near(rgbAt(shot, {bar.x + bar.width * (t + 1.0f) * 0.5f, static_cast<float>(y)}), background->color));

    const engine::Text* text = view->loadingProgressTxt.get();
    ASSERT_NE(text, nullptr);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(text->text.rfind("加载中 ", 0), 0u);
    const auto* box = text->gameObject().getComponent<engine::RectTransform>();
    EXPECT_LE(text->preferredWidth(), box->localRect().width);
    // Screen y grows downwards, so the text starts at or below the bar's lower edge.
    EXPECT_GE(box->screenRect().y, bar.y + bar.height);
}

} // namespace
} // namespace desktoptest
