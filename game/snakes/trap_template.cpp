#include "game/snakes/trap_template.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/anim/animator.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/primitives.h"
#include "game/puzzle/body_layout.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

constexpr float kJawRadius = puzzle::kTrapRadius;

engine::SceneObject* AddPart(engine::Engine& engine, const char* name, engine::Transform& parent,
                             float radius, engine::Vec3 at, engine::Vec3 scale,
                             std::shared_ptr<engine::Material> material, int order) {
    engine::SceneObject* part = engine.CreateObject(name, &parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalScale(scale);
    auto* look = part->AddComponent<engine::MeshRenderer>();
    look->mesh = engine::MakeCapsule(radius, 0.0f, 20, 10);
    look->SetSharedMaterial(std::move(material));
    look->sortingOrder = order;
    return part;
}

// Seen from above: an iron ring with a circle of pale teeth around a red trigger plate. Drawn
// over the snakes it crosses, since a trap on the board is always in plain sight.
void AddJaws(engine::Engine& engine, engine::SceneObject& trap) {
    engine::SceneObject* jaws = engine.CreateObject("TrapJaws", &trap.transform());
    auto* trigger = jaws->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kJawRadius;

    constexpr int kOrder = 1000;
    AddPart(engine, "TrapRing", jaws->transform(), kJawRadius, {0.0f, 0.0f, 0.0f},
            {1.1f, 0.25f, 1.1f}, engine::Material::Make("TrapRing", {0.28f, 0.3f, 0.36f, 1.0f}),
            kOrder);
    const std::shared_ptr<engine::Material> tooth =
        engine::Material::Make("TrapTooth", {0.93f, 0.93f, 0.9f, 1.0f});
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTeeth;
        AddPart(engine, "TrapTooth", jaws->transform(), 0.1f,
                {0.36f * std::cos(a), 0.12f, 0.36f * std::sin(a)}, engine::Vec3{1.0f}, tooth,
                kOrder + 1);
    }
    AddPart(engine, "TrapPlate", jaws->transform(), 0.18f, {0.0f, 0.12f, 0.0f}, {1.0f, 0.4f, 1.0f},
            engine::Material::Make("TrapPlate", {0.9f, 0.3f, 0.25f, 1.0f}), kOrder + 1);
}

}  // namespace

Trap* CreateTrap(engine::Engine& engine, float delay, const std::vector<engine::Vec2>& route,
                 engine::Transform* parent) {
    engine::SceneObject* routeRoot = engine.CreateObject("TrapRoute", parent);
    engine::SceneObject* root = engine.CreateObject("Trap", parent);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    AddJaws(engine, *root);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState(engine::AnimState::ScalePulse("Step", 0.35f, 0.18f));
    animator->AddState(engine::AnimState::ColorFlash("Snap", 0.6f, {0.95f, 0.25f, 0.2f, 1.0f}, 3));
    animator->AddTrigger("Move", "Step");
    animator->AddTrigger("Trapped", "Snap");

    auto* trap = root->AddComponent<Trap>();
    trap->delay = delay;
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
