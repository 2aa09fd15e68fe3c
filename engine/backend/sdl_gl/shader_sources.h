#pragma once

namespace engine::shaders {

// GLSL bodies written to compile both as "#version 330 core" and as "#version 300 es"; the
// window prepends the header its context needs.
extern const char* const kSurfaceVertex;
// The surface program's bone block holds this many bone matrices (std140, 8 KiB: well inside
// the 16 KiB every driver offers); bodies with more bones are skinned on the CPU.
inline constexpr int kMaxGpuBones = 128;
extern const char* const kSurfaceFragment;
extern const char* const kShadowFragment;

}  // namespace engine::shaders
