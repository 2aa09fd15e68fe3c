/*
 * Applies the device settings once, then starts the bar and waits before requesting the next
 * scene. The wait alone decides when the load begins: it is a fixed time, not a measure of
 * progress, and it runs even when there is no bar.
 */
#include "game/menus/splash.h"

#include "engine/core/engine.h"
#include "engine/platform/app_services.h"
#include "game/levelplay/loading_bar.h"

namespace game {

void Splash::Start() {
    using engine::AppServices;
    // The comparison is strict, so a reported size of exactly 4499 still gets quality level 0.
    AppServices::SetQualityLevel(AppServices::systemMemorySize() > 4499 ? 1 : 0);
    AppServices::SetSleepTimeout(AppServices::kSleepNever);
    AppServices::SetTargetFrameRate(60);
    StartSequence(LoadScene("MainMenu"));
}

engine::Sequence Splash::LoadScene(std::string sceneName) {
    if (engine::Image* bar = fillBar.get()) {
        bar->fillAmount = 0.0f;
        if (engine::Text* text = progressText.get()) {
            text->SetText("0%");
        }
        FillLoadingBar(*bar, progressText.get(), waittime, object());
    }
    const engine::WaitForSeconds wait{waittime};
    co_await wait;
    engine().scenes().LoadSceneAsync(sceneName);
}

}  // namespace game
