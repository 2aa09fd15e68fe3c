/*
 * Keeps meshes in GL buffers and hands out entries that say what to bind and which index ranges to
 * draw. Prepare and PrepareSkinned pick the entry by renderer, shared mesh, or mesh and weights,
 * and reset it when its weak references no longer match. Refresh then compares versions and, on a
 * change, validates the mesh and runs Upload, which fills the vertex buffer and calls
 * UploadIndexes for the element buffer. The scratch vectors are shared by all entries and hold
 * data only during an upload. Sweep and the destructor free GL objects, so they too need the
 * context current.
 */
#include "engine/backend/sdl_gl/gpu_mesh_cache.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/core/log.h"
#include "engine/mesh/bone_weight.h"
#include "engine/mesh/renderer.h"
#include "engine/mesh/skinned_mesh_renderer.h"

namespace engine {
namespace {

enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kBoneIndex = 4,
    kBoneWeight = 5
};

constexpr std::size_t kColorBytesPerVertex = 4;
// Four byte indexes and four 16-bit weights.
constexpr std::size_t kSkinBytesPerVertex = 4 + 4 * sizeof(std::uint16_t);

// Upload and the draws trust the indexes, so the full list and every level of detail are checked
// first. An empty list passes; Refresh turns away a mesh with no triangles later.
bool Valid(const Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    const auto inside = [n](const std::vector<std::uint32_t>& triangles) {
        return std::all_of(triangles.begin(), triangles.end(),
                           [n](std::uint32_t i) { return i < n; });
    };
    return inside(mesh.triangles) &&
           std::all_of(mesh.lods.begin(), mesh.lods.end(),
                       [&](const MeshLod& l) { return inside(l.triangles); });
}

template <class T>
std::size_t Bytes(const std::vector<T>& v) {
    return v.size() * sizeof(T);
}

// GL stores the buffer bound to GL_ARRAY_BUFFER along with the pointer, in the bound vertex array,
// so both must be bound before this is called. A stride of 0 means the values are tightly packed.
void BindArray(GLuint index, int components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [renderer, entry] : entries_) {
        Release(entry);
    }
    for (auto& [mesh, entry] : shared_) {
        Release(entry);
    }
    for (auto& [key, entry] : skinned_) {
        Release(entry);
    }
}

// Entry has no destructor that frees GL objects, so this must run before one is reset or erased.
// Names of 0 are ignored by GL, which makes it harmless on a fresh entry.
void GpuMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.vao = entry.vertexBuffer = entry.indexBuffer = 0;
}

const GpuMeshCache::Entry* GpuMeshCache::Prepare(Renderer& renderer, const Mesh& mesh) {
    // The shared path is taken only when the mesh being drawn is the shared one itself; any other
    // mesh gets buffers belonging to this renderer alone.
    if (std::shared_ptr<const Mesh> shared = renderer.sharedDrawMesh();
        shared && shared.get() == &mesh) {
        Entry& entry = shared_[&mesh];
        // A new entry holds an empty reference and so fails this test as well, which is how it
        // gets its first owner. For an old one, a mismatch means the address now belongs to
        // another mesh, whose version could happen to equal the old one.
        if (entry.sharedMesh.lock() != shared) {
            Release(entry);
            entry = Entry{};
            entry.sharedMesh = shared;
        }
        return Refresh(entry, renderer.name(), mesh, nullptr, 0);
    }
    Entry& entry = entries_[&renderer];
    // The renderer must be held by a shared_ptr for this call to work.
    const std::shared_ptr<Component> self = renderer.shared_from_this();
    if (entry.owner.lock() != self) {
        Release(entry);
        entry = Entry{};
        entry.owner = self;
    }
    return Refresh(entry, renderer.name(), mesh, nullptr, 0);
}

const GpuMeshCache::Entry* GpuMeshCache::PrepareSkinned(SkinnedMeshRenderer& body) {
    const std::shared_ptr<const Mesh>& rest = body.sharedMesh();
    const std::shared_ptr<const std::vector<BoneWeight>>& weights = body.sharedBlendWeights();
    if (!rest || !weights) {
        return nullptr;
    }
    Entry& entry = skinned_[SkinKey{rest.get(), weights.get()}];
    if (entry.sharedMesh.lock() != rest || entry.sharedWeights.lock() != weights) {
        Release(entry);
        entry = Entry{};
        entry.sharedMesh = rest;
        entry.sharedWeights = weights;
        // Set before Refresh, because Upload and UploadIndexes read it to choose static storage
        // and to sort the triangles.
        entry.skinned = true;
    }
    // The weights never change under one list; a new list is a new entry.
    return Refresh(entry, body.name(), *rest, weights.get(), 1);
}

int GpuMeshCache::LevelFor(const Entry& entry, float pixelsPerUnit) {
    int level = 0;
    // The last match wins, so levels are expected from fine to coarse. With limits of 40 and 15
    // for levels 1 and 2, a size of 10 gives level 2, 20 gives level 1 and 50 gives the full list.
    for (std::size_t k = 1; k < entry.levels.size(); ++k) {
        if (entry.levelMaxPixels[k] >= pixelsPerUnit) {
            level = static_cast<int>(k);
        }
    }
    return level;
}

const GpuMeshCache::Entry* GpuMeshCache::Refresh(Entry& entry, const std::string& owner,
                                                 const Mesh& mesh,
                                                 const std::vector<BoneWeight>* weights,
                                                 std::uint64_t weightsVersion) {
    // A fresh entry has a null mesh, so its first call always gets past this test.
    if (entry.mesh != &mesh || entry.version != mesh.version() ||
        entry.weightsVersion != weightsVersion) {
        // The new state is recorded before validation, so a broken mesh is logged once for each
        // change instead of on every call.
        entry.mesh = &mesh;
        entry.version = mesh.version();
        entry.weightsVersion = weightsVersion;
        entry.broken = !Valid(mesh) || (weights && weights->size() != mesh.vertices.size());
        if (entry.broken) {
            Log::Error("renderer " + owner + ": mesh \"" + mesh.name +
                       "\" has triangle indexes past its vertices; not drawn");
        } else {
            Upload(entry, mesh, weights);
        }
    }
    if (entry.broken || entry.indexCount == 0) {
        return nullptr;
    }
    // Map entries keep their address when the map grows, so this pointer holds until the entry is
    // erased.
    return &entry;
}

// Every mesh gets all four attributes from its buffer, missing ones filled with defaults: a
// software driver builds its vertex fetch per attribute layout, so one layout for all meshes
// saves a compile for each kind of mesh on the first frame.
void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh, const std::vector<BoneWeight>* weights) {
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    const std::size_t n = mesh.vertices.size();
    // The buffer holds one whole array after another, not interleaved vertices: 36 bytes a vertex,
    // or 48 with weights. For 100 vertices, positions start at 0, normals at 1200, uv at 2400,
    // colours at 3200, bone indexes at 3600 and weights at 4000, 4800 bytes in all.
    const std::size_t total = n * (sizeof(float) * (3 + 3 + 2) + kColorBytesPerVertex +
                                   (weights ? kSkinBytesPerVertex : 0));
    // A body's rest mesh never changes under it, whatever made it.
    const bool streaming = mesh.dynamic && !entry.skinned;
    const GLenum usage = streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW;

    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    // Growing reallocates; otherwise the old storage is orphaned or overwritten in place so a
    // streaming mesh does not wait on the frame still drawing from it.
    if (total > entry.vertexBytes || streaming) {
        entry.vertexBytes = std::max(total, entry.vertexBytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.vertexBytes), nullptr, usage);
    }
    std::size_t offset = 0;
    // Appends one float array at the running offset and returns where it began. Here `size` counts
    // vertices, not bytes: an array whose length differs from the vertex count is replaced whole
    // by the fallback. The upload happens at once, so the next call may refill fill_.
    auto put = [&](const void* data, std::size_t size, int components,
                   std::initializer_list<float> fallback) {
        const std::size_t count = n * static_cast<std::size_t>(components);
        if (size != n) {
            fill_.resize(count);
            for (std::size_t i = 0; i < count; i += fallback.size()) {
                std::copy(fallback.begin(), fallback.end(), fill_.begin() + static_cast<long>(i));
            }
            data = fill_.data();
        }
        const std::size_t bytes = count * sizeof(float);
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                            static_cast<GLsizeiptr>(bytes), data);
        }
        const std::size_t at = offset;
        offset += bytes;
        return at;
    };
    BindArray(kPosition, 3, put(mesh.vertices.data(), n, 3, {0.0f}));
    BindArray(kNormal, 3, put(mesh.normals.data(), mesh.normals.size(), 3, {0.0f, 1.0f, 0.0f}));
    BindArray(kUv, 2, put(mesh.uv.data(), mesh.uv.size(), 2, {0.0f}));
    // Colours as bytes, as the framebuffer keeps them: a quarter of the floats' room.
    colors_.resize(n * 4);
    const bool hasColors = mesh.colors.size() == n;
    for (std::size_t v = 0; v < n; ++v) {
        for (int k = 0; k < 4; ++k) {
            const float c = hasColors ? mesh.colors[v][k] : 1.0f;
            colors_[v * 4 + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        }
    }
    if (n > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(Bytes(colors_)), colors_.data());
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0,
                          reinterpret_cast<const void*>(offset));
    offset += Bytes(colors_);
    if (weights) {
        // Indexes as bytes (a body skinned here has at most shaders::kMaxGpuBones bones) and
        // weights as 16-bit fractions, both read by the shader as floats: 12 bytes a vertex
        // instead of 32, far finer than a pixel even at the board's edge.
        boneIndexes_.resize(n * 4);
        boneWeights_.resize(n * 4);
        // Starts at two and rises to four for the whole mesh as soon as one vertex has a third or
        // fourth weight that is still above zero after rounding. A weight of 0.000005 rounds to 0
        // and does not count.
        entry.bonesPerVertex = 2;
        for (std::size_t v = 0; v < n; ++v) {
            const BoneWeight& w = (*weights)[v];
            for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
                const std::size_t at = v * 4 + static_cast<std::size_t>(k);
                boneIndexes_[at] = static_cast<std::uint8_t>(std::clamp(w.boneIndex[k], 0, 255));
                boneWeights_[at] = static_cast<std::uint16_t>(std::lround(
                    std::clamp(w.weight[k], 0.0f, 1.0f) * static_cast<float>(UINT16_MAX)));
                if (k >= 2 && boneWeights_[at] > 0) {
                    entry.bonesPerVertex = 4;
                }
            }
        }
        const std::size_t indexesAt = offset;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(indexesAt),
                        static_cast<GLsizeiptr>(Bytes(boneIndexes_)), boneIndexes_.data());
        const std::size_t weightsAt = indexesAt + Bytes(boneIndexes_);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(weightsAt),
                        static_cast<GLsizeiptr>(Bytes(boneWeights_)), boneWeights_.data());
        glEnableVertexAttribArray(kBoneIndex);
        // Not normalised, so bone 7 reaches the shader as 7.0; the weights below are normalised,
        // so 65535 arrives as 1.0.
        glVertexAttribPointer(kBoneIndex, 4, GL_UNSIGNED_BYTE, GL_FALSE, 0,
                              reinterpret_cast<const void*>(indexesAt));
        glEnableVertexAttribArray(kBoneWeight);
        glVertexAttribPointer(kBoneWeight, 4, GL_UNSIGNED_SHORT, GL_TRUE, 0,
                              reinterpret_cast<const void*>(weightsAt));
    } else {
        glDisableVertexAttribArray(kBoneIndex);
        glDisableVertexAttribArray(kBoneWeight);
    }

    // Must run while the entry's vertex array is still bound, since that array remembers the
    // element buffer.
    UploadIndexes(entry, mesh);
    glBindVertexArray(0);
    // A mesh without a full set of colours was filled with opaque white above.
    entry.opaque = !hasColors || std::all_of(mesh.colors.begin(), mesh.colors.end(),
                                             [](const Vec4& c) { return c.w >= 1.0f; });
}

void GpuMeshCache::UploadIndexes(Entry& entry, const Mesh& mesh) {
    indexes_.clear();
    entry.levels.clear();
    entry.levelMaxPixels.clear();
    entry.shadowLevels.clear();
    entry.fromAboveLevels.clear();
    // Offsets are in bytes and counts in indexes: after a full list of 12 indexes, a level of 6
    // gets offset 48 and count 6, and whatever follows starts at byte 72.
    const auto add = [this](const std::vector<std::uint32_t>& triangles) {
        const IndexRange range{indexes_.size() * sizeof(std::uint32_t),
                               static_cast<int>(triangles.size())};
        indexes_.insert(indexes_.end(), triangles.begin(), triangles.end());
        return range;
    };
    entry.levels.push_back(add(mesh.triangles));
    // A placeholder that keeps this list in step with `levels`; LevelFor starts at 1 and never
    // reads it.
    entry.levelMaxPixels.push_back(0.0f);
    for (const MeshLod& lod : mesh.lods) {
        entry.levels.push_back(add(lod.triangles));
        entry.levelMaxPixels.push_back(lod.maxPixelsPerUnit);
    }
    // A streaming mesh changes too often to be sorted; it keeps every triangle.
    const bool streaming = mesh.dynamic && !entry.skinned;
    // castsShadow looks normals up by vertex index, so sorting needs one normal for every vertex.
    const bool sorted = !streaming && mesh.normals.size() == mesh.vertices.size();
    // Copies the triangles of a level that pass `kept` to the end of indexes_ and returns their
    // range. Unsorted meshes get the level's own range back, so nothing is stored twice.
    const auto keep = [&](std::size_t level, auto&& kept) {
        const std::vector<std::uint32_t>& triangles =
            level == 0 ? mesh.triangles : mesh.lods[level - 1].triangles;
        if (!sorted) {
            return entry.levels[level];
        }
        const std::size_t start = indexes_.size();
        // Steps by whole triangles; one or two indexes left over at the end are not copied.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const auto first = triangles.begin() + static_cast<long>(t);
            if (kept(first[0], first[1], first[2])) {
                indexes_.insert(indexes_.end(), first, first + 3);
            }
        }
        return IndexRange{start * sizeof(std::uint32_t), static_cast<int>(indexes_.size() - start)};
    };
    // A flattened shadow's lower half faces away and is culled, and its fragments that lean
    // down are dropped: a triangle with no corner pointing up adds nothing.
    const auto castsShadow = [&mesh](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return mesh.normals[a].y > 0.0f || mesh.normals[b].y > 0.0f || mesh.normals[c].y > 0.0f;
    };
    // Seen from straight above, a triangle leaning well down faces away and is culled. The
    // margin keeps the slivers along the outline, which bending may turn a little.
    constexpr float kLeansDown = -0.3f;
    // Judges the face by its winding, not by the vertex normals. A unit normal with y of -0.2 is
    // kept and one of -0.5 is dropped, the limit being about 17 degrees below level. A triangle
    // without area is kept, which also avoids dividing by zero.
    const auto seenFromAbove = [&mesh](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 face =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        const float length = glm::length(face);
        return length <= 0.0f || face.y / length > kLeansDown;
    };
    // Two separate loops, so the shadow ranges of all levels lie together, ahead of those seen
    // from above.
    for (std::size_t k = 0; k < entry.levels.size(); ++k) {
        entry.shadowLevels.push_back(keep(k, castsShadow));
    }
    for (std::size_t k = 0; k < entry.levels.size(); ++k) {
        entry.fromAboveLevels.push_back(keep(k, seenFromAbove));
    }
    const std::size_t indexBytes = Bytes(indexes_);
    const GLenum usage = streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    // The same rule as for the vertex buffer: storage never shrinks, and a streaming mesh gets
    // fresh storage at each upload.
    if (indexBytes > entry.indexBytes || streaming) {
        entry.indexBytes = std::max(indexBytes, entry.indexBytes);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.indexBytes), nullptr,
                     usage);
    }
    if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        indexes_.data());
    }
    // Counts the full list only; when it is 0, Refresh reports nothing to draw.
    entry.indexCount = static_cast<int>(mesh.triangles.size());
}

void GpuMeshCache::Sweep() {
    // Frees the entries whose owner (renderer or shared mesh) is gone.
    const auto sweep = [](auto& map, auto gone) {
        for (auto it = map.begin(); it != map.end();) {
            if (gone(it->second)) {
                // The GL objects go first, since erasing the entry loses their names; erase then
                // returns the next position, so the loop does not step again.
                Release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(entries_, [](const Entry& e) { return e.owner.expired(); });
    sweep(shared_, [](const Entry& e) { return e.sharedMesh.expired(); });
    // A skinned entry needs both its mesh and its weights, so losing either one frees it.
    sweep(skinned_,
          [](const Entry& e) { return e.sharedMesh.expired() || e.sharedWeights.expired(); });
}

}  // namespace engine
