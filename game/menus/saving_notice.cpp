/*
 * Keeps one notice object alive across scenes and checks the preference store each frame until it
 * has shown the toast.
 */
#include "game/menus/saving_notice.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"

namespace game {

void SavingNotice::Awake() {
    if (Instance) {
        engine().Destroy(&object());
        return;
    }
    Instance = refAs<SavingNotice>();
    engine().DontDestroyOnLoad(&object());
}

void SavingNotice::Update() {
    if (told_ || engine::Preferences::SavingProblem().empty()) {
        return;
    }
    if (engine::SceneObject* shown = notice.get()) {
        told_ = true;
        shown->SetActive(true);
    }
}

void SavingNotice::OnDestroy() {
    // A duplicate removed in Awake fails this test, so the first one's claim stays.
    if (Instance.get() == this) {
        Instance = {};
    }
}

}  // namespace game
