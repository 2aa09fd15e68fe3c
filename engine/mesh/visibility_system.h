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
    std::size_t rendererCount() const { return renderers_.size(); }

    void LateFrame() override;

  private:
    bool SeenByAnyCamera(const Renderer& renderer) const;
    static void Notify(Renderer& renderer, bool visible);

    // The view-projection of every enabled camera, worked out once a pass.
    std::vector<Mat4> views_;
    std::vector<Renderer*> renderers_;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
