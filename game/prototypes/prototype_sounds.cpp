/*
 * Synthesizes each clip from its recipe on the first call and keeps it in a function-local static,
 * so later calls return the same shared clip.
 */
#include "game/prototypes/prototype_sounds.h"

#include <memory>

#include "engine/audio/clip_synth.h"

namespace game {
namespace {

// The clip is const because one object serves every caller.
engine::AudioClipRef Make(const engine::ClipRecipe& recipe) {
    return std::make_shared<const engine::AudioClip>(engine::Synthesize(recipe));
}

}  // namespace

engine::AudioClipRef BiteClip() {
    // Two quick crunches and a bright little pop on top.
    static const engine::AudioClipRef clip =
        Make({"bite",
              0.22,
              false,
              {engine::Glide(0.0, 0.05, 2400, 1400, 0.35f, engine::Wave::Noise, 0.015),
               engine::Glide(0.06, 0.05, 2000, 1200, 0.3f, engine::Wave::Noise, 0.015),
               engine::Glide(0.0, 0.12, 520, 880, 0.2f, engine::Wave::Triangle, 0.05)}});
    return clip;
}

// The last two glides run slightly apart, 446 against 440 falling to 152 against 150, and the
// beating between them makes the wobble.
engine::AudioClipRef DeathClip() {
    // A soft bonk, then a falling wobble.
    static const engine::AudioClipRef clip =
        Make({"death",
              0.8,
              false,
              {engine::Glide(0.0, 0.12, 220, 110, 0.35f, engine::Wave::Sine, 0.05),
               engine::Glide(0.08, 0.6, 440, 150, 0.2f, engine::Wave::Triangle, 0.25),
               engine::Glide(0.08, 0.6, 446, 152, 0.1f, engine::Wave::Triangle, 0.25)}});
    return clip;
}

}  // namespace game
