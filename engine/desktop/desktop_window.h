#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;
struct ImFont;

namespace engine {

struct WindowSettings {
    std::string title = "Rat in the Restaurant";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    // An SDL video driver to use instead of SDL's choice ("offscreen" renders without a display); empty: SDL's.
    std::string videoDriver;
    std::filesystem::path fontFile;
    // Where the localization sheet lives; every character in its files gets a glyph.
    std::filesystem::path localizationFolder;
};

// An RGBA image, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at x (from the left) and y (from the top), as 0xRRGGBBAA.
    std::uint32_t at(int x, int y) const;
};

// The SDL window with its OpenGL 3.3 context and the ImGui context that paints the UI into it. One at a time.
// Throws std::runtime_error when the video driver, the window or the context cannot be made.
class DesktopWindow {
public:
    explicit DesktopWindow(const WindowSettings& settings);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    SDL_Window* handle() const { return window_; }
    // Pixels of the drawing surface, which the UI uses as screen pixels.
    Vector2 drawableSize() const;
    // Window coordinates, which mouse events use; differs from the drawable size on high-density screens.
    Vector2 windowSize() const;
    ImFont* uiFont() const { return font_; }

    // Starts the ImGui frame whose draw lists the UI is painted into.
    void beginUiFrame(double deltaSeconds);
    // Draws the ImGui frame into the back buffer.
    void endUiFrame();
    void present();
    // Waits until the renderer has drawn everything sent so far.
    void finish() const;
    // The back buffer as it is now (call before present).
    Pixels readPixels() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool imguiReady_ = false;
};

// Writes the image as a PNG; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Pixels& pixels);

} // namespace engine
