#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/spline/clip_range.h"
#include "engine/spline/path_spline.h"

namespace engine {

// Keeps its object on a path: each frame, after the per-frame callbacks, the object is placed at
// the follower's percent inside its clip window, facing along the path toward higher percent with
// the world's up. The window is the stretch [clipStart, clipEnd] of the path, both in [0, 1].
class PathFollower : public Component {
  public:
    // A suspended follower leaves its object wherever it is.
    bool suspended = false;

    PathSpline* spline() const { return spline_.get(); }
    void SetSpline(PathSpline* spline);

    double clipStart() const { return clip_.start; }
    double clipEnd() const { return clip_.end; }
    // Clamped to [0, 1]; a start above the end pushes the end up with it.
    void SetClipStart(double start);
    // Clamped to [0, 1]; an end below the start pulls the start down with it.
    void SetClipEnd(double end);
    // Both at once, with the same clamping and the pull-down rule.
    void SetClipRange(double start, double end);

    // Where in the window the follower sits: 0 at clipStart, 1 at clipEnd.
    double startPosition() const { return startPosition_; }
    void SetStartPosition(double position);
    // The path percent the follower sits at.
    double percent() const { return clip_.At(startPosition_); }

    // Places the object now, whether or not anything changed (suspended or not).
    void RebuildImmediate();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PathFollowerSystem;
    // Places the object unless nothing it depends on changed since the last placement.
    void Follow();
    void Place(const PathSpline& path);

    Ref<PathSpline> spline_;
    ClipRange clip_;
    double startPosition_ = 0.0;

    // What the last placement was made from.
    const PathSpline* placedOn_ = nullptr;
    std::uint64_t placedRevision_ = 0;
    std::uint64_t placedTransformVersion_ = 0;
    double placedPercent_ = -1.0;
};

}  // namespace engine
