#include "game/levelplay/snake_level.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/construction/snake_generator.h"

namespace game {

void SnakeLevel::BuildContent() {
    if (buildContent && !laidOut_) {
        laidOut_ = true;
        buildContent(*this);
    }
}

void SnakeLevel::ReleaseContent() {
    if (!buildContent || !laidOut_) {
        return;
    }
    laidOut_ = false;
    StopAllSequences();
    snakes.clear();
    traps.clear();
    // Copied first: destroying detaches from the child list.
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) {
        engine().Destroy(&child->object());
    }
}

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
    int bonesThisFrame = 0;
    for (int i = 0; i < static_cast<int>(snakes.size()); ++i) {
        SnakeGenerator* generator = snakeGenerator.get();
        if (!generator) {
            co_return;
        }
        generator->snakeIndex = i;
        if (generator->savingMeshData) {
            // Authoring weighs each body afresh, step by step.
            engine::SequenceHandle build =
                generator->StartSequence(generator->GenerateSnake(snakes[i]));
            co_await build;
            continue;
        }
        // The first snake of a frame is always built, however long it is.
        const int bones = generator->BoneCount(snakes[i]);
        if (bonesThisFrame > 0 && bonesThisFrame + bones > kBonesPerFrame) {
            bonesThisFrame = 0;
            co_await nextFrame;
            generator = snakeGenerator.get();
            if (!generator) {
                co_return;
            }
        }
        generator->BuildImmediate(snakes[i]);
        bonesThisFrame += bones;
    }
}

}  // namespace game
