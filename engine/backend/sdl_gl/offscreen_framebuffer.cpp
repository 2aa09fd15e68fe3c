/*
 * Builds the depth storage and framebuffer objects for offscreen targets. Colour and depth need
 * the same sample count, or the framebuffer is incomplete and MakeFramebuffer returns 0.
 */
#include "engine/backend/sdl_gl/offscreen_framebuffer.h"

#include "engine/backend/sdl_gl/gl_api.h"

namespace engine {

unsigned MakeDepthRenderbuffer(int width, int height, int samples) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    // The renderbuffer stays bound to GL_RENDERBUFFER on return.
    return depth;
}

unsigned MakeFramebuffer(unsigned color, ColorStorage storage, unsigned depth) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (storage == ColorStorage::Texture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // The check looks at the bound framebuffer, so it has to come before the unbind.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Only the framebuffer is deleted; the caller still owns `color` and `depth` and has to
        // free them.
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    return framebuffer;
}

}  // namespace engine
