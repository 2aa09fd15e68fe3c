#pragma once

#include "engine/backend/sdl_gl/imgui_layer.h"

union SDL_Event;

namespace engine {

class Engine;

// Turns the window's events into engine input: clicks and touches become taps (in framebuffer
// pixels from the top-left, like engine::Screen), the mouse also drives Input's pointer, keys go
// to Input, the close button asks the engine to quit, and going to the background or coming back
// pauses or resumes the application.
class EventPump {
  public:
    // Handles every pending event. `pixelScale` maps window points to framebuffer pixels;
    // `overlayHasPointer` keeps clicks on the developer overlay away from the game.
    void Pump(Engine& engine, float pixelScale, bool overlayHasPointer);
    const ImGuiLayer::PointerState& pointer() const { return pointer_; }
    bool minimized() const { return minimized_; }

  private:
    void Handle(Engine& engine, const SDL_Event& event, float pixelScale, bool overlayHasPointer);

    ImGuiLayer::PointerState pointer_;
    // Whether the game saw the pointer go down (and not the interface's windows).
    bool gamePointerDown_ = false;
    bool minimized_ = false;
};

}  // namespace engine
