#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl_gl/gl_program.h"
#include "engine/backend/sdl_gl/shader_sources.h"

namespace engine {

// The world renderer's programs, one for each kind of surface (shaders::SurfaceVariant), each
// compiled when a frame first draws such a surface.
class SurfacePrograms {
  public:
    // The pattern slot that covers every pattern (engine::Pattern, 1 to 8) in one program.
    static constexpr int kAnyPattern = -1;

    // Checks that the driver takes the programs every board needs; false (logged) when not.
    bool Init(const char* glslHeader, unsigned bonesUnit);
    // Null when the driver refused this one (logged once).
    const GlProgram* Get(const shaders::SurfaceVariant& variant);

  private:
    static std::size_t Slot(const shaders::SurfaceVariant& variant);
    struct Entry {
        std::unique_ptr<GlProgram> program;
        bool failed = false;
    };
    // Shadows of rigid surfaces and of bodies on 2 and 4 bones, then surfaces by bones, shading
    // and pattern (any, none, 1 to 8).
    static constexpr std::size_t kSlots = 3 + 3 * 3 * 10;
    std::array<Entry, kSlots> entries_;
    std::string header_;
    unsigned bonesUnit_ = 0;
};

}  // namespace engine
