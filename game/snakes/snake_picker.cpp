#include "game/snakes/snake_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/spline/path_follower.h"
#include "engine/ui/canvas.h"
#include "game/puzzle/body_layout.h"
#include "game/snakes/finger_pick.h"
#include "game/snakes/snake.h"

namespace game {
namespace {

// Every live component of the snake's object hears the tap, as a tap on a collider would reach
// its body's object.
void SendTap(engine::SceneObject& object) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        engine::Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !c->isDestroying()) {
            c->OnTap();
        }
    }
}

bool Pickable(const Snake& snake) {
    return snake.isActiveAndEnabled() && !snake.object().isDestroying() && snake.isInit &&
           !snake.isExit && !snake.followerList().empty();
}

}  // namespace

SnakePicker::SnakePicker(engine::Engine& engine) : EngineSystem(engine) {
    picker_ = engine.System<engine::Input>().AddWorldPicker(
        kRank, [this](engine::Vec2 point) { return Tap(point); });
}

SnakePicker::~SnakePicker() {
    if (engine::Input* input = engine().FindSystem<engine::Input>()) {
        input->RemoveWorldPicker(picker_);
    }
}

std::optional<engine::Vec2> SnakePicker::BoardPoint(const engine::Camera& camera,
                                                    engine::Vec2 screenPoint) {
    const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    if (std::fabs(ray.direction.y) < 1e-6f) {
        return std::nullopt;
    }
    const float along = -ray.origin.y / ray.direction.y;
    if (along < 0.0f) {
        return std::nullopt;
    }
    const engine::Vec3 at = ray.origin + ray.direction * along;
    return engine::Vec2{at.x, at.z};
}

std::optional<float> SnakePicker::FingerRadius(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    // Screen points become pixels at the interface's own scale, so the finger covers as much of
    // the layout on a window as on the phone.
    const engine::Canvas layout;
    const float pixels =
        kFingerRadiusPoints * kLayoutUnitsPerPoint * layout.ScaleFactor(engine().screen());
    const std::optional<engine::Vec2> centre = BoardPoint(*camera, screenPoint);
    const std::optional<engine::Vec2> edge =
        BoardPoint(*camera, screenPoint + engine::Vec2{pixels, 0.0f});
    if (!centre || !edge) {
        return std::nullopt;
    }
    return glm::length(*edge - *centre);
}

void SnakePicker::BodyOnBoard(const Snake& snake, std::vector<puzzle::Circle>& out) {
    out.clear();
    const auto& followers = snake.followerList();
    for (std::size_t i = 0; i < followers.size(); ++i) {
        const engine::PathFollower* part = followers[i].get();
        if (!part) {
            continue;
        }
        const engine::Transform& t = part->transform();
        const engine::Vec3 scale = t.lossyScale();
        const float size = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const bool isHead = i + 1 == followers.size();
        const float radius = (isHead ? puzzle::kHeadRadius : puzzle::kBoneRadius) * size;
        const engine::Vec3 at = t.position();
        out.push_back(puzzle::Circle{engine::Vec2{at.x, at.z}, radius});
    }
}

Snake* SnakePicker::Pick(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return nullptr;
    }
    const std::optional<engine::Vec2> point = BoardPoint(*camera, screenPoint);
    const std::optional<float> reach = FingerRadius(screenPoint);
    if (!point || !reach) {
        return nullptr;
    }
    std::vector<Snake*> snakes;
    engine().FindComponents<Snake>(snakes);
    std::erase_if(snakes, [](const Snake* s) { return !Pickable(*s); });
    std::vector<std::vector<puzzle::Circle>> shapes(snakes.size());
    std::vector<PickableBody> bodies;
    bodies.reserve(snakes.size());
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        BodyOnBoard(*snakes[i], shapes[i]);
        bodies.push_back(PickableBody{shapes[i], snakes[i]->priority});
    }
    const std::optional<std::size_t> picked = PickBody(bodies, *point, *reach);
    return picked ? snakes[*picked] : nullptr;
}

bool SnakePicker::Tap(engine::Vec2 screenPoint) {
    std::vector<Snake*> snakes;
    engine().FindComponents<Snake>(snakes);
    if (snakes.empty()) {
        return false;  // no board of snakes here: the collider picking has the tap
    }
    // On a board of snakes every tap is the finger's: one that lands on no snake lands on the
    // empty board and does nothing, even over a leaving snake's colliders or a wall.
    if (Snake* snake = Pick(screenPoint)) {
        SendTap(snake->object());
    }
    return true;
}

}  // namespace game
