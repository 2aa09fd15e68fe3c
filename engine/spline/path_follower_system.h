#pragma once

#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class PathFollower;

// Places every enabled follower after the per-frame callbacks, so a window moved in Update shows
// in the same frame.
class PathFollowerSystem : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;

    void Register(PathFollower& follower);
    void Unregister(PathFollower& follower);
    std::size_t followerCount() const { return followers_.size(); }

    void AfterUpdate() override;

  private:
    std::vector<PathFollower*> followers_;
};

}  // namespace engine
