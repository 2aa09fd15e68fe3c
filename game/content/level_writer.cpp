#include "game/content/level_writer.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace game::content {
namespace {

const char* TypeName(engine::SplineType type) {
    switch (type) {
        case engine::SplineType::CatmullRom:
            return "catmullrom";
        case engine::SplineType::BSpline:
            return "bspline";
        case engine::SplineType::Bezier:
            return "bezier";
        case engine::SplineType::Linear:
            return "linear";
    }
    return "catmullrom";
}

// Two decimals, no trailing zeros, never "-0".
std::string Number(float value) {
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::ostringstream out;
    out << (rounded == 0.0 ? 0.0 : rounded);
    return out.str();
}

std::string Point(engine::Vec2 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

std::string Points(const std::vector<engine::Vec2>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out += (i ? ", " : "") + Point(points[i]);
    }
    return out + "]";
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string NameList(const std::vector<std::string>& names) {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i ? ",\n    " : "\n    ") + Quoted(names[i]);
    }
    return out + (names.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string LevelToJson(const LevelRecord& level) {
    std::string out = "{\n  \"snakes\": [\n";
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const SnakeRecord& s = level.snakes[i];
        out += "    { \"path\": { \"type\": " + Quoted(TypeName(s.path.type)) +
               ", \"points\": " + Points(s.path.points) + " },\n";
        out += "      \"color\": [" + Number(s.color.x) + ", " + Number(s.color.y) + ", " +
               Number(s.color.z) + ", " + Number(s.color.w) +
               "], \"length\": " + std::to_string(s.length) +
               ", \"priority\": " + std::to_string(s.priority) +
               ", \"minIndexForExit\": " + std::to_string(s.minIndexForExit) +
               ", \"canTangle\": " + (s.canTangle ? "true" : "false") + " }";
        out += i + 1 < level.snakes.size() ? ",\n" : "\n";
    }
    out += "  ]";
    if (!level.traps.empty()) {
        out += ",\n  \"traps\": [";
        for (std::size_t i = 0; i < level.traps.size(); ++i) {
            out += std::string(i ? ", " : "") + "{\"delay\": " + Number(level.traps[i].delay) +
                   ", \"route\": " + Points(level.traps[i].route) + "}";
        }
        out += "]";
    }
    if (!level.walls.empty()) {
        out += ",\n  \"walls\": [";
        for (std::size_t i = 0; i < level.walls.size(); ++i) {
            out += std::string(i ? ", " : "") + "{\"center\": " + Point(level.walls[i].center) +
                   ", \"size\": " + Point(level.walls[i].size) + "}";
        }
        out += "]";
    }
    if (level.totalMoves != 0) {
        out += ",\n  \"totalMoves\": " + std::to_string(level.totalMoves);
    }
    return out + "\n}\n";
}

std::string CatalogueToJson(const std::vector<std::string>& levels,
                            const std::vector<std::string>& bossLevels) {
    return "{\n  \"levels\": " + NameList(levels) + ",\n  \"bossLevels\": " + NameList(bossLevels) +
           "\n}\n";
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = file.string() + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace game::content
