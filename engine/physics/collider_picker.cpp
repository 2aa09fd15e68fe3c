/*
 * Turns a screen tap into OnTap calls on whatever collider lies under it. The constructor adds
 * PickTap to Input as a world picker and keeps the handle, which the destructor uses to remove it.
 * PickTap casts a ray from the main camera as far as its far clip distance, then SendTap reaches
 * the collider's object first and a rigid body's separate object second.
 */
#include "engine/physics/collider_picker.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Every live component of the object hears it; the list is read by index, since a handler may
// add components.
void SendTap(SceneObject& object) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !c->isDestroying()) {
            c->OnTap();
        }
    }
}

}  // namespace

ColliderPicker::ColliderPicker(Engine& engine) : EngineSystem(engine) {
    picker_ =
        engine.System<Input>().AddWorldPicker(kRank, [](Vec2 point) { return PickTap(point); });
}

ColliderPicker::~ColliderPicker() {
    if (Input* input = engine().FindSystem<Input>()) {
        input->RemoveWorldPicker(picker_);
    }
}

bool ColliderPicker::PickTap(Vec2 screenPoint) {
    const Camera* camera = Camera::main();
    if (!camera) {
        return false;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, camera->farClip)) {
        return false;
    }
    Collider* collider = hit.collider.get();
    if (!collider) {
        return false;
    }
    SceneObject* bodyObject = nullptr;
    if (Rigidbody* body = collider->attachedRigidbody();
        body && &body->object() != &collider->object()) {
        // Worked out before the first tap goes out, since a handler may disable the body or move
        // the collider to another parent.
        bodyObject = &body->object();
    }
    SendTap(collider->object());
    if (bodyObject) {
        SendTap(*bodyObject);
    }
    return true;
}

}  // namespace engine
