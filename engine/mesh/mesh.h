#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

// A coarser set of triangles over a mesh's own vertices, drawn in place of the full set while the
// mesh shows small on screen: a finger-sized eye needs no more corners than a pixel can show.
struct MeshLod {
    std::vector<std::uint32_t> triangles;
    // Drawn while one unit of the mesh covers at most this many pixels on screen.
    float maxPixelsPerUnit = 0.0f;
};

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
    // Coarser versions of `triangles`, finest first (each with a smaller maxPixelsPerUnit than
    // the one before). Drawing picks the coarsest that still suits the mesh's size on screen.
    std::vector<MeshLod> lods;

    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    void RecalculateBounds();
    void RecalculateNormals();
    std::shared_ptr<Mesh> Clone() const;

  private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
