/*
 * Keeps a toggle's stored state and its two graphics in step, so listeners told of a change
 * already see the new picture.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (SceneObject* on = onGraphic.get()) {
        on->SetActive(isOn_);
    }
    if (SceneObject* off = offGraphic.get()) {
        off->SetActive(!isOn_);
    }
}

}  // namespace engine
