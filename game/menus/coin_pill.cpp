/*
 * Remembers the last text it measured and resizes the rect only when the text differs.
 */
#include "game/menus/coin_pill.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace game {

float CoinPill::WidthFor(std::size_t characters) const {
    const engine::Text* text = number.get();
    const float size = text ? text->fontSize : 0.0f;
    // With the default widths and a font size of 50, three characters need 150 + 3 * 31 = 243, so
    // the minimum of 260 wins; five need 305.
    return std::max(minWidth, fixedWidth + static_cast<float>(characters) * size * digitWidth);
}

void CoinPill::LateUpdate() {
    const engine::Text* text = number.get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!text || !rect || (sized_ && text->text() == shown_)) {
        return;
    }
    shown_ = text->text();
    sized_ = true;
    rect->sizeDelta.x = WidthFor(shown_.size());
}

}  // namespace game
