#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// What one instance of an instanced draw brings to the surface and shadow programs, as
// attributes 6 to 14 advancing once an instance (see shader_sources.cpp).
struct InstanceData {
    float model[12];        // rows 0 to 2 of the model matrix (the last row is 0 0 0 1)
    float color[4];         // material colour
    float secondary[4];     // material secondary colour
    float patternColor[4];  // pattern colour, alpha its strength
    float glow[4];          // glow colour, alpha its strength
    float params[4];        // shading, pattern, depth layer, first bone (-1: not skinned)
    float shadow[4];        // a shadow's drift (x, z) and plane (y)
};

// The frame's instances on the GPU: written once a frame, drawn from at offsets.
class InstanceBuffer {
  public:
    static constexpr unsigned kFirstAttribute = 6;
    static constexpr unsigned kAttributes = 9;

    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Upload(const std::vector<InstanceData>& instances);
    // Points the bound vertex array's instance attributes at instance `first`. `setUp` says the
    // array has not had them switched on yet.
    void Point(std::size_t first, bool setUp) const;

  private:
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
