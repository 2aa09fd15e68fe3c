/*
 * Keeps a list of plain pointers to skinned renderers, which add themselves when enabled and
 * remove themselves when disabled, and updates them all in one pass.
 */
#include "engine/mesh/skinning_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/mesh/skinned_mesh_renderer.h"

namespace engine {

void SkinningSystem::Register(SkinnedMeshRenderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end()) {
        renderers_.push_back(&renderer);
    }
}

void SkinningSystem::Unregister(SkinnedMeshRenderer& renderer) {
    std::erase(renderers_, &renderer);
}

void SkinningSystem::SkinAll() {
    // The first pass of a frame resets the count; later passes in that frame add to it.
    if (engine().time().frameCount != frame_) {
        frame_ = engine().time().frameCount;
        skinnedThisFrame_ = 0;
    }
    // Skinning runs no callbacks, so the list cannot change underneath.
    for (SkinnedMeshRenderer* renderer : renderers_) {
        if (renderer->isDestroying()) {
            continue;
        }
        // UpdateSkin poses as well, so one call per body is enough.
        const bool moved = cpuVertices_ ? renderer->UpdateSkin() : renderer->UpdatePose();
        skinnedThisFrame_ += moved ? 1 : 0;
    }
}

}  // namespace engine
