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
#include "game/puzzle/body_layout.h"
#include "game/puzzle/tangle_rules.h"
#include "game/records/save_data.h"
#include "game/snakes/exit_path.h"
#include "game/snakes/level_listener.h"
#include "game/snakes/path_shake.h"
#include "game/snakes/snake_flash.h"
#include "game/snakes/snake_head.h"
#include "game/snakes/snake_manager_sfx.h"
#include "game/snakes/snake_picker.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/vibration.h"

namespace game {
namespace {

// The head stops (and, once exits exist, leaves) this far along its path.
constexpr double kPathEnd = static_cast<double>(0.98f);

void SetColliderEnabled(engine::SceneObject& object, bool enabled) {
    if (auto* collider = object.GetComponent<engine::Collider>()) {
        collider->SetEnabled(enabled);
    }
}

bool Lists(const std::vector<engine::Ref<Snake>>& list, const Snake* snake) {
    return std::any_of(list.begin(), list.end(),
                       [snake](const engine::Ref<Snake>& entry) { return entry.get() == snake; });
}

// Drops `snake` from the list, and with it every entry whose snake is gone.
void Unlist(std::vector<engine::Ref<Snake>>& list, const Snake* snake) {
    std::erase_if(list, [snake](const engine::Ref<Snake>& entry) {
        const Snake* listed = entry.get();
        return !listed || listed == snake;
    });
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
    // The head comes on with the bones at readiness, so no contact of this snake can begin
    // before it may tangle.
    SetColliderEnabled(headFollower->object(), false);

    const float spacing =
        puzzle::kBoneSpacing / static_cast<float>(spline->CalculateLength(0.0, 1.0));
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

    // Fingers reach snakes through the picker, not through the colliders.
    engine().System<SnakePicker>();
    auto* body = object().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    manager = LevelListener::Instance;
    if (auto* skin = GetComponent<engine::SkinnedMeshRenderer>()) {
        skin->SetRootBone(bones[0].get());
    }

    StartSequence(EnableColliders());
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
        source = object().AddComponent<engine::AudioSource>();
    }
    audioSource = source->refAs<engine::AudioSource>();
    if (const LevelListener* level = manager.get()) {
        source->outputAudioMixerGroup = level->Sounds().sfxGroup;
    }
    Invoke("Delay", 0.3, [this] { Delay(); });
    if (object().childCount() >= 2) {
        tail = object().GetChild(object().childCount() - 2)->ref();
    }
}

void Snake::ShapeTail() {
    for (int i = 0; i < puzzle::kFirstLiveBone; ++i) {
        SetColliderEnabled(followers[static_cast<std::size_t>(i)]->object(), false);
    }
    for (int i = 0; i <= 5; ++i) {
        engine::SceneObject& bone = followers[static_cast<std::size_t>(i)]->object();
        const float drawn = puzzle::TailDrawScale(i);
        bone.transform().SetLocalScale(engine::Vec3{drawn});
        // The collider grows with the bone's scale; it keeps the model's taper. (A snake of
        // length 0 has its head among these followers.)
        if (auto* sphere = bone.GetComponent<engine::SphereCollider>(); sphere && drawn > 0.0f) {
            sphere->radius *= puzzle::TailScale(i) / drawn;
        }
    }
}

engine::Sequence Snake::EnableColliders() {
    co_await readinessDelay;
    isInit = true;
    if (bones.size() > 2 && bones[2]) {
        bones[2]->SetTag("Tail");
    }
    for (std::size_t i = puzzle::kFirstLiveBone; i < bones.size(); ++i) {
        if (bones[i]) {
            SetColliderEnabled(*bones[i], true);
        }
    }
    if (engine::PathFollower* h = head.get()) {
        SetColliderEnabled(h->object(), true);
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
    // A snake that reaches the end of its own path leaves, whether or not its way was clear.
    if (head->clipEnd() >= kPathEnd && !isExit) {
        MoveToExit();
    }
    if (isExit && head->clipEnd() == 1.0) {
        engine().Destroy(&object());
    }
}

bool Snake::RayMeetsObstacle(engine::Vec3 origin, engine::Vec3 direction, float distance,
                             bool backing) {
    engine::Physics::RaycastAll(origin, direction, distance, rayHits_);
    std::sort(rayHits_.begin(), rayHits_.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                  return a.distance < b.distance;
              });
    // The first thing the ray meets decides, but a backing snake slides back over the snakes it
    // lay on when it came to readiness: it slid off them on the way out, and over them lies its
    // way home.
    for (const engine::RaycastHit& hit : rayHits_) {
        const engine::SceneObject* hitObject = hit.object();
        if (hitObject && hitObject->CompareTag(kWallTag)) {
            return true;
        }
        const engine::Rigidbody* body = hit.rigidbody();
        if (!body || &body->transform() == &transform()) {
            return false;
        }
        const Snake* other = hitObject ? hitObject->GetComponentInParent<Snake>() : nullptr;
        if (backing && other && Lists(readinessTangles_, other) &&
            puzzle::LiesAbove(priority, other->priority)) {
            continue;
        }
        return other && !other->isExit;
    }
    return false;
}

void Snake::FixedUpdate() {
    if (input > 0.0f && !isExit) {
        if (const engine::PathFollower* h = head.get()) {
            const engine::Transform& t = h->transform();
            if (RayMeetsObstacle(t.position(), t.forward(), rayLength, false)) {
                Triggered();
            }
        }
    }
    if (input < 0.0f && !isExit) {
        if (const engine::SceneObject* tip = tail.get()) {
            const engine::Transform& t = tip->transform();
            if (RayMeetsObstacle(t.position(), -t.forward(), puzzle::kLookBehind, true)) {
                TailBlocked();
            }
        }
    }
}

void Snake::Triggered() {
    if (input == 0.0f) {
        return;
    }
    ShowRefusal();
    SuspendFollowers(true);
    input = 0.0f;
}

void Snake::ShowRefusal() {
    if (SnakeHead* visual = snakeHead.get()) {
        visual->Animate();
    }
    if (auto* flash = GetComponent<SnakeFlash>()) {
        flash->Flash(SnakeFlash::kRefused, 0.45, 1);
    }
    PlayOneShot(&SnakeManagerSFX::snakeCollide);
}

void Snake::PlayOneShot(engine::AudioClipRef SnakeManagerSFX::*clip) {
    if (const LevelListener* level = manager.get()) {
        PlaySound(level->Sounds().*clip);
    }
}

void Snake::PlaySound(engine::AudioClipRef clip) {
    if (engine::AudioSource* source = audioSource.get(); source && clip) {
        source->PlayOneShot(std::move(clip));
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
    ShowRefusal();
}

void Snake::OnTap() {
    LevelListener* level = manager.get();
    if (level && level->InputStopped()) {
        return;
    }
    if (level) {
        level->SnakeTapped();
    }
    const std::optional<puzzle::Verdict> verdict = JudgeTap(*this);
    if (!verdict) {
        return;
    }
    PlayOneShot(&SnakeManagerSFX::snakeTap);
    switch (*verdict) {
        case puzzle::Verdict::MayLeave:
            MoveToExit();
            break;
        case puzzle::Verdict::LiesUnder:
            if (level) {
                level->TapRefused(*this, *verdict);
            }
            // Refused: it says so on itself, and the device buzzes.
            ShowRefusal();
            Vibrate(Buzz::RefusedTap);
            ShakeWithSnakesAbove();
            break;
        case puzzle::Verdict::Blocked:
            if (level) {
                level->TapRefused(*this, *verdict);
            }
            SlideTowardObstacle();
            break;
    }
    // After the move: a tap that frees the last snake has counted its exit before the move is
    // spent, so it cannot fail the level.
    if (SaveData::isBossLevel && level) {
        level->MoveUsed();
    }
}

void Snake::ShakeWithSnakesAbove() {
    Shake();
    for (std::size_t i = 0; i < tangledSnakes.size(); ++i) {
        if (Snake* above = tangledSnakes[i].get();
            above && puzzle::LiesAbove(above->priority, priority)) {
            above->Shake();
        }
    }
}

void Snake::SlideTowardObstacle() {
    SuspendFollowers(false);
    const engine::PathFollower* h = head.get();
    if (!h) {
        return;
    }
    if (engine::Physics::RaycastAny(h->transform().position(), h->transform().forward(),
                                    rayLength)) {
        // Backing off from an obstacle right ahead; a snake still at its start cannot move back
        // and bumps instead.
        input = -calculatedSpeed;
        Invoke("AnimateHead", 0.01, [this] { AnimateHead(); });
    } else {
        input = calculatedSpeed;
    }
}

void Snake::MoveToExit() {
    PlayOneShot(&SnakeManagerSFX::snakeExit);
    PlayOneShot(&SnakeManagerSFX::exitCoin);
    isExit = true;
    if (isShakeing) {
        // A wobble left running would keep writing the authored points over the exit line.
        for (engine::Tween& tween : shakeTweens_) {
            tween.Kill();
        }
        shakeTweens_.clear();
        if (engine::PathSpline* p = path.get()) {
            RestorePathPoints(*p, cachePointsPos);
        }
        isShakeing = false;
    }
    CreateExitPath();
    if (LevelListener* level = manager.get()) {
        if (engine::PathFollower* h = head.get()) {
            level->ShowCoin(h->transform());
        }
    }
    SuspendFollowers(false);
    input = calculatedSpeed;
}

void Snake::CreateExitPath() {
    engine::PathSpline* p = path.get();
    const engine::PathFollower* h = head.get();
    if (!p || !h) {
        return;
    }
    const float before = static_cast<float>(p->CalculateLength(0.0, 1.0));
    // Where the head stands by its clip, even when its object was last placed a step ago.
    const engine::Vec3 headPosition = p->EvaluatePosition(h->percent());
    CreateExitLine(engine(), *p, h->clipEnd(), headPosition, minIndexForExitPath, length,
                   transform());
    const float after = static_cast<float>(p->CalculateLength(0.0, 1.0));
    calculatedSpeed = (1.0f / after) / divider;
    // Every bone keeps its distance from the path start while the path ahead changes.
    for (const auto& follower : followers) {
        if (engine::PathFollower* f = follower.get()) {
            f->SetClipEnd(before * static_cast<float>(f->clipEnd()) / after);
        }
    }
}

void Snake::OnBecameInvisible() {
    if (isExit) {
        engine().Destroy(&object());
    }
}

void Snake::Shake() {
    engine::PathSpline* p = path.get();
    if (isShakeing || isExit || !p) {
        return;
    }
    SuspendFollowers(false);
    isShakeing = true;
    if (cachePointsPos.empty()) {
        CapturePathPoints(*p, cachePointsPos);
    }
    shakeTweens_.clear();
    const int count = p->pointCount();
    if (count < 3) {
        // Nothing to wobble, and so no last point to end the shake: end it by itself.
        StartSequence(ShakeFalse());
        return;
    }
    float multi = 1.0f;
    for (int point = 2; point < count; ++point) {
        multi *= -0.5f;
        AnimatePoint(point, multi, p);
    }
}

void Snake::AnimatePoint(int pointIndex, float multi, engine::PathSpline* p) {
    if (!p) {
        return;
    }
    const engine::Ref<Snake> self = refAs<Snake>();
    engine::Tween tween = AnimatePathPoint(*p, pointIndex, multi);
    tween.SetLink(object()).OnComplete([self, pointIndex] {
        Snake* snake = self.get();
        engine::PathSpline* shaken = snake ? snake->path.get() : nullptr;
        if (!shaken) {
            return;
        }
        RestorePathPoints(*shaken, snake->cachePointsPos);
        if (pointIndex == shaken->pointCount() - 1) {
            snake->StartSequence(snake->ShakeFalse());
        }
    });
    shakeTweens_.push_back(tween);
}

engine::Sequence Snake::ShakeFalse() {
    co_await shakeSettle;
    isShakeing = false;
    shakeTweens_.clear();
    SettleTangles();
    // A snake that was shaken while sliding keeps its body following the path.
    if (input == 0.0f) {
        SuspendFollowers(true);
    }
}

bool Snake::AtRest() const {
    return isInit && input == 0.0f && !isExit && !isShakeing;
}

int Snake::TouchingPairs(const Snake& other) const {
    for (const Touch& touch : touching_) {
        if (touch.snake.get() == &other) {
            return touch.pairs;
        }
    }
    return 0;
}

void Snake::CountContact(Snake& other, int change) {
    std::erase_if(touching_, [](const Touch& touch) { return !touch.snake; });
    for (Touch& touch : touching_) {
        if (touch.snake.get() == &other) {
            touch.pairs = std::max(touch.pairs + change, 0);
            return;
        }
    }
    if (change > 0) {
        touching_.push_back({other.refAs<Snake>(), change});
    }
}

void Snake::Untangle(Snake& other) {
    Unlist(tangledSnakes, &other);
    Unlist(other.tangledSnakes, this);
}

void Snake::OnTriggerEnter(engine::Collider& other) {
    Snake* s = other.object().GetComponentInParent<Snake>();
    if (!s || s == this) {
        return;
    }
    CountContact(*s, 1);
    if (!puzzle::MayTangle(canTangled, priority, s->canTangled, s->priority) ||
        Lists(tangledSnakes, s) || isExit || s->isExit || isShakeing || s->isShakeing) {
        return;
    }
    // A level's tangles are the ones its bodies make where they come to readiness, and they only
    // ever end: a contact begun by a slide, bump, back-off or shake ties no knot, also where the
    // snake comes to rest. Two bodies resting where they were built touch as they did then, so
    // that contact is one of them; any other is one only when it was one at readiness.
    if (AtRest() && AtHome() && s->AtRest() && s->AtHome()) {
        if (!Lists(readinessTangles_, s)) {
            Unlist(readinessTangles_, nullptr);
            readinessTangles_.push_back(s->refAs<Snake>());
        }
    } else if (!Lists(readinessTangles_, s)) {
        return;
    }
    Unlist(tangledSnakes, nullptr);
    tangledSnakes.push_back(s->refAs<Snake>());
}

void Snake::OnTriggerExit(engine::Collider& other) {
    Snake* s = other.object().GetComponentInParent<Snake>();
    if (!s || s == this) {
        return;
    }
    CountContact(*s, -1);
    // A wobble may part two bodies for a moment: a shake settles the question when it ends.
    if (TouchingPairs(*s) == 0 && !isShakeing && !s->isShakeing) {
        Untangle(*s);
    }
}

void Snake::SettleTangles() {
    const std::vector<engine::Ref<Snake>> listed = tangledSnakes;
    for (const engine::Ref<Snake>& entry : listed) {
        if (Snake* s = entry.get(); s && !s->isShakeing && TouchingPairs(*s) == 0) {
            Untangle(*s);
        }
    }
    // A wobble may also have parted and rejoined a tangle of readiness while no contact counted.
    for (const engine::Ref<Snake>& entry : readinessTangles_) {
        Snake* s = entry.get();
        if (!s || s->isShakeing || s->isExit || isExit || TouchingPairs(*s) == 0) {
            continue;
        }
        if (!Lists(tangledSnakes, s)) {
            tangledSnakes.push_back(entry);
        }
        if (!Lists(s->tangledSnakes, this)) {
            s->tangledSnakes.push_back(refAs<Snake>());
        }
    }
}

bool Snake::AtHome() const {
    return awayFromHome() == 0.0;
}

double Snake::awayFromHome() const {
    const engine::PathFollower* tailTip = followers.empty() ? nullptr : followers[0].get();
    return tailTip ? tailTip->clipEnd() : 0.0;
}

}  // namespace game
