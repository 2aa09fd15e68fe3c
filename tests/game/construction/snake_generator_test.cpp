/*
 * Builds snakes with the real generator inside a test engine and checks their bones, skin weights,
 * materials, draw order and fit to the path. Skinning data is baked once for the whole suite, and
 * each generator gets its own copy of it unless a test supplies another store. Most tests follow
 * one route: MakeGenerator sets the generator up and runs a frame, Record describes a snake, and
 * Build runs the build sequence to its end. Results are then read from the returned snake and from
 * the generator's lastRigged body, which moves on with each new build. The level tests instead let
 * a SnakeLevel drive the generator over several frames.
 */
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/mesh/skinned_mesh_renderer.h"
#include "engine/platform/preferences.h"
#include "engine/render/draw_queue.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/construction/bake.h"
#include "game/construction/snake_generator.h"
#include "game/levelplay/snake_level.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_head.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;
using game::LevelData;
using game::Snake;
using game::SnakeGenerator;
using game::SnakeProperties;

// The longest snake the baked records can serve: a length of 12 still gets its body, while 13 is
// refused.
constexpr int kBakedLength = 12;

class GeneratorTest : public testing_support::EngineTest {
  protected:
    // Baking happens once because every test can start from the same result. This runs before the
    // first SetUp, so it has to close the preference store itself.
    static void SetUpTestSuite() {
        engine::Preferences::Close();
        baked_ = new LevelData(game::BakeSkinningData(kBakedLength));
    }
    static void TearDownTestSuite() {
        delete baked_;
        baked_ = nullptr;
    }
    void SetUp() override {
        engine::Preferences::Close();  // a fresh in-memory store for every test
        // The flag is static and outlives a test, so it is reset before the engine starts;
        // otherwise one test could change the start of the next.
        game::SaveData::isFromStart = false;
        EngineTest::SetUp();
    }

    // Without data the generator gets a private copy of the baked records, so nothing it does can
    // reach another test. A test that passes its own store keeps a pointer to it and can look at
    // what an authoring run wrote there.
    SnakeGenerator* MakeGenerator(int skin, std::shared_ptr<LevelData> data = nullptr) {
        SnakeGenerator* generator = game::CreateSnakeGenerator(
            engine(), data ? data : std::make_shared<LevelData>(*baked_));
        generator->SelectedSkin = skin;
        // The extra materials are named for skins 4 to 6 and sit at list positions 0 to 2, so skin
        // 6 is expected to use the entry at index 2.
        for (int i = 0; i < 3; ++i) {
            auto material = std::make_shared<engine::Material>();
            material->name = "body skin " + std::to_string(i + 4);
            generator->bodyMats.push_back(material);
            material = std::make_shared<engine::Material>();
            material->name = "head skin " + std::to_string(i + 4);
            generator->headMats.push_back(material);
        }
        // The generator picks its body mesh for SelectedSkin during this frame, so the skin and
        // the material lists have to be set before it.
        Frames(1);
        return generator;
    }
    engine::PathSpline* MakePath(std::vector<Vec3> points,
                                 engine::SplineType type = engine::SplineType::Linear) {
        auto* path = engine().CreateObject("level path")->AddComponent<engine::PathSpline>();
        path->SetType(type);
        std::vector<engine::SplinePoint> list;
        for (Vec3 p : points) {
            list.push_back(engine::SplinePoint::At(p));
        }
        path->SetPoints(std::move(list));
        return path;
    }
    // Without a path of its own the snake gets a straight one along z, 38 units long from -8 to
    // 30, which leaves room for the lengths used here.
    SnakeProperties Record(int length, engine::PathSpline* path = nullptr) {
        SnakeProperties record;
        record.path =
            (path ? path : MakePath({{-3, 0, -8}, {-3, 0, 30}}))->refAs<engine::PathSpline>();
        record.length = length;
        record.color = {0.9f, 0.3f, 0.2f, 1.0f};
        return record;
    }
    // Builds one snake and runs until the build has finished.
    Snake* Build(SnakeGenerator& generator, SnakeProperties record) {
        engine::SequenceHandle build = generator.StartSequence(generator.GenerateSnake(record));
        // A build spreads over frames. The limit of 60 turns a sequence that never ends into a
        // failed check instead of a hanging test.
        for (int i = 0; i < 60 && build.running(); ++i) {
            Frames(1);
        }
        EXPECT_FALSE(build.running());
        // A generator that has rigged nothing yet gives null here, which is how a refused first
        // build reaches the caller.
        engine::SkinnedMeshRenderer* rigged = generator.lastRigged();
        return rigged ? rigged->GetComponent<Snake>() : nullptr;
    }

    // Created and deleted by the suite hooks; tests read or copy it but must not change it, since
    // all of them share the one object.
    static LevelData* baked_;
};

LevelData* GeneratorTest::baked_ = nullptr;

TEST_F(GeneratorTest, LengthAddsPointsOneUnitApartAndABonePerPoint) {
    struct Case {
        int length;
        int points;
    };
    // The mesh path has five points more than the length: 0 gives 5 points and 5 gives 10, each
    // with its own bone.
    for (const Case c : {Case{0, 5}, Case{5, 10}}) {
        SCOPED_TRACE(c.length);
        SnakeGenerator* generator = MakeGenerator(1);
        Snake* snake = Build(*generator, Record(c.length));
        ASSERT_NE(snake, nullptr);
        const engine::PathSpline& meshPath = *generator->meshPath;
        ASSERT_EQ(meshPath.pointCount(), c.points);
        for (int i = 0; i < c.points; ++i) {
            // Exact comparison works because small whole numbers have exact float values.
            EXPECT_EQ(meshPath.GetPoint(i).position, (Vec3{0.0f, 0.0f, static_cast<float>(i)}));
        }
        EXPECT_EQ(snake->bones.size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(generator->lastRigged()->bones().size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(snake->object().name(), "Snake " + std::to_string(c.length));
    }
}

TEST_F(GeneratorTest, BodyChildrenAreTheBonesFromTheFarEndBackThenTheHead) {
    SnakeGenerator* generator = MakeGenerator(1);
    Snake* snake = Build(*generator, Record(4));
    ASSERT_NE(snake, nullptr);
    const auto& chain = generator->lastRigged()->bones();  // bone i sat at mesh point i
    const engine::SceneObject& body = snake->object();
    // A snake of length 4 has 9 bones, and the head makes the tenth child.
    ASSERT_EQ(body.childCount(), static_cast<int>(chain.size()) + 1);
    for (std::size_t k = 0; k < chain.size(); ++k) {
        // Children run against the chain: with 9 bones, child 0 is bone 8 and child 8 is bone 0.
        // That bones have no children shows that they are siblings under the body, not a nested
        // chain.
        EXPECT_EQ(body.GetChild(static_cast<int>(k)), chain[chain.size() - 1 - k].get());
        EXPECT_EQ(body.GetChild(static_cast<int>(k))->childCount(), 0);
    }
    EXPECT_NE(body.GetChild(body.childCount() - 1)->GetComponent<game::SnakeHead>(), nullptr);
    // Init reversed the list: the tail tip first, which is also the body's root bone.
    EXPECT_EQ(snake->bones.front().get(), chain.front().get());
    EXPECT_EQ(generator->lastRigged()->rootBone(), chain.front().get());
}

TEST_F(GeneratorTest, SkinPicksBodyMeshMaterialsAndStoredWeights) {
    // The last field is a pointer to a LevelData member, so a row can name which of the three
    // stored lists its skin must draw from.
    struct Case {
        int skin;
        std::size_t bodyMesh;
        const char* bodyMaterial;
        const char* headMaterial;  // null: the template's own
        std::vector<game::SkinningVertexData> LevelData::*weights;
    };
    // Skins 1 to 3 each have their own mesh and weights and keep the template materials. Skin 6
    // borrows mesh 0 and the weights of skin 1, and only its materials differ.
    const Case cases[] = {
        {1, 0, "SnakeBody", nullptr, &LevelData::skin1Data},
        {2, 1, "SnakeBody", nullptr, &LevelData::skin2Data},
        {3, 2, "SnakeBody", nullptr, &LevelData::skin3Data},
        {6, 0, "body skin 6", "head skin 6", &LevelData::skin1Data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        SnakeGenerator* generator = MakeGenerator(c.skin);
        EXPECT_EQ(generator->snakeMesh->GetChannel(0).meshCount(), 1);
        EXPECT_EQ(generator->snakeMesh->GetChannel(0).GetMesh(0), generator->bodyMesh[c.bodyMesh]);
        Snake* snake = Build(*generator, Record(3));
        ASSERT_NE(snake, nullptr);
        const std::vector<game::SkinningVertexData>& stored = (*baked_).*c.weights;
        const auto& working = generator->workingRecords();
        // The working records must be the leading part of the stored ones. The size check has to
        // stop the test first, because std::equal takes its length from the first range and would
        // read past the end of a shorter stored list.
        ASSERT_LE(working.size(), stored.size());
        EXPECT_TRUE(std::equal(working.begin(), working.end(), stored.begin()));
        EXPECT_EQ(generator->lastRigged()->material().name, c.bodyMaterial);
        EXPECT_EQ(generator->lastRigged()->material().color,
                  (engine::Vec4{0.9f, 0.3f, 0.2f, 1.0f}));
        const auto* head = snake->headFollower()->GetComponent<game::SnakeHead>();
        EXPECT_EQ(head->skin()->material().name, c.headMaterial ? c.headMaterial : "SnakeHead");
        EXPECT_EQ(head->skin()->material().color, (engine::Vec4{0.9f, 0.3f, 0.2f, 1.0f}));
    }
}

TEST_F(GeneratorTest, LevelBuildsLongestFirstAndTheWorkingCopyOnlyShrinks) {
    SnakeGenerator* generator = MakeGenerator(1);
    auto* level = engine().CreateObject("level007")->AddComponent<game::SnakeLevel>();
    level->snakeGenerator = generator->refAs<SnakeGenerator>();
    // The lengths are out of order and 7 occurs twice, which covers both the sorting and the reuse
    // of records by an equal length.
    for (int length : {3, 7, 9, 7}) {
        level->snakes.push_back(Record(length));
    }
    level->InitSnakes();
    std::vector<std::size_t> sizes;
    std::vector<int> indexes;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // Only changes are noted, so a size or index that stays the same over many frames adds one
        // entry.
        if (sizes.empty() || sizes.back() != generator->workingRecords().size()) {
            sizes.push_back(generator->workingRecords().size());
        }
        if (indexes.empty() || indexes.back() != generator->snakeIndex) {
            indexes.push_back(generator->snakeIndex);
        }
    }
    std::vector<std::string> names;
    for (const Snake* snake : engine().FindComponents<Snake>()) {
        names.push_back(snake->object().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Snake 9", "Snake 7", "Snake 7", "Snake 3"}));
    std::vector<int> order;
    for (const auto& s : level->snakes) {
        order.push_back(s.length);
    }
    // The level's own list is reordered too, so an index into it matches the order of building.
    EXPECT_EQ(order, (std::vector<int>{9, 7, 7, 3}));
    // Several snakes may be built in one frame, so not every index is seen between frames.
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    EXPECT_EQ(indexes.back(), 3);
    // Read from the back the sizes must rise, which means that from the front they never grow.
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend())) << "the working copy grew";
    // Four snakes have only three different lengths, 9, 7 and 3, and the second 7 needs no cut of
    // its own.
    EXPECT_LE(generator->workingCopyCuts(), 3);
    EXPECT_EQ(generator->workingRecords().size(),
              generator->lastRigged()->sharedMesh()->vertices.size());
}

// A level is built as fast as the frame budget allows: as many snakes a frame as fit in its
// bones, so a crowded level is up within a few frames and no frame takes more than its share.
TEST_F(GeneratorTest, ALevelIsBuiltWithinTheFrameBudget) {
    SnakeGenerator* generator = MakeGenerator(1);
    auto* level = engine().CreateObject("level060")->AddComponent<game::SnakeLevel>();
    level->snakeGenerator = generator->refAs<SnakeGenerator>();
    constexpr int kSnakes = 60;
    // Odd positions get length 12 and even ones length 3, which makes 30 of each.
    for (int i = 0; i < kSnakes; ++i) {
        level->snakes.push_back(Record(i % 2 ? kBakedLength : 3));
    }
    level->InitSnakes();
    std::vector<int> bonesPerFrame;
    std::size_t built = 0;
    for (int frame = 0; frame < 60 && built < kSnakes; ++frame) {
        Frames(1);
        const std::vector<Snake*> snakes = engine().FindComponents<Snake>();
        int bones = 0;
        // Snakes from index built onwards are taken as this frame's work, which relies on new ones
        // being listed after those already there.
        for (std::size_t s = built; s < snakes.size(); ++s) {
            bones += static_cast<int>(snakes[s]->bones.size());
        }
        if (snakes.size() > built) {
            bonesPerFrame.push_back(bones);
        }
        built = snakes.size();
    }
    ASSERT_EQ(built, static_cast<std::size_t>(kSnakes));
    // A snake has 5 bones more than its length, so a pair of 8 and 17 makes 25, and 30 pairs make
    // 750.
    const int total = kSnakes / 2 * (2 * 5 + kBakedLength + 3);
    EXPECT_EQ(std::accumulate(bonesPerFrame.begin(), bonesPerFrame.end(), 0), total);
    EXPECT_GT(bonesPerFrame.size(), 1u) << "the level is more than one frame's work";
    constexpr int kLongest = 5 + kBakedLength;
    for (std::size_t f = 0; f < bonesPerFrame.size(); ++f) {
        EXPECT_LE(bonesPerFrame[f], game::SnakeLevel::kBonesPerFrame) << "frame " << f;
        if (f + 1 < bonesPerFrame.size()) {
            // A frame may stop early only when the next snake does not fit. That snake has at most
            // 17 bones, so the frame must have used more than the budget less 17. The last frame
            // is exempt because it simply runs out of snakes.
            EXPECT_GT(bonesPerFrame[f], game::SnakeLevel::kBonesPerFrame - kLongest)
                << "frame " << f << " stopped while the next snake would still have fitted";
        }
    }
}

TEST_F(GeneratorTest, RefusesASnakeLongerThanItsRecordsNamingLevelAndSnake) {
    SnakeGenerator* generator = MakeGenerator(1);
    // No level drives this generator, so the test fills in the name and index that the message has
    // to quote.
    generator->levelName = "level042";
    generator->snakeIndex = 3;
    EXPECT_EQ(Build(*generator, Record(kBakedLength + 1)), nullptr);
    EXPECT_EQ(engine::Log::CountContaining("level \"level042\" snake 3 (\"Snake " +
                                           std::to_string(kBakedLength + 1)),
              1);
    // The refusal has to come before the renderer is asked to rig, so the renderer's own complaint
    // must not appear in the log.
    EXPECT_EQ(engine::Log::CountContaining("skinning: cannot rig"), 0);
    EXPECT_TRUE(engine().FindComponents<Snake>().empty());
    // The next, shorter snake of the level still gets its body.
    EXPECT_NE(Build(*generator, Record(kBakedLength)), nullptr);
}

TEST_F(GeneratorTest, PlayBindsEveryVertexAsTheAuthoringRunWeighedIt) {
    // Stored records come from a longer body; a shorter one must get exactly the weights an
    // authoring run over its own body would have given it.
    for (int skin = 1; skin <= 3; ++skin) {
        SCOPED_TRACE(skin);
        SnakeGenerator* play = MakeGenerator(skin);
        Build(*play, Record(5));
        // Taken as a copy, so the comparison further down does not depend on what the first
        // generator does later.
        const std::vector<engine::BoneWeight> fromStore = play->lastRigged()->boneWeights();

        auto fresh = std::make_shared<LevelData>();
        SnakeGenerator* authoring = MakeGenerator(skin, fresh);
        // This switch makes the run weigh its own vertices and store the records in the empty
        // asset instead of reading baked ones. Afterwards the store holds one record per vertex.
        authoring->savingMeshData = true;
        Build(*authoring, Record(5));
        EXPECT_EQ(authoring->lastRigged()->boneWeights(), fromStore);
        EXPECT_EQ(fresh->WritableForSkin(skin)->size(), fromStore.size());
    }
}

TEST_F(GeneratorTest, ImmediateBuildMakesTheSameSnakeAsTheTimedOne) {
    SnakeGenerator* generator = MakeGenerator(3);
    Snake* timed = Build(*generator, Record(6));
    // This has to be a copy, because lastRigged refers to the second snake once the immediate
    // build is done.
    const std::vector<engine::BoneWeight> timedWeights = generator->lastRigged()->boneWeights();
    Snake* immediate = generator->BuildImmediate(Record(6));
    ASSERT_TRUE(timed && immediate);
    EXPECT_NE(timed, immediate);
    EXPECT_EQ(generator->lastRigged()->boneWeights(), timedWeights);
    EXPECT_EQ(immediate->bones.size(), timed->bones.size());
    EXPECT_EQ(immediate->object().name(), "Snake 6");
    EXPECT_EQ(immediate->followerList().size(), timed->followerList().size());
}

// Bodies are built on the generator's own straight path, so every snake of one length and skin
// has the same rest body, wherever its level path runs: one copy serves them all. (Longest
// first, as a level builds: the working records only shrink.)
TEST_F(GeneratorTest, SnakesOfOneLengthAndSkinShareOneRestBody) {
    SnakeGenerator* generator = MakeGenerator(1);
    std::vector<engine::SkinnedMeshRenderer*> bodies;
    // The 4 has to come before the two 3s: once the working records are cut for a 3, they no
    // longer reach for a 4.
    for (const int length : {4, 3, 3}) {
        ASSERT_NE(generator->BuildImmediate(
                      Record(length, MakePath({{static_cast<float>(length), 0, -8}, {2, 0, 30}}))),
                  nullptr);
        bodies.push_back(generator->lastRigged());
    }
    EXPECT_EQ(bodies[1]->sharedMesh(), bodies[2]->sharedMesh());
    // Addresses are compared, not contents, so two equal but separate lists would fail; the point
    // is that the memory is shared.
    EXPECT_EQ(&bodies[1]->boneWeights(), &bodies[2]->boneWeights());
    EXPECT_NE(bodies[0]->sharedMesh(), bodies[1]->sharedMesh());
    EXPECT_NE(bodies[0]->sharedMesh()->vertices.size(), bodies[1]->sharedMesh()->vertices.size());
    Frames(1);
    EXPECT_EQ(&bodies[1]->blendWeights(), &bodies[2]->blendWeights())
        << "baked weights need no cleaning, so the bodies draw from one list";
}

TEST_F(GeneratorTest, WeighingWithAShopSkinStoresNothingButStillRigs) {
    auto fresh = std::make_shared<LevelData>();
    // Skin 5 has no stored list of its own. The run still weighs and rigs the body, but the asset
    // must remain equal to a new one.
    SnakeGenerator* generator = MakeGenerator(5, fresh);
    generator->savingMeshData = true;
    EXPECT_NE(Build(*generator, Record(2)), nullptr);
    EXPECT_EQ(*fresh, LevelData{});
}

TEST_F(GeneratorTest, WeighingRunKeepsOneOrTwoBonesPerVertex) {
    struct Case {
        int asked;
        std::size_t used;
    };
    // The requested number is held between 1 and 2: 0 becomes 1 and 5 becomes 2. The chain below
    // has three bones, so the upper limit cannot come from a lack of bones.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.asked);
        auto fresh = std::make_shared<LevelData>();
        SnakeGenerator* generator = MakeGenerator(2, fresh);
        auto body = std::make_shared<engine::Mesh>();
        body->vertices = {{0.3f, 0.0f, 0.5f}, {0.0f, 0.3f, 1.5f}};
        // The triangle has no area; the checks look only at the two vertices and their records.
        body->triangles = {0, 1, 1};
        engine::SequenceHandle run = generator->StartSequence(generator->Delay(
            body, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, Vec3{0.0f}, c.asked, 1.0f, 1.0f));
        RunFor(0.1);
        ASSERT_FALSE(run.running());
        ASSERT_EQ(fresh->skin2Data.size(), 2u);
        for (const auto& record : fresh->skin2Data) {
            EXPECT_EQ(record.bonesIndexes.size(), c.used);
        }
        // Records follow the order of the mesh vertices, which is what lets a rig look them up by
        // vertex index.
        EXPECT_EQ(fresh->skin2Data[1].position, body->vertices[1]);
        EXPECT_NE(generator->lastRigged(), nullptr);
    }
}

TEST_F(GeneratorTest, SkinnedBodyHugsACurvedPath) {
    SnakeGenerator* generator = MakeGenerator(1);
    engine::PathSpline* path =
        MakePath({{-6, 0, -6}, {-6, 0, 0}, {-3, 0, 3}, {0, 0, 0}, {3, 0, -3}, {6, 0, 0}, {6, 0, 8}},
                 engine::SplineType::CatmullRom);
    Snake* snake = Build(*generator, Record(9, path));
    ASSERT_NE(snake, nullptr);
    RunFor(0.2);
    engine::SkinnedMeshRenderer* body = generator->lastRigged();
    // Skins the vertices for the current bone positions, so the mesh read next shows the bent body
    // and not its rest shape.
    body->UpdateSkin();
    const engine::Mesh& skinned = *body->skinnedMesh();
    ASSERT_EQ(skinned.vertices.size(), body->sharedMesh()->vertices.size());
    // Every vertex of the bent body stays within its radius of the path it lies on, and no
    // triangle is stretched: the body neither kinks off its path nor tears at a joint.
    const double bodyEnd = snake->headFollower()->clipEnd();
    float worstOff = 0.0f;
    for (const Vec3& v : skinned.vertices) {
        float nearest = 1e9f;
        // The nearest of 401 samples can only be as far as or farther than the true nearest point
        // of that stretch, so sampling makes the check stricter, never looser.
        for (int i = 0; i <= 400; ++i) {
            nearest =
                std::min(nearest, glm::distance(v, path->EvaluatePosition(bodyEnd * i / 400)));
        }
        worstOff = std::max(worstOff, nearest);
    }
    EXPECT_LT(worstOff, 0.45f);
    float longestEdge = 0.0f;
    for (std::size_t t = 0; t + 2 < skinned.triangles.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Vec3 a = skinned.vertices[skinned.triangles[t + e]];
            // The remainder wraps the last corner back to the first, giving the edges 0-1, 1-2 and
            // 2-0.
            const Vec3 b = skinned.vertices[skinned.triangles[t + (e + 1) % 3]];
            longestEdge = std::max(longestEdge, glm::distance(a, b));
        }
    }
    EXPECT_LT(longestEdge, 0.3f);
}

TEST_F(GeneratorTest, NeckBridgesTheBoneBehindTheHeadInTheBodysColour) {
    SnakeGenerator* generator = MakeGenerator(1);
    // A right-angle turn just behind where the head comes to lie.
    Snake* snake = Build(*generator, Record(3, MakePath({{0, 0, -5}, {0, 0, 0.2f}, {8, 0, 0.2f}})));
    ASSERT_NE(snake, nullptr);
    Frames(2);
    const engine::Transform* neck = snake->headFollower()->transform().Find("Neck");
    ASSERT_NE(neck, nullptr);
    const auto& followers = snake->followerList();
    // The head is the last follower, so the one before it is the bone the neck has to reach.
    const Vec3 bone = followers[followers.size() - 2]->transform().position();
    const Vec3 head = snake->headFollower()->transform().position();
    EXPECT_NEAR(glm::distance(neck->position(), (bone + head) * 0.5f), 0.0f, 1e-4f);
    // Both directions have length one, so a product of 1 means that the neck points straight from
    // the bone to the head.
    EXPECT_NEAR(glm::dot(neck->forward(), glm::normalize(head - bone)), 1.0f, 1e-4f);
    // The same material object is expected, not an equal one, so the neck cannot differ in colour
    // from the body.
    EXPECT_EQ(neck->object().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              generator->lastRigged()->sharedMaterial());
}

// Where shadows of one draw order overlap, the one drawn first keeps the spot; the neck's lies
// inside the head's and the body's, so it must come last or its soft outline shows as a light
// ring in theirs. It still casts, for the stretch it bridges on a sharp turn.
TEST_F(GeneratorTest, TheNeckDrawsAfterTheHeadAndTheBody) {
    SnakeGenerator* generator = MakeGenerator(1);
    Snake* snake = Build(*generator, Record(3));
    ASSERT_NE(snake, nullptr);
    Frames(1);
    const engine::Renderer* body = generator->lastRigged();
    const engine::Renderer* head = snake->headFollower()->GetComponent<game::SnakeHead>()->skin();
    const engine::Transform* neckPart = snake->headFollower()->transform().Find("Neck");
    ASSERT_NE(neckPart, nullptr);
    const engine::Renderer* neck = neckPart->object().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(body && head && neck);
    EXPECT_GT(neck->shadowHeight, 0.0f);
    engine::DrawQueue queue;
    queue.Collect(engine());
    const auto& drawn = queue.renderers();
    // A renderer missing from the queue gets the queue's size as its position. Only the neck needs
    // a check for that, since a missing body or head would fail the comparisons with the neck
    // anyway.
    const auto at = [&drawn](const engine::Renderer* r) {
        return std::find(drawn.begin(), drawn.end(), r) - drawn.begin();
    };
    ASSERT_LT(at(neck), static_cast<std::ptrdiff_t>(drawn.size()));
    EXPECT_LT(at(body), at(neck));
    EXPECT_LT(at(head), at(neck));
}

TEST_F(GeneratorTest, HigherPriorityDrawsOverLowerAndColoursAreOwn) {
    SnakeGenerator* generator = MakeGenerator(1);
    SnakeProperties low = Record(3);
    low.priority = 0;
    SnakeProperties high = Record(3);
    high.priority = 2;
    high.color = {0.2f, 0.5f, 0.9f, 1.0f};
    Snake* under = Build(*generator, low);
    engine::SkinnedMeshRenderer* underBody = generator->lastRigged();
    Snake* over = Build(*generator, high);
    engine::SkinnedMeshRenderer* overBody = generator->lastRigged();
    ASSERT_TRUE(under && over);
    // Both snakes use skin 1, yet each needs its own material object; with a shared one, colouring
    // the second snake would recolour the first.
    EXPECT_NE(&underBody->material(), &overBody->material());
    EXPECT_EQ(underBody->material().color, low.color);
    EXPECT_EQ(overBody->material().color, high.color);
    // Body and head of a snake share one order; the upper snake's is above the lower one's.
    const auto* underHead = under->headFollower()->GetComponent<game::SnakeHead>();
    const auto* overHead = over->headFollower()->GetComponent<game::SnakeHead>();
    EXPECT_EQ(underHead->skin()->sortingOrder, underBody->sortingOrder);
    EXPECT_GT(overBody->sortingOrder, underHead->skin()->sortingOrder);
    EXPECT_EQ(overHead->skin()->sortingOrder, overBody->sortingOrder);
}

}  // namespace
