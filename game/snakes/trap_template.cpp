#include "game/snakes/trap_template.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "game/puzzle/body_layout.h"
#include "game/snakes/trap.h"
#include "game/snakes/trap_jaws.h"

namespace game {
namespace {

constexpr float kJawRadius = puzzle::kTrapRadius;
constexpr float kLookScale = 1.3f;

engine::SceneObject* AddPart(engine::Engine& engine, const char* name, engine::Transform& parent,
                             float radius, engine::Vec3 at, engine::Vec3 scale,
                             std::shared_ptr<engine::Material> material, int order) {
    engine::SceneObject* part = engine.CreateObject(name, &parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalScale(scale);
    auto* look = part->AddComponent<engine::MeshRenderer>();
    // A capsule of zero height is a ball; the scale given by the caller flattens or stretches it
    // into a ring, tooth or plate.
    look->mesh = engine::MakeCapsule(radius, 0.0f, 20, 10);
    look->SetSharedMaterial(std::move(material));
    look->sortingOrder = order;
    return part;
}

// Seen from above: an iron ring with a circle of pale teeth around a red trigger plate, drawn a
// good deal larger than its catching sphere so it reads as a trap at a glance, and over the
// snakes it crosses, since a trap on the board is always in plain sight. The teeth chomp.
void AddJaws(engine::Engine& engine, engine::SceneObject& trap) {
    // Must stay a direct child of the trap: the trap passes over hits on its direct children only,
    // so with the collider any deeper it would block its own steps.
    engine::SceneObject* jaws = engine.CreateObject("TrapJaws", &trap.transform());
    auto* trigger = jaws->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    // The jaws object keeps its own scale, so the catching radius is not touched by the enlarged
    // look below it.
    trigger->radius = kJawRadius;
    // The look is a child of its own, so a catch can shake it without moving the collider.
    engine::SceneObject* look = engine.CreateObject("TrapLook", &jaws->transform());
    look->transform().SetLocalScale(engine::Vec3{kLookScale});

    // The ring is drawn at this order, the teeth and the plate one above it, so they are not
    // hidden by the ring they lie on.
    constexpr int kOrder = 1000;
    AddPart(engine, "TrapRing", look->transform(), kJawRadius, {0.0f, 0.0f, 0.0f},
            {1.1f, 0.25f, 1.1f}, engine::Material::Make("TrapRing", {0.28f, 0.3f, 0.36f, 1.0f}),
            kOrder);
    const std::shared_ptr<engine::Material> tooth =
        engine::Material::Make("TrapTooth", {0.95f, 0.95f, 0.92f, 1.0f});
    auto* animation = jaws->AddComponent<TrapJaws>();
    animation->look = look->ref();
    constexpr int kTeeth = 8;
    // The teeth are added in ring order, because PlaceTeeth works out each angle from the index in
    // the list.
    for (int i = 0; i < kTeeth; ++i) {
        // The position is only a start at the centre; the first update of TrapJaws spreads the
        // teeth out, keeping this height of 0.12 while the jaws are open.
        engine::SceneObject* t =
            AddPart(engine, "TrapTooth", look->transform(), 0.11f, {0.0f, 0.12f, 0.0f},
                    {1.0f, 1.0f, 1.35f}, tooth, kOrder + 1);
        // Each tooth points at the plate.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTeeth;
        // Turns the tooth's long z axis along its radius. Tooth 0 sits on the x axis and is turned
        // by 90 degrees; tooth 2 has a = 90 degrees, sits on the z axis and needs no turn.
        t->transform().SetLocalRotation(
            glm::angleAxis(-a + std::numbers::pi_v<float> * 0.5f, engine::kUp));
        animation->teeth.push_back(t->ref());
    }
    AddPart(engine, "TrapPlate", look->transform(), 0.18f, {0.0f, 0.12f, 0.0f}, {1.0f, 0.4f, 1.0f},
            engine::Material::Make("TrapPlate", {0.9f, 0.3f, 0.25f, 1.0f}), kOrder + 1);
}

// The route the trap walks, drawn on the board under the snakes so its walk can be foreseen.
void AddRouteLine(engine::Engine& engine, engine::SceneObject& routeRoot,
                  const std::vector<engine::Vec2>& route) {
    if (route.size() < 2) {
        return;
    }
    auto* line = routeRoot.AddComponent<engine::LineRenderer>();
    line->width = 0.22f;
    line->color = {0.45f, 0.32f, 0.52f, 0.32f};
    line->sortingOrder = -50;
    std::vector<engine::Vec3> points;
    for (const engine::Vec2& p : route) {
        points.push_back({p.x, 0.0f, p.y});
    }
    line->SetPositions(points);
    // Dots at the stops, where the trap pauses.
    for (const engine::Vec2& p : route) {
        engine::SceneObject* stop = engine.CreateObject("TrapStop", &routeRoot.transform());
        stop->transform().SetPosition({p.x, -0.01f, p.y});
        stop->transform().SetLocalScale({1.0f, 0.05f, 1.0f});
        auto* look = stop->AddComponent<engine::MeshRenderer>();
        look->mesh = engine::MakeCapsule(0.2f, 0.0f, 16, 4);
        look->SetSharedMaterial(engine::Material::Make("TrapStop", {0.45f, 0.32f, 0.52f, 0.4f},
                                                       engine::Shading::Unlit));
        look->sortingOrder = -50;
    }
}

}  // namespace

Trap* CreateTrap(engine::Engine& engine, const content::TrapRecord& record,
                 engine::Transform* parent) {
    const std::vector<engine::Vec2>& route = record.route;
    engine::SceneObject* routeRoot = engine.CreateObject("TrapRoute", parent);
    engine::SceneObject* root = engine.CreateObject("Trap", parent);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    AddJaws(engine, *root);
    AddRouteLine(engine, *routeRoot, route);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState(engine::AnimState::ScalePulse("Step", 0.35f, 0.18f));
    animator->AddState(engine::AnimState::ColorFlash("Snap", 0.6f, {0.95f, 0.25f, 0.2f, 1.0f}, 3));
    animator->AddTrigger("Move", "Step");
    animator->AddTrigger("Trapped", "Snap");

    auto* trap = root->AddComponent<Trap>();
    trap->delay = record.delay;
    trap->animator = animator->refAs<engine::Animator>();
    for (std::size_t i = 0; i < route.size(); ++i) {
        engine::SceneObject* point =
            engine.CreateObject("TrapPoint " + std::to_string(i), &routeRoot->transform());
        point->transform().SetPosition({route[i].x, 0.0f, route[i].y});
        trap->pathPoints.push_back(point->ref());
    }
    if (!route.empty()) {
        root->transform().SetPosition({route[0].x, 0.0f, route[0].y});
    }
    return trap;
}

}  // namespace game
