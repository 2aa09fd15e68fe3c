#pragma once

#include <string_view>

namespace engine {

// One linked shader program of the world renderer and the locations of the uniforms its
// programs use (a program that lacks one gets -1, which GL ignores).
class GlProgram {
  public:
    struct Uniforms {
        int viewProjection = -1;
        int eye = -1;
        int viewDirection = -1;
        int orthographic = -1;
        int depth = -1;      // the world's depth layers (see shader_sources.cpp)
        int bones = -1;      // the bone texture's sampler
        int image = -1;      // a full-screen pass's source picture
        int texelSize = -1;  // its texel size in texture coordinates
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; logs the driver's message and returns false on failure.
    bool Build(std::string_view name, const char* header, const char* vertex, const char* fragment);
    bool valid() const { return program_ != 0; }
    void Use() const;
    // Points the program's uniform block `name` at buffer binding `binding`; false when the
    // program has no such block.
    bool BindBlock(const char* name, unsigned binding) const;
    const Uniforms& uniforms() const { return uniforms_; }

  private:
    unsigned program_ = 0;
    Uniforms uniforms_;
};

}  // namespace engine
