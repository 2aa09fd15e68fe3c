/*
 * Checks a one-shot particle burst: when it starts, how its pieces fly, when it ends and what mesh
 * it draws. Spawn adds a burst of 30 pieces that live at most 1 second, but nothing plays yet; the
 * first frame launches it with the settings it finds then. That is why tests change fields between
 * Spawn and the first Frames call. Later frames age the pieces until none is left and the mesh is
 * empty.
 */
#include "engine/render/particle_burst.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ParticleBurst;
using engine::Vec3;

class ParticleBurstTest : public testing_support::EngineTest {
  protected:
    ParticleBurst* Spawn(Vec3 at) {
        engine::SceneObject* o = engine().CreateObject("burst");
        auto* burst = o->AddComponent<ParticleBurst>();
        burst->count = 30;
        burst->lifetime = 1.0f;
        // Placed after the component was added, as spawning code does.
        o->transform().SetPosition(at);
        return burst;
    }
};

TEST_F(ParticleBurstTest, PlaysFromWhereTheObjectStandsOnItsFirstFrame) {
    ParticleBurst* burst = Spawn(Vec3{3, 0, -2});
    EXPECT_FALSE(burst->isPlaying());
    Frames(1);
    ASSERT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 30);
    for (const auto& p : burst->particles()) {
        // Compared exactly, because pieces must not have moved yet in the frame that launches
        // them.
        EXPECT_EQ(p.position, (Vec3{3, 0, -2}));
    }
}

TEST_F(ParticleBurstTest, WaitsForPlayWhenNotPlayingOnEnable) {
    ParticleBurst* burst = Spawn(Vec3{0.0f});
    burst->playOnEnable = false;  // set after AddComponent enabled it, as scene code does
    Frames(3);
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    // Play takes effect at once, with no frame in between.
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 30);
}

TEST_F(ParticleBurstTest, EndsWhenTheLongestLifeIsOver) {
    ParticleBurst* burst = Spawn(Vec3{0.0f});
    Frames(1);
    RunFor(0.5);
    EXPECT_TRUE(burst->isPlaying());
    // Brings the time since launch to about 1.05 s, just past the 1 s lifetime.
    RunFor(0.55);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 0);
    EXPECT_TRUE(burst->drawMesh()->triangles.empty());
}

TEST_F(ParticleBurstTest, DestroysItsObjectWhenAskedTo) {
    ParticleBurst* burst = Spawn(Vec3{0.0f});
    burst->destroyWhenDone = true;
    // The Ref turns false once the object is gone, while the raw `burst` pointer would dangle. It
    // is tested at about 0.9 s and 1.1 s, on either side of the lifetime.
    engine::Ref<engine::SceneObject> object = burst->object().ref();
    Frames(1);
    RunFor(0.9);
    EXPECT_TRUE(object);
    RunFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(ParticleBurstTest, LaunchStaysInsideTheCone) {
    ParticleBurst* burst = Spawn(Vec3{0.0f});
    burst->direction = Vec3{0, 0, 2};  // need not be unit length
    burst->spread = 60.0f;
    Frames(1);
    for (const auto& p : burst->particles()) {
        const float cosine = glm::dot(glm::normalize(p.velocity), Vec3{0, 0, 1});
        // `spread` is the full angle of the cone, so 60 degrees allows 30 to each side of the
        // direction: a cosine of at least about 0.866.
        EXPECT_GE(cosine, std::cos(glm::radians(30.0f)) - 1e-4f);
        // `speed` is an upper limit, and the direction's length of 2 must not scale it.
        EXPECT_LE(glm::length(p.velocity), burst->speed + 1e-4f);
    }
}

TEST_F(ParticleBurstTest, GravityPullsDownTheScreen) {
    ParticleBurst* burst = Spawn(Vec3{0.0f});
    burst->spread = 0.0f;  // straight up, toward the camera
    // A long life keeps pieces in flight at 0.6 s, so that the loop has something to check.
    burst->lifetime = 5.0f;
    Frames(1);
    RunFor(0.6);
    for (const auto& p : burst->particles()) {
        EXPECT_GT(p.position.y, 0.0f);
        // Gravity acts along -z, which is down the screen, and not along -y; the launch has no z
        // part, so all movement in z comes from it.
        EXPECT_LT(p.position.z, -0.3f);
        EXPECT_LT(p.velocity.z, 0.0f);
    }
}

TEST_F(ParticleBurstTest, SameSeedSameBurst) {
    auto run = [this]() {
        // Both runs must start from the same state of the shared generator, since the first run
        // draws numbers from it.
        engine::Random::Seed(42);
        ParticleBurst* burst = Spawn(Vec3{0.0f});
        Frames(20);
        std::vector<Vec3> positions;
        // Copied out before the object is destroyed, as the particles belong to its component.
        for (const auto& p : burst->particles()) {
            positions.push_back(p.position);
        }
        engine().Destroy(&burst->object());
        Frames(1);
        return positions;
    };
    const std::vector<Vec3> first = run();
    EXPECT_EQ(first, run());
}

TEST_F(ParticleBurstTest, UnscaledBurstsRunWhileTheGameIsStopped) {
    ParticleBurst* scaled = Spawn(Vec3{0.0f});
    ParticleBurst* unscaled = Spawn(Vec3{0.0f});
    unscaled->useUnscaledTime = true;
    // Both bursts start here, before time stops. The 1.1 s that follow outlast the unscaled one's
    // lifetime, while the scaled one does not age.
    Frames(1);
    engine().SetTimeScale(0.0);
    RunFor(1.1);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_FALSE(unscaled->isPlaying());
}

struct ShapeCase {
    engine::ParticleShape shape;
    // Vertices in the outline of one piece; the expected triangle count follows from it.
    std::size_t cornersPerPiece;
};

class ParticleMeshTest : public ParticleBurstTest,
                         public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleMeshTest, DrawsEveryLivePieceAndFadesThemOut) {
    ParticleBurst* burst = Spawn(Vec3{0.0f});
    burst->shape = GetParam().shape;
    Frames(1);
    RunFor(0.2);
    const engine::Mesh* mesh = burst->drawMesh();
    const auto alive = static_cast<std::size_t>(burst->aliveCount());
    EXPECT_EQ(mesh->vertices.size(), alive * GetParam().cornersPerPiece);
    // An outline of n corners splits into n - 2 triangles of 3 indices: 4 corners give 2 triangles
    // and 6 indices, 12 give 10 triangles and 30 indices.
    EXPECT_EQ(mesh->triangles.size(), alive * (GetParam().cornersPerPiece - 2) * 3);
    for (const engine::Vec4& c : mesh->colors) {
        EXPECT_FLOAT_EQ(c.w, 1.0f);
    }
    // Near the end of the longest lives every piece still shown is fading.
    RunFor(0.75);
    // With no piece left, the loop below would pass without checking anything.
    ASSERT_GT(burst->aliveCount(), 0);
    for (const engine::Vec4& c : burst->drawMesh()->colors) {
        EXPECT_LT(c.w, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParticleMeshTest,
                         ::testing::Values(ShapeCase{engine::ParticleShape::Confetti, 4},
                                           ShapeCase{engine::ParticleShape::Coin, 12}));

}  // namespace
