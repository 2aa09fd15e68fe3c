#include "game/content/level_writer.h"

namespace game::content {
namespace {

using Json = nlohmann::json;

const char* PathTypeName(engine::SplineType type) {
    switch (type) {
        case engine::SplineType::BSpline:
            return "bspline";
        case engine::SplineType::Bezier:
            return "bezier";
        case engine::SplineType::Linear:
            return "linear";
        case engine::SplineType::CatmullRom:
            break;
    }
    return "catmullrom";
}

// Floats go out as the doubles they widen to, which read back to the same float.
Json Point(engine::Vec2 p) {
    return Json::array({static_cast<double>(p.x), static_cast<double>(p.y)});
}

Json Points(const std::vector<engine::Vec2>& points) {
    Json out = Json::array();
    for (const engine::Vec2 p : points) {
        out.push_back(Point(p));
    }
    return out;
}

}  // namespace

Json LevelToJson(const LevelRecord& level) {
    Json snakes = Json::array();
    for (const SnakeRecord& s : level.snakes) {
        snakes.push_back({
            {"path", {{"type", PathTypeName(s.path.type)}, {"points", Points(s.path.points)}}},
            {"color",
             {static_cast<double>(s.color.x), static_cast<double>(s.color.y),
              static_cast<double>(s.color.z), static_cast<double>(s.color.w)}},
            {"length", s.length},
            {"priority", s.priority},
            {"minIndexForExit", s.minIndexForExit},
            {"canTangle", s.canTangle},
        });
    }
    Json traps = Json::array();
    for (const TrapRecord& t : level.traps) {
        traps.push_back({{"delay", static_cast<double>(t.delay)}, {"route", Points(t.route)}});
    }
    Json walls = Json::array();
    for (const WallRecord& w : level.walls) {
        walls.push_back({{"center", Point(w.center)}, {"size", Point(w.size)}});
    }
    return {{"snakes", std::move(snakes)},
            {"traps", std::move(traps)},
            {"walls", std::move(walls)},
            {"totalMoves", level.totalMoves}};
}

}  // namespace game::content
