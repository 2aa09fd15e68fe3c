#include "engine/spline/path_follower_system.h"

#include <algorithm>

#include "engine/spline/path_follower.h"

namespace engine {

void PathFollowerSystem::Register(PathFollower& follower) {
    if (std::find(followers_.begin(), followers_.end(), &follower) == followers_.end()) {
        followers_.push_back(&follower);
    }
}

void PathFollowerSystem::Unregister(PathFollower& follower) {
    std::erase(followers_, &follower);
}

void PathFollowerSystem::AfterUpdate() {
    // Placing moves transforms only; no callback runs, so the list cannot change underneath.
    for (PathFollower* follower : followers_) {
        if (!follower->isDestroying()) {
            follower->Follow();
        }
    }
}

}  // namespace engine
