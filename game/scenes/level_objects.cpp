/*
 * Lays out a level in the scene: a framed field, the pieces that BuildLevelPieces makes, and a
 * plane with a collider for each wall. BuildLevelObjects first creates inactive level objects and
 * stores a buildContent callback on each. The record is read and AddContent runs only when that
 * callback is invoked, so up to then a level is an empty shell. The callbacks share one record
 * list and differ in the index they carry into it.
 */
#include "game/scenes/level_objects.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "game/construction/snake_generator.h"
#include "game/levelplay/snake_level.h"
#include "game/scenes/ui_kit.h"
#include "game/snakes/level_pieces.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

// A record is flat, so its y becomes world z. A wall with centre {3, -2} and size {4, 1} stands at
// (3, 0, -2) with a 4 x 1 x 1 collider, and its plane covers the same 4 x 1.
void AddWall(engine::Engine& e, engine::SceneObject& level, int index,
             const content::WallRecord& record) {
    engine::SceneObject* o = e.CreateObject("Wall " + std::to_string(index), &level.transform());
    o->transform().SetPosition(engine::Vec3{record.center.x, 0.0f, record.center.y});
    o->SetTag(kWallTag);
    auto* collider = o->AddComponent<engine::BoxCollider>();
    collider->size = engine::Vec3{record.size.x, 1.0f, record.size.y};
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MakePlane(record.size.x, record.size.y);
    renderer->material().shading = engine::Shading::Unlit;
    renderer->material().color = ui::palette::kInkSoft;
    // Sorted above the field at -80 and the field's frame at -79, which share the ground with it.
    renderer->sortingOrder = -50;
}

// The level's field over the board, so a small board reads as small and walls shape an outline.
void AddField(engine::Engine& e, engine::SceneObject& level, const content::BoardRecord& board) {
    engine::SceneObject* o = e.CreateObject("Field", &level.transform());
    // Slightly below y 0, where the walls and the frame lie, so the surfaces do not coincide.
    o->transform().SetPosition(engine::Vec3{board.center.x, -0.01f, board.center.y});
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MakePlane(board.size.x, board.size.y);
    renderer->material().shading = engine::Shading::Unlit;
    renderer->material().color = ui::palette::kField;
    renderer->sortingOrder = -80;
    auto* frame = o->AddComponent<engine::LineRenderer>();
    frame->width = 0.08f;
    frame->color = ui::palette::kFieldFrame;
    frame->sortingOrder = -79;
    const engine::Vec2 half = board.size * 0.5f;
    const engine::Vec2 c = board.center;
    // Four corners need five points: the last repeats the first and closes the outline. A board
    // centred on {0, 0} with size {10, 16} has half {5, 8}, so the line starts and ends at (-5, 0,
    // -8).
    const std::vector<engine::Vec3> corners{{c.x - half.x, 0.0f, c.y - half.y},
                                            {c.x + half.x, 0.0f, c.y - half.y},
                                            {c.x + half.x, 0.0f, c.y + half.y},
                                            {c.x - half.x, 0.0f, c.y + half.y},
                                            {c.x - half.x, 0.0f, c.y - half.y}};
    frame->SetPositions(corners);
}

void AddContent(engine::Engine& e, SnakeLevel& level, const content::LevelRecord& record) {
    engine::SceneObject& o = level.object();
    AddField(e, o, record.board);
    LevelPieces pieces = BuildLevelPieces(e, record, o.transform());
    level.snakes = std::move(pieces.snakes);
    level.traps = std::move(pieces.traps);
    level.wayGlows = std::move(pieces.glows);
    for (std::size_t w = 0; w < record.walls.size(); ++w) {
        AddWall(e, o, static_cast<int>(w), record.walls[w]);
    }
}

}  // namespace

std::vector<engine::Ref<SnakeLevel>> BuildLevelObjects(
    engine::Engine& e, std::shared_ptr<const content::LevelList> records,
    const std::string& namePrefix, bool bossLevels, SnakeGenerator* generator,
    std::function<void(engine::Engine&, const std::string&)> onRefused) {
    // Automation may load another catalogue while this scene still plays, and a level shown
    // later must be laid out from what the scene was built with: each level keeps the list.
    const std::shared_ptr<const content::LevelList> kept = std::move(records);
    std::vector<engine::Ref<SnakeLevel>> levels;
    for (std::size_t i = 0; i < kept->size(); ++i) {
        engine::SceneObject* o = e.CreateObject(namePrefix + std::to_string(i + 1));
        // Hidden before SnakeLevel is attached, so the component joins an object that is already
        // inactive.
        o->SetActive(false);
        auto* level = o->AddComponent<SnakeLevel>();
        if (generator) {
            level->snakeGenerator = generator->refAs<SnakeGenerator>();
        }
        level->isBossLevel = bossLevels;
        // The record is read from its file only now, when the level is first shown.
        level->buildContent = [kept, i, onRefused](SnakeLevel& self) {
            // Runs after BuildLevelObjects has returned, so the callback owns copies of the list
            // pointer, the index and onRefused. A reference to the locals would dangle here.
            std::shared_ptr<const content::LevelRecord> record = kept->Read(i);
            if (!record) {
                engine::Log::Error("levels: " + kept->error(i));
                if (onRefused) {
                    onRefused(self.engine(), kept->error(i));
                }
                // Leaves before the record, the move count or the first child object is set.
                return;
            }
            self.record = record;
            self.totalMoves = record->totalMoves;
            AddContent(self.engine(), self, *record);
        };
        levels.push_back(level->refAs<SnakeLevel>());
    }
    return levels;
}

}  // namespace game
