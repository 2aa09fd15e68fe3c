#pragma once

#include <string>
#include <vector>

#include "engine/core/dev_overlay.h"

namespace engine {

class Engine;

// The developer overlay (F1): read-only ImGui windows with time, screen, preferences, the log and
// every section other layers registered with DevOverlay.
class DevOverlayView {
  public:
    bool open() const { return open_; }
    void Toggle() { open_ = !open_; }
    void SetOpen(bool open) { open_ = open; }
    // Draws inside the current ImGui frame; nothing when closed.
    void Draw(const Engine& engine);

  private:
    static void Rows(const std::vector<DevOverlay::Row>& rows);
    bool open_ = false;
    std::vector<DevOverlay::Row> rows_;
};

}  // namespace engine
