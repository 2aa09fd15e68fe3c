/*
 * Works out which bones move each vertex and by how much. WeighVertices takes the bone areas once
 * for the chain, then each record measures its distance to every bone segment, keeps the nearest
 * few and turns their distances into weights that add up to 1. Bones are identified by their index
 * in the chain, so records fit only a chain laid out in the same order.
 */
#include "game/construction/skinning_vertex_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

float SkinningVertexData::DistributionIn(float k, float power) {
    return std::pow(k, power + 1.0f);
}

float SkinningVertexData::DistanceToLine(engine::Vec3 pos, engine::Vec3 lineStart,
                                         engine::Vec3 lineEnd) const {
    engine::Vec3 direction = lineEnd - lineStart;
    const float segmentLength = glm::length(direction);
    // A segment of almost no length gets a zero direction, which makes t 0 and the result the
    // distance to its start, with no division by zero.
    direction = segmentLength > 0.00001f ? direction / segmentLength : engine::Vec3(0.0f);
    const float t = glm::dot(pos - lineStart, direction);
    if (t <= 0.0f) {
        return glm::length(pos - lineStart);
    }
    if (t >= glm::distance(lineStart, lineEnd)) {
        return glm::length(pos - lineEnd);
    }
    return glm::length(pos - (lineStart + direction * t));
}

void SkinningVertexData::AutoSetBoneWeights(std::span<float> weightForBone,
                                            std::span<const float> distToBone, float spread,
                                            float spreadPower,
                                            std::span<const engine::Vec3> boneAreas) const {
    // Only the chain's first area sets the scale of the blend, whichever bones were picked.
    const float area = glm::length(boneAreas[0]);
    // Needs at least one weight slot and one area. Distances must come nearest first, since slot 0
    // is treated as the main bone.
    std::fill(weightForBone.begin(), weightForBone.end(), 0.0f);
    const std::size_t n = weightForBone.size();
    if (spread == 0.0f || n == 1) {
        weightForBone[0] = 1.0f;
        return;
    }
    if (n == 2) {
        // The second bone's share falls from equal to nothing as it gets further away than the
        // first. With area 1 and spread 1 the fade is 0.8 wide: distances 0.2 and 0.2 give t 1 and
        // half each; 0.2 and 0.6 give t 0.5, which at spreadPower 1 is raised to the 17th power,
        // leaving almost everything on the first bone.
        weightForBone[0] = 1.0f;
        const float fadeDistance = distToBone[0] + area / 1.25f * spread;
        float t = 0.0f;
        // A zero area gives a fade of no width; t then stays 0 and the first bone takes all.
        if (fadeDistance != distToBone[0]) {
            t = std::clamp((distToBone[1] - fadeDistance) / (distToBone[0] - fadeDistance), 0.0f,
                           1.0f);
        }
        const float power = 1.5f + 14.5f * std::clamp(spreadPower, 0.0f, 1.0f);
        weightForBone[1] = DistributionIn(t, power);
        const float total = 1.0f + weightForBone[1];
        weightForBone[0] /= total;
        weightForBone[1] /= total;
        return;
    }
    // With three or more bones each weight falls linearly to 0 at this distance, 0.6 for area 1
    // and spread 1.
    const float reach = area / 10.0f + area * 0.5f * spread;
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float u = reach == 0.0f ? 0.0f : std::clamp(distToBone[i] / reach, 0.0f, 1.0f);
        float raw = 1.0f - u;
        // Keeps the nearest bone in play when even it is out of reach; otherwise the sum could be
        // 0 and the division below would fail.
        if (i == 0 && raw == 0.0f) {
            raw = 1.0f;
        }
        weightForBone[i] = raw;
        sum += raw;
    }
    for (float& w : weightForBone) {
        w /= sum;
    }
}

void SkinningVertexData::CalculateVertexParameters(std::span<const engine::Vec3> bonesPos,
                                                   std::span<const engine::Vec3> boneAreas,
                                                   int maxWeightedBones, float spread,
                                                   engine::Vec3 spreadOffset, float spreadPower) {
    const int boneCount = static_cast<int>(bonesPos.size());
    std::vector<std::pair<int, float>> candidates;
    candidates.reserve(bonesPos.size());
    for (int i = 0; i < boneCount; ++i) {
        const engine::Vec3 start = bonesPos[i];
        // The last bone has no successor, so its segment repeats the step from the bone before it;
        // the chain must therefore hold at least two bones.
        const engine::Vec3 nominalEnd =
            i + 1 < boneCount ? bonesPos[i + 1] : start + (start - bonesPos[i - 1]);
        // Stopping at nine tenths keeps neighbouring segments from sharing an end. With no offset,
        // a vertex beside a joint of a straight chain is then nearer to the bone that starts there
        // than to the one that ends there.
        const engine::Vec3 end = start + (nominalEnd - start) * 0.9f + spreadOffset;
        candidates.emplace_back(i, DistanceToLine(position, start, end));
    }
    // Stable, so bones at equal distance keep chain order and the choice does not depend on the
    // library's sort.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });

    const int count = std::min(maxWeightedBones, boneCount);
    bonesIndexes.resize(count);
    std::vector<float> distToBone(count);
    for (int j = 0; j < count; ++j) {
        bonesIndexes[j] = candidates[j].first;
        distToBone[j] = candidates[j].second;
    }
    std::vector<float> weightForBone(count, 0.0f);
    AutoSetBoneWeights(weightForBone, distToBone, spread, spreadPower, boneAreas);

    // Clips the total at 1 and lets the last weighted bone take whatever rounding is left.
    weights.assign(count, 0.0f);
    float remaining = 1.0f;
    for (int j = 0; j < count; ++j) {
        // With no spread the first bone has the whole weight; the other chosen bones stay listed
        // with weight 0, keeping both arrays the same length.
        if (spread == 0.0f && j > 0) {
            break;
        }
        if (remaining > 0.0f) {
            const float w = weightForBone[j];
            remaining -= w;
            weights[j] = (remaining <= 0.0f || j == count - 1) ? w + remaining : w;
        }
    }
}

std::vector<engine::Vec3> BoneAreas(std::span<const engine::Vec3> bonesPos) {
    std::vector<engine::Vec3> areas(bonesPos.size(), engine::Vec3{0.0f});
    for (std::size_t i = 0; i + 1 < bonesPos.size(); ++i) {
        areas[i] = bonesPos[i + 1] - bonesPos[i];
    }
    // A chain of one bone has no step to copy and keeps a zero area.
    if (bonesPos.size() >= 2) {
        areas.back() = areas[areas.size() - 2];
    }
    return areas;
}

std::vector<SkinningVertexData> WeighVertices(std::span<const engine::Vec3> vertices,
                                              std::span<const engine::Vec3> bonesPos,
                                              int maxWeightedBones, float spread,
                                              engine::Vec3 spreadOffset, float spreadPower) {
    const std::vector<engine::Vec3> areas = BoneAreas(bonesPos);
    std::vector<SkinningVertexData> records;
    records.reserve(vertices.size());
    for (const engine::Vec3& vertex : vertices) {
        SkinningVertexData record;
        record.position = vertex;
        record.CalculateVertexParameters(bonesPos, areas, maxWeightedBones, spread, spreadOffset,
                                         spreadPower);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace game
