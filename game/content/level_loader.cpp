/*
 * Turns level JSON into checked records and a catalogue into its two level lists. Reading is a
 * chain of && steps over one FieldReader: the first step to fail stops the chain, and the reader's
 * error goes back to the caller. Each helper receives the field's path so far and extends it with
 * Child or Item, so a message names the exact place. LoadCatalogue runs every entry through
 * LoadLevelFile or, for an index, only checks that the file is there.
 */
#include "game/content/level_loader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/spline/arc_length_table.h"
#include "game/content/field_reader.h"
#include "game/content/level_limits.h"
#include "game/content/path_type_names.h"

namespace game::content {
namespace {

using Json = nlohmann::json;
using F = FieldReader;

// Measures along the curve rather than between its control points, on the same PathPoints as the
// live path. The table is built anew on each call.
double PathLength(const PathRecord& path) {
    const std::vector<engine::SplinePoint> points = PathPoints(path);
    engine::ArcLengthTable table;
    table.Build(path.type, points);
    return table.length();
}

// A value that is not a string and a name that is not known end in the same message. `out` changes
// only on a match.
bool ReadPathType(F& r, const Json& j, const std::string& field, engine::SplineType& out) {
    if (j.is_string()) {
        if (const std::optional<engine::SplineType> type = PathTypeFromName(j.get<std::string>())) {
            out = *type;
            return true;
        }
    }
    return r.Fail(field, "expected one of \"catmullrom\", \"bspline\", \"bezier\", \"linear\"");
}

bool ReadPath(F& r, const Json& j, const std::string& field, PathRecord& out) {
    return r.Object(j, field, {"type", "points"}) &&
           F::Optional(j, "type",
                       [&](const Json& v) {
                           return ReadPathType(r, v, F::Child(field, "type"), out.type);
                       }) &&
           r.Required(j, field, "points", [&](const Json& v) {
               // Two points are the fewest that give the exit index 0 a successor, which
               // CheckSnakeFit asks for.
               return r.Points(v, F::Child(field, "points"), 2, kMaxPathPoints, kBoardRange,
                               out.points);
           });
}

bool ReadSnake(F& r, const Json& j, const std::string& field, SnakeFitRule fit, SnakeRecord& out) {
    const bool read =
        r.Object(j, field,
                 {"path", "color", "length", "priority", "minIndexForExit", "canTangle"}) &&
        r.Required(
            j, field, "path",
            [&](const Json& v) { return ReadPath(r, v, F::Child(field, "path"), out.path); }) &&
        F::Optional(
            j, "color",
            [&](const Json& v) { return r.Color(v, F::Child(field, "color"), out.color); }) &&
        F::Optional(j, "length",
                    [&](const Json& v) {
                        return r.Int(v, F::Child(field, "length"), 0, kMaxSnakeLength, out.length);
                    }) &&
        F::Optional(j, "priority",
                    [&](const Json& v) {
                        return r.Int(v, F::Child(field, "priority"), -kMaxPriority, kMaxPriority,
                                     out.priority);
                    }) &&
        F::Optional(j, "minIndexForExit",
                    [&](const Json& v) {
                        // Only a coarse bound. The real one depends on how many points the path
                        // has and is tested in CheckSnakeFit, once the path and the index are both
                        // known.
                        return r.Int(v, F::Child(field, "minIndexForExit"), 0, kMaxPathPoints,
                                     out.minIndexForExit);
                    }) &&
        F::Optional(j, "canTangle", [&](const Json& v) {
            return r.Bool(v, F::Child(field, "canTangle"), out.canTangle);
        });
    if (!read) {
        return false;
    }
    // Under Keep the record may hold a path shorter than the body or an exit index with no point
    // after it. Code that asks for Keep has to cope with both, or call CheckSnakeFit itself.
    if (fit == SnakeFitRule::Keep) {
        return true;
    }
    if (const std::optional<SnakeFault> fault = CheckSnakeFit(out)) {
        return r.Fail(F::Child(field, fault->field), fault->reason);
    }
    return true;
}

bool ReadTrap(F& r, const Json& j, const std::string& field, TrapRecord& out) {
    const bool read =
        r.Object(j, field, {"delay", "route"}) &&
        r.Required(
            j, field, "delay",
            [&](const Json& v) { return r.Number(v, F::Child(field, "delay"), out.delay); }) &&
        r.Required(j, field, "route", [&](const Json& v) {
            return r.Points(v, F::Child(field, "route"), 2, kMaxPathPoints, kBoardRange, out.route);
        });
    // `read` is tested first so that an earlier failure keeps its own message. A delay of 0 is
    // refused and one of exactly 3600 is accepted.
    if (read && (out.delay <= 0.0f || out.delay > kMaxTrapDelaySeconds)) {
        return r.Fail(F::Child(field, "delay"), "must be more than 0 and at most " +
                                                    F::Decimal(kMaxTrapDelaySeconds) + " seconds");
    }
    return read;
}

// A wall and the board alike: an upright rectangle by its centre and its sides.
bool ReadRectangle(F& r, const Json& j, const std::string& field, engine::Vec2& center,
                   engine::Vec2& size) {
    const bool read =
        r.Object(j, field, {"center", "size"}) &&
        r.Required(j, field, "center",
                   [&](const Json& v) {
                       return r.Point(v, F::Child(field, "center"), kBoardRange, center);
                   }) &&
        r.Required(j, field, "size", [&](const Json& v) {
            // Centre and size are bounded separately, so a rectangle may reach past the point
            // range: a centre at x = 90 with a side of 180 ends at x = 180.
            return r.Point(v, F::Child(field, "size"), kMaxWallSide, size);
        });
    // The sides come through the same point reader as the centre, so their sign is tested here: a
    // size of [4, 0] is refused.
    if (read && (size.x <= 0.0f || size.y <= 0.0f)) {
        return r.Fail(F::Child(field, "size"), "both sides must be more than 0");
    }
    return read;
}

bool ReadWall(F& r, const Json& j, const std::string& field, WallRecord& out) {
    return ReadRectangle(r, j, field, out.center, out.size);
}

bool ReadBoard(F& r, const Json& j, const std::string& field, BoardRecord& out) {
    return ReadRectangle(r, j, field, out.center, out.size);
}

// Reads any list of records; readOne is called with the reader, the element, its field path and
// the record to fill. The size bounds are tested before anything is allocated. After a failure
// `out` is left partly filled, and LoadLevelFile then drops the whole level.
template <class Record, class ReadOne>
bool ReadList(F& r, const Json& j, const std::string& field, std::size_t minimum,
              std::size_t maximum, std::vector<Record>& out, ReadOne readOne) {
    if (!r.Array(j, field, minimum, maximum)) {
        return false;
    }
    // Sized up front, so each record starts with its defaults and is filled in place.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!readOne(r, j[i], F::Item(field, i), out[i])) {
            return false;
        }
    }
    return true;
}

// Catalogue entries name files inside the catalogue's own folder, nothing above or beside it.
bool IsPlainRelativeName(const std::filesystem::path& name) {
    // On Windows a name like C:a.json has a drive yet is not absolute, so the root name needs its
    // own test.
    if (name.empty() || name.is_absolute() || name.has_root_name()) {
        return false;
    }
    // Compared part by part: "sub/../a.json" is refused, while "a..b.json" passes because no whole
    // part is "..".
    return std::none_of(name.begin(), name.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

std::vector<engine::SplinePoint> PathPoints(const PathRecord& record) {
    std::vector<engine::SplinePoint> points;
    points.reserve(record.points.size());
    for (const engine::Vec2 p : record.points) {
        // The record's second coordinate is the board's z: [3, -2] becomes (3, 0, -2).
        points.push_back(engine::SplinePoint::At(engine::Vec3{p.x, 0.0f, p.y}));
    }
    // Level files hold positions only, so the tangents a Bezier path needs are worked out here.
    if (record.type == engine::SplineType::Bezier) {
        engine::SmoothTangents(points);
    }
    return points;
}

std::optional<SnakeFault> CheckSnakeFit(const SnakeRecord& snake) {
    // The exit line starts at this point and aims at the next one, so it needs a successor.
    const int lastIndex = static_cast<int>(snake.path.points.size()) - 1;
    // With 5 points the last index is 4, so 3 is accepted and 4 refused. An empty path gives -1,
    // which refuses every index from 0 up before its length is measured.
    if (snake.minIndexForExit >= lastIndex) {
        return SnakeFault{"minIndexForExit",
                          "must be below the path's last point index " + std::to_string(lastIndex)};
    }
    // The body is laid along the path from its start; a shorter path would bunch the bones at its
    // end.
    const double pathLength = PathLength(snake.path);
    // A snake of length 6 has 11 bones and so 10 gaps of 0.8, about 8 units. Length 0 still needs
    // about 3.2. A path exactly as long as the body fits.
    if (pathLength < BodyLength(snake.length)) {
        return SnakeFault{"path", "is " + F::Decimal(pathLength) +
                                      " units long, shorter than the body of a snake of length " +
                                      std::to_string(snake.length) + " (" +
                                      F::Decimal(BodyLength(snake.length)) + " units)"};
    }
    return std::nullopt;
}

LevelLoad LoadLevelFile(const std::filesystem::path& file, SnakeFitRule fit) {
    F r(file);
    Json doc;
    LevelRecord level;
    level.file = file;
    const bool read =
        r.Parse(doc) && r.Object(doc, "", {"board", "snakes", "traps", "walls", "totalMoves"}) &&
        F::Optional(doc, "board",
                    [&](const Json& v) { return ReadBoard(r, v, "board", level.board); }) &&
        r.Required(doc, "", "snakes",
                   [&](const Json& v) {
                       // At least one snake is required, while traps and walls may be empty. The
                       // lambda captures `fit` because ReadList's callback has no parameter for
                       // it.
                       return ReadList(
                           r, v, "snakes", 1, kMaxSnakes, level.snakes,
                           [fit](F& rr, const Json& jj, const std::string& field,
                                 SnakeRecord& out) { return ReadSnake(rr, jj, field, fit, out); });
                   }) &&
        F::Optional(doc, "traps",
                    [&](const Json& v) {
                        return ReadList(r, v, "traps", 0, kMaxTraps, level.traps, ReadTrap);
                    }) &&
        F::Optional(doc, "walls",
                    [&](const Json& v) {
                        return ReadList(r, v, "walls", 0, kMaxWalls, level.walls, ReadWall);
                    }) &&
        F::Optional(doc, "totalMoves", [&](const Json& v) {
            return r.Int(v, "totalMoves", 0, kMaxTotalMoves, level.totalMoves);
        });
    // A partly read level is dropped here, so the caller gets either a complete record or an
    // error.
    if (!read) {
        return {std::nullopt, r.error()};
    }
    return {std::move(level), {}};
}

CatalogueLoad LoadCatalogue(const std::filesystem::path& folder, CatalogueRead read) {
    CatalogueLoad result;
    result.catalogue.folder = folder;
    const std::filesystem::path file = folder / kCatalogueFile;
    F r(file);
    Json doc;
    if (!r.Parse(doc) || !r.Object(doc, "", {"levels", "bossLevels"})) {
        result.errors.push_back(r.error());
        return result;
    }
    // Each list and each bad entry gets its own reader, so every problem becomes a separate line
    // in `errors` and one pass reports them all.
    auto readList = [&](const char* key, LevelList& out) {
        F listReader(file);
        const auto it = doc.find(key);
        if (it == doc.end()) {
            listReader.Fail(key, "is missing");
        } else if (listReader.Array(*it, key, 0) && it->empty()) {
            listReader.Fail(key, "the list is empty; level start needs at least one level in it");
        }
        // Besides reporting, this return keeps the loop from using `it` when the key is missing or
        // its value is not an array.
        if (!listReader.error().empty()) {
            result.errors.push_back(listReader.error());
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            // The type is tested first, since get<std::string> throws on any other kind of value.
            if (!entry.is_string() || !IsPlainRelativeName(entry.get<std::string>())) {
                F entryReader(file);
                entryReader.Fail(F::Item(key, i),
                                 "expected the name of a level file inside " + folder.string());
                result.errors.push_back(entryReader.error());
                continue;
            }
            const std::filesystem::path levelFile = folder / entry.get<std::string>();
            if (read == CatalogueRead::Index) {
                // With an error code the check does not throw; a path that cannot be examined
                // counts as not being a file.
                std::error_code ec;
                if (!std::filesystem::is_regular_file(levelFile, ec)) {
                    F entryReader(file);
                    entryReader.Fail(F::Item(key, i),
                                     "names " + levelFile.string() + ", which is not a file there");
                    result.errors.push_back(entryReader.error());
                    continue;
                }
                // The file's contents are not looked at here. A broken one shows up later, through
                // LevelList::error.
                out.AddFile(levelFile);
                continue;
            }
            // Uses the default fit rule, so one snake that does not fit its path refuses the whole
            // catalogue.
            LevelLoad level = LoadLevelFile(levelFile);
            if (!level.level) {
                result.errors.push_back(level.error);
                continue;
            }
            out.Add(std::move(*level.level));
        }
    };
    readList("levels", result.catalogue.levels);
    readList("bossLevels", result.catalogue.bossLevels);
    // An error in either list empties both, so a refused catalogue is not playable.
    if (!result.ok()) {
        result.catalogue.levels.clear();
        result.catalogue.bossLevels.clear();
    }
    return result;
}

}  // namespace game::content
