/*
 * Keeps an offscreen colour and depth target and the full-screen pass that draws it to the window
 * with its edges smoothed. After Init, a frame calls Ensure with its size, draws between Bind and
 * ResolveToWindow, and does without the target if Ensure returns false. The size Ensure stores
 * also sets the pass's viewport and texel step.
 */
#include "engine/backend/sdl_gl/fxaa_target.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include "engine/backend/sdl_gl/offscreen_framebuffer.h"
#include "engine/backend/sdl_gl/shader_sources.h"
#include "engine/core/log.h"

namespace engine {

FxaaTarget::~FxaaTarget() {
    // The GL context must still be current here.
    Release();
    glDeleteVertexArrays(1, &vertexArray_);
}

bool FxaaTarget::Init(const char* glslHeader) {
    if (!pass_.Build("fxaa", glslHeader, shaders::kFullScreenVertex, shaders::kFxaaFragment)) {
        return false;
    }
    // The pass makes its triangle from gl_VertexID; GL still wants a vertex array bound.
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void FxaaTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // GL ignores deletes of name 0, so zeroing makes a repeated Release harmless. It also makes
    // Ensure build anew, even at an unchanged size.
    framebuffer_ = color_ = depth_ = 0;
}

bool FxaaTarget::Ensure(int width, int height) {
    if (!pass_.valid() || width <= 0 || height <= 0) {
        Release();
        return false;
    }
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        return true;
    }
    Release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The pass reads between texels to average neighbours in one fetch.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    depth_ = MakeDepthRenderbuffer(width, height, 0);
    framebuffer_ = MakeFramebuffer(color_, ColorStorage::Texture, depth_);
    if (framebuffer_ == 0) {
        Log::Warning("window: edge-smoothing target incomplete; drawing without smoothing");
        Release();
        return false;
    }
    return true;
}

void FxaaTarget::Bind() const {
    // Only the framebuffer changes; the viewport stays as the caller set it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FxaaTarget::ResolveToWindow() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // Any of these three states could drop or mix the full-screen triangle. Blending alone is
    // switched back on at the end, so later drawing must enable depth testing or culling itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    pass_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(pass_.uniforms().image, 0);
    // One texel in texture coordinates: 0.001 across for a width of 1000.
    glUniform2f(pass_.uniforms().texelSize, 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glEnable(GL_BLEND);
}

}  // namespace engine
