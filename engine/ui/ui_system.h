#pragma once

#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class SceneObject;
class Selectable;

// Lays out, draws and routes taps for every active canvas. Created on first use; it registers a
// tap interceptor with Input so interface elements take taps before the board does.
//
// Tap routing: the topmost raycast target under the point (a Graphic with raycastTarget, a
// TapBlocker, or a control's own rectangle) takes the tap. If it is, or sits inside, an active
// interactable control, that control is pressed. Either way the tap is consumed and the board
// never sees it. "Topmost" is the drawing order: later canvases over earlier ones, later siblings
// over earlier ones, children over their parent.
class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // Draws every active canvas in drawing order. The window backend calls this once per frame
    // after the world has been drawn (headless runs never call it).
    void Paint(UiPainter& painter);

    // Whether something opaque of the interface hides the whole screen (a loading overlay, a
    // full-screen panel), so drawing the world under it would be wasted.
    bool CoversScreen() const;

    // Routes a tap (screen pixels from the top-left); true when the interface consumed it.
    bool HandleTap(Vec2 screenPoint);
    // Scrolls the topmost scroll list under the point by `pixels` (positive = content moves up);
    // true when there was one.
    bool Scroll(Vec2 screenPoint, float pixels);
    // The object whose element would take a tap at this point, or null.
    SceneObject* HitTest(Vec2 screenPoint);

    // The element's rectangle on screen, or nothing when the object is not under a canvas.
    std::optional<UiRect> ScreenRect(const SceneObject& object) const;
    std::optional<UiNode> NodeOf(const SceneObject& object) const;

    // Canvases that are enabled, in drawing order.
    const std::vector<Canvas*>& canvases();

    // Raised by every control that is pressed, by a tap or a scripted click, so a game can give
    // all of its buttons one sound.
    UiEvent<> onPress;

    int tapsConsumed() const { return tapsConsumed_; }
    int clicks() const { return clicks_; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

  private:
    void SortCanvases();
    void PaintTree(UiPainter& painter, const SceneObject& object, const UiNode& node);
    bool CoversTree(const SceneObject& object, const UiNode& node, const UiRect& screen) const;
    SceneObject* HitTree(SceneObject& object, const UiNode& node, Vec2 point, bool wantList);
    // The topmost element under the point across every root canvas, front canvas first.
    SceneObject* TopmostHit(Vec2 screenPoint, bool wantList);

    std::vector<Canvas*> canvases_;
    int interceptor_ = 0;
    int tapsConsumed_ = 0;
    int clicks_ = 0;
};

}  // namespace engine
