#include "game/puzzle/trap_schedule.h"

#include <algorithm>
#include <cmath>

namespace game::puzzle {
namespace {

// Fine enough that no glide slips past a way between two samples.
constexpr double kSample = 0.01;

bool OnWay(const TrapWalk& walk, const std::vector<Segment>& way, double seconds) {
    return PointToSegments(walk.At(seconds), way) < kTrapReach;
}

int Samples(const TrapWalk& walk) {
    return std::max(1, static_cast<int>(std::ceil(walk.Cycle() / kSample)));
}

}  // namespace

double TrapWalk::Cycle() const {
    return route.size() < 2 ? delay : 2.0 * static_cast<double>(route.size() - 1) * delay;
}

int TrapWalk::PointAfter(int step) const {
    const int count = static_cast<int>(route.size());
    if (count < 2 || step <= 0) {
        return 0;
    }
    const int period = 2 * (count - 1);
    const int phase = step % period;
    return phase < count ? phase : period - phase;
}

engine::Vec2 TrapWalk::At(double seconds) const {
    if (route.empty()) {
        return engine::Vec2{0.0f};
    }
    if (route.size() < 2 || seconds < 0.0) {
        return route.front();
    }
    const int step = static_cast<int>(std::floor(seconds / delay));
    const engine::Vec2 from = route[static_cast<std::size_t>(PointAfter(step))];
    const engine::Vec2 to = route[static_cast<std::size_t>(PointAfter(step + 1))];
    // Step k glides from the point step k - 1 reached: the delay is taken to be no shorter than
    // the glide, as on every generated trap.
    const double u = std::clamp((seconds - step * delay) / kTrapGlideSeconds, 0.0, 1.0);
    const double eased = 1.0 - (1.0 - u) * (1.0 - u);
    return from + (to - from) * static_cast<float>(eased);
}

double LongestClearSpell(const TrapWalk& walk, const std::vector<Segment>& way) {
    const int samples = Samples(walk);
    int longest = 0;
    int run = 0;
    int firstRun = -1;
    for (int i = 0; i < samples; ++i) {
        if (OnWay(walk, way, i * kSample)) {
            firstRun = firstRun < 0 ? run : firstRun;
            longest = std::max(longest, run);
            run = 0;
        } else {
            ++run;
        }
    }
    if (firstRun < 0) {
        return walk.Cycle();
    }
    // The spell running off the end of the cycle goes on into the next one's start.
    longest = std::max(longest, run + firstRun);
    return longest * kSample;
}

bool TrapCrosses(const TrapWalk& walk, const std::vector<Segment>& way) {
    const int samples = Samples(walk);
    for (int i = 0; i < samples; ++i) {
        if (OnWay(walk, way, i * kSample)) {
            return true;
        }
    }
    return false;
}

double SecondsUntilOnWay(const TrapWalk& walk, const std::vector<Segment>& way, double seconds) {
    const int samples = Samples(walk);
    for (int i = 0; i <= samples; ++i) {
        if (OnWay(walk, way, seconds + i * kSample)) {
            return i * kSample;
        }
    }
    return walk.Cycle();
}

}  // namespace game::puzzle
