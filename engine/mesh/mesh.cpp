/*
 * Derives bounds and normals from a mesh's arrays and copies meshes. Neither recalculation raises
 * the version, so callers still have to call MarkChanged.
 */
#include "engine/mesh/mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vec3 lo = vertices.front();
    Vec3 hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{0.0f});
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // larger triangles pull a shared normal harder.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices without a usable triangle get straight up, avoiding a division by zero.
        n = len > 1e-12f ? n / len : Vec3{0.0f, 1.0f, 0.0f};
    }
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(*this);
    copy->version_ = 1;
    return copy;
}

}  // namespace engine
