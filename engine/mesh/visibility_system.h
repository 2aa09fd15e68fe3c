#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

class Renderer;

// After the late callbacks, checks every enabled renderer's world bounds against every enabled
// camera and tells the renderer's object when it entered some view (OnBecameVisible) or left
// every view (OnBecameInvisible). Runs the same with or without a window. A renderer starts out
// unseen, so one that is off screen from the start hears nothing.
class VisibilitySystem : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;

    // Renderers sign themselves in on construction and out on destruction.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    std::size_t rendererCount() const { return renderers_.size() - emptySlots_; }

    void LateFrame() override;

  private:
    bool SeenByAnyCamera(const Renderer& renderer) const;
    static void Notify(Renderer& renderer, bool visible);

    // Drops the slots of renderers that signed out, keeping the others in order.
    void Compact();

    // The view-projection of every enabled camera, worked out once a pass.
    std::vector<Mat4> views_;
    std::vector<Mat4> lastViews_;
    // In signing-in order; a renderer that signs out leaves an empty slot until the next pass,
    // so a board torn down at once does not shift the list for every renderer.
    std::vector<Renderer*> renderers_;
    std::size_t emptySlots_ = 0;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
