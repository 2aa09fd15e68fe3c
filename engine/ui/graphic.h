#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Something the interface draws in its element's rectangle. A raycast target takes the taps that
// land on it: they stop there and never reach the board behind.
class Graphic : public Component {
  public:
    Vec4 color{1.0f};
    bool raycastTarget = true;

    // `node` is the element as placed; `tint` multiplies the colour (dimmed when the element's
    // button is not interactable).
    virtual void Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const = 0;
};

}  // namespace engine
