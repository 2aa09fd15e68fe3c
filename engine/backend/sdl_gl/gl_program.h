#pragma once

#include <string_view>

namespace engine {

// One linked shader program of the world renderer and the locations of the uniforms every
// surface program shares (a program that lacks one gets -1, which GL ignores).
class GlProgram {
  public:
    struct Uniforms {
        int model = -1;
        int viewProjection = -1;
        int normalMatrix = -1;
        int color = -1;
        int secondaryColor = -1;
        int eye = -1;
        int viewDirection = -1;
        int orthographic = -1;
        int shading = -1;
        int pattern = -1;
        int patternColor = -1;
        int glowColor = -1;
        int shadow = -1;
        int skinned = -1;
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
