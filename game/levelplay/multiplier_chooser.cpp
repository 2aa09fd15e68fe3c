/*
 * Sweeps a pointer over a bar and publishes the multiplier beneath it. Update adds frame time,
 * SweepPosition turns it into a position, and Place moves the pointer and passes on a changed
 * segment until Fix stops the updates.
 */
#include "game/levelplay/multiplier_chooser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"

namespace game {

float SweepPosition(double elapsed, double sweepSeconds) {
    if (sweepSeconds <= 0.0) {
        return 0.0f;
    }
    const double phase = std::fmod(std::max(elapsed, 0.0) / sweepSeconds, 2.0);
    return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
}

int SegmentAt(float position, int count) {
    if (count <= 0) {
        return -1;
    }
    // With 6 segments, position 0.5 gives 3; position 1.0 gives 6, which the next line caps to 5.
    const int segment = static_cast<int>(std::floor(std::clamp(position, 0.0f, 1.0f) * count));
    return std::min(segment, count - 1);
}

// Resetting segment_ to -1 makes Place publish the first multiplier again, even if the pointer
// last stood there.
void MultiplierChooser::OnEnable() {
    elapsed_ = 0.0;
    fixed_ = false;
    segment_ = -1;
    Place(0.0f);
}

void MultiplierChooser::Update() {
    if (fixed_) {
        return;
    }
    elapsed_ += engine().time().deltaTime;
    Place(SweepPosition(elapsed_, sweepSeconds));
}

void MultiplierChooser::Place(float position) {
    if (engine::RectTransform* p = pointer.get()) {
        p->anchoredPosition.x = (position - 0.5f) * barWidth;
    }
    const int segment = SegmentAt(position, static_cast<int>(multipliers.size()));
    // Neighbouring frames mostly share a segment, so the screen and label are touched only on a
    // change; an empty list gives -1 and publishes nothing.
    if (segment < 0 || segment == segment_) {
        return;
    }
    segment_ = segment;
    value_ = multipliers[static_cast<std::size_t>(segment)];
    if (GoldCubeScreen* cube = goldCube.get()) {
        cube->RewardMultiplayer(value_);
    }
    if (engine::Text* label = buttonLabel.get()) {
        label->SetText("Collect \u00d7" + std::to_string(value_));
    }
}

}  // namespace game
