#include "game/ads/banner_clearance.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "sdk/ads/ad_simulator.h"

namespace game {

void BannerClearance::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    const engine::Screen& screen = engine().screen();
    if (!camera || screen.height <= 0) {
        return;
    }
    const sdk::AdSimulator::Banner& banner = engine().System<sdk::AdSimulator>().banner();
    using Row = sdk::AdSimulator::BannerRow;
    const int wanted = !banner.visible || banner.row == Row::Centre ? 0
                       : banner.row == Row::Top                     ? 1
                                                                    : -1;
    if (wanted == applied_) {
        return;
    }
    if (applied_ == 0) {
        baseSize_ = camera->orthographicSize;
        basePosition_ = transform().position();
    }
    applied_ = wanted;
    if (wanted == 0) {
        camera->orthographicSize = baseSize_;
        transform().SetPosition(basePosition_);
        return;
    }
    // The strip's share of the screen height, at the interface's own scale.
    const engine::Canvas reference;
    const float share =
        kBannerHeight * reference.ScaleFactor(screen) / static_cast<float>(screen.height);
    const float size = baseSize_ / (1.0f - share);
    camera->orthographicSize = size;
    // World +z is up the screen. The free part of the view is centred where the whole view was:
    // the camera moves toward the strip by the strip's half height.
    engine::Vec3 position = basePosition_;
    position.z += static_cast<float>(wanted) * share * size;
    transform().SetPosition(position);
}

}  // namespace game
