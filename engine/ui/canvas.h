#pragma once

#include "engine/core/component.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// The root of an interface tree. Its children are laid out in canvas units on a reference
// resolution of 1080 x 1920 that is scaled to the window. By default the canvas expands: the
// scale fits the reference inside the window, so a window of the reference aspect shows exactly
// the reference layout and any other aspect only gains room along one axis (a taller phone gains
// height, a tablet width), and nothing laid out for the reference runs off the screen. With
// `expand` off the scale blends between fitting the width (match 0) and fitting the height
// (match 1) geometrically, which can leave less than the reference along one axis.
// Canvases draw, and take taps, in rising sortingOrder, then in the order they were created.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    bool expand = true;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor(const Screen& screen) const;
    // The whole canvas placed on the screen.
    UiNode RootNode(const Screen& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
