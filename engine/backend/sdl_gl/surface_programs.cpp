/*
 * Compiles surface and shadow programs on first request and keeps each in a fixed table. Init must
 * run first, as it stores the header and bone texture unit that Get uses for every build. Get
 * finds a variant's entry through Slot.
 */
#include "engine/backend/sdl_gl/surface_programs.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>

namespace engine {

bool SurfacePrograms::Init(const char* glslHeader, unsigned bonesUnit) {
    header_ = glslHeader;
    bonesUnit_ = bonesUnit;
    // A body and its shadow: if the driver takes these it takes the rest.
    return Get({.shadow = false, .bones = 2, .shading = 0, .pattern = 0}) &&
           Get({.shadow = true, .bones = 2, .shading = 0, .pattern = 0});
}

std::size_t SurfacePrograms::Slot(const shaders::SurfaceVariant& variant) {
    const std::size_t bones = variant.bones <= 0 ? 0 : variant.bones <= 2 ? 1 : 2;
    if (variant.shadow) {
        return bones;
    }
    const std::size_t shading = static_cast<std::size_t>(std::clamp(variant.shading, 0, 2));
    const std::size_t pattern = static_cast<std::size_t>(std::clamp(variant.pattern + 1, 0, 9));
    // Shadows hold slots 0 to 2. Two bones, shading 1 and pattern 0 give 3 + (1 * 3 + 1) * 10 + 1
    // = 44.
    return 3 + (bones * 3 + shading) * 10 + pattern;
}

const GlProgram* SurfacePrograms::Get(const shaders::SurfaceVariant& variant) {
    Entry& entry = entries_[Slot(variant)];
    if (entry.program || entry.failed) {
        return entry.program.get();
    }
    const std::string header = header_ + shaders::ShaderDefines(variant);
    auto program = std::make_unique<GlProgram>();
    const std::string name = variant.shadow ? "shadow" : "surface";
    if (!program->Build(name, header.c_str(), shaders::kSurfaceVertex,
                        variant.shadow ? shaders::kShadowFragment : shaders::kSurfaceFragment)) {
        // Remembered so that later calls return null without compiling again.
        entry.failed = true;
        return nullptr;
    }
    // glUniform1i writes to the program in use; the value then stays with that program, so setting
    // it once is enough.
    program->Use();
    glUniform1i(program->uniforms().bones, static_cast<GLint>(bonesUnit_));
    glUseProgram(0);
    entry.program = std::move(program);
    return entry.program.get();
}

}  // namespace engine
