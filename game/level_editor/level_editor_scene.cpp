/*
 * Builds the editor scene around the session held by LevelEditorSystem, and sends the level out to
 * the game scene for a test play. The session must be opened before the scene is built. A play
 * leaves its mark on the session, and the next build of the editor scene reads and clears it to
 * report the return.
 */
#include "game/level_editor/level_editor_scene.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "game/level_editor/editor_board_view.h"
#include "game/level_editor/editor_camera_fit.h"
#include "game/level_editor/editor_panel.h"
#include "game/level_editor/editor_pointer_tool.h"
#include "game/level_editor/editor_session.h"
#include "game/levelplay/single_play.h"
#include "game/scenes/cosmetics.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec3;

void AddCamera(engine::Engine& e) {
    engine::SceneObject* o = e.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(Vec3{0.0f, 30.0f, 0.0f});
    // Looking straight down, the usual up direction would be parallel to the view, so forward
    // serves as up and points to the top of the screen.
    o->transform().SetRotation(engine::LookRotation(-engine::kUp, engine::kForward));
    auto* camera = o->AddComponent<engine::Camera>();
    camera->backgroundColor = ui::palette::kBackground;
    o->AddComponent<EditorCameraFit>();
}

// Plays the level as it stands in the game itself, paying nothing, and comes back to the editor.
void PlayInGame(engine::Engine& e, EditorSession& session) {
    // A copy, so the level can be compared with it on return.
    session.playedFrom = session.level();
    session.playing = true;
    auto play = std::make_shared<SinglePlay>();
    play->level = session.level();
    play->kind = "editor";
    play->title = "Test play";
    play->returnScene = kLevelEditorScene;
    play->paysCoins = false;
    // The play is put in place before the load is requested, so the game scene can find it.
    e.System<SinglePlaySystem>().next = std::move(play);
    e.scenes().LoadSceneAsync(kGamePlayScene);
}

void BuildLevelEditorScene(engine::Engine& e, const GameContext& context,
                           const std::shared_ptr<EditorSession>& session) {
    // Drops a play still waiting in the system. FindSystem may give null, in which case there is
    // nothing to drop.
    if (SinglePlaySystem* single = e.FindSystem<SinglePlaySystem>()) {
        single->next.reset();
    }
    if (session->playing) {
        // Cleared at once, so a later reload without a play does not announce a return again.
        session->playing = false;
        session->status = session->level() == session->playedFrom
                              ? "Back from the test play; the level is as it was"
                              : "Back from the test play";
    }
    AddCamera(e);
    AddCustomBoard(e, 18.0f, 30.0f, context.store);
    engine::SceneObject* editor = e.CreateObject("LevelEditor");
    // The hand first, so the board shows its edit in the same frame.
    editor->AddComponent<EditorPointerTool>()->session = session;
    editor->AddComponent<EditorBoardView>()->session = session;
    auto* panel = editor->AddComponent<EditorPanel>();
    panel->session = session;
    // The callback shares ownership of the session but only refers to the engine, which must
    // outlive the panel.
    panel->play = [&e, session] { PlayInGame(e, *session); };
}

}  // namespace

void RegisterLevelEditor(engine::Engine& engine, std::shared_ptr<GameContext> context,
                         std::filesystem::path file) {
    // Comes first because the builder below dereferences the session.
    OpenInEditor(engine, std::move(file));
    // The session is looked up at each build instead of captured, so a file opened later appears
    // on the next load. The captured context stays alive with the builder.
    engine.scenes().Register(kLevelEditorScene, [context](engine::Engine& e) {
        BuildLevelEditorScene(e, *context, e.System<LevelEditorSystem>().session);
    });
}

EditorSession& OpenInEditor(engine::Engine& engine, std::filesystem::path file) {
    auto& holder = engine.System<LevelEditorSystem>();
    // The new session is built before the old one is released. Components of a loaded scene may
    // still share the old one, whose destructor keeps unsaved changes once the last owner lets go.
    holder.session = std::make_shared<EditorSession>(std::move(file));
    // The reference holds only while this session has an owner; opening another file drops the
    // system's share.
    return *holder.session;
}

}  // namespace game
