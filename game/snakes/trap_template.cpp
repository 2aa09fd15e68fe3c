#include "game/snakes/trap_template.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/primitives.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

constexpr float kJawRadius = 0.5f;

void AddJaws(engine::Engine& engine, engine::SceneObject& trap) {
    engine::SceneObject* jaws = engine.CreateObject("TrapJaws", &trap.transform());
    auto* trigger = jaws->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kJawRadius;

    auto* look = jaws->AddComponent<engine::MeshRenderer>();
    look->mesh = engine::MakeCapsule(kJawRadius, 0.0f, 24, 12);
    auto material = std::make_shared<engine::Material>();
    material->name = "Trap";
    material->color = engine::Vec4{0.55f, 0.55f, 0.6f, 1.0f};
    look->SetSharedMaterial(std::move(material));
    // Over the snakes it crosses: a trap on the board is always in plain sight.
    look->sortingOrder = 1000;

    engine::SceneObject* teeth = engine.CreateObject("TrapTeeth", &jaws->transform());
    teeth->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    auto* teethLook = teeth->AddComponent<engine::MeshRenderer>();
    teethLook->mesh = engine::MakePlane(kJawRadius * 1.4f, kJawRadius * 0.3f);
    auto white = std::make_shared<engine::Material>();
    white->name = "TrapTeeth";
    white->shading = engine::Shading::Unlit;
    teethLook->SetSharedMaterial(std::move(white));
    teethLook->sortingOrder = 1001;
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
