/*
 * Writes levels and catalogues back out in two forms. LevelToJson builds a JSON value with every
 * field at full float precision, while LevelFileText assembles text by hand, rounds to two
 * decimals and leaves out parts that equal their defaults. CatalogueFileText does the same job for
 * the two name lists, and WriteTextFile puts finished text on disk. Nothing here tests a record
 * against the level limits; LoadLevelFile does that when the file is read.
 */
#include "game/content/level_writer.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/content/path_type_names.h"

namespace game::content {
namespace {

using Json = nlohmann::json;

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

// Keeps defaults and empty lists too, but not `level.file`. The keys must match the ones the
// loader's Read helpers accept.
Json LevelToJson(const LevelRecord& level) {
    Json snakes = Json::array();
    for (const SnakeRecord& s : level.snakes) {
        // The JSON library makes an object of a brace list whose elements are all pairs starting
        // with a string, and an array of any other. That is why the four color numbers come out as
        // an array.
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
    return {{"board", {{"center", Point(level.board.center)}, {"size", Point(level.board.size)}}},
            {"snakes", std::move(snakes)},
            {"traps", std::move(traps)},
            {"walls", std::move(walls)},
            {"totalMoves", level.totalMoves}};
}

// ---- the author-style text form ----

namespace text {

// Two decimals, no trailing zeros, never "-0".
std::string Number(float value) {
    // 3.14159 becomes 314.159, then 314, then 3.14. -0.004 rounds to negative zero, which equals
    // 0.0 and is replaced by it below. The stream prints six significant digits, so both decimals
    // survive up to 9999.99.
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

// Adds the quotes and escapes nothing, so the text must hold no quotes, backslashes or control
// characters.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string NameList(const std::vector<std::string>& names) {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first, which leaves no comma after the last.
        // An empty list closes on the same line as "[]".
        out += (i ? ",\n    " : "\n    ") + Quoted(names[i]);
    }
    return out + (names.empty() ? "]" : "\n  ]");
}

}  // namespace text

std::string LevelFileText(const LevelRecord& level) {
    std::string out = "{\n";
    // A default board is left out, since the reader fills in the same values when the field is
    // absent. It comes before the snakes, so it carries its own trailing comma.
    if (level.board != BoardRecord{}) {
        out += "  \"board\": {\"center\": " + text::Point(level.board.center) +
               ", \"size\": " + text::Point(level.board.size) + "},\n";
    }
    out += "  \"snakes\": [\n";
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const SnakeRecord& s = level.snakes[i];
        out += "    { \"path\": { \"type\": " + text::Quoted(PathTypeName(s.path.type)) +
               ", \"points\": " + text::Points(s.path.points) + " },\n";
        out += "      \"color\": [" + text::Number(s.color.x) + ", " + text::Number(s.color.y) +
               ", " + text::Number(s.color.z) + ", " + text::Number(s.color.w) +
               "], \"length\": " + std::to_string(s.length) +
               ", \"priority\": " + std::to_string(s.priority) +
               ", \"minIndexForExit\": " + std::to_string(s.minIndexForExit) +
               ", \"canTangle\": " + (s.canTangle ? "true" : "false") + " }";
        out += i + 1 < level.snakes.size() ? ",\n" : "\n";
    }
    // No comma here: each optional part below starts with its own, so any mix of them, or none,
    // stays valid JSON.
    out += "  ]";
    if (!level.traps.empty()) {
        out += ",\n  \"traps\": [";
        for (std::size_t i = 0; i < level.traps.size(); ++i) {
            // The std::string makes the + join text; two plain literals cannot be added.
            out += std::string(i ? ", " : "") +
                   "{\"delay\": " + text::Number(level.traps[i].delay) +
                   ", \"route\": " + text::Points(level.traps[i].route) + "}";
        }
        out += "]";
    }
    if (!level.walls.empty()) {
        out += ",\n  \"walls\": [";
        for (std::size_t i = 0; i < level.walls.size(); ++i) {
            out += std::string(i ? ", " : "") +
                   "{\"center\": " + text::Point(level.walls[i].center) +
                   ", \"size\": " + text::Point(level.walls[i].size) + "}";
        }
        out += "]";
    }
    // 0 is the record's default, so leaving it out reads back the same.
    if (level.totalMoves != 0) {
        out += ",\n  \"totalMoves\": " + std::to_string(level.totalMoves);
    }
    return out + "\n}\n";
}

std::string CatalogueFileText(const std::vector<std::string>& levels,
                              const std::vector<std::string>& bossLevels) {
    return "{\n  \"levels\": " + text::NameList(levels) +
           ",\n  \"bossLevels\": " + text::NameList(bossLevels) + "\n}\n";
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& contents,
                   std::string& error) {
    std::error_code ec;
    // A bare file name has an empty parent path, so there is no folder to make. Folders that
    // already exist are not an error.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    // Binary mode keeps each line end as a single \n on Windows too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    // Closed before the test so that a failed flush is seen as well. A file that could not be
    // opened also ends up here, as its stream is already in a failed state.
    out.close();
    if (!out) {
        error = file.string() + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace game::content
