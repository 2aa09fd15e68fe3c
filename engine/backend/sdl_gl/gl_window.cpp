/*
 * Opens a window with a GL context, trying one kind of context and then the other, and reports its
 * size, pixel density and pacing. Open fills the object step by step and hands it over only once a
 * context exists; if a later step fails, the destructor undoes whatever was reached. The context
 * is current when Open returns, and GL calls made afterwards depend on that.
 */
#include "engine/backend/sdl_gl/gl_window.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/backend/sdl_gl/gl_api.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
};

constexpr ContextRequest kCore{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
constexpr ContextRequest kEs{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};

// KNOTTED_GL=es asks for the phone's GLES 3.0 first, to try that path on a desktop.
std::array<ContextRequest, 2> Requests() {
    const char* wanted = std::getenv("KNOTTED_GL");
    if (gl::kEsOnly || (wanted && std::string_view(wanted) == "es")) {
        return {kEs, kCore};
    }
    return {kCore, kEs};
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Made only after video has started, because its destructor quits the same subsystems.
    std::unique_ptr<GlWindow> w(new GlWindow());
    // The pixel format is fixed when the window is created, so each request sets its attributes
    // first and gets a window of its own; one whose context fails is destroyed before the next
    // try.
    for (const ContextRequest& request : Requests()) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // A multisampled window is slow to open on software drivers; the renderer does its own
        // multisampling once the first frame is up.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        w->window_ = SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
            options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // A window that cannot open ends the search; the second request is tried only when a
        // context fails.
        if (!w->window_) {
            Log::Error(std::string("window: cannot open: ") + SDL_GetError());
            return nullptr;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        Log::Error(std::string("window: no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    int alphaBits = 0;
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alphaBits);
    w->alpha_ = alphaBits > 0;
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    // A host that sets the pace counts as vsync, and the swap interval is left alone. Otherwise
    // vsync holds only when it was wanted and the driver accepted an interval of 1.
    w->vsync_ = options.pacedByHost || (options.vsync && SDL_GL_SetSwapInterval(1) == 0);
    Log::Info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              (w->vsync_ ? ", vsync" : ", no vsync"));
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for, and video shuts down last.
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int GlWindow::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int GlWindow::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

float GlWindow::pixelScale() const {
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    return points > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(points) : 1.0f;
}

// GLES gives floats in fragment shaders no default precision, so its header declares one.
const char* GlWindow::glslHeader() const {
    return gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
