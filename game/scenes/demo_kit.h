#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/scenes/game_context.h"

// What every prototype scene shares: the camera over a board, a title with the keys that drive
// the scene, and the way back to the main menu.
namespace game::demo {

// The camera, a board of `boardSize` (width, depth) in the player's background, and the interface
// canvas with a title strip at the top (the title and a line of key hints) and a `MainMenu` button.
// Returns the canvas.
engine::SceneObject* AddDemoFrame(engine::Engine& e, const GameContext& context,
                                  const std::string& title, const std::string& keys,
                                  engine::Vec2 boardSize);

// A caption lying on the board at `at`, for naming what is shown there.
void AddBoardCaption(engine::Engine& e, engine::SceneObject* canvas, const std::string& name,
                     engine::Vec2 canvasPosition, const std::string& text);

// A round body piece: a lit sphere of `radius` in `color` on `parent`.
engine::SceneObject* AddBall(engine::Engine& e, const std::string& name, engine::Vec3 at,
                             float radius, engine::Vec4 color, engine::Transform* parent = nullptr,
                             int order = 0);

}  // namespace game::demo
