/*
 * Passes each press that Selectable accepts on to the listeners of onClick.
 */
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

  protected:
    void OnPressed() override { onClick.Invoke(); }
};

}  // namespace engine
