#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// The positions a steered head leaves behind it, newest first. A node is an index into it:
// 0 is the newest point, size - 1 the oldest.
using Trail = std::deque<engine::Vec3>;

// One part of a steered snake's tail: it keeps `margin` behind the object in front of it by
// walking the trail the head leaves.
class TailPart : public engine::Component {
  public:
    // The object this part follows: the head for the first part, otherwise the part in front.
    engine::Ref<engine::SceneObject> parent;
    float margin = 0.5f;

    // Moves onto the trail, `margin` behind `parent`, and returns the node it now faces. The
    // walk starts at the oldest point and goes newer while the next point still lies within the
    // distance left to close.
    std::size_t FollowTrail(const Trail& path);
};

}  // namespace game
