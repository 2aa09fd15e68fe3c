/*
 * Translates interface drawing calls into Dear ImGui draw-list commands, converting points and
 * colours on the way. Shapes and text are only queued on the list given to Begin, which must come
 * before any drawing, and appear when ImGui renders that list. Text and its measurement take their
 * faces from the shared layer, so its fonts must be loaded first.
 */
#include "engine/backend/sdl_gl/imgui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backend/sdl_gl/imgui_layer.h"

namespace engine {
namespace {

ImVec2 Im(Vec2 v) {
    return {v.x, v.y};
}
ImU32 Im(Vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w));
}

// Segments for a circle of this radius that keep its outline smooth at any size.
int CircleSegments(float radius) {
    // Radius 10 gives 6, raised to 16; radius 100 gives 60; from about 214 up the count stays at
    // 128.
    return std::clamp(static_cast<int>(radius * 0.6f), 16, 128);
}

}  // namespace

void ImGuiPainter::FillRect(Vec2 min, Vec2 max, Vec4 color, float rounding) {
    list_->AddRectFilled(Im(min), Im(max), Im(color), rounding);
}

void ImGuiPainter::StrokeRect(Vec2 min, Vec2 max, Vec4 color, float rounding, float thickness) {
    list_->AddRect(Im(min), Im(max), Im(color), rounding, 0, thickness);
}

void ImGuiPainter::FillCircle(Vec2 center, float radius, Vec4 color) {
    list_->AddCircleFilled(Im(center), radius, Im(color), CircleSegments(radius));
}

void ImGuiPainter::FillPie(Vec2 center, float radius, float startAngle, float endAngle,
                           Vec4 color) {
    if (endAngle <= startAngle || radius <= 0.0f) {
        return;
    }
    // Our angles start at twelve o'clock; ImGui's start at three. With y down both run clockwise.
    constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
    const float sweep = std::min(endAngle - startAngle, 2.0f * std::numbers::pi_v<float>);
    // The wedge gets its share of the full circle's segments, so a quarter turn at radius 100
    // takes about 15 of 60.
    const int segments = std::max(
        2, static_cast<int>(CircleSegments(radius) * sweep / (2.0f * std::numbers::pi_v<float>)));
    list_->PathLineTo(Im(center));
    list_->PathArcTo(Im(center), radius, startAngle - kQuarter, startAngle + sweep - kQuarter,
                     segments);
    list_->PathFillConvex(Im(color));
}

void ImGuiPainter::FillConvex(const Vec2* points, int count, Vec4 color) {
    if (count < 3) {
        return;
    }
    scratch_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        scratch_[static_cast<std::size_t>(i)] = Im(points[i]);
    }
    list_->AddConvexPolyFilled(scratch_.data(), count, Im(color));
}

void ImGuiPainter::Line(Vec2 a, Vec2 b, Vec4 color, float thickness) {
    list_->AddLine(Im(a), Im(b), Im(color), thickness);
}

void ImGuiPainter::Text(Vec2 topLeft, float pixelSize, Vec4 color, std::string_view text,
                        bool bold) {
    // The list scales the chosen face to pixelSize: 30-pixel text uses the 44 face. The explicit
    // end pointer is needed because a string_view need not end in a null.
    list_->AddText(layer_.Font(pixelSize, bold), pixelSize, Im(topLeft), Im(color), text.data(),
                   text.data() + text.size());
}

Vec2 ImGuiPainter::MeasureText(float pixelSize, std::string_view text, bool bold) {
    // Uses the same face as Text, so the measured size matches what is drawn; FLT_MAX and 0 turn
    // off width limit and wrapping.
    const ImVec2 size =
        layer_.Font(pixelSize, bold)
            ->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

void ImGuiPainter::PushClip(Vec2 min, Vec2 max) {
    // True intersects with the current clip, so a nested one can only shrink it. Each push needs a
    // PopClip.
    list_->PushClipRect(Im(min), Im(max), true);
}

void ImGuiPainter::PopClip() {
    list_->PopClipRect();
}

}  // namespace engine
