// The demo scene in a real window (run under Xvfb by ctest): the frame is drawn, the interface is
// on it, a body of higher sorting order lies over a lower one where they cross, and a click
// pushed through the window's event queue presses the button, which plays its sound.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "app/demo/demo_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl_gl/window_driver.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> At(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const unsigned char* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {px[0], px[1], px[2]};
    }
};

Png Load(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
    }
    return png;
}

// Where the forward axes of two objects cross on the board.
Vec2 Crossing(const engine::Transform& a, const engine::Transform& b) {
    const Vec2 pa{a.position().x, a.position().z};
    const Vec2 pb{b.position().x, b.position().z};
    const Vec2 da{a.forward().x, a.forward().z};
    const Vec2 db{b.forward().x, b.forward().z};
    const float denom = da.x * db.y - da.y * db.x;
    const float t = ((pb.x - pa.x) * db.y - (pb.y - pa.y) * db.x) / denom;
    return pa + da * t;
}

// Holds the loaded GL driver libraries open for the rest of the process. SDL unloads them when the
// window closes, and what the driver allocated for itself then looks leaked to the leak checker
// because the globals pointing at it are gone.
void PinGraphicsLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "GL") || std::strstr(name, "dri") ||
                         std::strstr(name, "LLVM"))) {
                dlopen(name, RTLD_NOW | RTLD_NOLOAD);
            }
            return 0;
        },
        nullptr);
}

// Records what the application was told about going to the background.
class PauseProbe : public engine::Component {
  public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display; ctest runs this under xvfb-run";
        }
        engine_ = std::make_unique<engine::Engine>();
        engine_->System<engine::Input>();
        engine_->System<engine::UiSystem>();
        app::RegisterDemoScene(*engine_);
        driver_ = std::make_unique<engine::WindowDriver>(*engine_, 540, 960);
        ASSERT_TRUE(driver_->ok());
        if (const char* gl = std::getenv("KNOTTED_GL"); gl && std::string_view(gl) == "es") {
            ASSERT_TRUE(driver_->gles()) << "asked for GLES 3.0 but got desktop GL";
        }
        PinGraphicsLibraries();
        driver_->SetScriptedMode(true);
        ASSERT_TRUE(engine_->scenes().LoadSceneAsync("Demo"));
    }
    void TearDown() override {
        if (engine_) {
            engine_->Shutdown();
        }
        driver_.reset();
        engine_.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(driver_->RunFrame());
        }
    }
    // A left click as the window system would report it, in window points.
    void Click(Vec2 pixel) {
        const float scale = engine_->screen().pixelScale;
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(pixel.x / scale);
        event.button.y = static_cast<int>(pixel.y / scale);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void PressKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        Frames(1);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        Frames(1);
    }
    Png Shot(const char* name) {
        EXPECT_TRUE(driver_->SaveScreenshot(dir_.path() / name));
        if (const char* keep = std::getenv("KNOTTED_SMOKE_SCREENSHOT")) {
            driver_->SaveScreenshot(std::filesystem::path(keep) / name);
        }
        return Load(dir_.path() / (std::string(name) + ".png"));
    }
    Vec2 ScreenPointOf(Vec3 world) const {
        const Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::WindowDriver> driver_;
};

TEST_F(WindowSmokeTest, DemoIsDrawnAndItsButtonPlaysASound) {
    Frames(30);
    EXPECT_GT(driver_->firstFrameSeconds(), 0.0);
    RecordProperty("first_frame_ms", static_cast<int>(driver_->firstFrameSeconds() * 1000.0));

    const auto button = engine_->System<engine::UiSystem>().ScreenRect(*engine_->Find("PlaySound"));
    ASSERT_TRUE(button.has_value());
    const Png before = Shot("before_click");
    Click(button->center());
    Frames(2);
    EXPECT_EQ(engine_->System<engine::AudioSystem>().CountPlays("coin", "SFX"), 1);
    EXPECT_EQ(engine_->Find("soundCount")->GetComponent<engine::Text>()->displayedText(),
              "Sounds played: 1");

    const Png png = Shot("demo");
    ASSERT_EQ(png.width, engine_->screen().width);
    ASSERT_EQ(png.height, engine_->screen().height);
    ASSERT_EQ(before.rgba.size(), png.rgba.size());

    // The picture is of now: the counter's new text shows (a stale frame would not).
    const auto counter =
        engine_->System<engine::UiSystem>().ScreenRect(*engine_->Find("soundCount"));
    ASSERT_TRUE(counter.has_value());
    int changed = 0;
    for (float y = counter->min.y; y < counter->max.y; y += 1.0f) {
        for (float x = counter->min.x; x < counter->max.x; x += 1.0f) {
            changed += before.At({x, y}) != png.At({x, y});
        }
    }
    EXPECT_GT(changed, 20);

    // Not blank: a lit scene has many shades.
    std::set<int> shades;
    for (std::size_t i = 0; i < png.rgba.size(); i += 4) {
        shades.insert((png.rgba[i] >> 3) << 10 | (png.rgba[i + 1] >> 3) << 5 |
                      png.rgba[i + 2] >> 3);
    }
    EXPECT_GT(shades.size(), 200u);

    // The camera's background shows outside the board.
    const auto corner = png.At({2.0f, static_cast<float>(png.height) * 0.5f});
    const engine::Vec4 bg = engine::Camera::main()->backgroundColor;
    EXPECT_NEAR(corner[0], bg.x * 255.0f, 3.0f);
    EXPECT_NEAR(corner[1], bg.y * 255.0f, 3.0f);
    EXPECT_NEAR(corner[2], bg.z * 255.0f, 3.0f);

    // The button face (left of its label) is drawn where the interface placed it: coral.
    const auto face = png.At({button->min.x + button->size().x * 0.06f, button->center().y});
    EXPECT_GT(face[0], 200);
    EXPECT_LT(face[2], 150);

    // Teal (order 3) lies over coral (order 2) where their axes cross, at equal heights.
    const engine::Transform& coral = engine_->Find("CoralBody")->transform();
    const engine::Transform& teal = engine_->Find("TealBody")->transform();
    const Vec2 cross = Crossing(coral, teal);
    const auto top = png.At(ScreenPointOf(Vec3{cross.x, coral.position().y, cross.y}));
    EXPECT_GT(top[1], top[0]) << "expected teal on top, got " << top[0] << "," << top[1] << ","
                              << top[2];
}

TEST_F(WindowSmokeTest, ResizingKeepsTheScreenAndTheInterfaceCurrent) {
    Frames(5);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 800);
    Frames(3);
    const engine::Screen& screen = engine_->screen();
    EXPECT_EQ(screen.width, static_cast<int>(600 * screen.pixelScale));
    EXPECT_EQ(screen.height, static_cast<int>(800 * screen.pixelScale));
    const Png png = Shot("resized");
    EXPECT_EQ(png.width, screen.width);
    EXPECT_EQ(png.height, screen.height);
    const auto button = engine_->System<engine::UiSystem>().ScreenRect(*engine_->Find("PlaySound"));
    ASSERT_TRUE(button.has_value());
    EXPECT_LT(button->max.y, static_cast<float>(screen.height));
    const auto face = png.At({button->min.x + button->size().x * 0.06f, button->center().y});
    EXPECT_GT(face[0], 200);
    EXPECT_LT(face[2], 150);
}

TEST_F(WindowSmokeTest, MinimisingPausesAndTheCloseButtonQuits) {
    Frames(3);  // the demo is up; objects made before would go with the scene swap
    auto* probe = engine_->CreateObject("probe")->AddComponent<PauseProbe>();
    Frames(1);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Frames(1);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Frames(1);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(driver_->RunFrame());
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(WindowSmokeTest, F1ShowsTheDeveloperOverlayOverTheGame) {
    Frames(10);
    const Png before = Shot("before_overlay");
    PressKey(SDLK_F1);
    EXPECT_TRUE(driver_->overlayOpen());
    const Png open = Shot("overlay");
    ASSERT_EQ(open.rgba.size(), before.rgba.size());
    // The overlay window covers the top-left of the game.
    int changed = 0;
    for (int y = 20; y < 200; ++y) {
        for (int x = 20; x < 300; ++x) {
            const auto a = before.At({static_cast<float>(x), static_cast<float>(y)});
            const auto b = open.At({static_cast<float>(x), static_cast<float>(y)});
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
        }
    }
    EXPECT_GT(changed, 180 * 280 / 2);
    PressKey(SDLK_F1);
    EXPECT_FALSE(driver_->overlayOpen());
}

}  // namespace
