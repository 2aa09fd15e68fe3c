/*
 * Stops any pending hide before starting another, so a notice shown again gets its full time.
 */
#include "game/menus/toast.h"

namespace game {

void Toast::OnEnable() {
    StopAllSequences();
    StartSequence(HideLater());
}

engine::Sequence Toast::HideLater() {
    const engine::WaitForSecondsRealtime wait{seconds};
    co_await wait;
    object().SetActive(false);
}

}  // namespace game
