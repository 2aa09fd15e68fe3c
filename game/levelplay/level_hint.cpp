#include "game/levelplay/level_hint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/mesh/renderer.h"
#include "game/ads/analytics_events.h"
#include "game/ads/norv_ads_manager.h"
#include "game/construction/snake_templates.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/levelplay/tutorial_pointer.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"

namespace game {
namespace {

constexpr double kPulsePerSecond = 1.4;
constexpr double kNoticeSeconds = 2.0;
constexpr double kCoinLookInterval = 0.1;
// The halo's discs are spheres pressed flat onto the board.
constexpr float kDiscFlat = 0.05f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.get()) {
        o->SetActive(active);
    }
}

bool Sliding(const Snake& snake) {
    return snake.input != 0.0f && !snake.isExit;
}

bool LevelOver(const SnakeTangleManager* m) {
    return !m || m->LevelWon() || m->state().levelFailed ||
           engine::ActiveInHierarchy(m->UI.failPanel);
}

}  // namespace

void LevelHint::ShowHint() {
    SnakeTangleManager* m = manager.get();
    // A hint already on the board costs nothing more; none is given while play is held.
    if (!m || m->stopInput || hinted_) {
        return;
    }
    if (SaveData::Coins() >= SaveData::hintPrice) {
        if (Mark()) {
            SaveData::AddCoins(-SaveData::hintPrice);
            nextCoinLook_ = 0.0;  // the label follows the spent coins at once
        }
        return;
    }
    if (!Norv_AdsManager::IsVideoAvailable()) {
        SetActive(m->UI.adNotAvailable, true);
        StartSequence(HideNotice());
        return;
    }
    // The reward may come while play is held (the game paused beneath the video): the hint is
    // then given as play goes on.
    Norv_AdsManager::ShowRewardedVideo([ref = refAs<LevelHint>()] {
        if (LevelHint* hint = ref.get(); hint && !hint->hinted_) {
            hint->hintOwed_ = true;
        }
    });
}

engine::Sequence LevelHint::HideNotice() {
    const engine::WaitForSecondsRealtime wait{kNoticeSeconds};
    co_await wait;
    if (SnakeTangleManager* m = manager.get()) {
        SetActive(m->UI.adNotAvailable, false);
    }
}

bool LevelHint::Mark() {
    SnakeTangleManager* m = manager.get();
    const LevelOnBoard* level = m ? m->levelOnBoard() : nullptr;
    const LevelOnBoard::Hint hint = level ? level->HintTarget() : LevelOnBoard::Hint{};
    Snake* snake = hint.snake;
    if (!snake) {
        engine::Log::Info("hint: no snake may leave right now");
        return false;
    }
    hinted_ = snake->refAs<Snake>();
    reason_ = hint.reason;
    exitsAtMark_ = m->snakeExits;
    // A snake held up by a trap glows at once; the finger comes once the trap has passed, since
    // a tap before would send it into the jaws.
    PlaceMarks(*snake, reason_ != puzzle::HintReason::WaitsForTrap);
    m->HintGiven();
    AnalyticsEvents::Event("hint_used", level->boss() ? "boss_level" : "level",
                           std::to_string(level->index() + 1));
    return true;
}

void LevelHint::PlaceMarks(Snake& snake, bool pointNow) {
    engine::SceneObject* halo = glow.get();
    if (halo) {
        // One disc under every bone, the rest hidden; the halo lies just under the snake.
        const int discs = halo->childCount();
        int used = 0;
        discSizes_.clear();
        for (const engine::Ref<engine::SceneObject>& bone : snake.bones) {
            const engine::SceneObject* b = bone.get();
            if (!b || used >= discs) {
                continue;
            }
            engine::SceneObject* disc = halo->GetChild(used++);
            disc->transform().SetPosition(b->transform().position());
            // The halo tapers with the tail.
            discSizes_.push_back(std::max(0.45f, b->transform().localScale().x));
            if (auto* look = disc->GetComponent<engine::MeshRenderer>()) {
                look->sortingOrder = SnakeSortingOrder(snake.priority) - 1;
            }
            disc->SetActive(true);
        }
        for (int i = used; i < discs; ++i) {
            halo->GetChild(i)->SetActive(false);
        }
        halo->SetActive(true);
    }
    if (pointNow) {
        PointAt(snake);
    }
}

void LevelHint::PointAt(Snake& snake) {
    if (engine::SceneObject* pointer = hand.get()) {
        if (auto* finger = pointer->GetComponent<TutorialPointer>()) {
            finger->pinned = snake.refAs<Snake>();
        }
        pointer->SetActive(true);
    }
}

// Emptying hinted_ also lets ShowHint sell the next hint.
void LevelHint::Clear() {
    hinted_ = {};
    if (engine::SceneObject* pointer = hand.get()) {
        if (auto* finger = pointer->GetComponent<TutorialPointer>()) {
            finger->pinned = {};
        }
    }
    SetActive(glow, false);
    SetActive(hand, false);
}

void LevelHint::Update() {
    const double now = engine().time().realtime;
    engine::Text* price = priceText.get();
    if (price && now >= nextCoinLook_) {
        // The balance lives in the preference store; a few looks a second are enough for the
        // label and keep a read of the store off every frame.
        nextCoinLook_ = now + kCoinLookInterval;
        const bool affordable = SaveData::Coins() >= SaveData::hintPrice;
        if (affordableShown_ != affordable) {
            price->SetText(affordable ? std::to_string(SaveData::hintPrice) : "Video");
            SetActive(videoIcon, !affordable);
            affordableShown_ = affordable;
        }
    }
    if (hintOwed_ && !hinted_.get()) {
        const SnakeTangleManager* level = manager.get();
        if (LevelOver(level)) {
            hintOwed_ = false;
        } else if (!level->stopInput) {
            hintOwed_ = false;
            Mark();
        }
    }
    if (!hinted_.get()) {
        if (engine::ActiveInHierarchy(glow) || engine::ActiveInHierarchy(hand)) {
            Clear();
        }
        return;
    }
    const SnakeTangleManager* m = manager.get();
    const Snake& snake = *hinted_.get();
    bool boardChanged = !m || m->snakeExits != exitsAtMark_ || snake.isExit || Sliding(snake);
    for (std::size_t i = 0; m && i < m->snakesRef.size() && !boardChanged; ++i) {
        const Snake* other = m->snakesRef[i].get();
        boardChanged = other && Sliding(*other);
    }
    if (boardChanged || LevelOver(m)) {
        Clear();
        return;
    }
    if (reason_ == puzzle::HintReason::WaitsForTrap) {
        const LevelOnBoard* level = m->levelOnBoard();
        if (level && level->VerdictOf(snake) == puzzle::Verdict::MayLeave) {
            reason_ = puzzle::HintReason::Leaves;
            PointAt(*hinted_.get());
        }
    }
    const double phase = std::sin(now * kPulsePerSecond * 2.0 * 3.14159265358979);
    if (engine::SceneObject* halo = glow.get()) {
        const float s = 1.0f + 0.16f * static_cast<float>(phase);
        const int discs = std::min(halo->childCount(), static_cast<int>(discSizes_.size()));
        for (int i = 0; i < discs; ++i) {
            const float size = discSizes_[static_cast<std::size_t>(i)] * s;
            halo->GetChild(i)->transform().SetLocalScale(engine::Vec3{size, kDiscFlat, size});
        }
    }
}

}  // namespace game
