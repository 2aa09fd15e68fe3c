#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "game/content/level_content.h"

namespace game {

// A level played on its own, outside the catalogue's order and the saved progress: the level
// editor's Play and the daily puzzle. Level start, the outcomes and the ads run as for any level;
// what differs is said here. The saved level and boss numbers are neither read nor written.
struct SinglePlay {
    content::LevelRecord level;  // plays as a boss level when it has a move budget
    std::string kind;            // what it is to the dump and the log: "daily", "editor"
    std::string title;           // in place of "Level N"
    std::string returnScene;     // where Next and Main menu lead
    // Whether the exit coins and the completion's reward are paid.
    bool paysCoins = true;
    // Runs once when the level is won, with the stars the clear paid; banks and returns the
    // reward the completion shows (the rewarded offers may multiply it as for any level). None:
    // no reward, and the stars are shown but not kept.
    std::function<int(int snakes, int stars)> onWon;
};

// The single play the next gameplay scene plays instead of the catalogue; none for the
// catalogue. The scenes a single play returns to clear it.
class SinglePlaySystem : public engine::EngineSystem {
  public:
    using EngineSystem::EngineSystem;
    std::shared_ptr<const SinglePlay> next;
};

}  // namespace game
