#pragma once

namespace engine::shaders {

// GLSL bodies written to compile both as "#version 330 core" and as "#version 300 es"; the
// window prepends the header its context needs.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

}  // namespace engine::shaders
