#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioSource;
class Collider;
class PathFollower;
class PathSpline;
}  // namespace engine

namespace game {

class LevelListener;
class SnakeHead;
struct SnakeManagerSFX;

// A snake lying on its own path: every bone and the head ride a path follower, and sliding the
// snake shifts every follower's clip window by the same amount of path percent.
class Snake final : public engine::Component {
  public:
    engine::Ref<engine::PathSpline> path;
    std::vector<engine::Ref<Snake>> tangledSnakes;
    std::int32_t priority = 0;
    std::int32_t speed = 180;
    std::int32_t minIndexForExitPath = 0;
    float rayLength = 1.0f;
    bool canTangled = false;
    bool isExit = false;
    std::int32_t length = 0;
    // Path percent per second and speed unit while sliding; signed by the direction.
    float input = 0.0f;
    // From the bone next to the head to the tail tip until Init reverses them.
    std::vector<engine::Ref<engine::SceneObject>> bones;
    bool isInit = false;

    // Puts the body on `path` (the generator has set the authored values) and starts readiness.
    void Init(engine::PathFollower* head);
    // Stops a snake that bumped into another one head first.
    void Triggered();
    // Stops a snake whose tail backed into another one.
    void TailBlocked();

    // Wobbles the path for a second to show that something lies on this snake; a second call
    // while it wobbles, or a call on a snake already leaving, changes nothing.
    void Shake();
    void AnimatePoint(int pointIndex, float multi, engine::PathSpline* path);

    void Update() override;
    void FixedUpdate() override;
    // The player's tap on any part of the snake.
    void OnTap() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnBecameInvisible() override;

    // Followers stop re-placing their bones while the snake rests.
    void SuspendFollowers(bool suspend);

    float calculatedSpeedValue() const { return calculatedSpeed; }
    const std::vector<engine::Ref<engine::PathFollower>>& followerList() const { return followers; }
    engine::PathFollower* headFollower() const { return head.get(); }
    bool shaking() const { return isShakeing; }
    // How far the body stands ahead of the placement it was built in, in path percent: 0 at
    // home, more after a slide that has not been backed off all the way.
    double awayFromHome() const;

  private:
    void ShapeTail();
    engine::Sequence EnableColliders();
    void Delay();
    void Move(float step, engine::PathFollower& follower);
    void AnimateHead();
    // The snake shows on itself that it cannot go: its head squashes, its outline pulses red and
    // the collide sound plays.
    void ShowRefusal();
    // Whether the first thing `ray` meets within `distance` stops a slide: a wall, or another
    // snake that is not leaving. Traps do not: they catch what slides into them. `backing`: the
    // tail's look behind, which passes over the snakes this one lay on at readiness.
    bool RayMeetsObstacle(engine::Vec3 origin, engine::Vec3 direction, float distance,
                          bool backing);
    // Something lies on this snake: it shakes, and so does every snake lying on it.
    void ShakeWithSnakesAbove();
    // On top, but its way out is blocked: slide up to the obstacle, or back off from it when it
    // lies right ahead.
    void SlideTowardObstacle();
    void MoveToExit();
    void CreateExitPath();
    engine::Sequence ShakeFalse();
    // Ready, still, not shaking and not leaving.
    bool AtRest() const;
    // The body lies where it was built.
    bool AtHome() const;
    int TouchingPairs(const Snake& other) const;
    void CountContact(Snake& other, int change);
    void Untangle(Snake& other);
    // Once a shake is over: ends the tangles whose bodies parted while it wobbled them, and
    // lists again those of readiness whose bodies touch.
    void SettleTangles();
    void PlaySound(engine::AudioClipRef clip);
    // Plays one of the level's sounds on this snake's own source.
    void PlayOneShot(engine::AudioClipRef SnakeManagerSFX::*clip);

    float calculatedSpeed = 0.0f;
    float divider = 8.0f;
    std::vector<engine::Ref<engine::PathFollower>> followers;
    engine::Ref<engine::PathFollower> head;
    engine::Ref<SnakeHead> snakeHead;
    engine::Ref<LevelListener> manager;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::SceneObject> tail;
    std::vector<engine::Vec3> cachePointsPos;
    bool isShakeing = false;
    // The point wobbles of the running shake, stopped if the snake commits to leave meanwhile.
    std::vector<engine::Tween> shakeTweens_;
    // Collider pairs touching between this snake and each other snake, counted in every state,
    // so that a tangle ends exactly when the last pair parts.
    struct Touch {
        engine::Ref<Snake> snake;
        int pairs = 0;
    };
    std::vector<Touch> touching_;
    // The snakes this one was tangled with at readiness: the only ones it can be tangled with,
    // whenever their bodies touch.
    std::vector<engine::Ref<Snake>> readinessTangles_;
    std::vector<engine::RaycastHit> rayHits_;  // reused by the look-ahead and the look behind
    engine::WaitForSeconds readinessDelay{0.1};
    engine::WaitForSeconds shakeSettle{0.1};
};

}  // namespace game
