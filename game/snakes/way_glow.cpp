#include "game/snakes/way_glow.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "game/snakes/snake.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

// A leaving snake covers at least this many world units a second (its exit line only speeds it
// up), and a second of the glow is kept to spare for the player's reaction.
constexpr double kLeaveSpeed = 15.0;
constexpr double kSpare = 0.3;

}  // namespace

double WayGlowLead(float along, float bodyLength) {
    return (static_cast<double>(along) + bodyLength + 1.0) / kLeaveSpeed + kSpare;
}

void WayGlow::Update() {
    const Snake* s = snake.get();
    const Trap* t = trap.get();
    lit_ = s && t && !s->isExit && !t->caught() && t->SecondsUntilOnWay(way) >= lead;
    if (auto* line = GetComponent<engine::LineRenderer>()) {
        // A slow breath while lit, so the way reads as alive rather than as another line.
        const double breath = 0.5 + 0.5 * std::sin(engine().time().time * 5.0);
        line->color.w = lit_ ? static_cast<float>(0.35 + 0.3 * breath) : 0.0f;
    }
}

}  // namespace game
