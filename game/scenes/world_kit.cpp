/*
 * Creates the pieces of a 3D scene seen from above: a tagged camera looking down, and coloured
 * capsules to lie in its view.
 */
#include "game/scenes/world_kit.h"

#include "engine/core/camera.h"
#include "engine/mesh/renderer.h"
#include "engine/render/primitives.h"
#include "game/menus/camera_manager.h"
#include "game/scenes/ui_kit.h"

namespace game::world {

engine::Camera* AddMainCamera(engine::Engine& e, engine::Vec4 background) {
    engine::SceneObject* o = e.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(engine::Vec3{0.0f, 30.0f, 0.0f});
    // The view runs along -kUp, so kForward has to serve as the up hint; kUp would be parallel to
    // the view and leave the roll undefined.
    o->transform().SetRotation(engine::LookRotation(-engine::kUp, engine::kForward));
    auto* camera = o->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    o->AddComponent<CameraManager>();
    return camera;
}

void AddDecorBody(engine::Engine& e, engine::Vec3 at, float yawDegrees, float length,
                  engine::Vec4 color, int order) {
    engine::SceneObject* o = e.CreateObject("decorBody");
    o->transform().SetPosition(at);
    // Turning about kUp alone keeps the body level.
    o->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), engine::kUp));
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MakeCapsule(0.55f, length);
    renderer->material().color = color;
    renderer->sortingOrder = order;
    // Rises with the drawing order: order 0 gives 0.2, order 3 gives 0.5.
    renderer->shadowHeight = 0.2f + 0.1f * static_cast<float>(order);
}

}  // namespace game::world
