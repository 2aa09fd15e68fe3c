#include "game/snakes/snake.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/mesh/skinned_mesh_renderer.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/snakes/snake_head.h"

namespace game {
namespace {

// The single-precision 0.8 rounded down: bones sit one step below 0.8 world units apart.
constexpr float kBoneSpacing = 0.79999995f;
// The head stops (and, once exits exist, leaves) this far along its path.
constexpr double kPathEnd = static_cast<double>(0.98f);
constexpr float kLookBehind = 1.0f;

void SetColliderEnabled(engine::SceneObject& object, bool enabled) {
    if (auto* collider = object.GetComponent<engine::Collider>()) {
        collider->SetEnabled(enabled);
    }
}

}  // namespace

void Snake::Init(engine::PathFollower* headFollower) {
    engine::PathSpline* spline = path.get();
    const float pathLength = static_cast<float>(spline->CalculateLength(0.0, 1.0));
    calculatedSpeed = (1.0f / pathLength) / divider;

    std::reverse(bones.begin(), bones.end());
    followers.clear();
    for (const auto& bone : bones) {
        auto* follower = bone->AddComponent<engine::PathFollower>();
        follower->SetSpline(spline);
        followers.push_back(follower->refAs<engine::PathFollower>());
    }
    head = headFollower->refAs<engine::PathFollower>();
    if (auto* visual = headFollower->GetComponent<SnakeHead>()) {
        snakeHead = visual->refAs<SnakeHead>();
    }
    headFollower->SetSpline(spline);
    followers.push_back(head);

    const float spacing = kBoneSpacing / static_cast<float>(spline->CalculateLength(0.0, 1.0));
    for (std::size_t i = 0; i < followers.size(); ++i) {
        engine::PathFollower& follower = *followers[i];
        follower.SetStartPosition(1.0);
        // Follower 0 asks for one spacing before the start and is clamped to it, so the tail tip
        // and the bone after it both start at percent 0.
        follower.SetClipEnd(spacing * (static_cast<float>(i) - 1.0f));
        // Placed now rather than at the next frame, so no collider lingers where it was built.
        follower.RebuildImmediate();
    }
    ShapeTail();

    auto* body = object().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    manager = SnakeTangleManager::Instance;
    if (auto* skin = GetComponent<engine::SkinnedMeshRenderer>()) {
        skin->SetRootBone(bones[0].get());
    }

    StartSequence(EnableColliders());
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
        source = object().AddComponent<engine::AudioSource>();
    }
    audioSource = source->refAs<engine::AudioSource>();
    if (const SnakeTangleManager* level = manager.get()) {
        source->outputAudioMixerGroup = level->Sfx.sfxGroup;
    }
    Invoke("Delay", 0.3, [this] { Delay(); });
    if (object().childCount() >= 2) {
        tail = object().GetChild(object().childCount() - 2)->ref();
    }
}

void Snake::ShapeTail() {
    SetColliderEnabled(followers[0]->object(), false);
    SetColliderEnabled(followers[1]->object(), false);
    followers[0]->transform().SetLocalScale(engine::Vec3{0.0f});
    followers[1]->transform().SetLocalScale(engine::Vec3{0.2f});
    followers[2]->transform().SetLocalScale(engine::Vec3{0.5f});
    for (int i = 3; i <= 5; ++i) {
        followers[i]->transform().SetLocalScale(engine::Vec3{static_cast<float>(i + 4) * 0.1f});
    }
}

engine::Sequence Snake::EnableColliders() {
    co_await readinessDelay;
    isInit = true;
    if (bones.size() > 2 && bones[2]) {
        bones[2]->SetTag("Tail");
    }
    for (std::size_t i = 2; i < bones.size(); ++i) {
        if (bones[i]) {
            SetColliderEnabled(*bones[i], true);
        }
    }
}

void Snake::Delay() {
    SuspendFollowers(true);
}

void Snake::SuspendFollowers(bool suspend) {
    for (const auto& follower : followers) {
        if (engine::PathFollower* f = follower.get()) {
            f->suspended = suspend;
        }
    }
}

void Snake::Update() {
    if (!isInit || input == 0.0f) {
        return;
    }
    // One step for the whole frame, so a stop raised half-way still moves the rest of the body.
    const float step =
        input * static_cast<float>(engine().time().deltaTime) * static_cast<float>(speed);
    for (const auto& follower : followers) {
        if (engine::PathFollower* f = follower.get()) {
            Move(step, *f);
        }
        if (object().isDestroying()) {
            return;
        }
    }
}

void Snake::Move(float step, engine::PathFollower& follower) {
    const float from = static_cast<float>(follower.clipStart());
    const float to = static_cast<float>(follower.clipEnd());
    const float width = to - from;
    // A window never gets narrower, so no bone can back past the place it started from.
    const float newFrom = from + step < 0.0f ? 0.0f : std::min(from + step, 1.0f - width);
    const float newTo = to + step < width ? width : std::min(to + step, 1.0f);
    follower.SetClipRange(newFrom, newTo);

    if (followers[0]->clipEnd() == 0.0) {
        input = 0.0f;
    }
    const double headEnd = head->clipEnd();
    if (headEnd >= kPathEnd && !isExit) {
        ReachedPathEnd();
    }
    if (isExit && headEnd == 1.0) {
        engine().Destroy(&object());
    }
}

void Snake::ReachedPathEnd() {
    // Until a snake can leave the board, the end of its path only stops it.
    input = 0.0f;
}

bool Snake::RayMeetsStayingSnake(engine::Vec3 origin, engine::Vec3 direction,
                                 float distance) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, distance)) {
        return false;
    }
    const engine::Rigidbody* body = hit.rigidbody();
    if (!body || &body->transform() == &transform()) {
        return false;
    }
    const engine::SceneObject* hitObject = hit.object();
    const Snake* other = hitObject ? hitObject->GetComponentInParent<Snake>() : nullptr;
    return other && !other->isExit;
}

void Snake::FixedUpdate() {
    if (input > 0.0f && !isExit) {
        if (const engine::PathFollower* h = head.get()) {
            const engine::Transform& t = h->transform();
            if (RayMeetsStayingSnake(t.position(), t.forward(), rayLength)) {
                Triggered();
            }
        }
    }
    if (input < 0.0f && !isExit) {
        if (const engine::SceneObject* tip = tail.get()) {
            const engine::Transform& t = tip->transform();
            if (RayMeetsStayingSnake(t.position(), -t.forward(), kLookBehind)) {
                TailBlocked();
            }
        }
    }
}

void Snake::Triggered() {
    if (input == 0.0f) {
        return;
    }
    if (SnakeHead* visual = snakeHead.get()) {
        visual->Animate();
    }
    PlayOneShot(&SnakeManagerSFX::snakeCollide);
    SuspendFollowers(true);
    input = 0.0f;
}

void Snake::PlayOneShot(engine::AudioClipRef SnakeManagerSFX::*clip) {
    const SnakeTangleManager* level = manager.get();
    engine::AudioSource* source = audioSource.get();
    if (level && source && level->Sfx.*clip) {
        source->PlayOneShot(level->Sfx.*clip);
    }
}

void Snake::TailBlocked() {
    if (input == 0.0f) {
        return;
    }
    SuspendFollowers(true);
    input = 0.0f;
}

void Snake::AnimateHead() {
    if (input != 0.0f) {
        return;
    }
    if (SnakeHead* visual = snakeHead.get()) {
        visual->Animate();
    }
}

}  // namespace game
