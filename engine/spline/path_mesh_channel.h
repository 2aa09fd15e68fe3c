#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mesh/mesh.h"
#include "engine/spline/clip_range.h"

namespace engine {

// One run of source meshes bent along a path mesh's spline, over the channel's own clip range.
// Copies take the meshes in turn: copy k uses mesh k modulo the mesh count.
class PathMeshChannel {
  public:
    int meshCount() const { return static_cast<int>(meshes_.size()); }
    const std::shared_ptr<const Mesh>& GetMesh(int index) const;
    void AddMesh(std::shared_ptr<const Mesh> mesh);
    // Ignored outside the list.
    void RemoveMesh(int index);

    // The stretch of the path the channel covers, in percent.
    double clipStart() const { return clip_.start; }
    double clipEnd() const { return clip_.end; }
    void SetClipStart(double start);
    void SetClipEnd(double end);
    void SetClipRange(double start, double end);

    // Bumped on every change, so the path mesh knows to rebuild.
    std::uint64_t revision() const { return revision_; }

  private:
    std::vector<std::shared_ptr<const Mesh>> meshes_;
    ClipRange clip_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
