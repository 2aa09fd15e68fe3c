/*
 * Maps a level number to its chapter by whole division, reading name and twist from a table kept
 * in chapter order.
 */
#include "game/puzzle/chapters.h"

#include <algorithm>
#include <array>

namespace game::puzzle {
namespace {

struct Named {
    const char* name;
    Twist twist;
};

constexpr std::array<Named, 10> kChapters{{
    {"Piles", Twist::Piles},
    {"Decoys", Twist::Decoys},
    {"Long Curves", Twist::LongCurves},
    {"Traps", Twist::Traps},
    {"Walls", Twist::Walls},
    {"Far Blockers", Twist::FarBlockers},
    {"Mixed Knots", Twist::Mixed},
    {"Deep Knots", Twist::Mixed},
    {"Grand Knots", Twist::Mixed},
    {"Master Knots", Twist::Mixed},
}};

}  // namespace

// Levels below 1 count as level 1. Level 205 has index 10, so it is in chapter 11, levels 201 to
// 220, and takes the table's last entry, index 9.
Chapter ChapterOf(int level) {
    const int index = (std::max(1, level) - 1) / kChapterLevels;
    const Named& named = kChapters[static_cast<std::size_t>(
        std::min(index, static_cast<int>(kChapters.size()) - 1))];
    Chapter c;
    c.number = index + 1;
    c.firstLevel = index * kChapterLevels + 1;
    c.lastLevel = c.firstLevel + kChapterLevels - 1;
    c.name = named.name;
    c.twist = named.twist;
    return c;
}

}  // namespace game::puzzle
