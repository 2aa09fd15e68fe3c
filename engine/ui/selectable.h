#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Image;

// Base of the interface controls that react to a tap (buttons, toggles). A tap that lands on a
// control, or on a raycast target inside it, presses it when it is active and interactable.
// Every press gives a short scale pulse so taps feel alive; the pulse runs on real time, so it
// still plays while the game is paused.
class Selectable : public Component {
  public:
    static constexpr double kPulseSeconds = 0.16;
    static constexpr float kPulseDepth = 0.08f;

    bool interactable = true;

    // Presses the control as a tap would. False (and nothing happens) when the control is not
    // active and interactable. The scenario runner's `click` uses this.
    bool Click();

    // The image on the control's own object, if any (the button's face).
    Image* image() const;
    bool pulsing() const { return pulseLeft_ > 0.0; }

    void Update() override;
    void OnDisable() override;

  protected:
    virtual void OnPressed() = 0;

  private:
    void EndPulse();

    double pulseLeft_ = 0.0;
    Vec3 restScale_{1.0f};
};

}  // namespace engine
