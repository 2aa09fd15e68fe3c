#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levelplay/gold_cube_screen.h"

namespace game {

// Where a pointer that sweeps to and fro across a bar stands after `elapsed` seconds, as a
// fraction of the bar (0 at the left end), taking `sweepSeconds` for each crossing.
float SweepPosition(double elapsed, double sweepSeconds);
// The segment of `count` equal segments under `position` (0..1); the right end belongs to the
// last segment.
int SegmentAt(float position, int count);

// The completion panel's bar of multipliers: a pointer sweeps across it, the multiply button
// reads "Collect ×N" for the segment under the pointer, and GoldCubeScreen holds that N, so a
// multiplier is set whenever the offer can be taken. Fix stops the pointer where it is.
class MultiplierChooser : public engine::Component {
  public:
    std::vector<int> multipliers{2, 3, 4, 5, 3, 2};
    double sweepSeconds = 1.2;
    float barWidth = 600.0f;
    engine::Ref<engine::RectTransform> pointer;
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<GoldCubeScreen> goldCube;

    void OnEnable() override;
    void Update() override;
    void Fix() { fixed_ = true; }
    bool fixed() const { return fixed_; }
    int value() const { return value_; }

  private:
    void Place(float position);

    double elapsed_ = 0.0;
    bool fixed_ = false;
    int segment_ = -1;
    int value_ = 0;
};

}  // namespace game
