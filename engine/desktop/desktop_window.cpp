/*
 * Owns the SDL window, its OpenGL context and the ImGui context, and turns the finished back
 * buffer into an image. Construction goes from the video driver to the window, the context, and
 * then the fonts and ImGui's renderer, each step needing the one before; destruction runs
 * backwards. In a frame, beginUiFrame comes before any UI painting, endUiFrame draws it, and
 * pixels must be read before present swaps the buffers.
 */
#include "engine/desktop/desktop_window.h"

#include "engine/desktop/gl.h"
#include "engine/desktop/ui_fonts.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

// Four bytes per pixel: with a width of 4, x = 1 and y = 2 start at byte (2 * 4 + 1) * 4 = 36. The
// bounds check covers the whole buffer and not the row, so callers must keep x below width. Each
// byte is widened to 32 bits before shifting, so red cannot overflow a signed int.
std::uint32_t Pixels::at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba.at(i)} << 24) | (std::uint32_t{rgba.at(i + 1)} << 16) |
           (std::uint32_t{rgba.at(i + 2)} << 8) | std::uint32_t{rgba.at(i + 3)};
}

DesktopWindow::DesktopWindow(const WindowSettings& settings) {
    // SDL picks its driver while the video subsystem starts, so the hint has to be set before
    // that.
    if (!settings.videoDriver.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str());
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as finger events only
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail("SDL video cannot start");
    }
    // These attributes are read when the window and context are created; setting them afterwards
    // would not affect either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // outlines and shadows
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("window cannot open");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("OpenGL 3.3 context cannot be made");
    }
    // The swap interval and ImGui's renderer act on the current context, so it is made current
    // before both.
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0); // no vsync where the driver has none

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    GlyphSet glyphs;
    if (!settings.localizationFolder.empty()) {
        glyphs.addFolder(settings.localizationFolder);
    }
    font_ = loadUiFont(
        *io.Fonts, settings.fontFile.empty() ? std::filesystem::path(kDefaultUiFontFile) : settings.fontFile, glyphs);
    io.Fonts->Build(); // while the glyph ranges are alive
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiReady_ = true;
}

DesktopWindow::~DesktopWindow() {
    // ImGui's renderer frees its OpenGL objects here, which needs the context to be alive still.
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 DesktopWindow::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 DesktopWindow::windowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void DesktopWindow::beginUiFrame(double deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    // The display is given in drawable pixels, so the framebuffer scale stays 1; using the density
    // here as well would scale the UI twice.
    io.DisplaySize = {drawableSize().x, drawableSize().y};
    io.DisplayFramebufferScale = {1.0f, 1.0f};
    // ImGui requires a time step above zero, and the engine's delta is 0 before its first step.
    io.DeltaTime = static_cast<float>(std::max(deltaSeconds, 1e-4));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void DesktopWindow::endUiFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopWindow::present() {
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::finish() const {
    glFinish();
}

Pixels DesktopWindow::readPixels() const {
    const Vector2 size = drawableSize();
    Pixels out{static_cast<int>(size.x), static_cast<int>(size.y), {}};
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(out.height));
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, which matches the row size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first. At a height of 720, output row 0 is copied from row 719
    // and output row 719 from row 0.
    for (int y = 0; y < out.height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(out.height - 1 - y)),
                    row, out.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255; // the window is opaque whatever the blending left in alpha
    }
    return out;
}

bool writePng(const std::filesystem::path& file, const Pixels& pixels) {
    // stb keeps the flip flag as a global setting, so it is set on each write; the rows already
    // run from the top.
    stbi_flip_vertically_on_write(0);
    return stbi_write_png(file.string().c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                          pixels.width * 4) != 0;
}

} // namespace engine
