#pragma once

#include <optional>

#include "engine/ui/ui_rect.h"

namespace engine {
class Engine;
}

namespace game {

// The banner's strip across the screen: the ad canvas draws it, and the board keeps clear of it.
struct BannerStrip {
    // The strip's height in canvas units on the 1080 x 1920 reference.
    static constexpr float kHeight = 150.0f;

    // Where the banner showing now covers the screen, in pixels: a strip along the top or the
    // bottom edge at the interface's own scale. Nothing while no banner shows, or for a centred
    // one, which floats over the middle and covers no edge.
    static std::optional<engine::UiRect> Covered(const engine::Engine& engine);
};

}  // namespace game
