#pragma once

#include <filesystem>

#include "engine/backend/render_stats.h"

namespace engine {

class Engine;

// Runs frames of an engine on some backend: headless with fixed steps, or a real window.
// The scenario runner and the app loop only talk to this.
class FrameDriver {
  public:
    static constexpr double kDefaultFrame = 1.0 / 60.0;

    explicit FrameDriver(Engine& engine) : engine_(engine) {}
    virtual ~FrameDriver() = default;
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    Engine& engine() const { return engine_; }
    // Runs one frame; false once the application should stop (window closed, quit requested).
    virtual bool RunFrame() = 0;
    // The game-loop step a scripted run advances per frame.
    virtual double frameDelta() const { return kDefaultFrame; }
    // Saves what is on screen as a PNG; false where there is no screen.
    virtual bool SaveScreenshot(const std::filesystem::path& /*file*/) { return false; }
    virtual bool hasWindow() const { return false; }
    // What the last frame drew and cost; null where nothing is drawn.
    virtual const RenderStats* renderStats() const { return nullptr; }

    // Runs frames until the engine asks to quit or `maxFrames` (when > 0) have run. A host that
    // runs the frames itself (a browser) takes them over here and never returns.
    virtual int RunUntilQuit(long maxFrames);

  private:
    Engine& engine_;
};

}  // namespace engine
