#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/content/level_content.h"
#include "game/snakes/snake_properties.h"

namespace game {

class SnakeGenerator;
class Trap;
class WayGlow;

// One authored level: its snakes and the generator that builds them.
class SnakeLevel : public engine::Component {
  public:
    engine::Ref<SnakeGenerator> snakeGenerator;
    std::vector<SnakeProperties> snakes;
    bool isBossLevel = false;
    int totalMoves = 0;
    // The level file's record the level was laid out from; none for a level wired by hand.
    std::shared_ptr<const content::LevelRecord> record;
    // The level's walking traps in record order, once its content is laid out.
    std::vector<engine::Ref<Trap>> traps;
    // The glows on the ways those traps cross.
    std::vector<engine::Ref<WayGlow>> wayGlows;
    // Lays out the level's paths, walls and traps under its object when the level is shown, so
    // a scene that carries hundreds of levels holds only the one played.
    std::function<void(SnakeLevel&)> buildContent;

    // Runs `buildContent` unless the level is laid out already; level start calls it while the
    // level is still hidden, so what it builds wakes with the level.
    void BuildContent();
    // The level left the board: what `buildContent` laid out goes (its snakes' records and
    // traps with it) and is laid out again if the level is shown again. Without it, a session
    // that goes from level to level through Next would keep every level it played until the
    // scene closes.
    void ReleaseContent();

    // Sorts the snakes longest first and starts building them one after another.
    void InitSnakes();

    // How much building one frame may take, counted in bones (each costs about the same: its
    // stretch of bent mesh, its weights, its follower and collider): 240 bones take about 4 ms
    // on the development machine, so even a level of 60 snakes is up in a few frames and no
    // frame of the loading overlay stalls. Counting work instead of reading a clock keeps
    // headless runs repeatable.
    static constexpr int kBonesPerFrame = 240;

  private:
    engine::Sequence GenerateSnakes();

    bool laidOut_ = false;

    engine::WaitForSeconds delay0_1{0.1};
    engine::NextFrame nextFrame;
};

}  // namespace game
