#pragma once

#include <span>
#include <vector>

#include "engine/mesh/renderer.h"

namespace engine {

// A flat ribbon through a list of points, with rounded ends. The points are plain data, so
// headless runs keep and report them; the ribbon mesh is only built when something draws it.
class LineRenderer : public Renderer {
  public:
    LineRenderer();

    float width = 0.15f;
    Vec4 color{1.0f};
    // Points are world positions; otherwise they move with this object's transform.
    bool useWorldSpace = true;
    // The ribbon faces this way; the board is seen from above.
    Vec3 facing = kUp;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing keeps the existing points and repeats the last one (or the origin).
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 point);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> points);
    const std::vector<Vec3>& positions() const { return points_; }

    Bounds worldBounds() const override;
    const Mesh* drawMesh() const override;
    Mat4 drawMatrix() const override;

  private:
    void Rebuild() const;

    std::vector<Vec3> points_;
    mutable bool pointsChanged_ = true;
    mutable Mesh mesh_;
    mutable float builtWidth_ = -1.0f;
    mutable Vec4 builtColor_{-1.0f};
    mutable Vec3 builtFacing_{0.0f};
};

}  // namespace engine
