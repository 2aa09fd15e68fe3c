#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/sdl_gl/window_driver.h"

namespace engine {

class PageTestHook;
class ScenarioRunner;

// Frames in the browser. Drawing, input and sound are the desktop window's (SDL2 on the page's
// canvas, GL on WebGL 2); what differs is who runs the loop: the browser calls for every frame
// at its animation-frame pace, and nothing may block between them. The page's visibility stands
// for the application going to the background and coming back, and the page's back navigation
// for the back button (Escape).
class WebDriver : public WindowDriver {
  public:
    // Real time between frames, and the time a frame's own work took, in milliseconds.
    struct FrameTimes {
        double intervalMs = 0.0;
        double workMs = 0.0;
    };

    WebDriver(Engine& engine, int width, int height);
    ~WebDriver() override;

    // Hands the frames to the browser and never returns: the page runs until it is closed.
    // Without a WebGL 2 context it only says so on the page.
    int RunUntilQuit(long maxFrames) override;

    // Lets the page's test hook run scenario lines; `registerCommands` adds the game's own
    // commands and dump sections to the runner it uses.
    void EnableTestHook(std::function<void(ScenarioRunner&)> registerCommands);
    PageTestHook* testHook() const { return testHook_.get(); }

    // The frames since the last ClearFrameTimes (at most kKeptFrames, the latest kept).
    const std::vector<FrameTimes>& frameTimes() const { return frames_; }
    void ClearFrameTimes() { frames_.clear(); }
    static constexpr std::size_t kKeptFrames = 3600;

    // The driver running in this page, if any: what the page's callbacks reach.
    static WebDriver* current();

  private:
    static void Frame(void* self);
    void OnFrame();
    void OnVisibility(bool hidden);

    std::unique_ptr<PageTestHook> testHook_;
    std::vector<FrameTimes> frames_;
    double lastFrameStartMs_ = 0.0;
    bool announcedFirstFrame_ = false;
};

}  // namespace engine
