/*
 * Measures whole frames of the desktop app over two scenes built in code: a screen full of UI and
 * a room full of meshes. Each benchmark passes its builder to runFrames, which creates the engine,
 * opens the offscreen window, builds the scene, draws some untimed frames and then times the rest.
 * The scenes are the same in each run, with fixed positions and no random numbers, so timings can
 * be compared.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/desktop/desktop_app.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>

// One frame of the window at 1280x720 on SDL's offscreen driver (llvmpipe, the software renderer here):
// the engine's step, the scene and UI drawing, and the wait for the renderer to finish.
namespace {

engine::WindowSettings offscreen() {
    engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    // With vsync on, a frame could wait for the display's refresh, and the benchmark would measure
    // that wait instead of the work.
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    return settings;
}

// Adds an image under parent, placed from the parent's top left corner, and returns the object so
// that the caller can put a label or a control on it.
engine::GameObject& widget(engine::Engine& engine, engine::GameObject& parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           const std::string& sprite = {}) {
    engine::GameObject& o = engine.createObject(name, &parent);
    o.addComponent<engine::RectTransform>().placeTopLeft(position, size);
    auto& image = o.addComponent<engine::Image>();
    image.color = color;
    image.spriteKey = sprite;
    return o;
}

// The text sits on a child object of its own and stretches over the parent, so it takes its size
// from the widget it labels.
void label(engine::Engine& engine, engine::GameObject& parent, const std::string& text, float size) {
    engine::GameObject& o = engine.createObject("Label", &parent);
    o.addComponent<engine::RectTransform>().stretchToParent();
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
}

// A home-like screen: a background, a top bar with counters, a grid of item cards with names and prices,
// a settings strip with a slider and toggles, and a row of buttons with texts.
void buildHomeScreen(engine::Engine& engine) {
    engine::GameObject& root = engine.createObject("HomeCanvas");
    root.addComponent<engine::RectTransform>();
    // The positions below are in these 1920 x 1080 units. The 1280 x 720 window is two thirds of
    // that both ways, so the layout keeps its proportions.
    root.addComponent<engine::CanvasScaler>().referenceResolution = {1920.0f, 1080.0f};
    root.addComponent<engine::Canvas>();
    widget(engine, root, "Background", {0, 0}, {1920, 1080}, {0.95f, 0.88f, 0.75f, 1.0f});
    engine::GameObject& bar = widget(engine, root, "TopBar", {0, 0}, {1920, 120}, {0.3f, 0.2f, 0.15f, 0.9f});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& counter =
            widget(engine, bar, "Counter", {40.0f + 320.0f * i, 20}, {280, 80}, {0.2f, 0.15f, 0.1f, 1.0f}, "IconCoin");
        label(engine, counter, "12 345", 40);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 6; ++col) {
            // The last card starts at x 1580 and y 680 and ends at 1840 and 900, inside the screen
            // and above the controls, which begin at 930.
            engine::GameObject& card = widget(engine, root, "Card", {80.0f + 300.0f * col, 180.0f + 250.0f * row},
                                              {260, 220}, {1.0f, 1.0f, 1.0f, 1.0f}, "Decor_Table");
            // Mixes Latin and Chinese characters, so that the text drawing needs glyphs of both.
            label(engine, card, "Cheese 奶酪 x3", 30);
            card.addComponent<engine::Button>();
        }
    }
    engine::GameObject& volume = widget(engine, root, "Volume", {80, 960}, {600, 40}, {0.2f, 0.2f, 0.2f, 1.0f});
    volume.addComponent<engine::Slider>().setValue(0.7f);
    for (int i = 0; i < 2; ++i) {
        // The first toggle is on and the second off, so both looks are drawn.
        widget(engine, root, "Toggle", {720.0f + 200.0f * i, 940}, {180, 80}, {0.9f, 0.9f, 0.9f, 1.0f})
            .addComponent<engine::Toggle>()
            .setIsOn(i == 0);
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& button =
            widget(engine, root, "Play", {1160.0f + 250.0f * i, 930}, {230, 110}, {0.2f, 0.6f, 0.3f, 1.0f});
        // The third button is disabled, which puts both button states in the frame.
        button.addComponent<engine::Button>().interactable = i != 2;
        label(engine, button, i == 0 ? "Play" : "加载中 42%", 36);
    }
}

// A restaurant-sized scene: a floor, walls, tables with chairs, and people and rats as capsules and spheres.
void buildWorld(engine::Engine& engine) {
    // The mesh name also names the object and its material. Each call makes a new material, even
    // for equal colours, so the scene's 225 meshes share none.
    const auto add = [&engine](const char* mesh, engine::Vector3 at, engine::Vector3 scale, engine::Color color) {
        engine::GameObject& o = engine.createObject(mesh);
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        auto& renderer = o.addComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        auto material = std::make_shared<engine::Material>(mesh);
        material->color = color;
        renderer.setMaterials({material});
    };
    add("Plane", {0, 0, 0}, {3, 1, 3}, {0.6f, 0.5f, 0.4f, 1});
    for (int i = 0; i < 4; ++i) {
        // i = 0 to 3 gives walls at z 15, x 15, z -15 and x -15. Even ones are long in x and odd
        // ones in z, and a centre at y 2 is half their height of 4.
        const float s = i < 2 ? 1.0f : -1.0f;
        add("Cube", i % 2 ? engine::Vector3{15 * s, 2, 0} : engine::Vector3{0, 2, 15 * s},
            i % 2 ? engine::Vector3{0.3f, 4, 30} : engine::Vector3{30, 4, 0.3f}, {0.9f, 0.9f, 0.85f, 1});
    }
    for (int x = 0; x < 6; ++x) {
        for (int z = 0; z < 6; ++z) {
            const engine::Vector3 at{-10.0f + 4.0f * x, 0.0f, -10.0f + 4.0f * z};
            add("Cylinder", at + engine::Vector3{0, 0.4f, 0}, {1.2f, 0.4f, 1.2f}, {0.5f, 0.3f, 0.2f, 1});
            for (int c = 0; c < 4; ++c) {
                // c % 2 picks the side in x and c / 2 the side in z, so c = 0 to 3 puts one chair
                // at each corner of the table.
                const engine::Vector3 off{c % 2 ? 1.0f : -1.0f, 0.25f, c / 2 ? 1.0f : -1.0f};
                add("Cube", at + off, {0.5f, 0.5f, 0.5f}, {0.7f, 0.2f, 0.2f, 1});
            }
        }
    }
    // Capsules and spheres run along the two crossing diagonals of the room, through the tables.
    for (int i = 0; i < 20; ++i) {
        add("Capsule", {-12.0f + 1.2f * i, 1.0f, 12.0f - 1.1f * i}, {0.8f, 0.9f, 0.8f}, {0.2f, 0.4f, 0.8f, 1});
        add("Sphere", {-11.0f + 1.1f * i, 0.15f, -12.0f + 1.2f * i}, {0.3f, 0.3f, 0.5f}, {0.5f, 0.5f, 0.5f, 1});
    }
    engine::GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 18, -22});
    // Turns a view along +z downwards by 40 degrees: from a height of 18 it meets the floor about
    // 21.5 further on, near the middle of the room.
    cam.transform().setRotation(glm::angleAxis(glm::radians(40.0f), engine::kRight));
    cam.addComponent<engine::Camera>();
}

void runFrames(benchmark::State& state, void (*build)(engine::Engine&)) {
    // Declared before app, which refers to it, so the app is destroyed first.
    engine::Engine engine;
    std::unique_ptr<engine::DesktopApp> app;
    try {
        app = std::make_unique<engine::DesktopApp>(engine, offscreen());
    } catch (const std::runtime_error& e) {
        // A machine that cannot open the window gets this benchmark reported as skipped with the
        // reason, and the others still run.
        state.SkipWithError(e.what());
        return;
    }
    build(engine);
    for (int i = 0; i < 10; ++i) { // shader compilation and glyph upload happen in the first frames
        app->frame();
    }
    for (auto _ : state) {
        app->frame();
        // Drawing commands may only be queued when frame() returns. Without this wait the loop
        // would time their submission and leave out the rendering.
        app->window().finish();
    }
}

void HomeScreenFrame(benchmark::State& state) {
    runFrames(state, buildHomeScreen);
}
BENCHMARK(HomeScreenFrame)->Unit(benchmark::kMillisecond);

void WorldSceneFrame(benchmark::State& state) {
    runFrames(state, buildWorld);
}

BENCHMARK(WorldSceneFrame)->Unit(benchmark::kMillisecond);

} // namespace
