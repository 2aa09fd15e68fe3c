/*
 * Places an element inside its parent and finds the outermost enabled canvas above an object.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiNode PlaceChild(const UiNode& parent, const SceneObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    const UiRect rect = rt ? rt->RectIn(parent.rect) : parent.rect;
    const Vec2 pivot = rt ? rt->PivotIn(parent.rect) : parent.rect.center();
    const Vec3 s = child.transform().localScale();
    const Vec2 k{s.x, s.y};
    UiSpace space;
    // Keeps the pivot still on screen while the child scales. With parent origin 0, parent scale
    // 2, pivot 100 and k 0.5, the new origin is 100 and scale 1, so the pivot stays at 200.
    space.origin = parent.space.origin + parent.space.scale * pivot * (Vec2{1.0f} - k);
    space.scale = parent.space.scale * k;
    return {rect, space};
}

Canvas* RootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            root = c;
        }
    }
    return root;
}

}  // namespace engine
