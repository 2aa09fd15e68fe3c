/*
 * Places the active children in a grid by rewriting their RectTransforms on each Layout. Scrolling
 * only changes a stored offset; Layout resolves a pending ScrollToShow, clamps the offset to the
 * content and then subtracts it from each row's position.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int ScrollList::ActiveChildren() const {
    int count = 0;
    for (const Transform* child : transform().children()) {
        // Must match the test in Layout, or the content height and the placed rows disagree.
        if (child->object().activeSelf() && child->object().GetComponent<RectTransform>()) {
            ++count;
        }
    }
    return count;
}

float ScrollList::ContentHeight() const {
    const int cols = std::max(columns, 1);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (ActiveChildren() + cols - 1) / cols;
    if (rows == 0) {
        return 0.0f;
    }
    return 2.0f * padding + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(rows - 1) * spacing.y;
}

void ScrollList::Layout(const UiRect& rect) {
    const int cols = std::max(columns, 1);
    if (show_ >= 0) {
        const float rowTop = padding + static_cast<float>(show_ / cols) * (cellSize.y + spacing.y);
        // With the default sizes and one column, index 5 has its top at 830; a view 700 high
        // scrolls to 830 - 280 = 550. The clamp below handles rows near either end and indexes
        // past the last child.
        scroll_ = rowTop + 0.5f * (cellSize.y - rect.size().y);
        show_ = -1;
    }
    const float maxScroll = std::max(0.0f, ContentHeight() - rect.size().y);
    scroll_ = std::clamp(scroll_, 0.0f, maxScroll);
    const float rowWidth =
        static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float left = 0.5f * (rect.size().x - rowWidth);
    int index = 0;
    for (Transform* child : transform().children()) {
        SceneObject& object = child->object();
        auto* rt = object.GetComponent<RectTransform>();
        if (!object.activeSelf() || !rt) {
            continue;
        }
        const int row = index / cols;
        const int col = index % cols;
        ++index;
        // Anchoring at the top-left makes anchoredPosition a plain offset from the list's corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.0f};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {
            left + static_cast<float>(col) * (cellSize.x + spacing.x),
            padding + static_cast<float>(row) * (cellSize.y + spacing.y) - scroll_};
    }
}

}  // namespace engine
