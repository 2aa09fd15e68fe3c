/*
 * Shows the hand indicator and the pointer at start and hides both on request, skipping a handle
 * that is empty. An instance that starts while Instance is already set leaves it alone.
 */
#include "game/levelplay/tutorial.h"

namespace game {

void Tutorial::Start() {
    if (!Instance) {
        Instance = refAs<Tutorial>();
    }
    for (engine::SceneObject* part : {handIndicator.get(), pointer.get()}) {
        if (part) {
            part->SetActive(true);
        }
    }
}

void Tutorial::HideInidcator() {
    for (engine::SceneObject* part : {handIndicator.get(), pointer.get()}) {
        if (part) {
            part->SetActive(false);
        }
    }
}

}  // namespace game
