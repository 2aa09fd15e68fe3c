#pragma once

#include <memory>

#include "game/scenes/game_context.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kConsentScene = "Consent";
inline constexpr const char* kSplashScene = "SplashScreen";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGamePlayScene = "GamePlay";
// The prototype scenes, each on its own beside the game.
inline constexpr const char* kClassicSnakeScene = "ClassicSnake";
inline constexpr const char* kSplineBodiesScene = "SplineBodies";
inline constexpr const char* kUtilitiesScene = "Utilities";

void BuildConsentScene(engine::Engine& e, const GameContext& context);
void BuildSplashScene(engine::Engine& e, const GameContext& context);
void BuildMainMenuScene(engine::Engine& e, const GameContext& context);
void BuildGamePlayScene(engine::Engine& e, const GameContext& context);
void BuildClassicSnakeScene(engine::Engine& e, const GameContext& context);
void BuildSplineBodiesScene(engine::Engine& e, const GameContext& context);
void BuildUtilitiesScene(engine::Engine& e, const GameContext& context);

// Registers the game's scenes and the prototype scenes; each is built from the context as it is
// when the scene loads.
void RegisterScenes(engine::Engine& engine, std::shared_ptr<GameContext> context);

}  // namespace game
