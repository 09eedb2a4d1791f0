/*
 * Gives the window tests a shared base: an engine with a hidden window, helpers that build a
 * scaled canvas and coloured boxes on it, and helpers that draw a frame and compare its pixels. A
 * test builds its objects, steps the engine or calls shoot(), and checks pixels with rgbAt() and
 * near().
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/desktop/desktop_app.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace desktoptest {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 360;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline Rgb rgbAt(const engine::Pixels& pixels, engine::Vector2 at) {
    // Red is the top byte, then green and blue: 0x336699FF gives 51, 102, 153. Fractions in the
    // position are cut off.
    const std::uint32_t p = pixels.at(static_cast<int>(at.x), static_cast<int>(at.y));
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}

inline ::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 6) {
    // The limits themselves pass: with tolerance 6, an expected 100 accepts 94 to 106.
    const auto off = [tolerance](int a, int e) { return a < e - tolerance || a > e + tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << actual.r << "," << actual.g << "," << actual.b << ") expected (" << expected.r << ","
               << expected.g << "," << expected.b << ")";
    }
    return ::testing::AssertionSuccess();
}

// An engine shown through SDL's offscreen driver at 640x360, with one canvas whose reference size is 1280x720,
// so canvas units are two screen pixels. Skips the test when the driver cannot start.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.resizable = false;
        settings.videoDriver = "offscreen";
        settings.localizationFolder = std::string(RR_SOURCE_DIR) + "/resources/Localization";
        try {
            app = std::make_unique<engine::DesktopApp>(engine, settings);
        } catch (const std::runtime_error& e) {
            // Skipping in SetUp also skips the test body, which would otherwise use a null app.
            GTEST_SKIP() << "no offscreen video: " << e.what();
        }
    }

    engine::Canvas& addCanvas(const std::string& name, int sortOrder) {
        engine::GameObject& o = engine.createObject(name);
        o.addComponent<engine::RectTransform>();
        // Half the reference size on screen means a scale of a half: canvas (400,200) lands on
        // pixel (200,100).
        o.addComponent<engine::CanvasScaler>().referenceResolution = {1280.0f, 720.0f};
        auto& canvas = o.addComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // A box at a canvas position and size, with a plain image of the colour.
    engine::GameObject& box(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                            engine::Vector2 size, engine::Color color) {
        engine::GameObject& o = engine.createObject(name, &parent);
        o.addComponent<engine::RectTransform>().placeTopLeft(position, size);
        o.addComponent<engine::Image>().color = color;
        return o;
    }

    engine::Pixels shoot() {
        // Draws without stepping, so changes that need a frame must be stepped before.
        app->render();
        return app->window().readPixels();
    }

    // Declared before app, which is built on it, so that app is destroyed first.
    engine::Engine engine;
    std::unique_ptr<engine::DesktopApp> app;
};

} // namespace desktoptest
