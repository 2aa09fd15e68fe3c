#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/renderer.h"
#include "engine/spline/clip_range.h"
#include "engine/spline/path_mesh_channel.h"
#include "engine/spline/path_spline.h"

namespace engine {

// Bends source meshes along a spline. A source mesh lies along +z; every segment of the spline
// (control point i to i + 1) inside a channel's clip range gets one copy, cut at the range's ends,
// its z extent mapped onto the segment and its x and y onto the path's right and up (scaled by the
// points' size). Vertices are numbered copy by copy from the path start, channel after channel, so
// a longer path begins with exactly the vertices of a shorter one. The result is drawn by a
// MeshRenderer on the same object, in that object's space.
class PathMesh : public Component {
  public:
    PathMesh();

    // Rebuild at the end of any frame in which the spline or a channel changed.
    bool autoUpdate = true;

    PathSpline* spline() const { return spline_.get(); }
    void SetSpline(PathSpline* spline);

    // The stretch of the path the whole mesh covers, in percent; each channel's clip range is
    // taken within it.
    double clipStart() const { return clip_.start; }
    double clipEnd() const { return clip_.end; }
    void SetClipRange(double start, double end);

    int channelCount() const { return static_cast<int>(channels_.size()); }
    // Channel 0 always exists.
    PathMeshChannel& GetChannel(int index);
    PathMeshChannel& AddChannel();
    void RemoveChannel(int index);

    // Rebuild at the end of this frame; RebuildImmediate rebuilds now.
    void Rebuild() { rebuildRequested_ = true; }
    void RebuildImmediate();

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // The renderer drawing the result; added on creation when the object has none.
    MeshRenderer* renderer() const { return renderer_.get(); }

    void Awake() override;
    void LateUpdate() override;

  private:
    std::uint64_t InputsRevision() const;
    void BuildChannel(const PathSpline& path, const PathMeshChannel& channel);
    void AppendCopy(const PathSpline& path, const Mesh& source, double from, double to);

    Ref<PathSpline> spline_;
    ClipRange clip_;
    std::vector<std::unique_ptr<PathMeshChannel>> channels_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    Ref<MeshRenderer> renderer_;
    bool rebuildRequested_ = false;
    std::size_t commonLods_ = 0;  // the fewest levels of detail a copy of this rebuild brought
    std::uint64_t builtRevision_ = 0;
};

}  // namespace engine
