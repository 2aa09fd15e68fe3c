#include "engine/audio/builtin_clips.h"

#include <future>

#include <string>

#include "engine/audio/clip_synth.h"
#include "engine/core/background.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Soft, rounded sounds: sines and triangles with quick attacks and gentle decays, pitched in
// C major so the effects sit well over the music.

ClipRecipe Tap() {
    return {"tap",
            0.12,
            false,
            {Glide(0.0, 0.08, 820, 1040, 0.28f, Wave::Triangle, 0.03),
             Glide(0.0, 0.06, 1640, 2080, 0.06f, Wave::Sine, 0.02)}};
}

ClipRecipe Slither() {
    SynthNote swish = Glide(0.0, 0.42, 900, 2600, 0.5f, Wave::Noise, 0.2);
    swish.attack = 0.08;
    SynthNote rise = Glide(0.0, 0.4, 260, 720, 0.14f, Wave::Triangle, 0.18);
    rise.attack = 0.05;
    return {"slither", 0.45, false, {swish, rise}};
}

ClipRecipe Coin() {
    return {"coin",
            0.45,
            false,
            {Tone(0.0, 0.09, 83, 0.22f, Wave::Triangle, 0.06),   // B5
             Tone(0.07, 0.36, 88, 0.22f, Wave::Triangle, 0.14),  // E6
             Tone(0.07, 0.3, 100, 0.04f, Wave::Sine, 0.08)}};    // a little sparkle above
}

ClipRecipe Bump() {
    SynthNote thump = Glide(0.0, 0.18, 190, 95, 0.34f, Wave::Sine, 0.06);
    SynthNote knock = Glide(0.0, 0.05, 1200, 600, 0.35f, Wave::Noise, 0.015);
    return {"bump", 0.2, false, {thump, knock}};
}

ClipRecipe Win() {
    ClipRecipe r{"win", 1.5, false, {}};
    const double arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        r.notes.push_back(Tone(0.11 * i, 0.25, arpeggio[i], 0.18f, Wave::Triangle, 0.12));
    }
    for (double midi : {72.0, 76.0, 79.0, 84.0}) {
        SynthNote chord = Tone(0.46, 1.0, midi, 0.09f, Wave::Triangle, 0.45);
        chord.attack = 0.02;
        r.notes.push_back(chord);
    }
    r.notes.push_back(Tone(0.46, 0.9, 96, 0.03f, Wave::Sine, 0.3));
    return r;
}

ClipRecipe Lose() {
    ClipRecipe r{"lose", 1.2, false, {}};
    const double fall[] = {67, 64, 60};  // G4 E4 C4
    for (int i = 0; i < 3; ++i) {
        r.notes.push_back(Tone(0.18 * i, 0.3, fall[i], 0.2f, Wave::Triangle, 0.16));
    }
    // The last note sags a little, like a sigh.
    SynthNote sigh = Glide(0.54, 0.6, MidiToHz(59), MidiToHz(57.5), 0.2f, Wave::Triangle, 0.3);
    sigh.attack = 0.02;
    r.notes.push_back(sigh);
    return r;
}

ClipRecipe Confetti() {
    ClipRecipe r{"confetti", 0.7, false, {}};
    const double pops[] = {0.0, 0.07, 0.16, 0.22, 0.33};
    const double sparkle[] = {91, 96, 93, 98, 95};
    for (int i = 0; i < 5; ++i) {
        r.notes.push_back(Glide(pops[i], 0.06, 3000, 1500, 0.5f, Wave::Noise, 0.015));
        r.notes.push_back(Tone(pops[i] + 0.01, 0.25, sparkle[i], 0.06f, Wave::Sine, 0.07));
    }
    return r;
}

ClipRecipe TrapStep() {
    return {"trap_step",
            0.08,
            false,
            {Glide(0.0, 0.07, 640, 520, 0.3f, Wave::Sine, 0.018),
             Glide(0.0, 0.02, 2500, 2500, 0.25f, Wave::Noise, 0.006)}};
}

ClipRecipe TrapSnap() {
    return {"trap_snap",
            0.35,
            false,
            {Glide(0.0, 0.08, 4000, 1200, 0.45f, Wave::Noise, 0.03),
             Glide(0.0, 0.3, 320, 80, 0.4f, Wave::Triangle, 0.09)}};
}

ClipRecipe CounterTick() {
    // Two soft ticks a tenth of a second apart, matching the reward counter's pace.
    return {"counter_tick",
            0.2,
            true,
            {Tone(0.0, 0.035, 96, 0.14f, Wave::Sine, 0.012),
             Tone(0.1, 0.035, 91, 0.12f, Wave::Sine, 0.012)}};
}

ClipRecipe Music() {
    // Four bars at 100 beats a minute, C - Am - F - G: soft pad chords, a plucked bass on beats 1
    // and 3 and a pentatonic melody. The loop wraps the last notes' tails onto the start.
    constexpr double kBeat = 0.6;
    ClipRecipe r{"music", 16 * kBeat, true, {}};
    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double bass[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const double t = bar * 4 * kBeat;
        for (double midi : chords[bar]) {
            SynthNote pad = Tone(t, 4 * kBeat + 0.3, midi, 0.045f, Wave::Sine, 3.0);
            pad.attack = 0.35;
            r.notes.push_back(pad);
        }
        r.notes.push_back(Tone(t, 1.5 * kBeat, bass[bar], 0.14f, Wave::Triangle, 0.4));
        r.notes.push_back(Tone(t + 2 * kBeat, 1.5 * kBeat, bass[bar], 0.11f, Wave::Triangle, 0.4));
    }
    struct Step {
        double beats;
        double midi;
    };
    const Step melody[] = {
        {1, 76},   {0.5, 79}, {0.5, 81}, {1, 79}, {1, 76},  // C
        {0.5, 72}, {0.5, 74}, {1, 76},   {1, 74}, {1, 72},  // Am
        {1, 69},   {0.5, 72}, {0.5, 74}, {1, 76}, {1, 79},  // F
        {1.5, 74}, {0.5, 76}, {1, 74},   {1, 67},           // G
    };
    double beat = 0.0;
    for (const Step& s : melody) {
        SynthNote note =
            Tone(beat * kBeat, s.beats * kBeat + 0.25, s.midi, 0.11f, Wave::Triangle, 0.35);
        note.attack = 0.012;
        r.notes.push_back(note);
        beat += s.beats;
    }
    return r;
}

ClipRecipe Button() {
    // A soft pop with a little tick on top: every button, so it must never tire.
    return {"button",
            0.1,
            false,
            {Glide(0.0, 0.07, 520, 700, 0.22f, Wave::Sine, 0.025),
             Tone(0.0, 0.03, 96, 0.05f, Wave::Triangle, 0.01)}};
}

ClipRecipe Chime() {
    // The splash's own sound: a bell-like rising G major arpeggio that rings out.
    ClipRecipe r{"chime", 1.8, false, {}};
    const double notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i) {
        r.notes.push_back(Tone(0.12 * i, 1.4, notes[i], 0.14f, Wave::Sine, 0.45));
        // A quiet fifth above each note gives the bell its shimmer.
        r.notes.push_back(Tone(0.12 * i, 0.6, notes[i] + 19, 0.025f, Wave::Sine, 0.2));
    }
    return r;
}

ClipRecipe MenuMusic() {
    // Slower and softer than play's music, F - Dm - Bb - C at 80 beats a minute: pads, a bass
    // on beat 1 and a sparse bell melody, so it can loop in the menu for a long time.
    constexpr double kBeat = 0.75;
    ClipRecipe r{"menu_music", 16 * kBeat, true, {}};
    const double chords[4][3] = {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}};
    const double bass[4] = {41, 38, 34, 36};
    const double bell[4][2] = {{72, 69}, {69, 65}, {70, 74}, {72, 76}};
    for (int bar = 0; bar < 4; ++bar) {
        const double t = bar * 4 * kBeat;
        for (double midi : chords[bar]) {
            SynthNote pad = Tone(t, 4 * kBeat + 0.4, midi, 0.05f, Wave::Sine, 4.0);
            pad.attack = 0.6;
            r.notes.push_back(pad);
        }
        r.notes.push_back(Tone(t, 3 * kBeat, bass[bar], 0.1f, Wave::Triangle, 0.8));
        r.notes.push_back(Tone(t + kBeat, 1.5, bell[bar][0], 0.07f, Wave::Sine, 0.5));
        r.notes.push_back(Tone(t + 2.5 * kBeat, 1.5, bell[bar][1], 0.06f, Wave::Sine, 0.5));
    }
    return r;
}

std::vector<ClipRecipe> Recipes() {
    return {Tap(),      Slither(),  Coin(),        Bump(),  Win(),    Lose(),  Confetti(),
            TrapStep(), TrapSnap(), CounterTick(), Music(), Button(), Chime(), MenuMusic()};
}

// The splash's and the menu's own sounds play nowhere else, and memory peaks in play: once
// handed out, these are kept only while something holds them, and made again (the same samples)
// when the menu comes back. Play's sounds stay, so a level never waits for one.
bool KeptOnlyWhileHeld(std::string_view name) {
    return name == "menu_music" || name == "chime";
}

// The clips made so far, in recipe order (null: not yet, or lent out), and the background work,
// if any. Only the main thread touches these; the background task works on its own list.
struct ClipStore {
    std::vector<ClipRecipe> recipes = Recipes();
    std::vector<AudioClipRef> clips = std::vector<AudioClipRef>(recipes.size());
    std::vector<std::weak_ptr<const AudioClip>> lent =
        std::vector<std::weak_ptr<const AudioClip>>(recipes.size());
    std::future<std::vector<AudioClipRef>> pending;

    void Collect() {
        if (!pending.valid()) {
            return;
        }
        std::vector<AudioClipRef> made = pending.get();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (!clips[i]) {
                clips[i] = made[i];
            }
        }
    }
    AudioClipRef At(std::size_t i) {
        Collect();
        if (!clips[i]) {
            if (AudioClipRef held = lent[i].lock()) {
                return held;
            }
            clips[i] = std::make_shared<const AudioClip>(Synthesize(recipes[i]));
        }
        AudioClipRef clip = clips[i];
        if (KeptOnlyWhileHeld(recipes[i].name)) {
            lent[i] = clip;
            clips[i].reset();
        }
        return clip;
    }
};

ClipStore& Store() {
    static ClipStore store;
    return store;
}

}  // namespace

void BuiltinClips::PrepareInBackground() {
    ClipStore& store = Store();
    if (store.pending.valid()) {
        return;
    }
    std::vector<ClipRecipe> missing;
    for (std::size_t i = 0; i < store.clips.size(); ++i) {
        const bool made = store.clips[i] || !store.lent[i].expired();
        missing.push_back(made ? ClipRecipe{} : store.recipes[i]);
    }
    store.pending = RunInBackground([missing = std::move(missing)] {
        std::vector<AudioClipRef> made;
        for (const ClipRecipe& recipe : missing) {
            made.push_back(recipe.name.empty()
                               ? nullptr
                               : std::make_shared<const AudioClip>(Synthesize(recipe)));
        }
        return made;
    });
}

std::vector<AudioClipRef> BuiltinClips::All() {
    std::vector<AudioClipRef> all;
    for (std::size_t i = 0; i < Store().clips.size(); ++i) {
        all.push_back(Store().At(i));
    }
    return all;
}

AudioClipRef BuiltinClips::Get(std::string_view name) {
    ClipStore& store = Store();
    for (std::size_t i = 0; i < store.recipes.size(); ++i) {
        if (store.recipes[i].name == name) {
            return store.At(i);
        }
    }
    Log::Warning("no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace engine
