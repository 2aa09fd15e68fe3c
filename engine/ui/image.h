#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A Triangle points right, as a play sign does: its base is the rectangle's left edge and its
// tip the middle of the right edge.
enum class ImageShape { Rectangle, RoundedRectangle, Circle, Triangle, Star };

// How much of the image shows: all of it, a part from the left (or right) edge, or a clockwise
// pie from the top, given by fillAmount.
enum class FillMethod { None, Horizontal, Radial360 };

// The look of an image, shared by value so that code can swap looks (a selected and an
// unselected frame) the way it would swap pictures.
struct Sprite {
    std::string name;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0.0f;  // canvas units, for RoundedRectangle
    Vec4 tint{1.0f};            // multiplies the image colour
    Vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;  // canvas units; 0 draws no outline
};

// A procedurally drawn picture: rectangle, rounded rectangle, circle, triangle or star, with an
// optional fill.
class Image : public Graphic {
  public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1, clamped when drawn
    bool fillFromRight = false;

    void Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const override;
};

}  // namespace engine
