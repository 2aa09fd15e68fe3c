#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {

// What the interface needs from a drawing backend. Coordinates are window pixels from the
// top-left corner; colours are linear RGBA in 0..1. The window backend implements it on top of
// Dear ImGui draw lists; headless runs use no painter at all.
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    virtual void FillRect(Vec2 min, Vec2 max, Vec4 color, float rounding) = 0;
    virtual void StrokeRect(Vec2 min, Vec2 max, Vec4 color, float rounding, float thickness) = 0;
    virtual void FillCircle(Vec2 center, float radius, Vec4 color) = 0;
    // A pie slice from `startAngle` to `endAngle` (radians, 0 = up, clockwise), for radial fills.
    virtual void FillPie(Vec2 center, float radius, float startAngle, float endAngle,
                         Vec4 color) = 0;
    virtual void FillConvex(const Vec2* points, int count, Vec4 color) = 0;
    virtual void Line(Vec2 a, Vec2 b, Vec4 color, float thickness) = 0;
    // Draws text with its top-left corner at `topLeft`, `pixelSize` tall. Bold selects the bold
    // face.
    virtual void Text(Vec2 topLeft, float pixelSize, Vec4 color, std::string_view text,
                      bool bold) = 0;
    virtual Vec2 MeasureText(float pixelSize, std::string_view text, bool bold) = 0;
    virtual void PushClip(Vec2 min, Vec2 max) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
