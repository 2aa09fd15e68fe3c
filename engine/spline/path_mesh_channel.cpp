/*
 * Keeps a channel's mesh list and clip range, raising the revision with each accepted change so
 * the owning path mesh can notice it.
 */
#include "engine/spline/path_mesh_channel.h"

namespace engine {

// Returns a reference, so a bad index needs a static empty pointer to refer to.
const std::shared_ptr<const Mesh>& PathMeshChannel::GetMesh(int index) const {
    static const std::shared_ptr<const Mesh> kNone;
    if (index < 0 || index >= meshCount()) {
        return kNone;
    }
    return meshes_[static_cast<std::size_t>(index)];
}

// Null meshes are dropped here, which lets PathMesh dereference entries unchecked.
void PathMeshChannel::AddMesh(std::shared_ptr<const Mesh> mesh) {
    if (mesh) {
        meshes_.push_back(std::move(mesh));
        ++revision_;
    }
}

void PathMeshChannel::RemoveMesh(int index) {
    if (index >= 0 && index < meshCount()) {
        meshes_.erase(meshes_.begin() + index);
        ++revision_;
    }
}

void PathMeshChannel::SetClipStart(double start) {
    clip_.SetStart(start);
    ++revision_;
}

void PathMeshChannel::SetClipEnd(double end) {
    clip_.SetEnd(end);
    ++revision_;
}

void PathMeshChannel::SetClipRange(double start, double end) {
    clip_.Set(start, end);
    ++revision_;
}

}  // namespace engine
