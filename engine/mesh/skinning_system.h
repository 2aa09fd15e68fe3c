#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class SkinnedMeshRenderer;

// Skins every enabled skinned renderer whose bones moved, after the late callbacks and before
// visibility and drawing read their bounds.
class SkinningSystem : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;

    void Register(SkinnedMeshRenderer& renderer);
    void Unregister(SkinnedMeshRenderer& renderer);

    // Safe to call more than once a frame: bodies whose bones stood still are skipped.
    void SkinAll();
    // How many bodies were skinned in the current frame.
    int skinnedThisFrame() const { return skinnedThisFrame_; }

    void LateFrame() override { SkinAll(); }

  private:
    std::vector<SkinnedMeshRenderer*> renderers_;
    int skinnedThisFrame_ = 0;
    std::int64_t frame_ = -1;
};

}  // namespace engine
