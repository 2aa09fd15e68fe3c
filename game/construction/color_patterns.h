#pragma once

#include "engine/core/math.h"
#include "engine/mesh/material.h"

namespace game {

// Colour-blind mode: each snake colour also wears a body pattern of its own, picked by the
// nearest of eight hues (red, orange, yellow, green, teal, blue, purple, pink), so telling
// snakes apart never rests on hue alone.
engine::Pattern ColorBlindPattern(engine::Vec4 color);

// The pattern's colour over a body of `color`: dark on light bodies, white on dark ones.
engine::Vec4 ColorBlindPatternColor(engine::Vec4 color);

// Puts the pattern for the material's own colour on it.
void ApplyColorBlindPattern(engine::Material& material);

}  // namespace game
