#pragma once

#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "game/puzzle/shapes.h"

namespace engine {
class Camera;
}

namespace game {

class Snake;

// The road from a finger to a snake: the input layer hands over the screen point, the main
// camera turns it into a point on the board, and the finger rule (finger_pick.h) chooses among
// the snakes lying there. The live game and every scripted tap go this one way. Brought along
// by the first snake that is laid on its path.
class SnakePicker : public engine::EngineSystem {
  public:
    // Asked before the collision world's collider picking.
    static constexpr int kRank = 100;
    // A fingertip's reach: about 7 mm, in screen points of 1/160 inch.
    static constexpr float kFingerRadiusPoints = 44.0f;
    // Interface units per screen point: the 1080 x 1920 layout is a phone 411 points across.
    static constexpr float kLayoutUnitsPerPoint = 2.625f;

    explicit SnakePicker(engine::Engine& engine);
    ~SnakePicker() override;

    // The snake a finger at this screen point lands on, or null: snakes that are not yet ready
    // or already leaving are never picked.
    Snake* Pick(engine::Vec2 screenPoint) const;
    // The finger's reach in world units on the board, seen through the main camera at this
    // screen point; nothing without a main camera that sees the board.
    std::optional<float> FingerRadius(engine::Vec2 screenPoint) const;

    // The snake's body as the finger meets it, in board coordinates: every follower from the
    // tail tip to the head, each as wide as it is drawn.
    static void BodyOnBoard(const Snake& snake, std::vector<puzzle::Circle>& out);
    // Where a ray through the screen point meets the board (y = 0).
    static std::optional<engine::Vec2> BoardPoint(const engine::Camera& camera,
                                                  engine::Vec2 screenPoint);

  private:
    bool Tap(engine::Vec2 screenPoint);

    int picker_ = 0;
};

}  // namespace game
