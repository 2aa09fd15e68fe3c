#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/construction/skinning_vertex_data.h"

namespace {

using engine::Vec3;
using game::SkinningVertexData;

TEST(SkinningWeights, DistributionInRaisesToOneMoreThanThePower) {
    EXPECT_FLOAT_EQ(SkinningVertexData::DistributionIn(0.5f, 16.0f), 7.62939453125e-6f);
    EXPECT_FLOAT_EQ(SkinningVertexData::DistributionIn(0.5f, 0.0f), 0.5f);
}

TEST(SkinningWeights, DistanceIsToTheSegmentNotTheLine) {
    const SkinningVertexData record;
    const Vec3 a{0, 0, 0};
    const Vec3 b{0, 0, 2};
    EXPECT_FLOAT_EQ(record.DistanceToLine({1, 0, 1}, a, b), 1.0f);   // beside the segment
    EXPECT_FLOAT_EQ(record.DistanceToLine({0, 0, 5}, a, b), 3.0f);   // past its end
    EXPECT_FLOAT_EQ(record.DistanceToLine({0, 3, -4}, a, b), 5.0f);  // behind its start
    EXPECT_FLOAT_EQ(record.DistanceToLine({3, 4, 0}, a, a), 5.0f);   // a point segment
}

// One vertex weighed against a bone chain. Bones laid out along +x from a vertex at the origin
// sit at exactly their x from it, which lets a row ask for the distances it needs.
struct WeightCase {
    std::string name;
    std::vector<Vec3> bones;
    Vec3 vertex{0.0f};
    float area = 1.0f;  // length of the chain's first bone area
    int maxWeightedBones = 2;
    float spread = 1.0f;
    float spreadPower = 1.0f;
    std::vector<int> indexes;
    std::vector<float> weights;
    bool indexesInAnyOrder = false;  // ties may sort either way
};

std::vector<Vec3> AlongX(std::vector<float> distances) {
    std::vector<Vec3> bones;
    for (float d : distances) {
        bones.push_back({d, 0.0f, 0.0f});
    }
    return bones;
}

const float kSecond = 7.62939453125e-6f / (1.0f + 7.62939453125e-6f);

const std::vector<WeightCase> kWeightCases = {
    {"two bones at 0.2 and 0.6 blend by t^17",
     AlongX({0.2f, 0.6f}),
     {},
     1.0f,
     2,
     1.0f,
     1.0f,
     {0, 1},
     {1.0f - kSecond, kSecond}},
    {"two bones at equal distance share evenly",
     {{0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.5f}},
     {},
     1.0f,
     2,
     1.0f,
     1.0f,
     {0, 1},
     {0.5f, 0.5f}},
    {"second bone 0.8 area farther gets nothing",
     AlongX({0.1f, 0.9f}),
     {},
     1.0f,
     2,
     1.0f,
     1.0f,
     {0, 1},
     {1.0f, 0.0f}},
    {"second bone far away gets nothing",
     AlongX({0.1f, 3.0f}),
     {},
     1.0f,
     2,
     1.0f,
     1.0f,
     {0, 1},
     {1.0f, 0.0f}},
    {"three bones fall off linearly",
     AlongX({0.0f, 0.3f, 0.6f}),
     {},
     1.0f,
     3,
     1.0f,
     1.0f,
     {0, 1, 2},
     {2.0f / 3.0f, 1.0f / 3.0f, 0.0f}},
    {"spread 0 gives the nearest bone everything",
     AlongX({0.2f, 0.25f, 0.3f}),
     {},
     1.0f,
     3,
     0.0f,
     1.0f,
     {0, 1, 2},
     {1.0f, 0.0f, 0.0f}},
    {"a vertex past every segment is measured to their ends",
     {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}},
     {0, 0, 10},
     1.0f,
     2,
     1.0f,
     1.0f,
     {2, 1},
     {1.0f, 0.0f}},
    {"more weighted bones than bones gives one entry per bone",
     AlongX({0.0f, 0.3f, 0.6f}),
     {},
     1.0f,
     5,
     1.0f,
     1.0f,
     {0, 1, 2},
     {2.0f / 3.0f, 1.0f / 3.0f, 0.0f}},
};

TEST(SkinningWeights, EdgeCases) {
    for (const WeightCase& c : kWeightCases) {
        SCOPED_TRACE(c.name);
        SkinningVertexData record;
        record.position = c.vertex;
        const std::vector<Vec3> areas(c.bones.size(), Vec3{0.0f, 0.0f, c.area});
        record.CalculateVertexParameters(c.bones, areas, c.maxWeightedBones, c.spread, Vec3{0.0f},
                                         c.spreadPower);
        std::vector<int> indexes = record.bonesIndexes;
        if (c.indexesInAnyOrder) {
            std::sort(indexes.begin(), indexes.end());
        }
        EXPECT_EQ(indexes, c.indexes);
        ASSERT_EQ(record.weights.size(), c.weights.size());
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            EXPECT_NEAR(record.weights[i], c.weights[i], 1e-6f) << "weight " << i;
            EXPECT_GE(record.weights[i], 0.0f);
        }
        EXPECT_NEAR(std::accumulate(record.weights.begin(), record.weights.end(), 0.0f), 1.0f,
                    1e-6f);
    }
}

TEST(SkinningWeights, OnlyTheFirstBoneAreaSetsTheBlendScale) {
    // The vertex lies 0.3 from bone 1's segment and 0.5 from bone 0's. Bone 1's own area is
    // tiny, but the chain's first area of 2 sets the fade distance: t = 0.875.
    SkinningVertexData record;
    record.position = {0.3f, 0.0f, 1.3f};
    const std::vector<Vec3> bones{{0, 0, 0}, {0, 0, 1}};
    record.CalculateVertexParameters(bones, std::vector<Vec3>{{0, 0, 2}, {0, 0, 0.01f}}, 2, 1.0f,
                                     Vec3{0.0f}, 1.0f);
    EXPECT_EQ(record.bonesIndexes, (std::vector<int>{1, 0}));
    const float raw = std::pow(0.875f, 17.0f);
    EXPECT_NEAR(record.weights[1], raw / (1.0f + raw), 1e-5f);
}

TEST(SkinningWeights, SpreadOffsetShiftsTheFarEndOfEverySegment) {
    // Bone 0's segment is pushed sideways onto the vertex, so bone 0 wins although bone 1 lies
    // nearer to it without the offset.
    SkinningVertexData record;
    record.position = {2.0f, 0.0f, 1.0f};
    const std::vector<Vec3> bones{{0, 0, 0}, {0, 0, 1}};
    const std::vector<Vec3> areas{{0, 0, 1}, {0, 0, 1}};
    record.CalculateVertexParameters(bones, areas, 1, 1.0f, Vec3{0.0f}, 1.0f);
    EXPECT_EQ(record.bonesIndexes, std::vector<int>{1});
    record.CalculateVertexParameters(bones, areas, 1, 1.0f, Vec3{2.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(record.bonesIndexes, std::vector<int>{0});
}

}  // namespace
