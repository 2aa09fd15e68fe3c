#pragma once

namespace game::puzzle {

// How a snake's body lies on its path, shared by the generator, the live snake and the model so
// that all three put every collider in the same place.

// The mesh path template has this many points; a snake of length L has kTemplateBones + L bones
// and one head after them.
inline constexpr int kTemplateBones = 5;
// The single-precision 0.8 rounded down: bones sit one step below 0.8 world units apart.
inline constexpr float kBoneSpacing = 0.79999995f;
inline constexpr float kBoneRadius = 0.4f;
inline constexpr float kHeadRadius = 0.45f;
// The two followers at the tail tip carry no live collider.
inline constexpr int kFirstLiveBone = 2;
// A trap's jaws, the part that catches and blocks.
inline constexpr float kTrapRadius = 0.5f;
// How far a leaving snake's exit line swings to either side.
inline constexpr float kExitSwing = 0.8f;
// How far behind its tail a backing snake looks for what stops it, and how far ahead of its
// head a snake looks when tapped to tell a slide from a back-off.
inline constexpr float kLookBehind = 1.0f;
inline constexpr float kLookAhead = 1.0f;

// Followers of a snake of `length`, tail tip first, head last.
constexpr int FollowerCount(int length) {
    return kTemplateBones + length + 1;
}

// The tail's colliders taper over its first followers; the rest keep their full size. Follower
// `index` counts from the tail tip.
constexpr float TailScale(int index) {
    if (index == 0) {
        return 0.0f;
    }
    if (index == 1) {
        return 0.2f;
    }
    if (index == 2) {
        return 0.5f;
    }
    if (index <= 5) {
        return static_cast<float>(index + 4) * 0.1f;
    }
    return 1.0f;
}

// How wide the tail is drawn, the same way: it tapers less than its colliders, so the tip stays
// as wide as a finger can be seen to aim at (about half the body). The colliders keep TailScale:
// only the look changes, never what touches what. The tip follower closes the body to a point
// once it trails behind the next one.
constexpr float TailDrawScale(int index) {
    constexpr float kScales[] = {0.0f, 0.5f, 0.62f, 0.74f, 0.84f, 0.92f};
    return index < 0 ? 0.0f : index < 6 ? kScales[index] : 1.0f;
}

}  // namespace game::puzzle
