/*
 * Builds named objects with one collider each and returns the collider, so a test can adjust it
 * further. Objects belong to the engine passed in. Spheres come out as triggers, while boxes and
 * capsules keep the collider's default until the caller sets it.
 */
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace physics_testing {

// Builders for small collider scenes, shared by the physics tests.
inline engine::SphereCollider* AddSphere(engine::Engine& e, std::string name, engine::Vec3 at,
                                         float radius, engine::SceneObject* parent = nullptr) {
    // The parent is given first and the position set afterwards, so it is a world position
    // whatever the parent's place or scale.
    engine::SceneObject* o =
        e.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<engine::SphereCollider>();
    c->radius = radius;
    c->isTrigger = true;
    return c;
}

inline engine::BoxCollider* AddBox(engine::Engine& e, std::string name, engine::Vec3 at,
                                   engine::Vec3 size) {
    engine::SceneObject* o = e.CreateObject(std::move(name));
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->size = size;
    return c;
}

inline engine::CapsuleCollider* AddCapsule(engine::Engine& e, std::string name, engine::Vec3 at,
                                           float radius, float height, int direction) {
    engine::SceneObject* o = e.CreateObject(std::move(name));
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<engine::CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    // Picks the axis the height runs along: 0 for x, 1 for y, 2 for z. The height includes both
    // round ends.
    c->direction = direction;
    return c;
}

}  // namespace physics_testing
