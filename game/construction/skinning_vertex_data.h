#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace game {

// The skinning record of one body vertex: which bones move it and how much. The weighting keeps
// to single precision so that a bake gives the same numbers on every machine we build on.
struct SkinningVertexData {
    engine::Vec3 position{0.0f};
    std::vector<int> bonesIndexes;
    std::vector<float> weights;

    static float DistributionIn(float k, float power);
    float DistanceToLine(engine::Vec3 pos, engine::Vec3 lineStart, engine::Vec3 lineEnd) const;
    void AutoSetBoneWeights(std::span<float> weightForBone, std::span<const float> distToBone,
                            float spread, float spreadPower,
                            std::span<const engine::Vec3> boneAreas) const;
    void CalculateVertexParameters(std::span<const engine::Vec3> bonesPos,
                                   std::span<const engine::Vec3> boneAreas, int maxWeightedBones,
                                   float spread, engine::Vec3 spreadOffset, float spreadPower);

    bool operator==(const SkinningVertexData&) const = default;
};

// The reach of each bone of a chain for the weighting: the step to the next bone, the last bone
// taking its predecessor's.
std::vector<engine::Vec3> BoneAreas(std::span<const engine::Vec3> bonesPos);

// The skinning records of every vertex against a chain of bones.
std::vector<SkinningVertexData> WeighVertices(std::span<const engine::Vec3> vertices,
                                              std::span<const engine::Vec3> bonesPos,
                                              int maxWeightedBones, float spread,
                                              engine::Vec3 spreadOffset, float spreadPower);

}  // namespace game
