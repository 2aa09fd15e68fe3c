#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/ui/text.h"
#include "game/puzzle/hint_choice.h"

namespace game {

class Snake;
class SnakeTangleManager;

// The hint button of the level's top bar. A tap spends `hintPrice` coins and marks the snake
// that leaves first on a shortest clearing order of the board as it lies now: the snake glows
// and pulses and a pointing hand bobs over it, until it is tapped, the board changes or the
// level ends. With too few coins the button offers a rewarded video for the hint instead. A
// hint already showing is not paid for again.
class LevelHint : public engine::Component {
  public:
    engine::Ref<SnakeTangleManager> manager;
    // A halo of discs, one under each bone of the marked snake, and the pointing hand; both
    // built hidden by the scene.
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<engine::SceneObject> hand;
    // What a hint costs now: the price, or "Video" when the coins do not reach it, with the
    // video sign shown then.
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::SceneObject> videoIcon;

    // The hint button.
    void ShowHint();
    // The marked snake, or nothing, and why it is marked.
    Snake* hinted() const { return hinted_.get(); }
    puzzle::HintReason reason() const { return reason_; }

    void Update() override;

  private:
    // Marks the snake the level on the board names; false when no snake may leave right now.
    bool Mark();
    void Clear();
    void PlaceMarks(Snake& snake, bool pointNow);
    void PointAt(Snake& snake);
    engine::Sequence HideNotice();

    engine::Ref<Snake> hinted_;
    // A watched video's hint not given yet: it waits until play goes on.
    bool hintOwed_ = false;
    puzzle::HintReason reason_ = puzzle::HintReason::Leaves;
    std::vector<float> discSizes_;  // each halo disc's size before the pulse
    int exitsAtMark_ = 0;
    std::optional<bool> affordableShown_;
    double nextCoinLook_ = 0.0;  // real time of the next look at the balance
};

}  // namespace game
