#include "engine/backend/web/web_driver.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/backend/web/page_test_hook.h"
#include "engine/backend/web/persistent_folder.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "engine/platform/preferences.h"

namespace {

engine::WebDriver* g_current = nullptr;

}  // namespace

// The page (index.html) shows these; a page without the hooks just goes on.
EM_JS(void, knotted_page_first_frame, (double ms), {
    if (Module["onFirstFrame"])
        Module["onFirstFrame"](ms);
});
EM_JS(void, knotted_page_failed, (const char* why), {
    if (Module["onFailure"])
        Module["onFailure"](UTF8ToString(why));
});
// A new tab that cannot reach back into this page.
EM_JS(void, knotted_page_open_url, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

// The page's back navigation, sent by the page: what a phone's back button does.
extern "C" EMSCRIPTEN_KEEPALIVE void knotted_page_back() {
    if (engine::WebDriver* driver = engine::WebDriver::current()) {
        driver->engine().System<engine::Input>().PressForOneFrame(engine::Key::Escape);
    }
}

namespace engine {

WebDriver::WebDriver(Engine& engine, int width, int height)
    : WindowDriver(engine, WindowOptions{.width = width, .height = height, .pacedByHost = true}) {
    g_current = this;
    AppServices::SetUrlOpener([](const std::string& url) {
        knotted_page_open_url(url.c_str());
        return true;
    });
    Preferences::SetWrittenListener(FlushPersistentFolder);
    emscripten_set_visibilitychange_callback(
        this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
            static_cast<WebDriver*>(self)->OnVisibility(event->hidden != 0);
            return false;
        });
}

WebDriver::~WebDriver() {
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    Preferences::SetWrittenListener({});
    if (g_current == this) {
        g_current = nullptr;
    }
}

WebDriver* WebDriver::current() {
    return g_current;
}

void WebDriver::EnableTestHook(std::function<void(ScenarioRunner&)> registerCommands) {
    testHook_ = std::make_unique<PageTestHook>(engine(), *this, registerCommands);
}

int WebDriver::RunUntilQuit(long /*maxFrames*/) {
    if (!ok()) {
        knotted_page_failed("This browser gave the game no WebGL 2 context.");
        return 1;
    }
    // The browser's animation frames from now on; the caller's stack stays as it is.
    emscripten_set_main_loop_arg(&WebDriver::Frame, this, 0, true);
    return 0;
}

void WebDriver::Frame(void* self) {
    static_cast<WebDriver*>(self)->OnFrame();
}

void WebDriver::OnFrame() {
    const double start = emscripten_get_now();
    if (!RunFrame()) {
        emscripten_cancel_main_loop();
        Log::Info("page: the game stopped");
        return;
    }
    if (lastFrameStartMs_ > 0.0) {
        if (frames_.size() == kKeptFrames) {
            frames_.erase(frames_.begin());
        }
        frames_.push_back({start - lastFrameStartMs_, emscripten_get_now() - start});
    }
    lastFrameStartMs_ = start;
    if (!announcedFirstFrame_ && firstFrameSeconds() > 0.0) {
        announcedFirstFrame_ = true;
        knotted_page_first_frame(firstFrameSeconds() * 1000.0);
    }
}

// A hidden page is an application in the background: the game saves and pauses, and no
// animation frames come until it is shown again.
void WebDriver::OnVisibility(bool hidden) {
    engine().SetApplicationPaused(hidden);
    if (hidden) {
        FlushPersistentFolder();
    }
    // The first frame after coming back would otherwise count the whole time away.
    lastFrameStartMs_ = 0.0;
}

}  // namespace engine
