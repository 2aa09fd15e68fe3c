#pragma once

namespace game::content {

// What a level file may hold. Each bound sits far above the largest generated or authored level
// (about 28 snakes of length 9 or less, a few traps and walls, points within 15 units of the
// centre) and below what would make a level slow to build or overflow the game's arithmetic.
// README "Level limits" lists the same numbers.

// The puzzle model tracks the remaining snakes of a level in a set of this many bits
// (puzzle::SnakeSet::kCapacity).
inline constexpr int kMaxSnakes = 256;
inline constexpr int kMaxTraps = 32;
inline constexpr int kMaxWalls = 64;
// Control points of one snake path or trap route.
inline constexpr int kMaxPathPoints = 256;
// The baked skinning data is made for a snake of this length (`knotted bake`); a longer body
// would have vertices without records.
inline constexpr int kMaxSnakeLength = 24;
// Drawing order is priority * 10 and must stay far inside int.
inline constexpr int kMaxPriority = 1'000'000;
// Points, wall centres and trap routes lie within this distance of the board centre on each
// axis; the visible board is 19.2 units across.
inline constexpr float kBoardRange = 100.0f;
inline constexpr float kMaxWallSide = 2.0f * kBoardRange;
inline constexpr float kMaxTrapDelaySeconds = 3600.0f;
inline constexpr int kMaxTotalMoves = 100'000;

// A snake of length L lies on 5 + L bones spaced 0.8 apart along its path.
inline constexpr float BodyLength(int length) {
    return 0.8f * static_cast<float>(length + 4);
}

}  // namespace game::content
