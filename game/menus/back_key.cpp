/*
 * Polls Escape every frame and runs at most one action per press, searching the panel list from
 * back to front before falling back to otherwise.
 */
#include "game/menus/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace game {

void BackKey::Update() {
    if (engine().System<engine::Input>().GetKeyDown(engine::Key::Escape)) {
        Back();
    }
}

void BackKey::Back() {
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        const engine::SceneObject* panel = it->panel.get();
        if (panel && panel->activeInHierarchy()) {
            // An open panel without a close action still uses up the press, so neither a lower
            // panel nor the fallback reacts.
            if (it->close) {
                it->close();
            }
            return;
        }
    }
    if (otherwise) {
        otherwise();
    }
}

}  // namespace game
