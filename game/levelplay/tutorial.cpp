#include "game/levelplay/tutorial.h"

namespace game {

void Tutorial::Start() {
    if (!Instance) {
        Instance = refAs<Tutorial>();
    }
    if (engine::SceneObject* hand = handIndicator.get()) {
        hand->SetActive(true);
    }
}

void Tutorial::HideInidcator() {
    if (engine::SceneObject* hand = handIndicator.get()) {
        hand->SetActive(false);
    }
}

}  // namespace game
