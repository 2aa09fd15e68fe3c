/*
 * Turns the simulated banner's state into the pixel rectangle it covers, scaling the strip's
 * height by a default canvas's factor for the current screen. Without an ad simulator or a usable
 * screen size there is no rectangle.
 */
#include "game/ads/banner_strip.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "sdk/ads/ad_simulator.h"

namespace game {

std::optional<engine::UiRect> BannerStrip::Covered(const engine::Engine& engine) {
    const engine::Screen& screen = engine.screen();
    const sdk::AdSimulator* ads = engine.FindSystem<sdk::AdSimulator>();
    if (!ads || screen.width <= 0 || screen.height <= 0) {
        return std::nullopt;
    }
    const sdk::AdSimulator::Banner& banner = ads->banner();
    using Row = sdk::AdSimulator::BannerRow;
    if (!banner.visible || banner.row == Row::Centre) {
        return std::nullopt;
    }
    const engine::Canvas reference;
    const float height = kHeight * reference.ScaleFactor(screen);
    const float width = static_cast<float>(screen.width);
    const float bottom = static_cast<float>(screen.height);
    if (banner.row == Row::Top) {
        return engine::UiRect{{0.0f, 0.0f}, {width, height}};
    }
    // Y grows downward: at scale 1 on a 1080 x 1920 screen, the strip runs from 1770 to 1920.
    return engine::UiRect{{0.0f, bottom - height}, {width, bottom}};
}

}  // namespace game
