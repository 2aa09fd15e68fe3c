/*
 * Converts between window pixels and canvas units with one scale for both axes, and keeps the
 * canvas registered with the UiSystem while it is enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor(const Screen& screen) const {
    // Keeps zero sizes out of the divisions and logarithms below.
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = static_cast<float>(screen.width) / referenceResolution.x;
    const float byHeight = static_cast<float>(screen.height) / referenceResolution.y;
    // A 1080 x 2400 window on the default reference gives ratios 1 and 1.25; the smaller one
    // leaves a root of 1080 x 2400 units.
    if (expand) {
        return std::min(byWidth, byHeight);
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms keeps a window twice as wide and half as tall at the same scale.
    return std::exp(std::lerp(std::log(byWidth), std::log(byHeight), match));
}

UiNode Canvas::RootNode(const Screen& screen) const {
    const float scale = ScaleFactor(screen);
    UiNode node;
    node.rect.max =
        Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)} / scale;
    node.space.scale = Vec2{scale};
    return node;
}

void Canvas::OnEnable() {
    engine().System<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
    // The lookup may give null, and then there is nothing to unregister from.
    if (auto* ui = engine().FindSystem<UiSystem>()) {
        ui->Unregister(*this);
    }
}

}  // namespace engine
