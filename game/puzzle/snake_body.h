#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/content/level_content.h"

namespace game::puzzle {

// Where a snake built from its record lies at the start of a level, as the game places it: the
// tail tip at the path's start, a bone every 0.8 units, the head 0.8 × (length + 4) units in.
struct SnakeBody {
    struct Ball {
        engine::Vec2 at{0.0f};
        float radius = 0.4f;
    };
    std::vector<Ball> balls;                // every live collider, tail end first, the head last
    std::vector<engine::Vec2> centreLine;   // the body's centre line, densely sampled
    std::vector<engine::Vec2> centreHeading;  // unit direction of the centre line at each sample
    std::vector<engine::Vec2> wayOut;       // the control points the way-out test walks
    float bodyLength = 0.0f;
    float pathLength = 0.0f;
};

inline constexpr float kBoneSpacing = 0.8f;
inline constexpr float kBoneRadius = 0.4f;
inline constexpr float kHeadRadius = 0.45f;
inline constexpr float kCentreLineStep = 0.2f;

SnakeBody MeasureBody(const content::SnakeRecord& snake);

// Points along the whole path of a record, every `step` world units, for drawing.
std::vector<engine::Vec2> SamplePath(const content::PathRecord& path, float step);

}  // namespace game::puzzle
