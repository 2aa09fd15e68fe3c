/*
 * Keeps a multisampled framebuffer matched to the window and resolves it there. Ensure comes first
 * and reuses, rebuilds or drops the storage; Bind and ResolveToWindow are meant for when it
 * returned true.
 */
#include "engine/backend/sdl_gl/msaa_target.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>

#include "engine/backend/sdl_gl/offscreen_framebuffer.h"
#include "engine/core/log.h"

namespace engine {

MsaaTarget::~MsaaTarget() {
    Release();
}

void MsaaTarget::Release() {
    // GL ignores name 0 in deletes, so this can run with nothing allocated. Zeroing the names
    // makes ready() false.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

bool MsaaTarget::Ensure(int width, int height, int samples, bool windowHasAlpha) {
    // OpenGL 3.0 and GLES 3.0 both promise 4 samples; asking costs a browser a wait for the GPU
    // process to finish its queue, so only more than that is asked about.
    if (samples > kSamplesPromised) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // With a driver limit of 8, a request for 16 becomes 8. The inner max keeps the limit at 4
        // or more even if the query leaves 0.
        samples = std::min(samples, std::max(static_cast<int>(maxSamples), kSamplesPromised));
    }
    if (samples < 2 || width <= 0 || height <= 0) {
        Release();
        return false;
    }
    // Compared after the clamp, so a repeated request for 16 matches the stored 8 and does not
    // rebuild every frame.
    if (framebuffer_ != 0 && width == width_ && height == height_ && samples == samples_ &&
        windowHasAlpha == alpha_) {
        return true;
    }
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    alpha_ = windowHasAlpha;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha_ ? GL_RGBA8 : GL_RGB8, width,
                                     height);
    depth_ = MakeDepthRenderbuffer(width, height, samples);
    framebuffer_ = MakeFramebuffer(color_, ColorStorage::Renderbuffer, depth_);
    if (framebuffer_ == 0) {
        Log::Warning("window: multisampled target incomplete; drawing without multisampling");
        Release();
        return false;
    }
    return true;
}

void MsaaTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MsaaTarget::ResolveToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving requires source and destination rectangles of the same size, so this blit cannot
    // also scale.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
