#pragma once

#include <array>

namespace engine {

// The bones that move one vertex and how much each pulls; unused slots have weight 0.
struct BoneWeight {
    static constexpr int kMaxBones = 4;
    std::array<int, kMaxBones> boneIndex{};
    std::array<float, kMaxBones> weight{};

    bool operator==(const BoneWeight&) const = default;
};

}  // namespace engine
