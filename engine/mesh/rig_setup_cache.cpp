/*
 * Answers each request by first building a fresh setup, then searching the live entries for one
 * with equal contents to return in its place. The duplicate is simply dropped, so the cost of
 * building is paid even on a hit.
 */
#include "engine/mesh/rig_setup_cache.h"

#include <algorithm>

namespace engine::skinning {
namespace {

// Everything a rest mesh is drawn and bent from.
bool SameShape(const Mesh& a, const Mesh& b) {
    return a.vertices == b.vertices && a.triangles == b.triangles && a.normals == b.normals &&
           a.uv == b.uv && a.colors == b.colors && a.name == b.name && a.dynamic == b.dynamic &&
           a.oneSided == b.oneSided;
}

}  // namespace

RigSetup RigSetupCache::Get(const Mesh& mesh, std::size_t boneCount,
                            std::span<const BoneWeightRecord> records) {
    // Converting first lets weights be compared in their final form, so records differing only in
    // entries the conversion drops still match.
    RigSetup made = MakeSetup(mesh, boneCount, records);
    if (!made) {
        return made;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.mesh.expired() || e.weights.expired(); });
    for (const Entry& e : entries_) {
        // Locking both halves keeps them alive through the comparison and the return.
        RigSetup known{e.mesh.lock(), e.weights.lock()};
        if (known && *known.weights == *made.weights && SameShape(*known.mesh, mesh)) {
            return known;
        }
    }
    entries_.push_back({made.mesh, made.weights});
    return made;
}

std::size_t RigSetupCache::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& e) { return !e.mesh.expired() && !e.weights.expired(); }));
}

}  // namespace engine::skinning
