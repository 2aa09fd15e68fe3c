#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "game/puzzle/rules.h"

namespace engine {
class Transform;
}

namespace game {

class Snake;
struct SnakeManagerSFX;

// What snakes and traps tell the level they lie on, and the little they ask of it. The level
// manager implements it; snakes know nothing else of the level, so they can be built and
// played on a bare board as well.
class LevelListener {
  public:
    // The listener of the level on the board, claimed by the level manager when it wakes; empty
    // once it is gone.
    static inline engine::Ref<LevelListener> Instance;

    // While set, taps on snakes are ignored and traps walk silently.
    virtual bool InputStopped() const = 0;
    // Every snake has committed to leave: the level is won, and traps let leaving snakes pass.
    virtual bool LevelWon() const = 0;
    // The level's sound bank: snakes play its clips on their own sources, routed to its group.
    virtual const SnakeManagerSFX& Sounds() const = 0;
    virtual void PlaySound(engine::AudioClipRef clip) = 0;

    // A tap reached a snake while input was open.
    virtual void SnakeTapped() = 0;
    // A tap on a resting snake was refused: it lies under others, or its way out is blocked.
    // Told before the snake shakes or slides, while it still lies where it was tapped.
    virtual void TapRefused(const Snake& /*snake*/, puzzle::Verdict /*verdict*/) {}
    // A snake committed to leave from `coinPos`: its coin, and its exit counted.
    virtual void ShowCoin(engine::Transform& coinPos) = 0;
    // A boss level's tap was accepted.
    virtual void MoveUsed() = 0;
    // A trap caught a snake.
    virtual void Trapped() = 0;
    // The generator finished building `snake` for this level.
    virtual void SnakeBuilt(Snake& snake) = 0;

  protected:
    LevelListener() = default;
    LevelListener(const LevelListener&) = default;
    LevelListener& operator=(const LevelListener&) = default;
    ~LevelListener() = default;
};

}  // namespace game
