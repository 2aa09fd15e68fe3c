#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// An on/off switch. onValueChanged fires only when the state really changes, so a listener that
// sets the toggle to the state it already shows triggers nothing further.
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;
    // Shown while on, hidden while off (a check mark or a knob), when set.
    Ref<SceneObject> onGraphic;
    // Shown while off, when set.
    Ref<SceneObject> offGraphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override { ShowState(); }

  protected:
    void OnPressed() override { SetIsOn(!isOn_); }

  private:
    void ShowState();

    bool isOn_ = true;
};

}  // namespace engine
