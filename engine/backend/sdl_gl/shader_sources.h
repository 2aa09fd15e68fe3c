#pragma once

#include <string>

namespace engine::shaders {

// GLSL bodies written to compile both as "#version 330 core" and as "#version 300 es"; the
// window prepends the header its context needs, and for the surface programs the defines of
// their variant.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex;
extern const char* const kFxaaFragment;

// A body bent on the GPU names its bones by a byte a vertex; bodies with more bones are skinned
// on the CPU.
inline constexpr int kMaxGpuBones = 256;

// Which program of the surface family: a shadow or a surface of one shading (engine::Shading)
// and pattern (engine::Pattern; -1 for whichever the instance names), of a rigid mesh (0 bones)
// or of a body whose vertices lean on up to 2 or 4 bones.
struct SurfaceVariant {
    bool shadow = false;
    int bones = 0;
    int shading = 0;
    int pattern = 0;
    bool operator==(const SurfaceVariant&) const = default;
};
std::string ShaderDefines(const SurfaceVariant& variant);

}  // namespace engine::shaders
