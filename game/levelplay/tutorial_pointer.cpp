#include "game/levelplay/tutorial_pointer.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"

namespace game {
namespace {

// High enough over the board to lie above every snake and its accessories.
constexpr float kFloat = 2.0f;

// What the hand covers, as discs about the fingertip at quarter turn 0 (board x, z): the ripple,
// the finger and the back of the hand, reaching to the lower right.
struct Disc {
    engine::Vec2 at;
    float radius;
};
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<Disc, 4> kFootprint{{{{0.0f, 0.0f}, 0.7f},
                                          {{0.7f * kDiagonal, -0.7f * kDiagonal}, 0.4f},
                                          {{1.4f * kDiagonal, -1.4f * kDiagonal}, 0.4f},
                                          {{2.08f * kDiagonal, -2.08f * kDiagonal}, 0.75f}}};
// The usual side first, then the two neighbouring sides, then the opposite one.
constexpr std::array<int, 4> kTurns{0, 1, 3, 2};

engine::Quat Turn(int quarterTurns) {
    return glm::angleAxis(static_cast<float>(quarterTurns) * std::numbers::pi_v<float> * 0.5f,
                          engine::kUp);
}

engine::Vec3 SpotOf(const Snake& snake, int bone) {
    if (bone >= 0 && static_cast<std::size_t>(bone) < snake.bones.size()) {
        if (const engine::SceneObject* b = snake.bones[static_cast<std::size_t>(bone)].get()) {
            return b->transform().position();
        }
    }
    for (std::size_t i = snake.bones.size() / 2; i < snake.bones.size(); ++i) {
        if (const engine::SceneObject* b = snake.bones[i].get()) {
            return b->transform().position();
        }
    }
    return snake.transform().position();
}

}  // namespace

std::optional<TutorialPointer::Placement> TutorialPointer::Place(const Snake& snake) const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::UiSystem* ui = engine().FindSystem<engine::UiSystem>();
    if (!camera || camera->orthographicSize <= 0.0f) {
        return std::nullopt;
    }
    std::vector<engine::UiRect> texts;
    if (ui) {
        for (const auto& ref : keepOff) {
            const engine::SceneObject* element = ref.get();
            if (element && element->activeInHierarchy()) {
                if (const std::optional<engine::UiRect> rect = ui->ScreenRect(*element)) {
                    texts.push_back(*rect);
                }
            }
        }
    }
    const engine::Screen& screen = engine().screen();
    const float perUnit = static_cast<float>(screen.height) / (2.0f * camera->orthographicSize);
    const auto lies = [&](engine::Vec3 tip, int turns, std::size_t discs) {
        const engine::Quat turn = Turn(turns);
        for (std::size_t d = 0; d < discs; ++d) {
            const Disc& disc = kFootprint[d];
            const engine::Vec3 at = tip + turn * engine::Vec3{disc.at.x, 0.0f, disc.at.y};
            const engine::Vec2 p = engine::Vec2(camera->WorldToScreenPoint(at));
            const float r = disc.radius * perUnit;
            if (p.x < r || p.y < r || p.x > static_cast<float>(screen.width) - r ||
                p.y > static_cast<float>(screen.height) - r) {
                return false;
            }
            for (const engine::UiRect& text : texts) {
                if (glm::length(p - glm::clamp(p, text.min, text.max)) < r) {
                    return false;
                }
            }
        }
        return true;
    };
    const int count = static_cast<int>(snake.bones.size());
    const int middle = count / 2;
    // The whole hand clear if it can be; otherwise at least the ripple on the spot to tap.
    for (const std::size_t discs : {kFootprint.size(), std::size_t{1}}) {
        // Outward from the middle: middle, one toward the head, one toward the tail...
        for (int step = 0; step < 2 * count; ++step) {
            const int bone = middle + (step % 2 == 0 ? step / 2 : -(step + 1) / 2);
            if (bone < 0 || bone >= count || !snake.bones[static_cast<std::size_t>(bone)]) {
                continue;
            }
            const engine::Vec3 spot = SpotOf(snake, bone);
            for (const int turns : kTurns) {
                if (lies(spot, turns, discs)) {
                    return Placement{bone, turns, discs == kFootprint.size()};
                }
            }
        }
    }
    return std::nullopt;
}

void TutorialPointer::FindTarget() {
    const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
    if (!manager) {
        return;
    }
    const Snake* fallback = nullptr;
    engine::Ref<Snake> firstFree;
    std::optional<Placement> firstPlace;
    for (const auto& ref : manager->snakesRef) {
        const Snake* snake = ref.get();
        if (!snake || snake->isExit) {
            continue;
        }
        fallback = fallback ? fallback : snake;
        if (JudgeTap(*snake) != puzzle::Verdict::MayLeave) {
            continue;
        }
        // The first free snake the whole hand can show at clear of every text; failing that, the
        // first whose ripple can be, or else the first free one.
        const std::optional<Placement> place = Place(*snake);
        if (place && place->clear) {
            target_ = ref;
            placement_ = *place;
            return;
        }
        if (!firstFree || (place && !firstPlace)) {
            firstFree = ref;
            firstPlace = place;
        }
    }
    if (firstFree) {
        target_ = firstFree;
        placement_ = firstPlace.value_or(Placement{});
        return;
    }
    // Before the snakes are ready none may leave yet: point at the first one meanwhile.
    if (fallback && !target_) {
        for (const auto& ref : manager->snakesRef) {
            if (ref.get() == fallback) {
                target_ = ref;
                placement_ = Place(*fallback).value_or(Placement{});
            }
        }
    }
}

void TutorialPointer::Update() {
    const double dt = engine().time().unscaledDeltaTime;
    clock_ += dt;
    sinceLook_ += dt;
    const Snake* current = pinned.get() ? pinned.get() : target_.get();
    if (!current || current->isExit || sinceLook_ >= retargetSeconds) {
        sinceLook_ = 0.0;
        if (const Snake* hinted = pinned.get()) {
            placement_ = Place(*hinted).value_or(Placement{});
        } else {
            FindTarget();
            current = target_.get();
        }
    }
    if (!current) {
        return;
    }
    const engine::Vec3 at = SpotOf(*current, placement_.bone);
    const engine::Quat turn = Turn(placement_.quarterTurns);
    // A gentle press: the hand dips toward the snake and back, once a second.
    const float press = static_cast<float>(0.5 + 0.5 * std::sin(clock_ * 2.0 * std::numbers::pi));
    const engine::Vec3 dip = turn * engine::Vec3{0.15f * press, 0.0f, -0.15f * press};
    transform().SetPositionAndRotation({at.x + dip.x, kFloat, at.z + dip.z}, turn);
}

}  // namespace game
