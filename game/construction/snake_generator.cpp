#include "game/construction/snake_generator.h"

#include "engine/core/log.h"

namespace game {

void SnakeGenerator::SetVertexData() {
    if (snakeData) {
        tempArray = snakeData->ForSkin(SelectedSkin);
    }
}

// Interim: the body build lands with the spline, skinning and physics pieces of the engine.
engine::Sequence SnakeGenerator::GenerateSnake(SnakeProperties /*record*/) {
    engine::Log::Warning("SnakeGenerator: snake bodies are not built yet");
    co_return;
}

SnakeGenerator* CreateSnakeGenerator(engine::Engine& engine, std::shared_ptr<LevelData> data,
                                     engine::Transform* parent) {
    auto* generator = engine.CreateObject("SnakeGenerator", parent)->AddComponent<SnakeGenerator>();
    generator->snakeData = std::move(data);
    return generator;
}

}  // namespace game
