#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Mesh;
class Renderer;
struct BoneWeight;

// GL buffers for what each renderer draws. A renderer's mesh is uploaded again when it becomes a
// different mesh or its version moves; dynamic meshes live in streaming buffers. Entries are
// keyed by renderer and checked against a weak reference, so a renderer created where a
// destroyed one lived never inherits its buffers. A mesh that renderers share (every head of a
// level wears the same eyes) is uploaded once for all of them, keyed by the mesh and checked
// against a weak reference to it likewise.
class GpuMeshCache {
  public:
    struct Entry {
        std::weak_ptr<Component> owner;
        std::weak_ptr<const Mesh> sharedMesh;
        const Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        std::uint64_t weightsVersion = 0;
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexBytes = 0;
        int indexCount = 0;
        bool broken = false;  // failed validation at this version; not drawn
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The buffers for `renderer`'s `mesh`, uploaded if needed; null when there is nothing to draw.
    // A skinned mesh brings one bone weight per vertex, uploaded beside it and again whenever
    // `weightsVersion` moves.
    const Entry* Prepare(Renderer& renderer, const Mesh& mesh,
                         const std::vector<BoneWeight>* weights = nullptr,
                         std::uint64_t weightsVersion = 0);
    // Frees the buffers of renderers that are gone. Cheap; called once a frame.
    void Sweep();
    std::size_t size() const { return entries_.size() + shared_.size(); }

  private:
    void Upload(Entry& entry, const Mesh& mesh, const std::vector<BoneWeight>* weights);
    static void Release(Entry& entry);

    // Brings `entry` up to `mesh` and reports it, or null when there is nothing to draw.
    const Entry* Refresh(Entry& entry, const std::string& owner, const Mesh& mesh,
                         const std::vector<BoneWeight>* weights, std::uint64_t weightsVersion);

    std::unordered_map<const Renderer*, Entry> entries_;
    std::unordered_map<const Mesh*, Entry> shared_;
    std::vector<float> fill_;                 // defaults for attributes a mesh lacks
    std::vector<std::uint8_t> colors_;        // as uploaded
    std::vector<std::uint8_t> boneIndexes_;   // as uploaded
    std::vector<std::uint16_t> boneWeights_;  // as uploaded
};

}  // namespace engine
