#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class Snake;

// The tutorial's pointing hand on the board: it finds a snake that may leave now and rests its
// fingertip on that snake's body, with a ripple that says "tap here". It keeps off the
// interface's texts: the hand turns to come from another side, or points at another part of the
// body, or at another snake that may leave, rather than lie under a text or over it.
class TutorialPointer : public engine::Component {
  public:
    // Seconds between looks for the snake to point at.
    double retargetSeconds = 0.25;
    // When set, the hand points at this snake and looks for no other (the hint's hand).
    engine::Ref<Snake> pinned;
    // Interface elements the ripple and the hand keep off while they show.
    std::vector<engine::Ref<engine::SceneObject>> keepOff;

    void Update() override;
    const Snake* target() const { return pinned.get() ? pinned.get() : target_.get(); }
    // Quarter turns of the hand about the up axis through its fingertip; at 0 the finger comes
    // from the lower right of the screen.
    int quarterTurns() const { return placement_.quarterTurns; }
    // Whether the hand at its place lies clear of the screen's edges and of `keepOff`.
    bool clear() const { return placement_.clear; }

  private:
    struct Placement {
        int bone = -1;  // into the snake's bones; -1 for the middle of the body
        int quarterTurns = 0;
        bool clear = false;
    };
    void FindTarget();
    // The first placement over `snake`, from the middle of the body outward and from the usual
    // side round, at which the whole hand lies clear, or else at which its ripple does (then
    // not `clear`); nothing when not even the ripple can.
    std::optional<Placement> Place(const Snake& snake) const;

    engine::Ref<Snake> target_;
    Placement placement_;
    double sinceLook_ = 1e9;
    double clock_ = 0.0;
};

}  // namespace game
