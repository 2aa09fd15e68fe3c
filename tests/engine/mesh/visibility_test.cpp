/*
 * Checks when a renderer counts as seen and when the components beside it hear about it. The
 * fixture builds camera and quads, moves or disables them, runs whole frames, then compares the
 * journal with the exact list of messages expected. The watchers of a test write into one journal,
 * so its order is the order of the callbacks. Callbacks come while frames run, so a change shows
 * in the journal after the next Frames call. The last test stands apart and covers when renderers
 * share a material.
 */
#include "engine/mesh/visibility_system.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/mesh/skinning.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Mesh;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vec3;

// Writes what it hears into a shared journal, tagged with its object's name.
class VisibilityWatcher : public engine::Component {
  public:
    // Has to be set before the first frame, since both callbacks use it unchecked.
    std::vector<std::string>* journal = nullptr;
    bool destroyOnInvisible = false;
    void OnBecameVisible() override { journal->push_back(name() + " visible"); }
    void OnBecameInvisible() override {
        journal->push_back(name() + " invisible");
        // The object asks for its own destruction from inside the callback, while the engine is
        // still working through its frame.
        if (destroyOnInvisible) {
            engine().Destroy(&object());
        }
    }
};

// Lies flat at y = 0, facing the downward camera, and reaches 0.5 from its centre; the edge
// positions in the tests count on that half unit. The bounds are computed last because they come
// from the vertices.
std::shared_ptr<Mesh> UnitQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

class VisibilityTest : public testing_support::EngineTest {
  protected:
    // The game's board camera: straight down, +z up the screen; 5.4 units each side across.
    engine::Camera& BoardCamera(Vec3 at = {0, 20, 0}) {
        SceneObject* o = engine().CreateObject("camera");
        o->transform().SetPositionAndRotation(at, engine::LookRotation({0, -1, 0}, {0, 0, 1}));
        return *o->AddComponent<engine::Camera>();
    }
    // The watcher sits on the same object as the renderer, so the messages it writes carry the
    // quad's name.
    MeshRenderer& Quad(const std::string& name, Vec3 at) {
        SceneObject* o = engine().CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = UnitQuad();
        o->AddComponent<VisibilityWatcher>()->journal = &journal_;
        return *r;
    }

    std::vector<std::string> journal_;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheViewAreEachToldOnce) {
    BoardCamera();
    MeshRenderer& seen = Quad("seen", {0, 0, 0});
    Quad("offscreen", {30, 0, 0});
    Frames(2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"seen visible"}));
    EXPECT_TRUE(seen.isVisible());

    // The quad now spans z 11.5 to 12.5, wholly outside. Three frames run so that a repeated
    // message would show.
    seen.transform().SetPosition({0, 0, 12});  // past the top edge at 9.6
    Frames(3);
    EXPECT_EQ(journal_, (std::vector<std::string>{"seen visible", "seen invisible"}));
    EXPECT_FALSE(seen.isVisible());

    seen.transform().SetPosition(
        {5.6f, 0, 0});  // half a unit over the right edge at 5.4: still seen
    Frames(1);
    EXPECT_EQ(journal_.back(), "seen visible");
    // The total also rules out an extra message that looking at the last entry alone would miss.
    EXPECT_EQ(journal_.size(), 3u);
}

TEST_F(VisibilityTest, ARendererLeavesOnlyWhenNoCameraSeesIt) {
    BoardCamera({0, 20, 0});
    // The first camera covers x from -5.4 to 5.4 and the second from 14.6 to 25.4, so the two
    // views do not meet.
    engine::Camera& second = BoardCamera({20, 20, 0});
    MeshRenderer& r = Quad("body", {0, 0, 0});
    Frames(1);
    // One frame takes the body out of the first view and into the second. Some camera sees it
    // before and after, so the journal must not grow.
    r.transform().SetPosition({20, 0, 0});
    Frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"body visible"}));

    // At x = 20 the body is far outside the first view, so losing the second camera leaves it
    // unseen without having moved.
    second.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"body visible", "body invisible"}));
}

TEST_F(VisibilityTest, DisabledRendererIsUnseenAndIsToldAgainWhenBack) {
    BoardCamera();
    MeshRenderer& r = Quad("body", {0, 0, 0});
    Frames(1);
    r.SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(r.isVisible());
    r.SetEnabled(true);
    Frames(1);
    // Two visible messages with no invisible one between them: disabling clears isVisible
    // silently, yet coming back is announced again.
    EXPECT_EQ(journal_, (std::vector<std::string>{"body visible", "body visible"}));
}

TEST_F(VisibilityTest, AnObjectMayDestroyItselfWhenItLeaves) {
    BoardCamera();
    MeshRenderer& r = Quad("snake", {0, 0, 0});
    r.object().GetComponent<VisibilityWatcher>()->destroyOnInvisible = true;
    // The weak handle is taken while the object lives; after the destruction r must not be used,
    // but the handle can still be tested.
    const engine::Ref<SceneObject> snake = r.object().ref();
    Frames(1);
    // Far below the bottom edge at -9.6. The extra frames let the destruction finish and would
    // expose a second message.
    r.transform().SetPosition({0, 0, -40});
    Frames(3);
    EXPECT_FALSE(snake);
    EXPECT_EQ(journal_, (std::vector<std::string>{"snake visible", "snake invisible"}));
}

TEST_F(VisibilityTest, SkinnedBodyIsJudgedByWhereItsBonesTookItThisFrame) {
    BoardCamera();
    // A plain renderer first, so the visibility pass exists before the skinning pass does.
    Quad("board", {0, 0, 0});
    Mesh strip;
    // By the records below, the first and third vertices follow bone 0 and the second follows bone
    // 1, each with full weight.
    strip.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    strip.triangles = {0, 1, 2};
    const std::vector<engine::BoneWeightRecord> records{
        {{0}, {1.0f}}, {{1}, {1.0f}}, {{0}, {1.0f}}};
    const std::vector<Vec3> bones{{0, 0, 0}, {0, 0, 1}};
    engine::SkinnedMeshRenderer* body =
        engine::skinning::Rig(engine(), strip, bones, records, engine::ObjectTemplate{});
    ASSERT_NE(body, nullptr);
    body->object().SetName("body");
    body->object().AddComponent<VisibilityWatcher>()->journal = &journal_;
    Frames(1);
    // One visible message from the board and one from the body; the body's must be there, or its
    // leaving below would prove nothing.
    ASSERT_EQ(journal_.size(), 2u);

    // The body object never moves; only its bones leave the board.
    body->bones()[0]->transform().Translate({0, 0, 50});
    // A single frame has to be enough: bounds left over from the previous frame's pose would still
    // lie in view.
    Frames(1);
    EXPECT_EQ(journal_.back(), "body invisible");
    EXPECT_FALSE(body->isVisible());
}

// A renderer of its own kind that overrides the enable hooks without calling up.
class MarkerRenderer : public engine::Renderer {
  public:
    // Reported as the world bounds as it stands, so a test moves the renderer by writing here and
    // leaves the transform alone.
    engine::Bounds box{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    void OnEnable() override {}
    void OnDisable() override {}
    engine::Bounds worldBounds() const override { return box; }
    const Mesh* drawMesh() const override { return nullptr; }
    engine::Mat4 drawMatrix() const override { return engine::Mat4{1.0f}; }
};

TEST_F(VisibilityTest, EveryKindOfRendererTakesPartFromCreationToDestruction) {
    BoardCamera();
    auto& system = engine().System<engine::VisibilitySystem>();
    SceneObject* o = engine().CreateObject("marker");
    o->AddComponent<VisibilityWatcher>()->journal = &journal_;
    auto* marker = o->AddComponent<MarkerRenderer>();
    // Counted straight after AddComponent, before any frame, although OnEnable does not call the
    // base class. Registration therefore cannot depend on that hook.
    EXPECT_EQ(system.rendererCount(), 1u);
    Frames(1);
    marker->box.center = {0, 0, 30};
    Frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"marker visible", "marker invisible"}));

    engine().Destroy(o);
    Frames(2);
    EXPECT_EQ(system.rendererCount(), 0u);
}

TEST_F(VisibilityTest, WithoutACameraNothingIsSeen) {
    MeshRenderer& r = Quad("body", {0, 0, 0});
    Frames(2);
    EXPECT_FALSE(r.isVisible());
    EXPECT_TRUE(journal_.empty());
}

TEST(RendererMaterial, ReadingTheMaterialGivesTheRendererItsOwnCopy) {
    engine::Engine e;
    auto shared = std::make_shared<engine::Material>();
    shared->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* a = e.CreateObject("a")->AddComponent<MeshRenderer>();
    auto* b = e.CreateObject("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

    // Calling material() is what splits the two: a gets a private copy to change, while b stays on
    // the shared one.
    a->material().color = {1, 0, 0, 1};
    // Compares pointers, whereas the next check compares colours: a must hold another object, and
    // the shared one must be unchanged.
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(b->sharedMaterial()->color, shared->color) << "the other renderer keeps its colour";
    EXPECT_EQ(a->sharedMaterial()->color, (engine::Vec4{1, 0, 0, 1}));

    // Replacing the material drops the private copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
}

}  // namespace
