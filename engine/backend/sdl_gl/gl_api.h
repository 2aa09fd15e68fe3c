#pragma once

// The one place that names the GL headers. Desktops load OpenGL 3.3 core (or GLES 3.0) through
// epoxy; the browser build links WebGL 2 through emscripten's GLES 3 headers. WebGL 2 is GLES 3.0
// less a few things this backend would otherwise use; the flags below say which.
#if defined(KNOTTED_GL_WEBGL2)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#if defined(KNOTTED_GL_WEBGL2)
// Only a GLES 3.0 context exists (WebGL 2); no desktop profile is asked for.
inline constexpr bool kEsOnly = true;
// WebGL 2 has no texture swizzle: a texture samples as it was uploaded.
inline constexpr bool kTextureSwizzle = false;
// WebGL 2 forbids waiting on a fence with a timeout; the browser paces the GPU itself.
inline constexpr bool kClientWaitOnFences = false;
#else
inline constexpr bool kEsOnly = false;
inline constexpr bool kTextureSwizzle = true;
inline constexpr bool kClientWaitOnFences = true;
#endif

}  // namespace engine::gl
