/*
 * Setters and channel edits only mark the result as out of date; LateUpdate notices and runs one
 * rebuild for however many changes came before it. A rebuild empties the shared mesh and refills
 * it in place, channel by channel. Each channel picks the path segments within its range and
 * appends one bent source copy for each. The copies share the output arrays, so every append must
 * keep those arrays in step and offset its indices.
 */
#include "engine/spline/path_mesh.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

const Vec4 kWhite{1.0f};

// A vector too short to divide by becomes kUp, so a degenerate normal never turns into NaN.
Vec3 SafeNormalize(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : kUp;
}

}  // namespace

// The first channel starts at revision 1 while builtRevision_ starts at 0, so with autoUpdate on
// the first LateUpdate builds.
PathMesh::PathMesh() {
    channels_.push_back(std::make_unique<PathMeshChannel>());
}

void PathMesh::Awake() {
    mesh_->name = object().name();
    mesh_->dynamic = true;
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) {
        r = object().AddComponent<MeshRenderer>();
    }
    r->mesh = mesh_;
    renderer_ = r->refAs<MeshRenderer>();
}

void PathMesh::SetSpline(PathSpline* spline) {
    spline_ = spline ? spline->refAs<PathSpline>() : Ref<PathSpline>{};
    rebuildRequested_ = true;
}

void PathMesh::SetClipRange(double start, double end) {
    clip_.Set(start, end);
    rebuildRequested_ = true;
}

// Out-of-range indices clamp to the nearest channel, and a list emptied by RemoveChannel gets a
// fresh one. Channels are held by pointer, so a returned reference survives AddChannel but not the
// removal of its channel.
PathMeshChannel& PathMesh::GetChannel(int index) {
    if (channels_.empty()) {
        channels_.push_back(std::make_unique<PathMeshChannel>());
    }
    const int last = channelCount() - 1;
    return *channels_[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

PathMeshChannel& PathMesh::AddChannel() {
    channels_.push_back(std::make_unique<PathMeshChannel>());
    rebuildRequested_ = true;
    return *channels_.back();
}

void PathMesh::RemoveChannel(int index) {
    if (index >= 0 && index < channelCount()) {
        channels_.erase(channels_.begin() + index);
        rebuildRequested_ = true;
    }
}

// Each input only ever counts up, so the sum moves whenever any of them changed; swapping the
// spline or the channel list requests a rebuild directly.
std::uint64_t PathMesh::InputsRevision() const {
    std::uint64_t sum = transform().version();
    if (const PathSpline* path = spline_.get()) {
        sum += path->revision();
    }
    for (const auto& channel : channels_) {
        sum += channel->revision();
    }
    return sum;
}

void PathMesh::LateUpdate() {
    // With autoUpdate off, input changes go unnoticed until a rebuild is requested, as the setters
    // here do themselves.
    if (rebuildRequested_ || (autoUpdate && InputsRevision() != builtRevision_)) {
        RebuildImmediate();
    }
}

void PathMesh::RebuildImmediate() {
    rebuildRequested_ = false;
    builtRevision_ = InputsRevision();
    Mesh& out = *mesh_;
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.colors.clear();
    out.triangles.clear();
    out.lods.clear();
    out.oneSided = true;
    // Starts at the maximum so the first copy's count replaces it. Copies with 2 and 1 levels
    // leave 1; with no copies at all, the resize below keeps 0.
    commonLods_ = std::numeric_limits<std::size_t>::max();
    const PathSpline* path = spline_.get();
    if (path && path->pointCount() >= 2) {
        for (const auto& channel : channels_) {
            BuildChannel(*path, *channel);
        }
    }
    // A level of detail covers the whole mesh only if every copy brought it.
    out.lods.resize(std::min(out.lods.size(), commonLods_));
    out.RecalculateBounds();
    out.MarkChanged();
    if (MeshRenderer* r = renderer_.get()) {
        r->mesh = mesh_;
    }
}

void PathMesh::BuildChannel(const PathSpline& path, const PathMeshChannel& channel) {
    const int meshes = channel.meshCount();
    if (meshes == 0) {
        return;
    }
    const double length = path.CalculateLength();
    // The channel's range nests in the mesh's: on a path 10 long, a mesh clip of 0.5 to 1 and a
    // channel clip of 0 to 0.5 cover distances 5 to 7.5.
    const double rangeFrom = clip_.At(channel.clipStart()) * length;
    const double rangeTo = clip_.At(channel.clipEnd()) * length;
    int copy = 0;
    for (int segment = 0; segment + 1 < path.pointCount(); ++segment) {
        const double segmentFrom = path.PointDistance(segment);
        const double segmentTo = path.PointDistance(segment + 1);
        const double from = std::max(segmentFrom, rangeFrom);
        const double to = std::min(segmentTo, rangeTo);
        // Skip segments outside the range or only touching it; a zero-length segment inside the
        // range keeps its copy so the numbering does not depend on point spacing.
        if (to < from || (to == from && segmentTo > segmentFrom)) {
            continue;
        }
        AppendCopy(path, *channel.GetMesh(copy % meshes), from, to);
        // Counts only segments that got a copy, so the mesh cycle starts at the first covered
        // segment, not at the path's start.
        ++copy;
    }
}

void PathMesh::AppendCopy(const PathSpline& path, const Mesh& source, double from, double to) {
    Mesh& out = *mesh_;
    float zMin = std::numeric_limits<float>::max();
    float zMax = std::numeric_limits<float>::lowest();
    for (const Vec3& v : source.vertices) {
        zMin = std::min(zMin, v.z);
        zMax = std::max(zMax, v.z);
    }
    const float zSpan = zMax - zMin;
    const Mat4 worldToMesh = transform().worldToLocal();
    const glm::mat3 worldToMeshLinear{worldToMesh};
    const std::size_t base = out.vertices.size();
    const bool hasNormals = source.normals.size() == source.vertices.size();
    const bool hasUv = source.uv.size() == source.vertices.size();
    const bool hasColors = source.colors.size() == source.vertices.size();
    if (hasColors) {
        // Output colours are either absent or one per vertex. The first coloured copy therefore
        // whitens the vertices before it, and later uncoloured copies are padded below.
        out.colors.resize(base, kWhite);
    }

    // Vertices of one ring share a z, so the path is evaluated once per ring.
    double sampledAt = -1.0;
    SplineSample sample;
    for (std::size_t i = 0; i < source.vertices.size(); ++i) {
        const Vec3 v = source.vertices[i];
        // A source running from z -1 to 1 puts z 0 at u 0.5, which is distance 7 on a stretch from
        // 4 to 10. A source with no depth sits entirely at `from`.
        const double u = zSpan > 0.0f ? (v.z - zMin) / zSpan : 0.0;
        const double distance = from + u * (to - from);
        if (distance != sampledAt) {
            sample = path.EvaluateAtDistance(distance);
            sampledAt = distance;
        }
        const Vec3 world = sample.position + (sample.right * v.x + sample.up * v.y) * sample.size;
        out.vertices.push_back(Vec3(worldToMesh * Vec4(world, 1.0f)));
        const Vec3 n = hasNormals ? source.normals[i] : kUp;
        const Vec3 bent = sample.right * n.x + sample.up * n.y + sample.forward * n.z;
        out.normals.push_back(SafeNormalize(worldToMeshLinear * bent));
        out.uv.push_back(hasUv ? source.uv[i] : Vec2{0.0f});
        if (hasColors) {
            out.colors.push_back(source.colors[i]);
        }
    }
    if (!hasColors && !out.colors.empty()) {
        out.colors.resize(out.vertices.size(), kWhite);
    }
    for (std::uint32_t index : source.triangles) {
        out.triangles.push_back(static_cast<std::uint32_t>(base) + index);
    }
    commonLods_ = std::min(commonLods_, source.lods.size());
    if (out.lods.size() < source.lods.size()) {
        out.lods.resize(source.lods.size());
    }
    for (std::size_t k = 0; k < source.lods.size(); ++k) {
        MeshLod& lod = out.lods[k];
        // A level without triangles has no threshold worth keeping and takes the source's; after
        // that the smallest one wins.
        lod.maxPixelsPerUnit =
            lod.triangles.empty() ? source.lods[k].maxPixelsPerUnit
                                  : std::min(lod.maxPixelsPerUnit, source.lods[k].maxPixelsPerUnit);
        for (std::uint32_t index : source.lods[k].triangles) {
            lod.triangles.push_back(static_cast<std::uint32_t>(base) + index);
        }
    }
    // Laid along the path by a right-handed frame, each copy keeps its facing.
    out.oneSided = out.oneSided && source.oneSided;
}

}  // namespace engine
