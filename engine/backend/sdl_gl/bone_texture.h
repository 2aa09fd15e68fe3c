#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// The frame's bone matrices for GPU skinning, every body's one after another in a float
// texture: a bone is three texels (the rows of its matrix; the last row is 0 0 0 1), so an
// instanced draw of many bodies reads each body's bones from its own first bone on. A texture
// (not a uniform block) holds as many bones as a board of hundreds of snakes brings, on every
// GLES 3.0 and WebGL 2 driver.
class BoneTexture {
  public:
    static constexpr int kBonesPerRow = 341;  // 1,023 texels a row
    static constexpr int kTexelsPerBone = 3;

    BoneTexture() = default;
    ~BoneTexture();
    BoneTexture(const BoneTexture&) = delete;
    BoneTexture& operator=(const BoneTexture&) = delete;

    void Clear() { rows_.clear(); }
    // Appends a body's skin matrices; returns the index of its first bone.
    int Add(const std::vector<Mat4>& bones);
    // Uploads what was added and binds the texture to texture unit `unit`.
    void Upload(unsigned unit);

  private:
    std::vector<float> rows_;  // 4 floats a texel
    unsigned texture_ = 0;
    int height_ = 0;
};

}  // namespace engine
