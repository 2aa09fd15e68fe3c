#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/content/level_content.h"

namespace game::puzzle {

// The centre line of a snake's body as it lies at the start of its level, from the tail tip to
// the head, sampled about every `step` world units, with the unit direction the body runs in at
// each sample. For drawing a body and for judging how bodies read to a player.
struct BodyLine {
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec2> headings;
    float length = 0.0f;  // world units from the tail tip to the head
};

BodyLine SampleBodyLine(const content::SnakeRecord& snake, float step = 0.2f);

}  // namespace game::puzzle
