#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class PlayerController;

// Runs the steer-and-eat snake: steers it every physics step while it lives, keeps a
// collectable on the board (the first one in the head's way, later ones at random free spots)
// and, on death, stops the head and shows the "Try again" panel.
class ClassicSnakeDemo : public engine::Component {
  public:
    engine::Ref<PlayerController> player;
    engine::Ref<engine::SceneObject> tryAgainPanel;
    // Shows how many collectables were eaten.
    engine::Ref<engine::Text> eatenText;
    // Builds one collectable: a trigger tagged "Collectable".
    engine::ObjectTemplate collectable;
    // Collectables land inside this half-size around the origin, on the board.
    engine::Vec2 fieldHalfSize{7.0f, 12.0f};
    // How far a new collectable keeps from the head and every tail part.
    float clearance = 1.5f;
    // Where the first collectable lies, relative to the head.
    engine::Vec3 firstOffset{0.0f, 0.0f, 3.0f};

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Unwires the demo's reaction to death; the head then dies unheard.
    void StopListening();

    bool alive() const { return alive_; }
    // How often the death event reached the demo, counting any after the first.
    int deaths() const { return deaths_; }
    int eaten() const { return eaten_; }
    // The collectable on the board now, if any.
    engine::SceneObject* current() const { return current_.get(); }

  private:
    void Spawn(engine::Vec3 at);
    engine::Vec3 FreeSpot() const;
    void Die();

    engine::Ref<engine::SceneObject> current_;
    engine::Event<>::Handle deathListeners_ = 0;
    bool alive_ = true;
    bool spawned_ = false;
    int deaths_ = 0;
    int eaten_ = 0;
};

}  // namespace game
