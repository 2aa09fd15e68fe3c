/*
 * Strings followers along one path and shifts their clip windows together. Init must succeed
 * first: it builds the follower list, spaces the windows and derives the step size, and until then
 * Update does nothing. Update settles the shared `speed` from the head's position and the W key,
 * then passes it through Move to Slide, which does the clamping.
 */
#include "game/prototypes/test.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace game {

void Test::Init(engine::PathFollower* head) {
    engine::PathSpline* spline = path.get();
    if (!spline || !head) {
        engine::Log::Error("Test: Init needs a path and a head follower");
        return;
    }
    const double length = spline->CalculateLength();
    // One frame's step as a fraction of the path: 1 / `divider` world units, so 0.2 units with the
    // default 5. `speed` stays 0 until W is pressed.
    cacheSpeed = static_cast<float>(1.0 / length / divider);
    speed = 0.0f;
    follwer.clear();
    for (const engine::Ref<engine::SceneObject>& bone : bones) {
        if (engine::SceneObject* o = bone.get()) {
            auto* follower = o->AddComponent<engine::PathFollower>();
            follower->SetSpline(spline);
            follwer.push_back(follower->refAs<engine::PathFollower>());
        }
    }
    head->SetSpline(spline);
    // The head has to go in last: Update reads back() as the head, and the index sets each
    // follower's place on the path.
    follwer.push_back(head->refAs<engine::PathFollower>());
    for (std::size_t i = 0; i < follwer.size(); ++i) {
        engine::PathFollower* f = follwer[i].get();
        f->SetStartPosition(1.0);
        // The first follower's end falls before the path start and is held at 0 with the second.
        f->SetClipEnd(0.79999995 / length * (static_cast<double>(i) - 1.0));
        f->RebuildImmediate();
    }
    auto* body = object().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    isInit_ = true;
}

void Test::Update() {
    if (!isInit_ || follwer.empty()) {
        return;
    }
    // Slide clamps the end to exactly 1.0, so an exact comparison can spot the head's arrival.
    // Stopping everyone keeps the bones from sliding on and bunching up behind it. W is read
    // afterwards, so a press in the same frame can still set the group moving again.
    if (const engine::PathFollower* last = follwer.back().get(); last && last->clipEnd() == 1.0) {
        speed = 0.0f;
    }
    if (engine().System<engine::Input>().GetKeyDown(engine::Key::W)) {
        cacheSpeed = -cacheSpeed;
        speed = cacheSpeed;
    }
    for (const engine::Ref<engine::PathFollower>& f : follwer) {
        if (engine::PathFollower* follower = f.get()) {
            Move(speed, *follower);
        }
    }
}

void Test::OnTap() {
    engine::Log::Info("Mouse Down");
}

void Test::OnTriggerEnter(engine::Collider& /*other*/) {
    engine::Log::Info("Triugger");
}

// Both ends are clamped with the width set aside, so the window stops at the path's end instead of
// shrinking: 0.25 to 0.5 moved by 0.6 gives 0.75 to 1.0. The width must lie between 0 and 1, or
// the clamp limits would be reversed.
engine::ClipRange Test::Slide(engine::ClipRange range, double input) {
    const double width = range.end - range.start;
    engine::ClipRange out;
    out.start = std::clamp(range.start + input, 0.0, 1.0 - width);
    out.end = std::clamp(range.end + input, width, 1.0);
    return out;
}

void Test::Move(float input, engine::PathFollower& body) {
    engine::ClipRange range{body.clipStart(), body.clipEnd()};
    range = Slide(range, input);
    body.SetClipRange(range.start, range.end);
}

}  // namespace game
