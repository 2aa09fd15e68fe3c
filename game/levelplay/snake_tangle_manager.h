#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"
#include "game/construction/level_data.h"
#include "game/levelplay/level_outcome.h"
#include "game/levelplay/snake_ui.h"
#include "game/snakes/level_listener.h"
#include "game/snakes/snake_manager_sfx.h"

namespace engine {
class LineRenderer;
}

namespace game {

class StarsDisplay;

class LevelOnBoard;
class RefusalReasons;
class Snake;
class SnakeLevel;
struct SinglePlay;

// The gameplay scene's level manager: picks the level from saved progress, titles and shows it,
// has it build its snakes under the loading overlay, and carries the level controls the scene's
// buttons call. Its fields are wired by the scene before it wakes.
class SnakeTangleManager : public engine::Component, public LevelListener {
  public:
    static inline engine::Ref<SnakeTangleManager> Instance;

    SnakeTangleManager();
    ~SnakeTangleManager() override;

    engine::ObjectTemplate coin;
    SnakeUI UI;
    SnakeManagerSFX Sfx;
    std::vector<engine::Ref<SnakeLevel>> levels;
    std::vector<std::shared_ptr<LevelData>> levelsVertsData;
    std::vector<engine::Ref<SnakeLevel>> bossLevels;
    std::vector<std::shared_ptr<LevelData>> bossLevelsVertsData;
    // Before level start a number counted from 1 (authored, or from saved progress); after it,
    // the index of the level being played.
    int currentLevel = 1;
    int currentBossLevel = 1;
    // The level outcome's counts, kept here for what reads the manager's fields: the outcome
    // decides them, and only Tally writes them.
    int totalSnakes = 0;
    int snakeExits = 0;
    bool stopInput = false;
    std::vector<CustomClass> myData;
    std::vector<engine::Ref<Snake>> snakesRef;
    std::vector<engine::Ref<engine::SceneObject>> tutorialPath;
    // Shows the reason of every refused tap.
    engine::Ref<RefusalReasons> refusalReasons;
    // Set when the scene plays one level on its own (the level editor's Play, the daily
    // puzzle): its one level is in both lists, saved progress stays as it is, and Next and Main
    // menu lead to its return scene.
    std::shared_ptr<const SinglePlay> singlePlay;
    // The completion panel's stars, wired by the scene.
    engine::Ref<StarsDisplay> starsDisplay;

    // Creation: loading overlay, counters, level start and the delayed internet check.
    void Awake() override;

    void Pause();
    void Resume();
    void Restart();
    void MainMenu();
    void Next();
    void CheckInternetConnection();
    engine::Sequence UpdateTutorial();

    // Level outcomes. A snake that commits to leave calls ShowCoin once; a boss level spends a
    // move at every accepted tap; a trap that catches a snake calls Trapped, possibly again and
    // again.
    void ShowCoin(engine::Transform& coinPos) override;
    void SnakeExit();
    void MoveUsed() override;
    void Trapped() override;
    void PlaySound(engine::AudioClipRef clip) override;
    bool InputStopped() const override { return stopInput; }
    bool LevelWon() const override { return outcome_.end() == LevelEnd::Won; }
    const SnakeManagerSFX& Sounds() const override { return Sfx; }
    void SnakeTapped() override;
    void TapRefused(const Snake& snake, puzzle::Verdict verdict) override;
    void SnakeBuilt(Snake& snake) override;
    // The hint marked a snake: the level pays two stars at most.
    void HintGiven();
    // The two ways on from the completion's rewarded offer: declined or not shown, or watched.
    void SkipRewardedInter();
    void RewardedInterComplete();

    // Rewarded videos: multiply the completion's reward, or skip the failed level.
    void ShowRewardedToMultiply();
    void ShowRewardedToSkip();
    void MultiplyReward();
    void SkipLevel();

    // The private counters, for the state dump and tests.
    struct State {
        int movesLeft;
        bool levelFailed;
        bool isCompleted;
        bool isAdSkiped;
        int rewardAmount;
    };
    State state() const {
        return {outcome_.movesLeft(), outcome_.levelFailed(), isCompleted, isAdSkiped,
                outcome_.rewardAmount()};
    }
    const LevelOutcome& outcome() const { return outcome_; }
    // The refused taps a careless player can expect on the level on the board.
    double CarelessRefusals() const;

    // The level level start put on the board; none before the first level start. A new level
    // start replaces it, so ask again rather than keep it.
    const LevelOnBoard* levelOnBoard() const { return onBoard_.get(); }

  private:
    void ResetValues();
    // Shows a one-time hint (the first boss level, the first trap level) and holds input for it.
    void CheckAlerts();
    // Picks and builds the level to play; `titleNow` false leaves the labels to Next.
    void MyStart(bool titleNow = true);
    // The level title, and the move budget on boss levels, of the level on the board.
    void ShowLevelLabels();
    // The analytics event `prefix` + `number` with `what`, for a catalogue level only.
    void LevelEvent(const std::string& prefix, int number, const std::string& what) const;
    void ShowLoading(float time);
    engine::Sequence LoadScene(std::string sceneName, bool doProgress);
    engine::Sequence MoveUsedDelay();
    engine::Sequence Fail();
    engine::Sequence Complete();
    engine::Sequence SkipRewardedInterDelay();
    void AdvanceProgress();
    // Copies the outcome's counts into the manager's fields of the same names.
    void Tally();
    // The level has just ended, won or lost.
    void LevelEnded();

    engine::WaitForSeconds delay_1{1.0};
    engine::WaitForSeconds delay0_1{0.1};
    engine::WaitForSeconds failPanelDelay{0.25};
    engine::WaitForSeconds celebrationDelay{1.5};
    bool isCompleted = false;
    bool isAdSkiped = false;
    // Exits, moves, the failure, the level's one end and its reward.
    LevelOutcome outcome_;
    // Counts the levels put on the board in this scene, so a reward reported after the player
    // has moved on goes to the level it was earned on and not to the one on the board.
    int levelRun_ = 0;
    std::unique_ptr<LevelOnBoard> onBoard_;
    engine::Ref<engine::LineRenderer> tutorialLine;
    engine::Ref<engine::SceneObject> handIcon;
    engine::SequenceHandle tutorialRoutine;
};

}  // namespace game
