/*
 * Recomputes the camera's size and position each frame, so a resized window or changed panels take
 * effect without any notice being sent.
 */
#include "game/level_editor/editor_camera_fit.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/tool_panel.h"
#include "game/puzzle/level_generator.h"

namespace game {
namespace {

// The play area and a margin round it, so points just outside it can still be reached.
constexpr float kMargin = 1.5f;

}  // namespace

void EditorCameraFit::LateUpdate() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const engine::Screen& screen = engine().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    const engine::ToolPanels* panels = engine().FindSystem<engine::ToolPanels>();
    const float reserved = panels ? panels->reservedRight() : 0.0f;
    const float height = static_cast<float>(screen.height);
    const float freeWidth = std::max(1.0f, static_cast<float>(screen.width) - reserved);
    const puzzle::BoardArea area;
    const float wantWidth = 2.0f * (area.halfWidth + kMargin);
    const float wantHeight = area.top - area.bottom + 2.0f * kMargin;
    // Takes the tighter of two fits: 20 wide and 12 high in a free 800 by 600 pixels needs max(6,
    // 10 * 600 / 800) = 7.5.
    const float size = std::max(wantHeight * 0.5f, wantWidth * 0.5f * height / freeWidth);
    camera->orthographicSize = size;
    const float worldPerPixel = 2.0f * size / height;
    const engine::Vec3 at = transform().position();
    // Moving the camera right by half the reserved width centres the board in the free part on the
    // left.
    transform().SetPosition(
        {reserved * 0.5f * worldPerPixel, at.y, 0.5f * (area.top + area.bottom)});
}

}  // namespace game
