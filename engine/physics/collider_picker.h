#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

// Taps on the world's colliders: the first collider a ray from the main camera meets hears the
// tap, and so does its rigid body's object. Ranked below any game picker, so it only sees the
// taps that nothing more particular took. The physics world brings it along.
class ColliderPicker : public EngineSystem {
  public:
    static constexpr int kRank = 0;

    explicit ColliderPicker(Engine& engine);
    ~ColliderPicker() override;

    // Sends the tap to the first collider under the screen point, seen from the main camera;
    // false when the ray meets nothing.
    static bool PickTap(Vec2 screenPoint);

  private:
    int picker_ = 0;
};

}  // namespace engine
