#pragma once

#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class SceneObject;

// The child's placement inside its parent's node: its RectTransform (or the whole parent
// rectangle when it has none) and its transform scale about its pivot.
UiNode PlaceChild(const UiNode& parent, const SceneObject& child);

// The canvas that roots this object's interface tree: the outermost enabled canvas among the
// object and its ancestors. Null when there is none.
Canvas* RootCanvasOf(const SceneObject& object);

}  // namespace engine
