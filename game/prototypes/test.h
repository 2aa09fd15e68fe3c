#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/spline/clip_range.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"

namespace game {

// A body whose bones slide along a path as a group: one follower per bone and one for the head,
// each a window of the path, all moved by the same step every frame. W reverses the step.
class Test : public engine::Component {
  public:
    // One follower per bone, then the head; made by Init.
    std::vector<engine::Ref<engine::PathFollower>> follwer;
    std::vector<engine::Ref<engine::SceneObject>> bones;
    engine::Ref<engine::PathSpline> path;
    // The step per frame in path percent; not scaled by frame time.
    float speed = 0.01f;
    float divider = 5.0f;
    float cacheSpeed = 0.0f;

    // Puts every bone and then `head` on `path`, 0.8 world units apart, the head furthest along.
    void Init(engine::PathFollower* head);
    bool isInit() const { return isInit_; }

    void Update() override;
    void OnTap() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Slides the follower's window by `input`, keeping its width and keeping it on the path.
    static void Move(float input, engine::PathFollower& body);
    static engine::ClipRange Slide(engine::ClipRange range, double input);

  private:
    bool isInit_ = false;
};

}  // namespace game
