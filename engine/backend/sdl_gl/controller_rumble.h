#pragma once

#include <vector>

struct _SDL_GameController;

namespace engine {

// The desktop's haptics: rumbles every connected game controller that can. Installed as the
// Haptics device while the window lives; controllers plugged in later are found on the next
// rumble.
class ControllerRumble {
  public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

  private:
    bool Rumble(float strength, double seconds);
    void OpenNewControllers();

    bool ready_ = false;
    std::vector<_SDL_GameController*> controllers_;
};

}  // namespace engine
