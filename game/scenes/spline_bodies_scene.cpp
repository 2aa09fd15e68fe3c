/*
 * Builds a demo scene of four bodies moving on one board, each set up by its own helper and driven
 * by components while the scene runs. The helpers create paths, meshes and heads, then hand them
 * to the driving components as refs, so the wiring is done before the scene starts. The sliding
 * body also queues a start action, which is why the object holding those actions has to exist
 * first. Paths made through AddPath draw themselves as flat lines under the bodies, and the moving
 * star of the last body gets its position from Orbit.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_mesh.h"
#include "engine/spline/path_spline.h"
#include "game/construction/snake_meshes.h"
#include "game/construction/snake_templates.h"
#include "game/prototypes/look_at_follow.h"
#include "game/prototypes/runtime_rigging_example.h"
#include "game/prototypes/sine_wave.h"
#include "game/prototypes/test.h"
#include "game/scenes/demo_kit.h"
#include "game/scenes/scene_actions.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui;

// Bodies ride this high over the board, their bones lie under them.
constexpr float kBodyHeight = 0.45f;
// Moves of a tenth of the step the bodies' own author values would give keep them readable.
constexpr float kDivider = 40.0f;

// Draws a path as a thin line, redrawn whenever the path changes.
class PathLine : public engine::Component {
  public:
    // May be empty or outlive its path; LateUpdate then does nothing and keeps the last line
    // drawn.
    engine::Ref<engine::PathSpline> path;
    static constexpr int kSamples = 96;

    // Compares the path's revision with the one last drawn, so an unchanged path costs one
    // comparison instead of 96 evaluations. With no line on this object it returns before
    // recording the revision, and the path is still drawn once a line exists.
    void LateUpdate() override {
        engine::PathSpline* p = path.get();
        auto* line = GetComponent<engine::LineRenderer>();
        if (!p || !line || p->revision() == drawn_) {
            return;
        }
        // Recorded before sampling; without it the line would be rebuilt on each call.
        drawn_ = p->revision();
        line->SetPositionCount(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            // Dividing by kSamples - 1 puts the samples on both ends: i = 0 gives 0.0 and i = 95
            // gives 95 / 95 = 1.0. The cast keeps this from being an integer division, which would
            // give 0 for all but the last.
            Vec3 at = p->EvaluatePosition(static_cast<double>(i) / (kSamples - 1));
            // Flattens the line onto the board whatever the height of the path, so a path at 0.45
            // and one below zero are drawn alike.
            at.y = 0.02f;
            line->SetPosition(i, at);
        }
    }

  private:
    // Zero stands for nothing drawn yet, so a path is first drawn once its revision is other than
    // 0.
    std::uint64_t drawn_ = 0;
};

// Goes round a circle on the board, for the chaser to chase.
class Orbit : public engine::Component {
  public:
    // The y of the centre is also the height of the moving object, as the motion adds nothing to
    // y.
    Vec3 centre{0.0f};
    float radius = 4.0f;
    // At 0.9 a full turn takes about 7 seconds (6.283 / 0.9).
    float radiansPerSecond = 0.9f;

    void Update() override {
        // Scaled by the frame time, so the speed round the circle does not depend on the frame
        // rate.
        angle_ += radiansPerSecond * static_cast<float>(engine().time().deltaTime);
        // A slightly squashed circle so the chaser's distance is seen to hold on the turns.
        transform().SetPosition(
            centre + Vec3{radius * std::cos(angle_), 0.0f, 0.6f * radius * std::sin(angle_)});
    }

  private:
    // In radians; 0 is the point at +x from the centre, so an object placed there does not jump on
    // its first update.
    float angle_ = 0.0f;
};

// Makes a path with its line. A point's second number is the world z, and one height serves the
// whole path. The returned pointer is for wiring; components that keep the path take a ref from
// it.
engine::PathSpline* AddPath(engine::Engine& e, const std::string& name,
                            const std::vector<Vec2>& points, float height, Vec4 lineColor,
                            engine::SplineType type = engine::SplineType::CatmullRom,
                            float yawDegrees = 0.0f) {
    engine::SceneObject* o = e.CreateObject(name);
    // The points are given in the world; a turned path keeps them and turns its own axes.
    o->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), engine::kUp));
    // The object is turned before the points go in, so that the points are placed against the
    // final axes.
    auto* path = o->AddComponent<engine::PathSpline>();
    path->SetType(type);
    std::vector<engine::SplinePoint> spline;
    for (Vec2 p : points) {
        spline.push_back(engine::SplinePoint::At({p.x, height, p.y}));
    }
    path->SetPoints(std::move(spline));
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->width = 0.12f;
    line->color = lineColor;
    // Far below the bodies, whose orders start at 20, so the line stays under them.
    line->sortingOrder = -40;
    // Has to sit on the same object as the line, because PathLine looks for the line there.
    o->AddComponent<PathLine>()->path = path->refAs<engine::PathSpline>();
    return path;
}

// A head to ride a path: a ball with two eyes and the follower that carries it.
engine::ObjectTemplate HeadTemplate(Vec4 color) {
    // The colour is captured by value because the template may be run long after this call, as the
    // rigger does with the one it is given. A head comes out at the origin with no parent.
    return [color](engine::Engine& e) {
        engine::SceneObject* head = demo::AddBall(e, "Head", Vec3{0.0f}, 0.5f, color, nullptr, 30);
        for (float side : {-1.0f, 1.0f}) {
            engine::SceneObject* eye =
                demo::AddBall(e, "eye", Vec3{0.2f * side, 0.35f, 0.22f}, 0.13f, palette::kWhite,
                              &head->transform(), 31);
            // Counted from the head's centre like the eye, though its parent is the eye: it ends
            // up 0.08 above and 0.06 in front of the eye's centre. The orders 30, 31 and 32 stack
            // head, eye and pupil.
            demo::AddBall(e, "pupil", Vec3{0.2f * side, 0.43f, 0.28f}, 0.065f, palette::kInk,
                          &eye->transform(), 32);
        }
        // The follower has no path yet. The user of the head supplies one, directly or through the
        // component that drives the body.
        head->AddComponent<engine::PathFollower>();
        return head;
    };
}

// The body that slides as a group: beads that take taps, a head, and a gate on the way that
// the beads run through.
void AddSlidingBody(engine::Engine& e, SceneActions& wiring) {
    engine::PathSpline* path =
        AddPath(e, "TestPath", {{-8, 6.4f}, {-4, 8.0f}, {0, 6.4f}, {4, 8.0f}, {8, 6.6f}},
                kBodyHeight, palette::kTrack);
    engine::SceneObject* root = e.CreateObject("TestBody");
    auto* test = root->AddComponent<Test>();
    test->path = path->refAs<engine::PathSpline>();
    test->divider = kDivider;
    // fade runs from 0 to 0.9, so the size grows from 0.3 to 0.426 and the last bead stops just
    // short of full coral. Orders 20 to 29 keep the beads under the head at 30.
    for (int i = 0; i < 10; ++i) {
        const float fade = static_cast<float>(i) / 10.0f;
        engine::SceneObject* bead =
            demo::AddBall(e, "TestBone " + std::to_string(i), Vec3{0.0f}, 0.3f + 0.14f * fade,
                          glm::mix(Vec4{1.0f, 0.72f, 0.62f, 1.0f}, palette::kCoral, fade),
                          &root->transform(), 20 + i);
        auto* collider = bead->AddComponent<engine::SphereCollider>();
        collider->radius = 0.4f;
        collider->isTrigger = true;
        // The order of the list is the order of creation, from the smallest, palest bead to the
        // largest.
        test->bones.push_back(bead->ref());
    }
    engine::SceneObject* head = HeadTemplate(palette::kCoral)(e);
    head->transform().SetParent(&root->transform());
    // Init is put off until the start actions run. The action holds refs rather than pointers, and
    // if the body or the head is gone by then, it skips Init.
    wiring.onStart.push_back([ref = test->refAs<Test>(), headRef = head->ref()] {
        Test* t = ref.get();
        engine::SceneObject* h = headRef.get();
        if (t && h) {
            t->Init(h->GetComponent<engine::PathFollower>());
        }
    });

    engine::SceneObject* gate = e.CreateObject("TestGate");
    // Needs the path's points to be set already, which AddPath has done. The gate takes its place
    // once and does not follow later changes to the path.
    gate->transform().SetPosition(path->EvaluatePosition(0.72));
    auto* ring = gate->AddComponent<engine::LineRenderer>();
    std::vector<Vec3> circle;
    // 33 points for 32 segments: the last, at a full turn, repeats the first and closes the ring.
    for (int i = 0; i <= 32; ++i) {
        const float a = static_cast<float>(i) / 32.0f * 6.2831853f;
        circle.push_back(gate->transform().position() +
                         Vec3{std::cos(a), 0.0f, std::sin(a)} * 0.9f);
    }
    ring->SetPositions(circle);
    ring->width = 0.1f;
    ring->color = palette::kLilac;
    auto* sense = gate->AddComponent<engine::SphereCollider>();
    // Smaller than the drawn ring of 0.9, so a bead is well inside the ring when it is sensed.
    sense->radius = 0.5f;
    sense->isTrigger = true;
}

// The body rigged while the scene runs: a workshop off the board bends the body along the
// template path, and the rigged copy is laid on its own path on the board.
void AddRiggedBody(engine::Engine& e) {
    // At 0.45 - 1.0 = -0.55 this path lies one unit below the others, the same unit by which the
    // workshop is raised. Its line still shows, since PathLine sets its own height.
    engine::PathSpline* target =
        AddPath(e, "RiggedPath", {{-8, 0.8f}, {-4.5f, 3.0f}, {0, 1.0f}, {4.5f, 3.0f}, {8, 1.2f}},
                kBodyHeight - 1.0f, palette::kTrack);

    engine::SceneObject* workshop = e.CreateObject("RiggingWorkshop");
    workshop->transform().SetPosition(Vec3{40.0f, 1.0f, 0.0f});
    engine::SceneObject* pathObject = e.CreateObject("TemplatePath", &workshop->transform());
    auto* computer = pathObject->AddComponent<engine::PathSpline>();
    computer->SetType(engine::SplineType::Linear);
    // Local points move with the workshop, so the template is built out at x = 40 without changing
    // the points.
    computer->SetPoints(MeshPathTemplatePoints(), engine::Space::Local);

    engine::SceneObject* meshObject = e.CreateObject("TemplateBody", &workshop->transform());
    auto* body = meshObject->AddComponent<engine::PathMesh>();
    body->SetSpline(computer);
    // Channel 0 is the body from a quarter of the way on, channel 1 the beaded tail before it.
    body->GetChannel(0).AddMesh(MakeBodyMesh(BodyStyle::Smooth));
    // This range and the tail's meet at 0.25 and together cover the whole path. Move one limit
    // without the other and the body gets a gap or an overlap.
    body->GetChannel(0).SetClipRange(0.25, 1.0);
    engine::PathMeshChannel& tail = body->AddChannel();
    tail.AddMesh(MakeBodyMesh(BodyStyle::Beaded));
    tail.SetClipRange(0.0, 0.25);
    body->renderer()->SetSharedMaterial(engine::Material::Make("RiggedBody", palette::kSky));
    // Only a workshop: the rigged copy is what is seen.
    body->renderer()->SetEnabled(false);

    engine::SceneObject* riggerObject = e.CreateObject("RuntimeRiggingExample");
    auto* rigger = riggerObject->AddComponent<RuntimeRiggingExample>();
    // A template, not a finished head: the rigger makes its own when it needs one.
    rigger->head = HeadTemplate(palette::kSky);
    rigger->meshFilter = body->renderer()->refAs<engine::MeshRenderer>();
    rigger->computer = computer->refAs<engine::PathSpline>();
    rigger->targetPath = target->refAs<engine::PathSpline>();
    rigger->body = body->refAs<engine::PathMesh>();
    rigger->divider = kDivider;
    rigger->pointsToAdd = 6;
}

void AddSineWave(engine::Engine& e) {
    std::vector<Vec2> straight;
    // Nine points two units apart, from x = -8 to x = 8.
    for (int i = 0; i <= 8; ++i) {
        straight.push_back({-8.0f + 2.0f * static_cast<float>(i), -2.6f});
    }
    // Turned a quarter so that the wiggle, along the path's own x, swings across the board.
    engine::PathSpline* starightPath =
        AddPath(e, "StraightPath", straight, kBodyHeight, palette::kTrack,
                engine::SplineType::CatmullRom, 90.0f);
    std::vector<Vec2> zigzag;
    for (int i = 0; i <= 8; ++i) {
        // The same nine x positions as the straight path, so the two match point for point. Even
        // points lie at -4.3 and odd ones at -5.4, and the linear type keeps the corners sharp.
        zigzag.push_back({-8.0f + 2.0f * static_cast<float>(i), i % 2 == 0 ? -4.3f : -5.4f});
    }
    engine::PathSpline* zigzagPath = AddPath(e, "ZigzagPath", zigzag, kBodyHeight,
                                             palette::kBoardEdge, engine::SplineType::Linear);

    engine::SceneObject* meshObject = e.CreateObject("SineBody");
    auto* mesh = meshObject->AddComponent<engine::PathMesh>();
    mesh->SetSpline(starightPath);
    mesh->GetChannel(0).AddMesh(MakeBodyMesh(BodyStyle::Ridged));
    mesh->SetClipRange(0.0, 0.4);
    mesh->renderer()->SetSharedMaterial(engine::Material::Make("SineBody", palette::kSun));

    engine::SceneObject* head = HeadTemplate(palette::kSun)(e);
    head->SetName("SineHead");
    auto* follower = head->GetComponent<engine::PathFollower>();
    follower->SetSpline(starightPath);
    // Repeats the mesh's range, so that head and body start on the same stretch of path; change
    // both together. Start position 1.0 puts the head at the far end of it.
    follower->SetClipRange(0.0, 0.4);
    follower->SetStartPosition(1.0);

    auto* wave = e.CreateObject("SineWave")->AddComponent<SineWave>();
    wave->mesh = mesh->refAs<engine::PathMesh>();
    wave->follwer = follower->refAs<engine::PathFollower>();
    wave->starightPath = starightPath->refAs<engine::PathSpline>();
    wave->zigzagPath = zigzagPath->refAs<engine::PathSpline>();
}

void AddChaser(engine::Engine& e) {
    engine::SceneObject* star = demo::AddBall(e, "ChaseTarget", Vec3{3.5f, 0.4f, -10.0f}, 0.45f,
                                              palette::kSun, nullptr, 30);
    auto* orbit = star->AddComponent<Orbit>();
    // Centre and radius put angle 0 at x = 3.5, exactly where the star was created. The squashed
    // circle gives it a speed between 1.89 and 3.15 units a second.
    orbit->centre = Vec3{0.0f, 0.4f, -10.0f};
    orbit->radius = 3.5f;

    engine::SceneObject* chaser = e.CreateObject("LookAtFollow");
    chaser->transform().SetPosition(Vec3{-3.0f, 0.4f, -10.0f});
    auto* look = chaser->AddComponent<engine::MeshRenderer>();
    look->mesh = engine::MakeCapsule(0.32f, 0.9f);
    look->material().color = palette::kLilac;
    look->sortingOrder = 29;
    // Given in world numbers: 0.2 above the capsule's centre and 0.75 ahead of it along +z. As a
    // child it turns with the capsule and shows which way that faces.
    demo::AddBall(e, "nose", Vec3{-3.0f, 0.6f, -9.25f}, 0.14f, palette::kWhite,
                  &chaser->transform(), 30);
    auto* follow = chaser->AddComponent<LookAtFollow>();
    follow->target = star->ref();
    follow->speed = 3.0f;
    follow->distance = 1.6f;
}

}  // namespace

void BuildSplineBodiesScene(engine::Engine& e, const GameContext& context) {
    engine::SceneObject* canvas = demo::AddDemoFrame(
        e, context, "Spline bodies", "W reverses   hold A / D slides   S wiggles   tap a body",
        Vec2{18.4f, 29.0f});
    // Made before AddSlidingBody, which adds its start action to it.
    auto* wiring = e.CreateObject("SplineWiring")->AddComponent<SceneActions>();
    AddSlidingBody(e, *wiring);
    AddRiggedBody(e);
    AddSineWave(e);
    AddChaser(e);
    // Captions are placed in canvas units and the bodies in world units, with nothing linking
    // them, so a body that moves needs its caption moved by hand.
    demo::AddBoardCaption(e, canvas, "testCaption", Vec2{0.0f, 425.0f},
                          "Test: bones slide as a group (W)");
    demo::AddBoardCaption(e, canvas, "riggingCaption", Vec2{0.0f, 705.0f},
                          "RuntimeRiggingExample: rigged while running (W)");
    demo::AddBoardCaption(e, canvas, "sineCaption", Vec2{0.0f, 985.0f},
                          "SineWave: hold A / D to slide, S to wiggle");
    demo::AddBoardCaption(e, canvas, "chaseCaption", Vec2{0.0f, 1335.0f},
                          "LookAtFollow: keeps its distance and turns to face");
}

}  // namespace game
