#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// Triangle mesh data. Drawing code uploads it again whenever `version` changes, so call
// MarkChanged after editing the arrays.
class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Vec4> colors;  // optional, per vertex
    std::vector<std::uint32_t> triangles;
    Bounds bounds;
    bool dynamic = false;  // rewritten often: keep it in a streaming buffer
    // Seen only from the side its triangles face (corners a, b, c face along (b - a) x (c - a)):
    // a closed surface, or one never looked at from behind. Drawing skips the far side of such a
    // mesh, which halves what a crowded board hands the rasteriser.
    bool oneSided = false;

    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    void RecalculateBounds();
    void RecalculateNormals();
    std::shared_ptr<Mesh> Clone() const;

  private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
