#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/spline/spline_curve.h"

namespace game::content {

// Plain records of the level files (see content/levels). Points are board coordinates (x, z);
// the board lies at y = 0. Every default is the record default of the field it fills.

struct PathRecord {
    engine::SplineType type = engine::SplineType::CatmullRom;
    std::vector<engine::Vec2> points;

    bool operator==(const PathRecord&) const = default;
};

struct SnakeRecord {
    PathRecord path;
    engine::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int length = 0;
    int priority = 0;
    int minIndexForExit = 0;
    bool canTangle = false;

    bool operator==(const SnakeRecord&) const = default;
};

struct TrapRecord {
    float delay = 0.0f;
    std::vector<engine::Vec2> route;

    bool operator==(const TrapRecord&) const = default;
};

struct WallRecord {
    engine::Vec2 center{0.0f};
    engine::Vec2 size{0.0f};

    bool operator==(const WallRecord&) const = default;
};

// The field the level's bodies lie on: an upright rectangle of the board. Walls inside it shape
// its outline. A level without one has the whole field below the top bar and above the banner.
struct BoardRecord {
    engine::Vec2 center{0.0f, -0.6f};
    engine::Vec2 size{17.2f, 20.8f};

    bool operator==(const BoardRecord&) const = default;
};

struct LevelRecord {
    std::filesystem::path file;
    BoardRecord board;
    std::vector<SnakeRecord> snakes;
    std::vector<TrapRecord> traps;
    std::vector<WallRecord> walls;
    int totalMoves = 0;

    bool operator==(const LevelRecord&) const = default;
};

// The levels in play order, as catalogue.json lists them.
struct Catalogue {
    std::filesystem::path folder;
    std::vector<LevelRecord> levels;
    std::vector<LevelRecord> bossLevels;

    // Level start needs at least one level of each kind.
    bool playable() const { return !levels.empty() && !bossLevels.empty(); }
};

}  // namespace game::content
