/*
 * Colours the pieces in order, comparing each one only with those before it, whose colours are
 * already settled. The first pass rules out the colours of close neighbours and prefers those used
 * least; a second pass looks at touching pieces alone when the first has chosen nothing.
 */
#include "game/puzzle/snake_palette.h"

#include <array>

namespace game::puzzle {
namespace {

using engine::Vec4;

// PaintColours draws its offset from 0 to 7, so that bound goes with the eight entries here.
constexpr std::array<Vec4, 8> kPalette{{
    {0.38f, 0.63f, 0.95f, 1.0f},  // sky
    {0.96f, 0.45f, 0.40f, 1.0f},  // coral
    {0.98f, 0.77f, 0.32f, 1.0f},  // sun
    {0.38f, 0.80f, 0.62f, 1.0f},  // mint
    {0.95f, 0.52f, 0.72f, 1.0f},  // rose
    {0.68f, 0.52f, 0.90f, 1.0f},  // lilac
    {0.98f, 0.60f, 0.28f, 1.0f},  // tangerine
    {0.30f, 0.76f, 0.82f, 1.0f},  // teal
}};

}  // namespace

void PaintColours(std::vector<Piece>& pieces, SeededRandom& rng) {
    std::array<int, kPalette.size()> used{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::array<bool, kPalette.size()> taken{};
        for (std::size_t j = 0; j < i; ++j) {
            const BodyRelation r = RelateBodies(pieces[i], pieces[j]);
            if (r.near && r.centre < 2.5f) {
                for (std::size_t c = 0; c < kPalette.size(); ++c) {
                    // Exact comparison works because earlier pieces hold unchanged copies of
                    // palette entries.
                    taken[c] = taken[c] || pieces[j].record.color == kPalette[c];
                }
            }
        }
        std::size_t best = kPalette.size();
        for (std::size_t step = 0; step < kPalette.size(); ++step) {
            const std::size_t c =
                (step + static_cast<std::size_t>(rng.Int(0, 7))) % kPalette.size();
            // `best` at the palette's size means none chosen yet; testing that first keeps
            // used[best] within the array.
            if (!taken[c] && (best == kPalette.size() || used[c] < used[best])) {
                best = c;
            }
        }
        if (best == kPalette.size()) {
            // More neighbours than colours: fall back to differing from the ones it touches.
            for (std::size_t c = 0; c < kPalette.size() && best == kPalette.size(); ++c) {
                bool clash = false;
                for (std::size_t j = 0; j < i; ++j) {
                    clash = clash || (Touching(RelateBodies(pieces[i], pieces[j])) &&
                                      pieces[j].record.color == kPalette[c]);
                }
                best = clash ? best : c;
            }
        }
        best = best == kPalette.size() ? 0 : best;
        ++used[best];
        pieces[i].record.color = kPalette[best];
    }
}

}  // namespace game::puzzle
