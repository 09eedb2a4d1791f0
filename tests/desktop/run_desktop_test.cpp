/*
 * Checks whole runs through runDesktop(), the window's font fallback and the built-in primitive
 * meshes. The run tests look at the return code, the frame count, the log or the screenshot file,
 * since the run has ended by the time they can check. Tests that open a window first ask
 * offscreenWorks() and are skipped where the driver fails; the mesh tests need no window.
 */
#include "engine/core/engine.h"
#include "engine/desktop/desktop_app.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/primitive_mesh.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <stb_image.h>
#include <stdexcept>

namespace desktoptest {
namespace {

// Opens a tiny window and closes it again on return to find out whether the driver works. The skip
// itself has to stand in each test, as GTEST_SKIP returns from the function it is in.
bool offscreenWorks() {
    try {
        engine::WindowSettings settings;
        settings.videoDriver = "offscreen";
        settings.width = 64;
        settings.height = 64;
        engine::DesktopWindow window(settings);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

TEST(RunDesktopTest, ScreenshotAfterTheRunIsAPngOfTheLastFrame) {
    if (!offscreenWorks()) {
        GTEST_SKIP() << "no offscreen video";
    }
    const auto file = std::filesystem::temp_directory_path() / "desktop_run_screenshot.png";
    // A picture from an earlier run must not pass for this one's.
    std::filesystem::remove(file);
    engine::Engine engine;
    engine::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& panel = engine.createObject("Panel", &canvas);
    panel.addComponent<engine::RectTransform>().stretchToParent();
    panel.addComponent<engine::Image>().color = engine::Color::green();
    panel.setActive(false);
    // Shown only after half a second, so a picture taken too early stays dark.
    engine::Connection show = engine.addPhaseHook(engine::FramePhase::Update, [&] {
        if (engine.time().unscaledTime > 0.5) {
            panel.setActive(true);
        }
    });

    engine::DesktopRunOptions options;
    options.window.width = 320;
    options.window.height = 200;
    options.window.videoDriver = "offscreen";
    options.seconds = 1.0;
    options.screenshot = file;
    ASSERT_EQ(engine::runDesktop(engine, options), 0);
    // The run must take exactly 60 frames for its one second, however fast the machine is.
    EXPECT_EQ(engine.time().frameCount, 60);

    int w = 0;
    int h = 0;
    int channels = 0;
    // The 4 asks for four channels whatever the file holds, which the offset below relies on.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    // The middle pixel: row 100 of 320 pixels plus 160, times 4 bytes, is offset 128640.
    const unsigned char* p = data + (100 * 320 + 160) * 4;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[3], 255);
    stbi_image_free(data);
    std::filesystem::remove(file);
}

TEST(RunDesktopTest, UnwritableScreenshotFailsTheRun) {
    if (!offscreenWorks()) {
        GTEST_SKIP() << "no offscreen video";
    }
    engine::Engine engine;
    engine::LogCapture log;
    engine::DesktopRunOptions options;
    options.window.videoDriver = "offscreen";
    options.frames = 1;
    options.screenshot = "/nonexistent-folder/shot.png";
    // A failed write shows in the exit code and in a logged error naming the path.
    EXPECT_EQ(engine::runDesktop(engine, options), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "/nonexistent-folder/shot.png"));
}

TEST(RunDesktopTest, MissingFontFallsBackToTheBuiltInOneWithAWarning) {
    if (!offscreenWorks()) {
        GTEST_SKIP() << "no offscreen video";
    }
    // Capturing starts before the window opens, as the warning is logged while it is being built.
    engine::LogCapture log;
    engine::WindowSettings settings;
    settings.videoDriver = "offscreen";
    settings.fontFile = "/nonexistent/font.ttf";
    engine::DesktopWindow window(settings);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "/nonexistent/font.ttf"));
    ASSERT_NE(window.uiFont(), nullptr);
    // FindGlyphNoFallback gives null for an absent glyph instead of a replacement, so this proves
    // the font really has an A.
    EXPECT_NE(window.uiFont()->FindGlyphNoFallback('A'), nullptr);
}

struct ShapeBounds {
    engine::PrimitiveShape shape;
    engine::Vector3 min;
    engine::Vector3 max;
};

TEST(PrimitiveMeshTest, ShapesHaveTheirStandardSizesAndUnitNormals) {
    // Box and sphere are 1 across; capsule and cylinder are 2 high; the plane is 10 by 10 and flat
    // in y, while the quad is flat in z.
    const ShapeBounds cases[] = {
        {engine::PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {engine::PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {engine::PrimitiveShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {engine::PrimitiveShape::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {engine::PrimitiveShape::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {engine::PrimitiveShape::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const ShapeBounds& c : cases) {
        const auto vertices = engine::buildPrimitive(c.shape);
        ASSERT_FALSE(vertices.empty());
        // Every three vertices form a triangle, so a remainder would mean an incomplete one.
        EXPECT_EQ(vertices.size() % 3, 0u);
        // Both bounds start far beyond the expected sizes, so the first vertex replaces them.
        engine::Vector3 lo{1e9f};
        engine::Vector3 hi{-1e9f};
        for (const auto& v : vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << static_cast<int>(c.shape) << " axis " << axis;
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << static_cast<int>(c.shape) << " axis " << axis;
        }
    }
}

TEST(PrimitiveMeshTest, MeshNamesMapToShapesAndAnythingElseIsABox) {
    EXPECT_EQ(engine::primitiveForMesh("Sphere"), engine::PrimitiveShape::Sphere);
    EXPECT_EQ(engine::primitiveForMesh("Capsule"), engine::PrimitiveShape::Capsule);
    EXPECT_EQ(engine::primitiveForMesh("Cylinder"), engine::PrimitiveShape::Cylinder);
    EXPECT_EQ(engine::primitiveForMesh("Plane"), engine::PrimitiveShape::Plane);
    // A name that is not one of the known shapes still gets something to draw.
    EXPECT_EQ(engine::primitiveForMesh("Meshes/Fridge"), engine::PrimitiveShape::Box);
}

} // namespace
} // namespace desktoptest
