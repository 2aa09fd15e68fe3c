#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Mesh;
class Renderer;
class SkinnedMeshRenderer;
struct BoneWeight;

// GL buffers for what each renderer draws. A renderer's mesh is uploaded again when it becomes a
// different mesh or its version moves; dynamic meshes live in streaming buffers. Entries are
// keyed by renderer and checked against a weak reference, so a renderer created where a
// destroyed one lived never inherits its buffers. A mesh that renderers share (every head of a
// level wears the same eyes) is uploaded once for all of them, keyed by the mesh and checked
// against a weak reference to it likewise; so are skinned bodies that share a rest mesh and its
// weights (every snake of one length), which then go out in one instanced draw.
//
// A mesh's element buffer holds its full triangle list, then each level of detail, then the
// same levels keeping only the triangles of the upper half (a vertex normal pointing up): a
// shadow lies flat on the board and is made only of that half. Then once more without the
// triangles that face well away from up (every vertex normal pointing down): what a mesh lying
// upright shows a camera looking straight down.
class GpuMeshCache {
  public:
    struct IndexRange {
        std::size_t offset = 0;  // in bytes
        int count = 0;           // indexes
    };
    struct Entry {
        std::weak_ptr<Component> owner;
        std::weak_ptr<const Mesh> sharedMesh;
        std::weak_ptr<const std::vector<BoneWeight>> sharedWeights;
        const Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        std::uint64_t weightsVersion = 0;
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexBytes = 0;
        int indexCount = 0;
        // [0] the full list, [k] the mesh's level of detail k - 1.
        std::vector<IndexRange> levels;
        std::vector<float> levelMaxPixels;  // per level; the full list takes any size
        std::vector<IndexRange> shadowLevels;
        std::vector<IndexRange> fromAboveLevels;
        bool opaque = true;  // every vertex colour is opaque
        bool skinned = false;
        int bonesPerVertex = 0;          // how many bones a skinned vertex leans on at most: 2 or 4
        mutable bool instanced = false;  // its vertex array has the instance attributes switched on
        bool broken = false;             // failed validation at this version; not drawn
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The buffers for `renderer`'s `mesh`, uploaded if needed; null when there is nothing to draw.
    // A skinned mesh brings one bone weight per vertex, uploaded beside it and again whenever
    // `weightsVersion` moves.
    const Entry* Prepare(Renderer& renderer, const Mesh& mesh);
    // The buffers of a body bent on the GPU: its rest mesh and cleaned weights, shared by every
    // body with the same two.
    const Entry* PrepareSkinned(SkinnedMeshRenderer& body);
    // The level of detail that suits a mesh drawn at `pixelsPerUnit`: the coarsest made for
    // at least that size.
    static int LevelFor(const Entry& entry, float pixelsPerUnit);
    // Frees the buffers of renderers that are gone. Cheap; called once a frame.
    void Sweep();
    std::size_t size() const { return entries_.size() + shared_.size() + skinned_.size(); }

  private:
    void Upload(Entry& entry, const Mesh& mesh, const std::vector<BoneWeight>* weights);
    void UploadIndexes(Entry& entry, const Mesh& mesh);
    static void Release(Entry& entry);

    // Brings `entry` up to `mesh` and reports it, or null when there is nothing to draw.
    const Entry* Refresh(Entry& entry, const std::string& owner, const Mesh& mesh,
                         const std::vector<BoneWeight>* weights, std::uint64_t weightsVersion);

    struct SkinKey {
        const Mesh* mesh;
        const std::vector<BoneWeight>* weights;
        bool operator==(const SkinKey&) const = default;
    };
    struct SkinKeyHash {
        std::size_t operator()(const SkinKey& k) const {
            return std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.weights);
        }
    };

    std::unordered_map<const Renderer*, Entry> entries_;
    std::unordered_map<const Mesh*, Entry> shared_;
    std::unordered_map<SkinKey, Entry, SkinKeyHash> skinned_;
    std::vector<std::uint32_t> indexes_;      // as uploaded
    std::vector<float> fill_;                 // defaults for attributes a mesh lacks
    std::vector<std::uint8_t> colors_;        // as uploaded
    std::vector<std::uint8_t> boneIndexes_;   // as uploaded
    std::vector<std::uint16_t> boneWeights_;  // as uploaded
};

}  // namespace engine
