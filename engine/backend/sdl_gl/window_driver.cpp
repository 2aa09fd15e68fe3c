#include "engine/backend/sdl_gl/window_driver.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl_gl/audio_output_sdl.h"
#include "engine/backend/sdl_gl/controller_rumble.h"
#include "engine/backend/sdl_gl/dev_overlay_view.h"
#include "engine/backend/sdl_gl/event_pump.h"
#include "engine/backend/sdl_gl/fxaa_target.h"
#include "engine/backend/sdl_gl/gl_api.h"
#include "engine/backend/sdl_gl/imgui_layer.h"
#include "engine/backend/sdl_gl/imgui_painter.h"
#include "engine/backend/sdl_gl/imgui_tool_panel.h"
#include "engine/backend/sdl_gl/msaa_target.h"
#include "engine/backend/sdl_gl/screenshot.h"
#include "engine/backend/sdl_gl/startup_clock.h"
#include "engine/backend/sdl_gl/world_renderer.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/tool_panel.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr int kMsaaSamples = 4;
// Every how many frames under an opaque overlay the world is drawn all the same (see Draw).
constexpr int kWarmUpEvery = 20;
constexpr double kUnsyncedFrame = 1.0 / 60.0;

}  // namespace

// Everything that needs the GL context; destroyed before the window that owns the context.
struct WindowDriver::Parts {
    explicit Parts() : painter(imgui) {}
    EventPump events;
    ControllerRumble rumble;
    WorldRenderer world;
    MsaaTarget msaa;
    FxaaTarget fxaa;
    ImGuiLayer imgui;
    ImGuiPainter painter;
    DevOverlayView overlay;
};

WindowDriver::WindowDriver(Engine& engine, const WindowOptions& options) : FrameDriver(engine) {
    // Open can fail with the window already made or the parts half initialised. Clearing both
    // makes ok() false, since it tests only parts_.
    if (!Open(options)) {
        parts_.reset();
        window_.reset();
    }
}

WindowDriver::WindowDriver(Engine& engine, int width, int height)
    : WindowDriver(engine, WindowOptions{.width = width, .height = height}) {}

WindowDriver::~WindowDriver() {
    parts_.reset();
    window_.reset();
}

bool WindowDriver::Open(const WindowOptions& options) {
    window_ = GlWindow::Open(options);
    if (!window_) {
        return false;
    }
    parts_ = std::make_unique<Parts>();
    const std::string header = window_->glslHeader();
    const std::string version = header.substr(0, header.find('\n'));
    if (!parts_->world.Init(header.c_str()) || !parts_->imgui.Init(version)) {
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* choice = std::getenv("KNOTTED_ANTIALIASING");
    antialiasing_ = AntialiasingFor(renderer ? renderer : "", choice ? choice : "");
    if (antialiasing_ == Antialiasing::Fxaa && !parts_->fxaa.Init(header.c_str())) {
        antialiasing_ = Antialiasing::None;
    }
    Log::Info(std::string("window: ") + (renderer ? renderer : "unknown renderer") + ", edges " +
              AntialiasingName(antialiasing_));
    RefreshScreen();
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

bool WindowDriver::overlayOpen() const {
    return ok() && parts_->overlay.open();
}

void WindowDriver::RefreshScreen() {
    Screen& screen = engine().screen();
    screen.width = window_->drawableWidth();
    screen.height = window_->drawableHeight();
    screen.pixelScale = window_->pixelScale();
}

double WindowDriver::NextRealStep() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastCounter_) / frequency;
    // Without vsync (some drivers, minimised windows) the loop would spin; hold it near 60 fps.
    if (!window_->vsyncActive() || parts_->events.minimized()) {
        // If 5 ms have passed, about 11.67 ms remain, cut to an 11 ms delay. The clock is then
        // read again, so the step holds the time really slept, not the time asked for.
        if (elapsed < kUnsyncedFrame) {
            SDL_Delay(static_cast<Uint32>((kUnsyncedFrame - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - lastCounter_) / frequency;
        }
    }
    // The full time is consumed even when the result is clamped: after a 0.25 s stall the game
    // moves 0.1 s and the other 0.15 s is dropped, not carried into later frames.
    lastCounter_ = now;
    return std::clamp(elapsed, 0.0, kMaxRealStep);
}

void WindowDriver::InstallSoundDevice() {
    auto output = std::make_unique<SdlAudioOutput>();
    engine().System<AudioSystem>().SetOutput(std::move(output));
}

bool WindowDriver::RunFrame() {
    if (!ok()) {
        return false;
    }
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    const ToolPanels* panels = engine().FindSystem<ToolPanels>();
    const bool imguiShown = parts_->overlay.open() || (panels && !panels->empty());
    parts_->events.Pump(engine(), window_->pixelScale(),
                        imguiShown && parts_->imgui.wantsPointer());
    if (engine().quitRequested()) {
        return false;
    }
    RefreshScreen();
    const double step = scripted_ || !shownFirstFrame_ ? kDefaultFrame : NextRealStep();
    engine().Step(step);
    // Input keeps this frame's presses until the next input phase, so scripted presses count too.
    if (const Input* input = engine().FindSystem<Input>(); input && input->GetKeyDown(Key::F1)) {
        parts_->overlay.Toggle();
    }
    Draw(static_cast<float>(step));
    window_->Swap();
    stats_.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    stats_.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    if (!shownFirstFrame_) {
        shownFirstFrame_ = true;
        firstFrameSeconds_ = SecondsSinceProcessStart();
        char line[96];
        std::snprintf(line, sizeof line, "window: first frame shown %.0f ms after start",
                      firstFrameSeconds_ * 1000.0);
        Log::Info(line);
        // Opening the sound device can take a while; the player sees the game first.
        InstallSoundDevice();
        lastCounter_ = SDL_GetPerformanceCounter();
    }
    return !engine().quitRequested();
}

void WindowDriver::DrawToolPanels(bool forPicture) {
    ToolPanels* panels = engine().FindSystem<ToolPanels>();
    if (!panels) {
        return;
    }
    const Screen& screen = engine().screen();
    const float width = static_cast<float>(screen.width);
    panels->SetReservedRight(panels->empty() ? 0.0f
                                             : ImGuiToolPanel::WidthFor(width, screen.pixelScale));
    if (panels->empty()) {
        return;
    }
    ToolPanelScript pictureScript;
    if (!forPicture) {
        panels->script().NewFrame();
    }
    ImGuiToolPanel surface(forPicture ? pictureScript : panels->script());
    surface.Layout(width, static_cast<float>(screen.height), screen.pixelScale);
    panels->Run(surface);
}

void WindowDriver::Draw(float deltaSeconds, bool forPicture) {
    const Screen& screen = engine().screen();
    UiSystem* ui = engine().FindSystem<UiSystem>();
    const bool covered = ui && ui->CoversScreen();
    // Under an opaque overlay the world is drawn only now and then. A software rasteriser
    // compiles its code for a draw state the first time it meets one, and the first frame after
    // the overlay would pay for all of them at once (about 180 ms for a crowded board on
    // llvmpipe); an occasional hidden draw pays it while nobody can see the frame.
    coveredFrames_ = covered ? coveredFrames_ + 1 : 0;
    const bool worldHidden = covered && coveredFrames_ % kWarmUpEvery != 0;
    // The first frame goes straight to the window: a multisampled target costs a software
    // driver a noticeable moment to set up, and the player should see the game first.
    Antialiasing used = Antialiasing::None;
    if (shownFirstFrame_ && !worldHidden) {
        if (antialiasing_ == Antialiasing::Msaa4x &&
            parts_->msaa.Ensure(screen.width, screen.height, kMsaaSamples, window_->hasAlpha())) {
            used = Antialiasing::Msaa4x;
        } else if (antialiasing_ == Antialiasing::Fxaa &&
                   parts_->fxaa.Ensure(screen.width, screen.height)) {
            used = Antialiasing::Fxaa;
        }
    }
    if (used == Antialiasing::Msaa4x) {
        parts_->msaa.Bind();
    } else if (used == Antialiasing::Fxaa) {
        parts_->fxaa.Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (worldHidden) {
        glViewport(0, 0, screen.width, screen.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        parts_->world.Draw(engine(), screen.width, screen.height);
    }
    int passes = 0;
    if (used == Antialiasing::Fxaa) {
        parts_->fxaa.ResolveToWindow();
        ++passes;
    }
    parts_->imgui.BeginFrame(screen.width, screen.height, deltaSeconds, parts_->events.pointer());
    parts_->painter.Begin(parts_->imgui.background());
    PaintInterface(parts_->painter);
    DrawToolPanels(forPicture);
    parts_->overlay.Draw(engine());
    parts_->imgui.EndFrameAndDraw();
    if (used == Antialiasing::Msaa4x) {
        parts_->msaa.ResolveToWindow();
    }
    const DrawTally world = worldHidden ? DrawTally{} : parts_->world.tally();
    const DrawTally& interface = parts_->imgui.tally();
    stats_.worldHidden = covered;
    stats_.worldTriangles = world.triangles;
    stats_.worldDrawCalls = world.drawCalls;
    stats_.triangles = world.triangles + interface.triangles + passes;
    stats_.drawCalls = world.drawCalls + interface.drawCalls + passes;
    stats_.antialiasing = AntialiasingName(used);
}

void WindowDriver::PaintInterface(UiPainter& painter) {
    if (UiSystem* ui = engine().FindSystem<UiSystem>()) {
        ui->Paint(painter);
    }
}

bool WindowDriver::SaveScreenshot(const std::filesystem::path& file) {
    if (!ok()) {
        return false;
    }
    std::filesystem::path target = file;
    if (!target.has_parent_path() && !screenshotDir_.empty()) {
        target = screenshotDir_ / target;
    }
    if (!target.has_extension()) {
        target += ".png";
    }
    // What the last swap showed is gone from the back buffer; draw the same state again.
    Draw(1.0f / 600.0f, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Screen& screen = engine().screen();
    return WritePng(ReadFramebuffer(screen.width, screen.height), target);
}

}  // namespace engine
