/*
 * Ties each scene name to the function that builds that scene. Every lambda holds its own shared
 * pointer to the one context, so the context lives on after the caller lets go of it, for as long
 * as a builder stays registered. The pointer must not be null, since it is dereferenced when a
 * scene is built, not here.
 */
#include "game/scenes/scenes.h"

#include "engine/core/engine.h"

namespace game {

void RegisterScenes(engine::Engine& engine, std::shared_ptr<GameContext> context) {
    engine.scenes().Register(kConsentScene,
                             [context](engine::Engine& e) { BuildConsentScene(e, *context); });
    engine.scenes().Register(kSplashScene,
                             [context](engine::Engine& e) { BuildSplashScene(e, *context); });
    engine.scenes().Register(kMainMenuScene,
                             [context](engine::Engine& e) { BuildMainMenuScene(e, *context); });
    engine.scenes().Register(kGamePlayScene,
                             [context](engine::Engine& e) { BuildGamePlayScene(e, *context); });
    engine.scenes().Register(kClassicSnakeScene,
                             [context](engine::Engine& e) { BuildClassicSnakeScene(e, *context); });
    engine.scenes().Register(kSplineBodiesScene,
                             [context](engine::Engine& e) { BuildSplineBodiesScene(e, *context); });
    engine.scenes().Register(kUtilitiesScene,
                             [context](engine::Engine& e) { BuildUtilitiesScene(e, *context); });
}

}  // namespace game
