/*
 * Sets the main camera's orthographic size from the screen's aspect ratio, at the start and on a
 * key press; BoardFit takes FittedSize as its smallest size.
 */
#include "game/menus/camera_manager.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace game {

void CameraManager::Start() {
    SetRatio();
}

void CameraManager::Update() {
    // Looked up by name: the key is only there when the input layer knows it.
    static const engine::Key kRefit = engine::KeyFromName("U");
    const engine::Input* input = engine().FindSystem<engine::Input>();
    if (kRefit != engine::Key::Unknown && input && input->GetKeyDown(kRefit)) {
        SetRatio();
    }
}

void CameraManager::SetRatio() {
    engine::Camera* camera = engine::Camera::main();
    const engine::Screen& screen = engine().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    camera->orthographicSize = FittedSize(screen);
}

float CameraManager::FittedSize(const engine::Screen& screen) const {
    if (screen.width <= 0 || screen.height <= 0) {
        // Without a usable screen the aspect counts as 1, so the default gives 9.6.
        return horizontalResolution / 200.0f;
    }
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // At 1080 by 1920 the aspect is 0.5625: 1920 / 0.5625 / 200 is about 17.07, half the visible
    // height.
    return horizontalResolution / aspect / 200.0f;
}

}  // namespace game
