#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/prototypes/tail_part.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// The head of the steer-and-eat snake. It leaves a trail of points 0.2 apart as it moves, and
// its tail parts walk that trail. It eats what is tagged "Collectable"; touching anything tagged
// "Player" other than its first `startingLength` tail parts is its death. It needs a rigid body
// and a sound source on its own object. Nothing here steers it: whoever runs the scene calls
// Movement once every physics step.
class PlayerController : public engine::Component {
  public:
    float speed = 0.0f;
    // Degrees per second per unit of steering input.
    float turningSpeed = 0.0f;
    // The initial trail's length in world units, and how many leading tail parts the head may
    // touch without dying.
    unsigned int startingLength = 3;
    Trail path;
    std::vector<engine::Ref<TailPart>> tail;
    engine::AudioClipRef bite_sfx;
    engine::AudioClipRef death_sfx;
    engine::Event<> deathEvent;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One physics step of steering ("Horizontal") and pushing forward ("Jump" boosts).
    void Movement();
    void HandlePlayerCollision(engine::Collider& other);

    static constexpr float kJumpBoost = 1.6f;

  private:
    engine::Ref<engine::Rigidbody> rb;
    float pathNodeSpacing = 0.2f;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
