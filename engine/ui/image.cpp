/*
 * Draws one sprite shape into an element's placed rectangle, in screen pixels. Paint works out
 * colour and scale, decides how much of the shape shows, and passes the geometry to FillShape and
 * then, for a sprite with a visible outline, to StrokeShape. Both take star and triangle corners
 * from the same helpers, so fill and outline agree. Lengths kept in canvas units are multiplied by
 * the node's scale before they reach the painter.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace engine {
namespace {

// Clockwise on screen, as anti-aliased convex fills want.
std::array<Vec2, 3> TriangleCorners(const UiRect& r) {
    return {r.min, Vec2{r.max.x, r.center().y}, Vec2{r.min.x, r.max.y}};
}

// A five-pointed star standing on two points, its tips and notches going round from the top.
std::array<Vec2, 10> StarCorners(const UiRect& r) {
    const Vec2 c = r.center();
    const float outer = 0.5f * std::min(r.size().x, r.size().y);
    const float inner = outer * 0.45f;
    std::array<Vec2, 10> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Angles start straight up, since y grows down, and step 36 degrees clockwise. Even
        // indices are tips and odd ones notches: in a 100 x 60 rectangle tips lie 30 pixels from
        // the centre, notches 13.5.
        const float a = -0.5f * std::numbers::pi_v<float> +
                        std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        corners[i] = c + radius * Vec2{std::cos(a), std::sin(a)};
    }
    return corners;
}

// The outline through `corners`, closed back to the first.
void StrokeClosed(UiPainter& painter, std::span<const Vec2> corners, Vec4 color, float width) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        painter.Line(corners[i], corners[(i + 1) % corners.size()], color, width);
    }
}

void FillShape(UiPainter& painter, const UiRect& r, const Sprite& sprite, float unitScale,
               Vec4 color) {
    switch (sprite.shape) {
        case ImageShape::Star: {
            // Convex pieces: the inner pentagon and a triangle for each tip.
            const std::array<Vec2, 10> c = StarCorners(r);
            const std::array<Vec2, 5> pentagon{c[1], c[3], c[5], c[7], c[9]};
            painter.FillConvex(pentagon.data(), static_cast<int>(pentagon.size()), color);
            for (std::size_t i = 0; i < c.size(); i += 2) {
                // A tip is joined to the notches on either side. Adding 9 modulo 10 steps back by
                // one without going negative, so tip 0 uses corners 9, 0 and 1.
                const std::array<Vec2, 3> tip{c[(i + 9) % 10], c[i], c[i + 1]};
                painter.FillConvex(tip.data(), static_cast<int>(tip.size()), color);
            }
            return;
        }
        case ImageShape::Triangle: {
            const std::array<Vec2, 3> corners = TriangleCorners(r);
            painter.FillConvex(corners.data(), static_cast<int>(corners.size()), color);
            return;
        }
        case ImageShape::Circle:
            painter.FillCircle(r.center(), 0.5f * std::min(r.size().x, r.size().y), color);
            return;
        case ImageShape::RoundedRectangle:
            painter.FillRect(r.min, r.max, color, sprite.cornerRadius * unitScale);
            return;
        case ImageShape::Rectangle:
            painter.FillRect(r.min, r.max, color, 0.0f);
            return;
    }
}

void StrokeShape(UiPainter& painter, const UiRect& r, const Sprite& sprite, float unitScale) {
    const float width = sprite.outlineWidth * unitScale;
    if (sprite.shape == ImageShape::Star) {
        StrokeClosed(painter, StarCorners(r), sprite.outlineColor, width);
        return;
    }
    if (sprite.shape == ImageShape::Triangle) {
        StrokeClosed(painter, TriangleCorners(r), sprite.outlineColor, width);
        return;
    }
    float rounding = 0.0f;
    UiRect box = r;
    if (sprite.shape == ImageShape::Circle) {
        // A square with rounding of half its side is the circle.
        const float radius = 0.5f * std::min(r.size().x, r.size().y);
        box = {r.center() - Vec2{radius}, r.center() + Vec2{radius}};
        rounding = radius;
    } else if (sprite.shape == ImageShape::RoundedRectangle) {
        rounding = sprite.cornerRadius * unitScale;
    }
    painter.StrokeRect(box.min, box.max, sprite.outlineColor, rounding, width);
}

}  // namespace

void Image::Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const {
    const UiRect r = node.screenRect();
    const Vec4 c = color * sprite.tint * tint;
    const float unitScale = node.space.scale.y;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill draws nothing, outline included. With None the amount is ignored, so
    // fillAmount 0 still shows the whole shape.
    if (fillMethod != FillMethod::None && fill <= 0.0f) {
        return;
    }
    switch (fillMethod) {
        case FillMethod::None:
            FillShape(painter, r, sprite, unitScale, c);
            break;
        case FillMethod::Horizontal: {
            // Clipping the whole shape keeps a rounded bar's ends round as it fills.
            const float w = r.size().x * fill;
            // For a width of 200 and a fill of 0.25, w is 50: the clip keeps the left 50 pixels,
            // or the right 50 with fillFromRight.
            const UiRect part = fillFromRight ? UiRect{{r.max.x - w, r.min.y}, r.max}
                                              : UiRect{r.min, {r.min.x + w, r.max.y}};
            painter.PushClip(part.min, part.max);
            FillShape(painter, r, sprite, unitScale, c);
            painter.PopClip();
            break;
        }
        case FillMethod::Radial360: {
            // Half the diagonal lets the pie reach the rectangle's corners: 60 x 80 gives 50,
            // where half the short side would stop at 30. The clip cuts off what bulges past the
            // edges.
            const float radius = sprite.shape == ImageShape::Circle
                                     ? 0.5f * std::min(r.size().x, r.size().y)
                                     : 0.5f * std::hypot(r.size().x, r.size().y);
            painter.PushClip(r.min, r.max);
            painter.FillPie(r.center(), radius, 0.0f, 2.0f * std::numbers::pi_v<float> * fill, c);
            painter.PopClip();
            break;
        }
    }
    // Runs after the clip is popped, so a partly filled bar keeps its complete outline.
    if (sprite.outlineWidth > 0.0f && sprite.outlineColor.w > 0.0f) {
        Sprite outline = sprite;
        // Of the tint, just the alpha reaches the outline: a tint alpha of 0.6 fades it without
        // darkening it. Paint is const, so the change goes into a copy.
        outline.outlineColor *= Vec4{1.0f, 1.0f, 1.0f, tint.w};
        StrokeShape(painter, r, outline, unitScale);
    }
}

}  // namespace engine
