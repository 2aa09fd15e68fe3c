/*
 * Builds a flat ribbon mesh from a list of points, and does so lazily. The setters change the
 * points and raise a flag; drawMesh checks that flag and compares the public width, color and
 * facing with the values last built from, and calls Rebuild on a difference. Rebuild is const but
 * writes mutable caches, so two threads must not call drawMesh on one object at once. Vertices
 * stay in the points' own space, and drawMatrix decides whether the transform applies.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr int kCapSegments = 6;
// Sharp turns would throw a mitred corner far out; past this the corner is cut.
constexpr float kMaxMiter = 2.0f;

Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

LineRenderer::LineRenderer() {
    material().shading = Shading::Unlit;
    mesh_.name = "line";
    mesh_.dynamic = true;
}

void LineRenderer::SetPositionCount(int count) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, count));
    const Vec3 fill = points_.empty() ? Vec3{0.0f} : points_.back();
    points_.resize(n, fill);
    pointsChanged_ = true;
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= positionCount()) {
        return;
    }
    points_[static_cast<std::size_t>(index)] = point;
    pointsChanged_ = true;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return Vec3{0.0f};
    }
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> points) {
    points_.assign(points.begin(), points.end());
    pointsChanged_ = true;
}

Mat4 LineRenderer::drawMatrix() const {
    return useWorldSpace ? Mat4{1.0f} : transform().localToWorld();
}

Bounds LineRenderer::worldBounds() const {
    if (points_.empty()) {
        return {transform().position(), Vec3{0.0f}};
    }
    const Mat4 m = drawMatrix();
    // Starts as an empty box at the first point, so the origin is not pulled in when the line lies
    // elsewhere.
    Bounds b{Vec3(m * Vec4(points_.front(), 1.0f)), Vec3{0.0f}};
    for (const Vec3& p : points_) {
        b.Encapsulate(Vec3(m * Vec4(p, 1.0f)));
    }
    b.extents += Vec3{width * 0.5f};
    return b;
}

const Mesh* LineRenderer::drawMesh() const {
    if (pointsChanged_ || width != builtWidth_ || color != builtColor_ || facing != builtFacing_) {
        Rebuild();
    }
    return &mesh_;
}

void LineRenderer::Rebuild() const {
    pointsChanged_ = false;
    builtWidth_ = width;
    builtColor_ = color;
    builtFacing_ = facing;
    mesh_.vertices.clear();
    mesh_.normals.clear();
    mesh_.colors.clear();
    mesh_.uv.clear();
    mesh_.triangles.clear();

    const std::size_t n = points_.size();
    const Vec3 up = SafeNormalize(facing, kUp);
    const float half = width * 0.5f;
    // With fewer than two points, or no positive width, the mesh stays cleared, so an old ribbon
    // does not linger.
    if (n >= 2 && half > 0.0f) {
        auto emit = [&](Vec3 p) {
            mesh_.vertices.push_back(p);
            mesh_.normals.push_back(up);
            mesh_.colors.push_back(color);
            return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
        };
        auto segmentDir = [&](std::size_t i, Vec3 fallback) {
            // Reads point i + 1, so i must stay below n - 1. Coincident points have no direction
            // and take the fallback.
            return SafeNormalize(points_[i + 1] - points_[i], fallback);
        };
        Vec3 prevDir = segmentDir(0, kForward);
        const Vec3 firstDir = prevDir;
        Vec3 lastDir = prevDir;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 inDir = prevDir;
            const Vec3 outDir = i + 1 < n ? segmentDir(i, inDir) : inDir;
            // Halves the turn between the two segments. When the line doubles straight back the
            // sum is zero, and the outgoing direction stands in.
            const Vec3 tangent = SafeNormalize(inDir + outDir, outDir);
            const Vec3 side = SafeNormalize(glm::cross(up, tangent), kRight);
            const Vec3 outSide = SafeNormalize(glm::cross(up, outDir), side);
            // Dividing by this cosine keeps the ribbon's width through a corner. A 90 degree turn
            // gives cos 45 = 0.71, so the corner sits 1.41 half-widths out; a 150 degree turn
            // gives 0.26, which is raised to 0.5 and stops at 2 half-widths.
            const float cosHalf = std::max(glm::dot(side, outSide), 1.0f / kMaxMiter);
            const Vec3 offset = side * (half / cosHalf);
            const std::uint32_t left = emit(points_[i] - offset);
            emit(points_[i] + offset);
            if (i > 0) {
                // Each point emits a left and a right vertex, so the previous pair is left - 2 and
                // left - 1. At i = 1, left is 2 and the quad is 0, 2, 1 and 1, 2, 3. Emitting
                // anything else inside this loop would break that count.
                mesh_.triangles.insert(mesh_.triangles.end(),
                                       {left - 2, left, left - 1, left - 1, left, left + 1});
            }
            prevDir = outDir;
            lastDir = outDir;
        }
        // Half-disc caps: the fan sweeps from one side of the ribbon round to the other.
        auto cap = [&](Vec3 centre, Vec3 outward) {
            const Vec3 side = SafeNormalize(glm::cross(up, outward), kRight);
            const std::uint32_t c = emit(centre);
            for (int s = 0; s <= kCapSegments; ++s) {
                const float a = std::numbers::pi_v<float> * static_cast<float>(s) / kCapSegments;
                emit(centre + (side * std::cos(a) + outward * std::sin(a)) * half);
                if (s > 0) {
                    // Rim vertices directly follow the centre: with c = 10, s = 1 gives the
                    // triangle 10, 11, 12 and s = 6 ends at 17.
                    const auto v = static_cast<std::uint32_t>(c + s + 1);
                    mesh_.triangles.insert(mesh_.triangles.end(), {c, v - 1, v});
                }
            }
        };
        cap(points_.front(), -firstDir);
        cap(points_.back(), lastDir);
    }
    mesh_.RecalculateBounds();
    mesh_.MarkChanged();
}

}  // namespace engine
