#include "engine/ui/text.h"

namespace engine {
namespace {

float Align(float lo, float hi, float extent, int where) {
    switch (where) {
        case 0:
            return lo;
        case 1:
            return 0.5f * (lo + hi - extent);
        default:
            return hi - extent;
    }
}

}  // namespace

void Text::Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const {
    if (text_.empty()) {
        return;
    }
    const UiRect r = node.screenRect();
    float pixelSize = fontSize * node.space.scale.y;
    if (pixelSize <= 0.5f) {
        return;
    }
    Vec2 extent = painter.MeasureText(pixelSize, text_, bold);
    const float width = r.size().x;
    if (shrinkToFit && extent.x > width && width > 0.0f) {
        const float shrink = width / extent.x;
        pixelSize *= shrink;
        extent *= shrink;
    }
    const Vec2 topLeft{Align(r.min.x, r.max.x, extent.x, static_cast<int>(horizontalAlign)),
                       Align(r.min.y, r.max.y, extent.y, static_cast<int>(verticalAlign))};
    painter.Text(topLeft, pixelSize, color * tint, text_, bold);
}

}  // namespace engine
