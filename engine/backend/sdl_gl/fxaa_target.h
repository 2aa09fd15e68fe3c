#pragma once

#include "engine/backend/sdl_gl/gl_program.h"

namespace engine {

// An offscreen colour and depth target of one sample a pixel that the world draws into, then
// drawn into the window's framebuffer by a full-screen pass that blends along the edges it
// finds (FXAA): smooth edges for a software rasteriser at a small part of multisampling's cost.
// The interface draws afterwards straight into the window; its text and shapes smooth
// themselves.
class FxaaTarget {
  public:
    FxaaTarget() = default;
    ~FxaaTarget();
    FxaaTarget(const FxaaTarget&) = delete;
    FxaaTarget& operator=(const FxaaTarget&) = delete;

    // Compiles the pass; false (logged) when the driver refuses it.
    bool Init(const char* glslHeader);
    // (Re)creates storage for this size; false when the driver refuses it, in which case
    // drawing goes straight to the window.
    bool Ensure(int width, int height);
    void Bind() const;
    // Draws the smoothed picture into the window's framebuffer and binds that.
    void ResolveToWindow() const;

  private:
    void Release();
    GlProgram pass_;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    unsigned vertexArray_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
