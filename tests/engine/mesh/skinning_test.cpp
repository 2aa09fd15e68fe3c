/*
 * Checks how a mesh is bound to a chain of bones and how its vertices and bounds follow them. The
 * tests rig a flat strip whose bone weights follow from vertex positions, move bones, run a frame
 * and compare the skinned result with values worked out by hand. Others check that bad weight
 * records are refused before objects are made, that skinning is skipped while bones rest, and that
 * bodies of one shape share their setup. The fixture turns on CPU vertices, since most checks read
 * them.
 */
#include "engine/mesh/skinning.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/vec_expect.h"

#include "engine/core/log.h"
#include "engine/mesh/rig_setup_cache.h"
#include "engine/mesh/skinning_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::BoneWeightRecord;
using engine::Mesh;
using engine::SceneObject;
using engine::SkinnedMeshRenderer;
using engine::Vec3;

using testing_support::ExpectNear;

// A strip along +z: a pair of vertices (x = -0.5 and +0.5) at every z = 0, 0.5, 1, ..., 4.
Mesh Strip() {
    Mesh mesh;
    mesh.name = "strip";
    // Gives 9 rows and 18 vertices: row i holds vertices 2i and 2i + 1 at z = i / 2. Vertex 6, for
    // example, lies at z = 1.5. Tests below pick vertices by these numbers.
    for (int i = 0; i <= 8; ++i) {
        const float z = 0.5f * static_cast<float>(i);
        mesh.vertices.push_back({-0.5f, 0, z});
        mesh.vertices.push_back({0.5f, 0, z});
        mesh.normals.push_back(engine::kUp);
        mesh.normals.push_back(engine::kUp);
    }
    // Steps from row to row, making two triangles between a row and the next. The bound i + 3
    // stops at i = 14, so the last row only closes a quad and starts none.
    for (std::uint32_t i = 0; i + 3 < mesh.vertices.size(); i += 2) {
        mesh.triangles.insert(mesh.triangles.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
    }
    return mesh;
}

const std::vector<Vec3> kBonePositions{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}};

// Each vertex fully on its nearest bone; vertices halfway between two bones split evenly.
std::vector<BoneWeightRecord> NearestBoneRecords(const Mesh& mesh) {
    std::vector<BoneWeightRecord> records;
    for (const Vec3& v : mesh.vertices) {
        const float at = v.z;  // bones sit one unit apart from z = 0
        const int below = static_cast<int>(at);
        // Exact comparison works because multiples of 0.5 have exact float values. A vertex at z =
        // 2 goes fully to bone 2, one at z = 1.5 goes half to bone 1 and half to bone 2. The last
        // row at z = 4 takes the first branch, so a bone 5 is never named.
        if (at == static_cast<float>(below)) {
            records.push_back({{below}, {1.0f}});
        } else {
            records.push_back({{below, below + 1}, {0.5f, 0.5f}});
        }
    }
    return records;
}

// Passed to Rig as the maker of bones; the tag lets a test see that a bone came from here.
SceneObject* BoneTemplate(engine::Engine& e) {
    SceneObject* bone = e.CreateObject("body part");
    bone->SetTag("Bone");
    return bone;
}

class SkinningTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this a frame poses the body and updates its bounds but leaves the vertices of
        // skinnedMesh() unwritten, as the bounds test shows.
        engine().System<engine::SkinningSystem>().SetCpuVertices(true);
    }
    SkinnedMeshRenderer* RigStrip(const Mesh& mesh, const std::vector<BoneWeightRecord>& records) {
        return engine::skinning::Rig(engine(), mesh, kBonePositions, records, BoneTemplate);
    }
};

TEST_F(SkinningTest, BuildsAChainOfTemplateBonesUnderANewRoot) {
    const Mesh mesh = Strip();
    SkinnedMeshRenderer* rig = RigStrip(mesh, NearestBoneRecords(mesh));
    ASSERT_NE(rig, nullptr);
    SceneObject& root = rig->object();
    EXPECT_EQ(root.parent(), nullptr);

    const auto& bones = rig->bones();
    ASSERT_EQ(bones.size(), kBonePositions.size());
    const SceneObject* parent = &root;
    // Walks down the hierarchy: the parent moves on to the bone just checked, so a bone hung
    // anywhere but under the one before it fails.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const SceneObject* bone = bones[i].get();
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(parent->childCount(), 1) << "bone " << i;
        EXPECT_EQ(parent->GetChild(0), bone) << "bone " << i;
        EXPECT_TRUE(bone->CompareTag("Bone")) << "bone " << i << " comes from the template";
        ExpectNear(bone->transform().position(), kBonePositions[i], 1e-6f);
        const engine::Quat r = bone->transform().rotation();
        // A unit quaternion and its negative stand for the same rotation, so w may be 1 or -1 when
        // there is none.
        EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-6f) << "bone " << i << " has no rotation";
        parent = bone;
    }
    // The walk has ended at the last bone, which must be a leaf.
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(rig->rootBone(), bones.front().get());
}

TEST_F(SkinningTest, HoldsACopyOfTheMeshWithEachVertexBoundToItsRecord) {
    const Mesh mesh = Strip();
    std::vector<BoneWeightRecord> records = NearestBoneRecords(mesh);
    records[3] = {{4, 1, 2, 0, 3}, {0.1f, 0.3f, 0.05f, 0.4f, 0.15f}};  // more than four
    records[4] = {{2, 0, 1, 3, 4}, {0.2f, 0.3f, 0.2f, 0.2f, 0.1f}};    // equal weights
    SkinnedMeshRenderer* rig = RigStrip(mesh, records);
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->sharedMesh(), nullptr);
    EXPECT_EQ(rig->sharedMesh()->vertices, mesh.vertices);
    EXPECT_EQ(rig->sharedMesh()->triangles, mesh.triangles);

    const auto& weights = rig->boneWeights();
    ASSERT_EQ(weights.size(), mesh.vertices.size());
    for (std::size_t v = 0; v < weights.size(); ++v) {
        // These two vertices got crowded records above and are checked by hand below.
        if (v == 3 || v == 4) {
            continue;
        }
        // Compares just the slots that the record fills; a vertex has four, and the others are not
        // looked at.
        for (std::size_t k = 0; k < records[v].weights.size(); ++k) {
            EXPECT_EQ(weights[v].boneIndex[k], records[v].bonesIndexes[k]) << "vertex " << v;
            EXPECT_EQ(weights[v].weight[k], records[v].weights[k]) << "vertex " << v;
        }
    }
    // The four heaviest, heaviest first; the lightest (bone 2) is dropped.
    const engine::BoneWeight& crowded = weights[3];
    EXPECT_EQ(crowded.boneIndex, (std::array<int, 4>{0, 1, 3, 4}));
    // The kept weights are not scaled up after the drop: they still sum to 0.95.
    EXPECT_EQ(crowded.weight, (std::array<float, 4>{0.4f, 0.3f, 0.15f, 0.1f}));
    // Equal weights keep the record's order.
    EXPECT_EQ(weights[4].boneIndex, (std::array<int, 4>{0, 2, 1, 3}));
    EXPECT_EQ(weights[4].weight, (std::array<float, 4>{0.3f, 0.2f, 0.2f, 0.2f}));
}

TEST_F(SkinningTest, MovingOneBoneMovesOnlyTheVerticesWeightedToIt) {
    const Mesh mesh = Strip();
    const std::vector<BoneWeightRecord> records = NearestBoneRecords(mesh);
    SkinnedMeshRenderer* rig = RigStrip(mesh, records);
    ASSERT_NE(rig, nullptr);
    // As the game does: bones become a flat list under the body, keeping their placement.
    for (const auto& bone : rig->bones()) {
        // In the chain a moved bone would carry the bones below it along. Under one common parent
        // the lift of bone 2 leaves bones 3 and 4 where they are.
        bone->transform().SetParent(&rig->transform(), true);
    }
    Frames(1);
    // A copy, because the mesh is skinned again after the lift and the old positions are needed
    // for comparison.
    const std::vector<Vec3> rest = rig->skinnedMesh()->vertices;
    for (std::size_t v = 0; v < rest.size(); ++v) {
        ExpectNear(rest[v], mesh.vertices[v], 1e-5f);
    }

    constexpr int k = 2;
    const Vec3 lift{0, 1, 0};
    rig->bones()[k]->transform().Translate(lift);
    Frames(1);
    const auto& moved = rig->skinnedMesh()->vertices;
    for (std::size_t v = 0; v < moved.size(); ++v) {
        // The share of bone k in this vertex. Vertices at z = 2 have a pull of 1 and rise by the
        // full unit, those at z = 1.5 and 2.5 rise by 0.5, and the others stay.
        float pull = 0.0f;
        for (std::size_t b = 0; b < records[v].bonesIndexes.size(); ++b) {
            if (records[v].bonesIndexes[b] == k) {
                pull += records[v].weights[b];
            }
        }
        ExpectNear(moved[v], rest[v] + lift * pull, 1e-5f);
    }
    EXPECT_NEAR(rig->worldBounds().max().y, 1.0f, 1e-5f) << "bounds follow the body";
}

TEST_F(SkinningTest, SkinsOnlyInFramesWhereABoneMoved) {
    const Mesh mesh = Strip();
    SkinnedMeshRenderer* rig = RigStrip(mesh, NearestBoneRecords(mesh));
    ASSERT_NE(rig, nullptr);
    auto& skinning = engine().System<engine::SkinningSystem>();
    // The first frame after rigging must skin the body once, though no bone has been moved yet.
    Frames(1);
    EXPECT_EQ(skinning.skinnedThisFrame(), 1);
    Frames(3);
    EXPECT_EQ(skinning.skinnedThisFrame(), 0);
    // Kept to show that the vertices are written again once a bone moves.
    const auto version = rig->skinnedMesh()->version();

    rig->bones()[4]->transform().Translate({1, 0, 0});
    Frames(1);
    EXPECT_EQ(skinning.skinnedThisFrame(), 1);
    EXPECT_NE(rig->skinnedMesh()->version(), version);
    EXPECT_EQ(rig->drawMesh(), rig->skinnedMesh().get());
    // A matrix other than identity would place the body a second time.
    EXPECT_EQ(rig->drawMatrix(), engine::Mat4{1.0f}) << "the skinned body is in world space";
}

// The pose pass takes the bounds from the bones: they must hold every vertex of the skinned
// body in any pose, stay close to it, and need no vertex written unless vertices are asked for.
TEST_F(SkinningTest, BoundsFromTheBonesHoldTheBodyWithoutWritingItsVertices) {
    const Mesh mesh = Strip();
    SkinnedMeshRenderer* rig = RigStrip(mesh, NearestBoneRecords(mesh));
    ASSERT_NE(rig, nullptr);
    // Makes the bones siblings, so the local values set for a pose do not add up along a chain.
    for (const auto& bone : rig->bones()) {
        bone->transform().SetParent(&rig->transform(), true);
    }
    struct Pose {
        const char* what;
        Vec3 shift;         // bone i moves by shift * i
        float turnDegrees;  // bone i turns by this * i about +y
    };
    const Pose poses[] = {
        {"rest", {0, 0, 0}, 0},
        {"slid sideways", {0.7f, 0, 0}, 0},
        {"bent", {0.3f, 0, -0.2f}, 25},
        {"lifted and curled", {0, 0.4f, 0}, -60},
    };
    for (const Pose& pose : poses) {
        for (std::size_t i = 0; i < rig->bones().size(); ++i) {
            const float f = static_cast<float>(i);
            engine::Transform& t = rig->bones()[i]->transform();
            // Placed from the rest position and not from the last pose, so poses do not pile up.
            // In the "bent" pose bone 4 goes to (1.2, 0, 3.2) and turns by 100 degrees.
            t.SetLocalPosition(kBonePositions[i] + pose.shift * f);
            t.SetLocalRotation(glm::angleAxis(glm::radians(pose.turnDegrees * f), engine::kUp));
        }
        Frames(1);
        const engine::Bounds bounds = rig->worldBounds();
        // Allows for rounding, as a vertex may lie right on the face of the box.
        const engine::Bounds loose{bounds.center, bounds.extents + 1e-4f};
        // Starts as a point on the first vertex; starting from an empty box at the origin would
        // pull the origin into the result.
        engine::Bounds exact{rig->skinnedMesh()->vertices.front(), Vec3{0.0f}};
        for (const Vec3& v : rig->skinnedMesh()->vertices) {
            EXPECT_TRUE(loose.Contains(v)) << pose.what;
            exact.Encapsulate(v);
        }
        // Each bone's box spans at most one bone gap past the vertices it shares.
        EXPECT_LT(glm::length(bounds.extents - exact.extents), 1.5f) << pose.what;
    }

    auto& skinning = engine().System<engine::SkinningSystem>();
    // From here on a frame updates the pose and bounds alone, and the unchanged version number
    // proves that no vertex was written.
    skinning.SetCpuVertices(false);
    const auto written = rig->skinnedMesh()->version();
    rig->bones()[2]->transform().Translate({0, 2, 0});
    Frames(1);
    EXPECT_EQ(skinning.skinnedThisFrame(), 1) << "the moved body is posed";
    EXPECT_EQ(rig->skinnedMesh()->version(), written) << "but no vertex is written";
    // The last pose left bone 2 at y = 0.8, so it is now at 2.8, above bone 4 at 1.6. The strip is
    // flat, so the vertices bound fully to bone 2 lie at the bone's own height.
    EXPECT_NEAR(rig->worldBounds().max().y, rig->bones()[2]->transform().position().y, 1e-4f)
        << "the lifted bone's box tops the bounds";
    // Writes the vertices on request, even with CPU vertices turned off for the system.
    EXPECT_TRUE(rig->UpdateSkin()) << "asked for, the vertices catch up";
    EXPECT_NE(rig->skinnedMesh()->version(), written);
}

struct RefusalCase {
    const char* what;
    int vertex;  // whose record is replaced, or -1 to drop the last record
    BoneWeightRecord record;
    const char* logged;
};

TEST_F(SkinningTest, RefusesMissingOrUnusableRecordsWithoutMakingObjects) {
    const Mesh mesh = Strip();
    // The strip has 18 vertices, so dropping the last record leaves vertex 17 without one. The
    // chain has 5 bones, which makes index 5 the first one out of range. A record with indexes but
    // no weights at all is reported as empty, not as a mismatch of lengths.
    const RefusalCase cases[] = {
        {"one record short", -1, {}, "vertex 17: no weight record"},
        {"empty record", 5, {{}, {}}, "vertex 5: its weight record is empty"},
        {"indexes without weights", 2, {{1}, {}}, "vertex 2: its weight record is empty"},
        {"lengths differ", 7, {{1, 2}, {1.0f}}, "2 bone indexes but 1 weights"},
        {"index past the bones", 9, {{5}, {1.0f}}, "bone index 5 is not one of the 5 bones"},
        {"negative index", 0, {{-1}, {1.0f}}, "bone index -1"},
    };
    const std::size_t objectsBefore = engine().objectCount();
    for (const RefusalCase& c : cases) {
        // Cleared for each case, so that the counts of 1 below refer to this refusal alone.
        engine::Log::Clear();
        // Built anew for each case, so a record spoiled by one case does not reach the next.
        std::vector<BoneWeightRecord> records = NearestBoneRecords(mesh);
        if (c.vertex < 0) {
            records.pop_back();
        } else {
            records[static_cast<std::size_t>(c.vertex)] = c.record;
        }
        EXPECT_EQ(RigStrip(mesh, records), nullptr) << c.what;
        EXPECT_EQ(engine::Log::CountContaining(c.logged), 1) << c.what;
        EXPECT_EQ(engine::Log::CountContaining("skinning: cannot rig mesh \"strip\""), 1) << c.what;
        // The records must be checked before the root or a bone is created, otherwise a refusal
        // would leave objects behind.
        EXPECT_EQ(engine().objectCount(), objectsBefore) << c.what;
    }
    // Good records do not help when there are no bones to bind to.
    EXPECT_EQ(engine::skinning::Rig(engine(), mesh, {}, NearestBoneRecords(mesh), BoneTemplate),
              nullptr);
}

TEST_F(SkinningTest, PlainBonesWhenThereIsNoTemplate) {
    const Mesh mesh = Strip();
    const auto records = NearestBoneRecords(mesh);
    // An empty template is no error: the bones are still made and placed, just without a template
    // behind them.
    SkinnedMeshRenderer* rig =
        engine::skinning::Rig(engine(), mesh, kBonePositions, records, engine::ObjectTemplate{});
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->bones().size(), kBonePositions.size());
    ExpectNear(rig->bones()[3]->transform().position(), kBonePositions[3], 1e-6f);
}

// Bodies of one shape share what they are bound from, and still bend each on its own bones.
TEST_F(SkinningTest, BodiesOfOneShapeShareTheirRestMeshAndWeights) {
    engine::skinning::RigSetupCache cache;
    // The setup is a local that goes away when the lambda returns, so afterwards only the bodies
    // can keep it in use. The size check at the end relies on this.
    const auto rig = [&](const Mesh& mesh, const std::vector<BoneWeightRecord>& records) {
        const engine::skinning::RigSetup setup = cache.Get(mesh, kBonePositions.size(), records);
        return engine::skinning::Rig(engine(), setup, kBonePositions, BoneTemplate);
    };
    const Mesh mesh = Strip();
    std::vector<BoneWeightRecord> records = NearestBoneRecords(mesh);
    records[0] = {{0, 1}, {1.0f, 0.0f}};  // as baked: a second bone at weight 0 is still clean
    Mesh moved = Strip();
    // Vertex 6 lies at z = 1.5 and is the one changed in all three variants. A shift of 0.01 is
    // enough to need a setup of its own.
    moved.vertices[6].x += 0.01f;
    std::vector<BoneWeightRecord> reweighted = records;
    reweighted[6] = {{2}, {1.0f}};
    std::vector<BoneWeightRecord> unclean = records;
    unclean[6] = {{1, 2}, {1.0f, 1.0f}};  // sums to 2: cleaned to halves

    SkinnedMeshRenderer* first = rig(mesh, records);
    // Passes a newly built mesh with equal contents, so sharing must depend on the contents and
    // not on the address of the mesh.
    SkinnedMeshRenderer* twin = rig(Strip(), records);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(twin, nullptr);
    // Compares identity: both bodies must refer to the same mesh and, below, the same weight list,
    // not to equal copies.
    EXPECT_EQ(first->sharedMesh(), twin->sharedMesh());
    EXPECT_EQ(&first->boneWeights(), &twin->boneWeights());
    struct Other {
        const char* what;
        SkinnedMeshRenderer* body;
    };
    const Other others[] = {
        {"a vertex moved", rig(moved, records)},
        {"a vertex weighted otherwise", rig(mesh, reweighted)},
        {"weights to clean", rig(mesh, unclean)},
    };
    // One setup for first and twin together, and one for each of the three variants.
    EXPECT_EQ(cache.size(), 4u);
    Frames(1);
    EXPECT_EQ(&first->blendWeights(), &first->boneWeights()) << "clean weights are not copied";
    for (const Other& o : others) {
        ASSERT_NE(o.body, nullptr) << o.what;
        EXPECT_NE(o.body->sharedMesh(), first->sharedMesh()) << o.what;
        EXPECT_NE(&o.body->boneWeights(), &first->boneWeights()) << o.what;
    }
    // The last row of others is the body with weights 1 and 1 on vertex 6. Divided by their sum of
    // 2 they become 0.5 each in the blend weights, while boneWeights() still returns them as
    // given.
    const engine::BoneWeight& halves = others[2].body->blendWeights()[6];
    EXPECT_EQ(halves.weight[0], 0.5f);
    EXPECT_EQ(others[2].body->boneWeights()[6].weight[0], 1.0f) << "the given list is kept";

    // Bone 4 is the end of the chain, so only the far end of the first body bends.
    first->bones()[4]->transform().Translate({0, 1, 0});
    Frames(1);
    EXPECT_NE(first->skinnedMesh()->vertices, twin->skinnedMesh()->vertices);
    EXPECT_EQ(twin->skinnedMesh()->vertices, mesh.vertices) << "the twin stays at rest";
    EXPECT_EQ(first->sharedMesh()->vertices, mesh.vertices) << "the rest mesh is never bent";

    engine::Log::Clear();
    // The setup was made for five bones and its weights name bones past index 1. Rig must compare
    // it with the chain it is given and refuse, even though the cache accepted the records.
    const std::vector<Vec3> shortChain{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(engine::skinning::Rig(engine(), cache.Get(mesh, kBonePositions.size(), records),
                                    shortChain, BoneTemplate),
              nullptr);
    EXPECT_EQ(engine::Log::CountContaining("is not one of the 2 bones"), 1);

    for (SkinnedMeshRenderer* body : {first, twin}) {
        engine().Destroy(&body->object());
    }
    for (const Other& o : others) {
        engine().Destroy(&o.body->object());
    }
    // The bodies were the last holders of the setups, so after their destruction and one frame the
    // cache must count none.
    Frames(1);
    EXPECT_EQ(cache.size(), 0u) << "nothing is held for bodies that are gone";
}

}  // namespace
