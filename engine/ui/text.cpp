#include "engine/ui/text.h"

#include <algorithm>
#include <string_view>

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
    const int align = static_cast<int>(horizontalAlign);
    Vec2 topLeft{Align(r.min.x, r.max.x, extent.x, align),
                 Align(r.min.y, r.max.y, extent.y, static_cast<int>(verticalAlign))};
    const std::string_view all = text_;
    if (horizontalAlign == HorizontalAlign::Left || all.find('\n') == std::string_view::npos) {
        painter.Text(topLeft, pixelSize, color * tint, all, bold);
        return;
    }
    // The backend lays every line from one left edge, so a centred or right-aligned block is
    // drawn line by line, each placed on its own width.
    const auto lines = static_cast<float>(std::count(all.begin(), all.end(), '\n') + 1);
    const float lineStep = extent.y / lines;
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        const std::string_view line = all.substr(start, end - start);
        if (!line.empty()) {
            const float lineWidth = painter.MeasureText(pixelSize, line, bold).x;
            painter.Text({Align(r.min.x, r.max.x, lineWidth, align), topLeft.y}, pixelSize,
                         color * tint, line, bold);
        }
        topLeft.y += lineStep;
        start = end + 1;
    }
}

}  // namespace engine
