/*
 * Accepts or refuses a press, notifies the UiSystem's onPress listeners before the control's own
 * OnPressed, and plays the scale pulse from Update.
 */
#include "engine/ui/selectable.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Selectable::Click() {
    if (!isActiveAndEnabled() || isDestroying() || !interactable) {
        return false;
    }
    // A second press during a pulse must not store the dipped scale as the rest scale, or the
    // control would stay shrunken.
    if (pulseLeft_ <= 0.0) {
        restScale_ = transform().localScale();
    }
    pulseLeft_ = kPulseSeconds;
    engine().System<UiSystem>().onPress.Invoke();
    OnPressed();
    return true;
}

Image* Selectable::image() const {
    return GetComponent<Image>();
}

void Selectable::Update() {
    if (pulseLeft_ <= 0.0) {
        return;
    }
    pulseLeft_ -= engine().time().unscaledDeltaTime;
    if (pulseLeft_ <= 0.0) {
        EndPulse();
        return;
    }
    // Halfway, with 0.08 s left, the sine is 1 and the scale 0.92 of rest; it is 0 at both ends.
    const double phase = 1.0 - pulseLeft_ / kPulseSeconds;
    const float dip = kPulseDepth * static_cast<float>(std::sin(std::numbers::pi * phase));
    transform().SetLocalScale(restScale_ * (1.0f - dip));
}

void Selectable::OnDisable() {
    // Restores the scale when a control is disabled in mid-pulse.
    if (pulseLeft_ > 0.0) {
        EndPulse();
    }
}

void Selectable::EndPulse() {
    pulseLeft_ = 0.0;
    transform().SetLocalScale(restScale_);
}

}  // namespace engine
