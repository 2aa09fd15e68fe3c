/*
 * Sets up what the prototype scenes share: sound levels, a camera, the board, and a title strip
 * with a way back to the menu. AddDemoFrame returns the canvas so that a scene can hang its own
 * interface on it, for instance through AddBoardCaption. AddBall stands apart from the frame and
 * adds a plain coloured ball to the world.
 */
#include "game/scenes/demo_kit.h"

#include "engine/audio/audio_system.h"
#include "engine/mesh/renderer.h"
#include "engine/render/primitives.h"
#include "game/menus/setting.h"
#include "game/scenes/cosmetics.h"
#include "game/scenes/scene_actions.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/world_kit.h"

namespace game::demo {

using engine::Vec2;
using namespace ui;

engine::SceneObject* AddDemoFrame(engine::Engine& e, const GameContext& context,
                                  const std::string& title, const std::string& keys,
                                  engine::Vec2 boardSize) {
    // Opened straight from the command line, a prototype never passed the main menu that puts
    // the saved sound switches on the mixer.
    Setting::ApplySavedVolumes(e.System<engine::AudioSystem>().mixer());
    world::AddMainCamera(e, palette::kBackground);
    AddCustomBoard(e, boardSize.x, boardSize.y, context.store);

    engine::SceneObject* canvas = AddCanvas(e, "Canvas", 0);
    engine::SceneObject* strip =
        AddNode(e, "titleStrip", canvas, kTop, Vec2{1000.0f, 250.0f}, Vec2{0.0f, 150.0f});
    auto* face = AddImage(strip, palette::kCard, engine::ImageShape::RoundedRectangle, 60.0f);
    face->sprite.outlineColor = palette::kBoardEdge;
    face->sprite.outlineWidth = 6.0f;
    face->raycastTarget = false;
    // The strip's contents are spaced by hand: the title fills 40 to 150 down and the key help 160
    // to 230 of its 250. Shifting the title right by 110 starts it 290 from the left edge, clear
    // of the menu button that ends at 240.
    AddLabel(e, "demoTitle", strip, kTop, Vec2{640.0f, 110.0f}, Vec2{110.0f, 40.0f}, title, 72.0f);
    AddLabel(e, "demoKeys", strip, kTop, Vec2{940.0f, 70.0f}, Vec2{0.0f, 160.0f}, keys, 40.0f,
             false, palette::kInkSoft);

    auto* actions = e.CreateObject("SceneActions")->AddComponent<SceneActions>();
    AddButton(
        e, "MainMenu", strip, Vec2{0.0f, 0.0f}, Vec2{210.0f, 100.0f}, Vec2{30.0f, 40.0f}, "Menu",
        palette::kLilac,
        [ref = actions->refAs<SceneActions>()] {
            // The button holds a handle, not a pointer, so a press after the component is gone
            // does nothing.
            if (SceneActions* a = ref.get()) {
                a->LoadScene(kMainMenuScene);
            }
        },
        52.0f);
    return canvas;
}

void AddBoardCaption(engine::Engine& e, engine::SceneObject* canvas, const std::string& name,
                     engine::Vec2 canvasPosition, const std::string& text) {
    AddLabel(e, name, canvas, kTop, Vec2{980.0f, 70.0f}, canvasPosition, text, 42.0f, true,
             palette::kInk);
}

engine::SceneObject* AddBall(engine::Engine& e, const std::string& name, engine::Vec3 at,
                             float radius, engine::Vec4 color, engine::Transform* parent,
                             int order) {
    engine::SceneObject* o = e.CreateObject(name, parent);
    o->transform().SetPosition(at);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    // With no straight part between its two round ends, a capsule is a sphere.
    renderer->mesh = engine::MakeCapsule(radius, 0.0f, 20, 10);
    renderer->material().color = color;
    renderer->sortingOrder = order;
    return o;
}

}  // namespace game::demo
