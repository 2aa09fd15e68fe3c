/*
 * Keeps the body material's pattern and pattern colour in Wear, so that Apply can swap them for
 * the colour-blind pattern and back.
 */
#include "game/construction/color_blind_look.h"

#include "engine/core/engine.h"
#include "game/construction/color_patterns.h"

namespace game {

// Call this while the material still shows the skin's own figure: a colour-blind pattern already
// on it would be saved as the skin's and given back by Apply(false).
void ColorBlindLook::Wear(bool on) {
    if (engine::Renderer* r = body.get()) {
        const engine::Material& m = r->material();
        skinPattern_ = m.pattern;
        skinPatternColor_ = m.patternColor;
    }
    Apply(on);
}

void ColorBlindLook::Apply(bool on) {
    engine::Renderer* r = body.get();
    if (!r) {
        return;
    }
    engine::Material& m = r->material();
    if (on) {
        // Telling snakes apart comes before decoration: the pattern replaces the skin's figure.
        ApplyColorBlindPattern(m);
    } else {
        m.pattern = skinPattern_;
        m.patternColor = skinPatternColor_;
    }
}

void ColorBlindLook::ApplyToAll(engine::Engine& engine, bool on) {
    for (ColorBlindLook* look : engine.FindComponents<ColorBlindLook>()) {
        look->Apply(on);
    }
}

}  // namespace game
