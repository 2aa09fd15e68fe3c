#include "game/levelplay/refusal_reasons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/mesh/skinned_mesh_renderer.h"
#include "engine/spline/path_follower.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/puzzle/tangle_rules.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_flash.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

// Lines lie a little over the board; the refusal's way draws over every snake it crosses, the
// faint ways under all of them, over the board, its walls and trap routes.
constexpr float kLineHeight = 0.05f;
constexpr int kOverEverything = 1'000'000;
constexpr int kUnderEverything = -40;
constexpr float kWayWidth = 0.2f;
constexpr float kMarkerWidth = 0.14f;
constexpr float kFaintWidth = 0.1f;
constexpr float kFaintAlpha = 0.32f;
constexpr double kFaintLookSeconds = 0.25;
// A trap's ring sits just outside its drawn body.
constexpr float kTrapRing = 0.85f;
constexpr int kRingPoints = 28;

engine::Vec3 OnBoard(engine::Vec2 p) {
    return engine::Vec3{p.x, kLineHeight, p.y};
}

void SetLine(engine::LineRenderer& line, const std::vector<engine::Vec2>& points) {
    std::vector<engine::Vec3> world;
    world.reserve(points.size());
    for (const engine::Vec2 p : points) {
        world.push_back(OnBoard(p));
    }
    line.SetPositions(world);
}

engine::Vec2 HeadOf(const Snake& snake) {
    const engine::PathFollower* head = snake.headFollower();
    const engine::Vec3 at = head ? head->transform().position() : snake.transform().position();
    return engine::Vec2{at.x, at.z};
}

const LevelOnBoard* LevelInPlay() {
    const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
    return manager ? manager->levelOnBoard() : nullptr;
}

}  // namespace

std::vector<engine::Vec2> WayLine(engine::Vec2 head, const std::vector<puzzle::Segment>& way,
                                  std::optional<float> along) {
    std::vector<engine::Vec2> points{head};
    float travelled = 0.0f;
    for (const puzzle::Segment& segment : way) {
        const float length = glm::length(segment.to - segment.from);
        if (along && travelled + length >= *along) {
            const float t = length > 0.0f ? (*along - travelled) / length : 0.0f;
            points.push_back(segment.from + (segment.to - segment.from) * t);
            return points;
        }
        points.push_back(segment.to);
        travelled += length;
    }
    return points;
}

std::vector<engine::Vec2> AheadOf(engine::Vec2 head, const std::vector<engine::Vec2>& line) {
    if (line.size() < 2) {
        return line;
    }
    std::size_t nearestSegment = 0;
    engine::Vec2 nearest = line.front();
    float best = glm::length(head - nearest);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const engine::Vec2 along = line[i + 1] - line[i];
        const float length2 = glm::dot(along, along);
        const float t = length2 > 0.0f
                            ? std::clamp(glm::dot(head - line[i], along) / length2, 0.0f, 1.0f)
                            : 0.0f;
        const engine::Vec2 p = line[i] + along * t;
        if (const float d = glm::length(head - p); d < best) {
            best = d;
            nearest = p;
            nearestSegment = i;
        }
    }
    std::vector<engine::Vec2> ahead{nearest};
    ahead.insert(ahead.end(), line.begin() + static_cast<std::ptrdiff_t>(nearestSegment) + 1,
                 line.end());
    return ahead;
}

void RefusalReasons::Refused(const Snake& snake, puzzle::Verdict verdict) {
    const LevelOnBoard* level = LevelInPlay();
    const puzzle::Board* model = level ? level->model() : nullptr;
    const int index = level ? level->IndexOf(&snake) : -1;
    if (!model || index < 0 || verdict == puzzle::Verdict::MayLeave) {
        return;
    }
    Hide();
    reason_ = Reason{verdict, index, {}, std::nullopt, {}};
    if (Snake* live = level->snake(index)) {
        refused_ = live->refAs<Snake>();
    }
    left_ = kSeconds;
    const puzzle::Position position = level->PositionNow();
    if (verdict == puzzle::Verdict::LiesUnder) {
        const int priority = model->snake(index).priority;
        for (const int other : puzzle::Tangles(*model, position, index)) {
            if (!puzzle::LiesAbove(model->snake(other).priority, priority)) {
                continue;
            }
            reason_->highlighted.push_back(other);
            if (Snake* above = level->snake(other)) {
                if (auto* flash = above->GetComponent<SnakeFlash>()) {
                    flash->Flash(kColor, kSeconds, 1);
                }
            }
        }
        return;
    }
    ShowWay(*level, snake, index);
}

void RefusalReasons::ShowWay(const LevelOnBoard& level, const Snake& snake, int index) {
    const puzzle::Board& model = *level.model();
    const puzzle::Position position = level.PositionNow();
    const std::vector<puzzle::Circle> traps = level.TrapJawsNow();
    reason_->block = puzzle::FirstInWay(model, position, index, traps);
    const std::vector<puzzle::Segment>& lie = position.Lie(model, index).way;
    reason_->wayDrawn =
        WayLine(HeadOf(snake), lie,
                reason_->block ? std::optional<float>(reason_->block->along) : std::nullopt);
    if (engine::LineRenderer* line = way.get()) {
        SetLine(*line, reason_->wayDrawn);
        line->width = kWayWidth;
        line->sortingOrder = kOverEverything;
        line->object().SetActive(true);
    }
    if (reason_->block) {
        Mark(level, *reason_->block);
    }
    Fade(1.0f);
}

void RefusalReasons::Mark(const LevelOnBoard& level, const puzzle::WayBlock& block) {
    if (block.kind == puzzle::WayBlock::Kind::Snake) {
        reason_->highlighted.push_back(block.index);
        if (Snake* blocker = level.snake(block.index)) {
            if (auto* flash = blocker->GetComponent<SnakeFlash>()) {
                flash->Flash(kColor, kSeconds, 1);
            }
        }
        return;
    }
    engine::LineRenderer* ring = marker.get();
    if (!ring) {
        return;
    }
    std::vector<engine::Vec2> points;
    if (block.kind == puzzle::WayBlock::Kind::Wall) {
        const puzzle::Box& wall = level.model()->walls()[static_cast<std::size_t>(block.index)];
        const engine::Vec2 half = glm::abs(wall.size) * 0.5f + engine::Vec2{kMarkerWidth};
        points = {wall.centre + engine::Vec2{-half.x, -half.y},
                  wall.centre + engine::Vec2{half.x, -half.y},
                  wall.centre + engine::Vec2{half.x, half.y},
                  wall.centre + engine::Vec2{-half.x, half.y},
                  wall.centre + engine::Vec2{-half.x, -half.y}};
    } else {
        const std::vector<puzzle::Circle> traps = level.TrapJawsNow();
        const engine::Vec2 centre = traps[static_cast<std::size_t>(block.index)].centre;
        for (int i = 0; i <= kRingPoints; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(kRingPoints);
            points.push_back(centre + kTrapRing * engine::Vec2{std::cos(a), std::sin(a)});
        }
    }
    SetLine(*ring, points);
    ring->width = kMarkerWidth;
    ring->sortingOrder = kOverEverything;
    ring->object().SetActive(true);
}

void RefusalReasons::Fade(float strength) {
    for (engine::LineRenderer* line : {way.get(), marker.get()}) {
        if (line) {
            line->color = engine::Vec4{kColor.x, kColor.y, kColor.z, kColor.w * strength};
        }
    }
}

void RefusalReasons::Hide() {
    for (engine::LineRenderer* line : {way.get(), marker.get()}) {
        if (line) {
            line->object().SetActive(false);
        }
    }
    reason_.reset();
    refused_ = {};
    left_ = 0.0;
}

void RefusalReasons::FollowHead() {
    const Snake* snake = refused_.get();
    engine::LineRenderer* line = way.get();
    if (!snake || !line || !reason_ || reason_->wayDrawn.size() < 2) {
        return;
    }
    SetLine(*line, AheadOf(HeadOf(*snake), reason_->wayDrawn));
}

void RefusalReasons::Update() {
    if (reason_) {
        left_ -= engine().time().deltaTime;
        if (left_ <= 0.0) {
            Hide();
        } else {
            FollowHead();
            // Full for the first third, then fading out.
            const double t = left_ / kSeconds;
            Fade(static_cast<float>(std::min(1.0, t * 1.5)));
        }
    }
    if (engine().time().realtime >= nextFaintLook_) {
        nextFaintLook_ = engine().time().realtime + kFaintLookSeconds;
        ShowFaintWays();
    }
}

engine::LineRenderer& RefusalReasons::FaintLine(std::size_t index) {
    while (faint_.size() <= index) {
        engine::SceneObject* o = engine().CreateObject("faintWay", &transform());
        auto* line = o->AddComponent<engine::LineRenderer>();
        line->width = kFaintWidth;
        line->sortingOrder = kUnderEverything;
        faint_.push_back(line->refAs<engine::LineRenderer>());
    }
    return *faint_[index].get();
}

void RefusalReasons::ShowFaintWays() {
    const LevelOnBoard* level = LevelInPlay();
    const puzzle::Board* model = level ? level->model() : nullptr;
    std::size_t used = 0;
    if (model && SaveData::ShowWays()) {
        const puzzle::Position position = level->PositionNow();
        const std::vector<puzzle::Circle> traps = level->TrapJawsNow();
        for (const int i : position.remaining()) {
            const Snake* snake = level->snake(i);
            if (!snake) {
                continue;
            }
            // Each way runs up to what blocks it, or on off the board.
            const std::optional<puzzle::WayBlock> block =
                puzzle::FirstInWay(*model, position, i, traps);
            engine::LineRenderer& line = FaintLine(used++);
            SetLine(line, WayLine(HeadOf(*snake), position.Lie(*model, i).way,
                                  block ? std::optional<float>(block->along) : std::nullopt));
            engine::Vec4 color = kColor;
            if (const auto* body = snake->GetComponent<engine::SkinnedMeshRenderer>()) {
                color = body->sharedMaterial()->color;
            }
            color.w = kFaintAlpha;
            line.color = color;
            line.object().SetActive(true);
        }
    }
    for (std::size_t i = used; i < faint_.size(); ++i) {
        if (engine::LineRenderer* line = faint_[i].get()) {
            line->object().SetActive(false);
        }
    }
}

int RefusalReasons::faintWaysShown() const {
    return static_cast<int>(std::count_if(faint_.begin(), faint_.end(), [](const auto& ref) {
        const engine::LineRenderer* line = ref.get();
        return line && line->object().activeSelf();
    }));
}

}  // namespace game
