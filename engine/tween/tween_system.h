#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

struct TweenState;

// Runs every tween of the engine after delayed calls and timed sequences, each on its clock.
class TweenSystem : public EngineSystem {
  public:
    explicit TweenSystem(Engine& engine);

    void Add(std::shared_ptr<TweenState> state);
    int activeCount() const { return static_cast<int>(tweens_.size()); }

    void AfterSequences() override;

  private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
