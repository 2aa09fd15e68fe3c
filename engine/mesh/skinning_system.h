#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class SkinnedMeshRenderer;

// Poses every enabled skinned renderer whose bones moved, after the late callbacks and before
// visibility and drawing read their bounds. Vertices are written on the CPU only when asked:
// headless runs need nothing but the bounds, and the window skins on the GPU.
class SkinningSystem : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;

    void Register(SkinnedMeshRenderer& renderer);
    void Unregister(SkinnedMeshRenderer& renderer);

    // Whether each pass also writes the skinned vertices of every moved body on the CPU.
    bool cpuVertices() const { return cpuVertices_; }
    void SetCpuVertices(bool on) { cpuVertices_ = on; }

    // Safe to call more than once a frame: bodies whose bones stood still are skipped.
    void SkinAll();
    // How many bodies were posed (and, with CPU vertices, skinned) in the current frame.
    int skinnedThisFrame() const { return skinnedThisFrame_; }

    void LateFrame() override { SkinAll(); }

  private:
    std::vector<SkinnedMeshRenderer*> renderers_;
    int skinnedThisFrame_ = 0;
    std::int64_t frame_ = -1;
    bool cpuVertices_ = false;
};

}  // namespace engine
