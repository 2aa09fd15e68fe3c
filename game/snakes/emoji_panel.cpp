/*
 * Follows its parent at a fixed world offset and switches itself off after a delay.
 */
#include "game/snakes/emoji_panel.h"

#include "engine/core/scene_object.h"

namespace game {

void EmojiPanel::OnEnable() {
    // Drops any earlier countdown, so each showing lasts its full time.
    CancelInvoke("Hide");
    Invoke("Hide", showSeconds, [this] { object().SetActive(false); });
    // Places it at once, before it can show at its old spot.
    LateUpdate();
}

void EmojiPanel::LateUpdate() {
    if (const engine::Transform* head = transform().parent()) {
        transform().SetPosition(head->position() + offset);
    }
}

}  // namespace game
