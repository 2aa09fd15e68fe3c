#include "game/levelplay/snake_level.h"

#include <algorithm>

#include "game/construction/snake_generator.h"

namespace game {

void SnakeLevel::InitSnakes() {
    // The generator's working copy of skinning records only shrinks, so the longest body must be
    // built first.
    std::stable_sort(
        snakes.begin(), snakes.end(),
        [](const SnakeProperties& a, const SnakeProperties& b) { return a.length > b.length; });
    StartSequence(GenerateSnakes());
}

engine::Sequence SnakeLevel::GenerateSnakes() {
    if (SnakeGenerator* generator = snakeGenerator.get()) {
        generator->levelName = object().name();
        generator->SetVertexData();
    }
    // Lets the generator's first frame capture its template points before the first build.
    co_await delay0_1;
    for (int i = 0; i < static_cast<int>(snakes.size()); ++i) {
        SnakeGenerator* generator = snakeGenerator.get();
        if (!generator) {
            co_return;
        }
        generator->snakeIndex = i;
        engine::SequenceHandle build =
            generator->StartSequence(generator->GenerateSnake(snakes[i]));
        co_await build;
    }
}

}  // namespace game
