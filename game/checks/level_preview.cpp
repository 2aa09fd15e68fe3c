/*
 * Draws levels as still pictures on a raster canvas and writes them as PNG, one level file at a
 * time or as a sheet of tiles from a catalogue. Both entry points load their content first and end
 * in DrawLevelPreview, which paints back to front, from the board up to the numbers and the title.
 * Sizes are given in board units and a View turns them into pixels. Snakes are numbered as
 * puzzle::Board builds them, so a level that yields no board is drawn without its snakes.
 */
#include "game/checks/level_preview.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <vector>

#include "game/content/level_loader.h"
#include "game/puzzle/board.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/body_line.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::RasterCanvas;
using engine::Vec2;
using engine::Vec4;

// What the camera shows on a portrait screen: 19.2 units across.
constexpr float kViewHalfWidth = 9.6f;
constexpr float kViewAspect = 16.0f / 9.0f;
constexpr float kBodyRadius = 0.36f;

// The board in the game's own colours.
using game::ui::palette::kBackground;
using game::ui::palette::kBoard;
using game::ui::palette::kBoardEdge;
using game::ui::palette::kInk;
using game::ui::palette::kWhite;
constexpr Vec4 kWall{0.42f, 0.40f, 0.50f, 1.0f};
// The field as the game draws it: the board lightened by white at 42 %, framed.
constexpr Vec4 kField{0.994f, 0.977f, 0.954f, 1.0f};
constexpr Vec4 kFieldEdge{0.80f, 0.74f, 0.82f, 1.0f};
constexpr Vec4 kTrapRoute{0.85f, 0.25f, 0.22f, 0.8f};
constexpr Vec4 kTrapRing{0.28f, 0.30f, 0.36f, 1.0f};

Vec4 Darker(Vec4 c, float f) {
    return {c.x * f, c.y * f, c.z * f, c.w};
}

// Board coordinates (x, z) to pixels, +z up the picture.
struct View {
    // Pixels per board unit: a picture 540 wide shows 19.2 units, so 540 / 19.2 = 28.125.
    float scale;
    float halfDepth;

    // Takes a position: the origin moves to the upper left corner and z is flipped, since pixel
    // rows grow downward. At 28.125 pixels a unit, (0, 0) lands on (270, 480).
    Vec2 operator()(Vec2 p) const {
        return {(p.x + kViewHalfWidth) * scale, (halfDepth - p.y) * scale};
    }
    float operator()(float length) const { return length * scale; }
};

// Dashes start afresh at each stretch of the line. An empty line or a single point draws nothing,
// and a stretch of zero length never enters the inner loop, so t / length cannot divide by zero.
void Dashed(RasterCanvas& c, const View& v, const std::vector<Vec2>& line, float radius,
            Vec4 color) {
    constexpr float kDash = 0.35f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a = line[i];
        const Vec2 b = line[i + 1];
        const float length = glm::length(b - a);
        // Dash and gap are equally long. A stretch of 1.0 gets dashes from 0 to 0.35 and from 0.7
        // to 1.0, the last one cut at its end.
        for (float t = 0.0f; t < length; t += 2.0f * kDash) {
            const float end = std::min(length, t + kDash);
            c.FillCapsule(v(a + (b - a) * (t / length)), v(a + (b - a) * (end / length)), v(radius),
                          color);
        }
    }
}

// The body tapers toward the tail as the game's tail bones do.
float BodyRadiusAt(float distance) {
    // `distance` counts from the tail tip: 0 gives a quarter of the radius, 0.09, 1.6 gives 0.225,
    // and from 3.2 on it is the full 0.36.
    return kBodyRadius * std::clamp(0.25f + distance / 3.2f * 0.75f, 0.25f, 1.0f);
}

// Points run from tail to head, so back() is the head. `headings` needs an entry whenever `points`
// has one, as the eyes read its last. A body of one point has no capsules but still gets head and
// eyes.
void DrawBody(RasterCanvas& c, const View& v, const puzzle::BodyLine& body, Vec4 color) {
    const auto& line = body.points;
    if (line.empty()) {
        return;
    }
    // Treats the points as evenly spaced, so i steps give the distance from the tail; max keeps a
    // single point from dividing by zero.
    const float step = body.length / static_cast<float>(std::max<std::size_t>(1, line.size() - 1));
    const Vec4 edge = Darker(color, 0.62f);
    // The whole outline goes down before the whole fill. Painted piece by piece, the dark rim of
    // each capsule would cover the fill of the one before it.
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 0.07f : 0.0f;
        const Vec4 paint = pass == 0 ? edge : color;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const float r = BodyRadiusAt(step * static_cast<float>(i)) + grow;
            c.FillCapsule(v(line[i]), v(line[i + 1]), v(r), paint);
        }
        c.FillCircle(v(line.back()), v(puzzle::kHeadRadius + grow), paint);
    }
    // Eyes look along the way out.
    const Vec2 head = line.back();
    const Vec2 ahead = body.headings.back();
    const Vec2 side{ahead.y, -ahead.x};
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 eye = head + ahead * 0.14f + side * (0.2f * s);
        c.FillCircle(v(eye), v(0.13f), kWhite);
        c.FillCircle(v(eye + ahead * 0.04f), v(0.065f), kInk);
    }
}

// Gives -1 for an empty text or a character that is no digit, sign and space included, so the
// caller can refuse it with one range test.
int ParseNumber(const std::string& text) {
    int value = 0;
    for (const char c : text) {
        // The bound is tested before the multiplication, so the value reaches 1000009 at most and
        // cannot overflow an int.
        if (c < '0' || c > '9' || value > 100000) {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return text.empty() ? -1 : value;
}

// Points into the catalogue it was picked from, which has to outlive the tiles.
struct Tile {
    std::string title;
    const content::LevelRecord* level;
};

// Stops at the first bad item with `error` set and leaves the tiles picked before it in the
// vector, so the result must be looked at first. Order and repeats of the list are kept: "3,3"
// yields two tiles.
bool PickTiles(const content::Catalogue& catalogue, const std::string& pick,
               std::vector<Tile>& tiles, std::string& error) {
    auto normal = [&](int n) {
        return Tile{"Level " + std::to_string(n),
                    &catalogue.levels[static_cast<std::size_t>(n - 1)]};
    };
    auto boss = [&](int n) {
        return Tile{"Boss Level " + std::to_string(n),
                    &catalogue.bossLevels[static_cast<std::size_t>(n - 1)]};
    };
    if (pick.empty()) {
        for (int n = 1; n <= static_cast<int>(catalogue.levels.size()); ++n) {
            tiles.push_back(normal(n));
        }
        for (int n = 1; n <= static_cast<int>(catalogue.bossLevels.size()); ++n) {
            tiles.push_back(boss(n));
        }
        return true;
    }
    std::stringstream in(pick);
    std::string item;
    while (std::getline(in, item, ',')) {
        // "b3" is boss level 3. A lone "b" leaves an empty number, which parses as -1 and is
        // refused below, like the empty item in "1,,2".
        const bool isBoss = !item.empty() && item.front() == 'b';
        const int n = ParseNumber(isBoss ? item.substr(1) : item);
        const int count =
            static_cast<int>(isBoss ? catalogue.bossLevels.size() : catalogue.levels.size());
        if (n < 1 || n > count) {
            error = "--pick: \"" + item + "\" is not a level of this catalogue (1.." +
                    std::to_string(count) + (isBoss ? " boss levels)" : " levels)");
            return false;
        }
        tiles.push_back(isBoss ? boss(n) : normal(n));
    }
    return true;
}

}  // namespace

RasterCanvas DrawLevelPreview(const content::LevelRecord& level, const std::string& title,
                              int width) {
    const float scale = static_cast<float>(width) / (2.0f * kViewHalfWidth);
    const float halfDepth = kViewHalfWidth * kViewAspect;
    const View v{scale, halfDepth};
    // The height comes to width * 16 / 9 whatever the level holds: 540 gives 960.
    RasterCanvas c(width, static_cast<int>(std::lround(2.0f * halfDepth * scale)), kBackground);
    c.FillRect(v({-9.0f, 15.0f}) - v(0.12f), v({9.0f, -15.0f}) + v(0.12f), kBoardEdge);
    c.FillRect(v({-9.0f, 15.0f}), v({9.0f, -15.0f}), kBoard);

    const Vec2 field = level.board.size * 0.5f;
    c.FillRect(v(level.board.center + Vec2{-field.x, field.y}) - v(0.08f),
               v(level.board.center + Vec2{field.x, -field.y}) + v(0.08f), kFieldEdge);
    c.FillRect(v(level.board.center + Vec2{-field.x, field.y}),
               v(level.board.center + Vec2{field.x, -field.y}), kField);

    for (const content::WallRecord& wall : level.walls) {
        const Vec2 half = wall.size * 0.5f;
        c.FillRect(v(wall.center + Vec2{-half.x, half.y}), v(wall.center + Vec2{half.x, -half.y}),
                   kWall);
    }

    // Snakes in build order, the numbers every tool and scenario uses.
    const std::optional<puzzle::Board> board = puzzle::Board::Build(level);
    // order[k] and bodies[k] belong to snake k of the board; recordIndex leads back to its record,
    // which may stand at another place in the level's list.
    std::vector<const content::SnakeRecord*> order;
    std::vector<puzzle::BodyLine> bodies;
    for (int k = 0; board && k < board->size(); ++k) {
        const puzzle::BoardSnake& snake = board->snake(k);
        order.push_back(&level.snakes[static_cast<std::size_t>(snake.recordIndex)]);
        bodies.push_back(puzzle::SampleBodyLine(*order.back()));
        std::vector<Vec2> way;
        for (const puzzle::Segment& s : snake.way) {
            way.push_back(s.from);
        }
        if (!snake.way.empty()) {
            way.push_back(snake.way.back().to);
        }
        Vec4 paint = Darker(order.back()->color, 0.8f);
        paint.w = 0.55f;
        Dashed(c, v, way, 0.07f, paint);
    }
    for (const content::TrapRecord& trap : level.traps) {
        Dashed(c, v, trap.route, 0.09f, kTrapRoute);
        for (const Vec2 p : trap.route) {
            c.FillCircle(v(p), v(0.16f), kTrapRoute);
        }
    }

    // Lowest priority first, so a snake that lies on another is drawn over it.
    std::vector<std::size_t> stack(order.size());
    // Sorts indexes rather than the snakes, so k still names the same snake afterwards; the stable
    // sort leaves equal priorities in build order.
    std::iota(stack.begin(), stack.end(), std::size_t{0});
    std::stable_sort(stack.begin(), stack.end(), [&](std::size_t a, std::size_t b) {
        return order[a]->priority < order[b]->priority;
    });
    for (const std::size_t k : stack) {
        DrawBody(c, v, bodies[k], order[k]->color);
    }

    // Drawn after the bodies, or a snake lying across the start of a route would hide the trap.
    for (const content::TrapRecord& trap : level.traps) {
        if (!trap.route.empty()) {
            c.FillCircle(v(trap.route.front()), v(0.55f), kTrapRing);
            c.FillCircle(v(trap.route.front()), v(0.22f), kTrapRoute);
        }
    }
    // A pass of its own after the bodies, so no snake covers the number of another.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& line = bodies[k].points;
        if (line.empty()) {
            continue;
        }
        const Vec2 at = v(line[line.size() / 2]);
        c.FillCircle(at, v(0.42f), Vec4{1.0f, 1.0f, 1.0f, 0.92f});
        c.DrawText(at, std::to_string(k), v(0.5f), kInk);
        c.DrawText(at + Vec2{v(0.55f), v(0.45f)}, "p" + std::to_string(order[k]->priority),
                   v(0.36f), kInk);
    }
    if (!title.empty()) {
        c.DrawText(v({0.0f, 14.0f}), title, v(1.0f), kInk);
    }
    return c;
}

int RunPreview(const std::filesystem::path& file, const std::filesystem::path& png,
               std::ostream& out, std::ostream& err) {
    const content::LevelLoad load = content::LoadLevelFile(file);
    if (!load.level) {
        err << load.error << "\n";
        return 1;
    }
    const RasterCanvas picture = DrawLevelPreview(*load.level, file.filename().string(), 540);
    if (!engine::WritePng(picture.image(), png)) {
        err << png.string() << ": cannot write\n";
        return 1;
    }
    out << "wrote " << png.string() << "\n";
    return 0;
}

int RunPreviewSheet(const std::filesystem::path& folder, const std::string& pick,
                    const std::filesystem::path& png, std::ostream& out, std::ostream& err) {
    const content::CatalogueLoad load = content::LoadCatalogue(folder);
    if (!load.ok()) {
        for (const std::string& e : load.errors) {
            err << e << "\n";
        }
        return 1;
    }
    std::vector<Tile> tiles;
    std::string error;
    if (!PickTiles(load.catalogue, pick, tiles, error)) {
        err << error << "\n";
        return 1;
    }
    constexpr int kTileWidth = 270;
    constexpr int kGap = 12;
    // Up to ten tiles a row; the lower bound of 1 keeps the row count from dividing by zero when
    // there are no tiles.
    const int columns = std::clamp(static_cast<int>(tiles.size()), 1, 10);
    // Rounded up: 23 tiles in 10 columns take (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    // An empty level is drawn just for its height, which is the same for all tiles of this width.
    const RasterCanvas probe = DrawLevelPreview(content::LevelRecord{}, "", kTileWidth);
    const int tileHeight = probe.height();
    RasterCanvas sheet(kGap + columns * (kTileWidth + kGap), kGap + rows * (tileHeight + kGap),
                       kWhite);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        sheet.Paste(DrawLevelPreview(*tiles[i].level, tiles[i].title, kTileWidth),
                    kGap + col * (kTileWidth + kGap), kGap + row * (tileHeight + kGap));
    }
    if (!engine::WritePng(sheet.image(), png)) {
        err << png.string() << ": cannot write\n";
        return 1;
    }
    out << "wrote " << png.string() << " (" << tiles.size() << " levels)\n";
    return 0;
}

}  // namespace game
