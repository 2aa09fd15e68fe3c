#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/backend/antialiasing.h"
#include "engine/backend/frame_driver.h"
#include "engine/backend/sdl_gl/gl_window.h"

namespace engine {

class UiPainter;

// Frames in a real window: SDL2 events in, OpenGL out. Each frame pumps the window's events into
// engine input, steps the engine with the real frame time (or a fixed 1/60 s when scripted), draws
// the world, then the interface and the developer overlay (F1), and swaps. The world is not drawn
// while the interface covers the whole screen with something opaque (the loading overlay). Its
// edges are smoothed by 4x multisampling, or by an FXAA pass on a software driver (see
// Antialiasing; KNOTTED_ANTIALIASING=msaa|fxaa|none chooses).
class WindowDriver : public FrameDriver {
  public:
    // Opens the window (size in window points); check ok() before running frames.
    WindowDriver(Engine& engine, const WindowOptions& options);
    WindowDriver(Engine& engine, int width, int height);
    ~WindowDriver() override;

    // False (logged) when no window or GL context could be made; such a driver runs no frames.
    bool ok() const { return parts_ != nullptr; }

    bool RunFrame() override;
    double frameDelta() const override { return kDefaultFrame; }
    bool hasWindow() const override { return true; }
    const RenderStats* renderStats() const override { return &stats_; }
    // A bare file name lands in the screenshot folder; a missing extension becomes ".png".
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // Scenario runs step a fixed 1/60 s per frame as fast as they can, so they repeat exactly.
    void SetScriptedMode(bool scripted) { scripted_ = scripted; }
    bool scripted() const { return scripted_; }
    void SetScreenshotDir(std::filesystem::path dir) { screenshotDir_ = std::move(dir); }
    const std::filesystem::path& screenshotDir() const { return screenshotDir_; }
    // Seconds from process start to the first frame on screen; 0 until then.
    double firstFrameSeconds() const { return firstFrameSeconds_; }
    bool overlayOpen() const;
    // Whether drawing runs on a GLES 3.0 context (phones) rather than desktop GL 3.3 core.
    bool gles() const { return window_ && window_->isGles(); }

    // The longest real step a frame takes, so a stall (a dragged window, a debugger) does not
    // throw the game forward.
    static constexpr double kMaxRealStep = 0.1;

  private:
    struct Parts;
    bool Open(const WindowOptions& options);
    void InstallSoundDevice();
    void RefreshScreen();
    double NextRealStep();
    // `forPicture`: a redraw of the frame just shown, which scripted panel input must not reach.
    void Draw(float deltaSeconds, bool forPicture = false);
    void DrawToolPanels(bool forPicture);
    void PaintInterface(UiPainter& painter);

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Parts> parts_;
    std::filesystem::path screenshotDir_;
    bool scripted_ = false;
    bool shownFirstFrame_ = false;
    // Frames in a row the interface has covered the whole screen.
    int coveredFrames_ = 0;
    double firstFrameSeconds_ = 0.0;
    std::uint64_t lastCounter_ = 0;
    RenderStats stats_;
    Antialiasing antialiasing_ = Antialiasing::Msaa4x;
};

}  // namespace engine
