#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 540;  // window points
    int height = 960;
    std::string title = "Knotted";
    bool vsync = true;
    // The host calls for every frame at its display's pace (a browser's animation frames), so
    // no swap interval is asked for and no frame waits for the next.
    bool pacedByHost = false;
};

// The SDL window with its OpenGL context: 3.3 core on desktops, GLES 3.0 where only that exists.
class GlWindow {
  public:
    // Null (and logged) when no window or context could be made.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    bool isGles() const { return gles_; }
    bool vsyncActive() const { return vsync_; }
    // Framebuffer size in pixels and pixels per window point.
    int drawableWidth() const;
    int drawableHeight() const;
    float pixelScale() const;
    bool hasAlpha() const { return alpha_; }
    // The line every shader of this context starts with.
    const char* glslHeader() const;
    void Swap();

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool vsync_ = false;
    bool alpha_ = false;
};

}  // namespace engine
