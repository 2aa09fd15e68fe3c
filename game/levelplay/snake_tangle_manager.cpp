#include "game/levelplay/snake_tangle_manager.h"

#include <algorithm>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/analytics_events.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/max_manager.h"
#include "game/ads/norv_ads_manager.h"
#include "game/levelplay/delayed_counter.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/level_progress.h"
#include "game/levelplay/loading_bar.h"
#include "game/levelplay/refusal_reasons.h"
#include "game/levelplay/single_play.h"
#include "game/levelplay/snake_level.h"
#include "game/levelplay/stars_display.h"
#include "game/levelplay/tutorial.h"
#include "game/puzzle/choice_grade.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"
#include "game/snakes/vibration.h"

namespace game {
namespace {

constexpr const char* kAdStartingIn = "AD STARTING IN ";
// What frame-by-frame sums of a second's frame times may fall short of it by.
constexpr double kCountdownEpsilon = 1e-6;

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.get()) {
        o->SetActive(show);
    }
}

// Switches the object that carries the text, so the whole label disappears rather than turning
// blank.
void ShowOwner(const engine::Ref<engine::Text>& text, bool show) {
    if (engine::Text* t = text.get()) {
        t->object().SetActive(show);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->SetText(std::move(value));
    }
}

// Shows the level at `index` and has it build its snakes; hides every other one of the list.
void ShowOnly(const std::vector<engine::Ref<SnakeLevel>>& list, int index) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        SnakeLevel* level = list[static_cast<std::size_t>(i)].get();
        if (!level) {
            continue;
        }
        if (i == index) {
            level->BuildContent();
        } else {
            level->ReleaseContent();
        }
        level->object().SetActive(i == index);
        if (i == index) {
            level->InitSnakes();
        }
    }
}

// No list index equals -1, so every level present is deactivated and none is built.
void HideAll(const std::vector<engine::Ref<SnakeLevel>>& list) {
    ShowOnly(list, -1);
}

// The multiply's reward for a completion the player has already left: the coins it would have
// added, reckoned on that completion's outcome as it stood when the video was asked for.
void BankMultiplied(LevelOutcome outcome, int multiplier) {
    engine::Log::Info("rewarded multiply: paid for the level already left");
    SaveData::AddCoins(outcome.MultiplyReward(multiplier));
}

// A skip earned on the fail panel, as it stood when the video was asked for.
struct SkippedLevel {
    LevelChoice played;
    SavedProgress saved;
    int levelCount = 0;
    int bossCount = 0;
};

// The skip of a level the player has already left (Try again, Main menu): saved progress still
// moves past it, unless it has moved on since, and a level manager that has put the skipped
// level on the board again gives way to the next one.
void BankSkip(const SkippedLevel& skipped) {
    if (SavedProgress{SaveData::TangleSnakeLevel(), SaveData::SnakeBossLevel()} != skipped.saved) {
        engine::Log::Info("rewarded skip: progress has moved on since; nothing is skipped");
        return;
    }
    const SavedProgress next =
        AfterSkip(skipped.played.boss, skipped.saved, skipped.levelCount, skipped.bossCount);
    SaveData::TangleSnakeLevel(next.level);
    SaveData::SnakeBossLevel(next.boss);
    engine::Log::Info("rewarded skip: paid for the level already left");
    SnakeTangleManager* now = SnakeTangleManager::Instance.get();
    if (now && LevelChoice{SaveData::isBossLevel, now->currentLevel, now->currentBossLevel} ==
                   skipped.played) {
        now->Restart();
    }
}

}  // namespace

SnakeTangleManager::SnakeTangleManager() = default;
SnakeTangleManager::~SnakeTangleManager() = default;

// ResetValues clears stopInput and MyStart sets it again, so that order keeps input held until the
// loading bar's completion callback releases it. The connection check is due at 1.8 seconds, after
// the 1.5-second fill.
void SnakeTangleManager::Awake() {
    if (!Instance) {
        Instance = refAs<SnakeTangleManager>();
        LevelListener::Instance = Instance;
    }
    ShowLoading(1.5f);
    ResetValues();
    MyStart();
    Invoke("CheckInternetConnection", 1.8, [this] { CheckInternetConnection(); });
}

void SnakeTangleManager::ResetValues() {
    outcome_.Reset();
    ++levelRun_;
    Tally();
    stopInput = false;
    Show(UI.pauseBtn, true);
    Show(UI.restartBtn, true);
    CheckAlerts();
}

// Each hint is marked as shown before its panel opens, so later calls pass over it. The method
// only ever sets stopInput, so callers clear the flag first and call this afterwards.
void SnakeTangleManager::CheckAlerts() {
    if (SaveData::isBossLevel && !SaveData::isBossAlertShown()) {
        SaveData::isBossAlertShown(true);
        Show(UI.bossLevelAlert, true);
        stopInput = true;
    }
    if (currentLevel == kTrapHintLevelIndex && !SaveData::isTrapAlertShown() &&
        !SaveData::isBossLevel) {
        SaveData::isTrapAlertShown(true);
        Show(UI.trapAlert, true);
        stopInput = true;
    }
}

void SnakeTangleManager::MyStart(bool titleNow) {
    stopInput = true;
    if (levels.empty() || bossLevels.empty()) {
        // The loader refuses such a catalogue; a scene wired by hand could still get here.
        engine::Log::Error(
            "SnakeTangleManager: level start needs at least one level and one boss level");
        return;
    }
    if (SaveData::isFromStart && !singlePlay) {
        currentLevel = SaveData::TangleSnakeLevel();
        currentBossLevel = SaveData::SnakeBossLevel();
    }
    const LevelChoice choice =
        singlePlay ? LevelChoice{singlePlay->level.totalMoves > 0, 0, 0}
                   : ChooseLevel({currentLevel, currentBossLevel}, static_cast<int>(levels.size()),
                                 static_cast<int>(bossLevels.size()));
    SaveData::isBossLevel = choice.boss;
    currentLevel = choice.levelIndex;
    currentBossLevel = choice.bossIndex;
    SnakeLevel* shown = nullptr;
    if (choice.boss) {
        HideAll(levels);
        ShowOnly(bossLevels, currentBossLevel);
        shown = bossLevels.at(static_cast<std::size_t>(currentBossLevel)).get();
    } else {
        ShowOnly(levels, currentLevel);
        HideAll(bossLevels);
        shown = levels.at(static_cast<std::size_t>(currentLevel)).get();
    }
    onBoard_ = shown ? std::make_unique<LevelOnBoard>(choice, *shown) : nullptr;
    // A normal level keeps the moves it had: it never spends or shows them.
    outcome_.StartLevel(
        onBoard_ ? onBoard_->totalSnakes() : 0,
        choice.boss ? (onBoard_ ? onBoard_->totalMoves() : 0) : outcome_.movesLeft());
    outcome_.SetStarThresholds(StarThresholds::For(CarelessRefusals()));
    Tally();
    if (titleNow) {
        ShowLevelLabels();
    }
    Norv_AdsManager::ShowBanner();
    if (!Norv_AdsManager::IsRewardedInterstitialAvailable()) {
        Norv_AdsManager::RequestRewardedInter();
    }
    LevelEvent("snake_level_start_", SaveData::TangleSnakeLevel(), "started");
}

void SnakeTangleManager::LevelEvent(const std::string& prefix, int number,
                                    const std::string& what) const {
    // The catalogue's events count the catalogue's levels; a level played on its own is none.
    if (singlePlay) {
        return;
    }
    const std::string event = prefix + std::to_string(number);
    AnalyticsEvents::Event(event, event, what);
}

void SnakeTangleManager::ShowLevelLabels() {
    if (!onBoard_) {
        return;
    }
    SetText(UI.levelText, singlePlay ? singlePlay->title : onBoard_->title());
    ShowOwner(UI.movesText, onBoard_->boss());
    if (onBoard_->boss()) {
        SetText(UI.movesText, "Moves " + std::to_string(outcome_.movesLeft()));
    }
}

void SnakeTangleManager::ShowLoading(float time) {
    Show(UI.loadingPanel, true);
    engine::Image* bar = UI.fillBar.get();
    if (!bar) {
        return;
    }
    engine::Ref<SnakeTangleManager> self = refAs<SnakeTangleManager>();
    // The callback captures a ref, so it does nothing if the manager is gone when the bar fills.
    // It releases input before CheckAlerts, because the other order would undo the hold of a hint
    // just opened.
    FillLoadingBar(*bar, UI.progressText.get(), time, object(), [self] {
        if (SnakeTangleManager* manager = self.get()) {
            Show(manager->UI.loadingPanel, false);
            manager->stopInput = false;
            manager->CheckAlerts();
        }
    });
}

// Runs as a sequence so the overlay is up before the scene changes. With doProgress the bar fills
// over 2 seconds, matched by the two one-second waits; without it the bar stays at 0% and the load
// starts after 0.1 seconds.
engine::Sequence SnakeTangleManager::LoadScene(std::string sceneName, bool doProgress) {
    Show(UI.loadingPanel, true);
    if (engine::Image* bar = UI.fillBar.get()) {
        bar->fillAmount = 0.0f;
    }
    SetText(UI.progressText, "0%");
    engine().SetTimeScale(1.0);
    if (doProgress) {
        if (engine::Image* bar = UI.fillBar.get()) {
            FillLoadingBar(*bar, UI.progressText.get(), 2.0, object());
        }
        co_await delay_1;
        co_await delay_1;
    }
    Norv_AdsManager::HideBanner();
    co_await delay0_1;
    engine().scenes().LoadSceneAsync(sceneName);
}

void SnakeTangleManager::Restart() {
    StartSequence(LoadScene(engine().scenes().activeSceneName(), false));
}

void SnakeTangleManager::MainMenu() {
    StartSequence(LoadScene(singlePlay ? singlePlay->returnScene : "MainMenu", true));
}

void SnakeTangleManager::Next() {
    if (singlePlay) {
        // A level on its own has no next one: Next leads back where it came from.
        StartSequence(LoadScene(singlePlay->returnScene, false));
        return;
    }
    ShowLevelLabels();
    ResetValues();
    Show(UI.levelCompletePanel, false);
}

void SnakeTangleManager::Pause() {
    if (engine::AudioSource* music = Sfx.BGM.get()) {
        music->Pause();
    }
    stopInput = true;
    Show(UI.pausePanel, true);
    Norv_AdsManager::ShowInterstitial();
}

void SnakeTangleManager::Resume() {
    if (engine::AudioSource* music = Sfx.BGM.get()) {
        music->Play();
    }
    stopInput = false;
    Show(UI.pausePanel, false);
    Norv_AdsManager::ShowBanner();
}

void SnakeTangleManager::CheckInternetConnection() {
    Norv_AdsManager::CheckNetworkConnection();
}

engine::Sequence SnakeTangleManager::UpdateTutorial() {
    if (engine::SceneObject* hand = handIcon.get()) {
        engine().Destroy(hand);
    }
    if (tutorialRoutine) {
        StopSequence(tutorialRoutine);
    }
    tutorialPath.clear();
    co_await delay0_1;
    if (!handIcon) {
        if (engine::LineRenderer* line = tutorialLine.get()) {
            line->SetPositionCount(0);
        }
    }
}

void SnakeTangleManager::PlaySound(engine::AudioClipRef clip) {
    if (engine::AudioSource* source = Sfx.audioSource.get(); source && clip) {
        source->PlayOneShot(std::move(clip));
    }
}

void SnakeTangleManager::SnakeTapped() {
    if (Tutorial* tutorial = Tutorial::Instance.get()) {
        tutorial->HideInidcator();
    }
}

void SnakeTangleManager::TapRefused(const Snake& snake, puzzle::Verdict verdict) {
    if (RefusalReasons* reasons = refusalReasons.get()) {
        reasons->Refused(snake, verdict);
    }
    outcome_.TapRefused();
}

void SnakeTangleManager::HintGiven() {
    outcome_.HintUsed();
}

double SnakeTangleManager::CarelessRefusals() const {
    // The level's grading: a player tapping at random among the snakes on top. Without a model
    // (a level wired by hand) half a refusal a snake stands in for it.
    if (const puzzle::Board* model = onBoard_ ? onBoard_->model() : nullptr) {
        return puzzle::NaiveWaste(*model);
    }
    return 0.5 * (onBoard_ ? onBoard_->totalSnakes() : 0);
}

void SnakeTangleManager::SnakeBuilt(Snake& snake) {
    snakesRef.push_back(snake.refAs<Snake>());
    if (onBoard_) {
        onBoard_->AddSnake(snake);
    }
}

void SnakeTangleManager::ShowCoin(engine::Transform& coinPos) {
    if (!singlePlay || singlePlay->paysCoins) {
        SaveData::AddCoins(1);
    }
    if (coin) {
        engine::SceneObject* effect =
            engine().Instantiate(coin, coinPos.position(), engine::IdentityQuat());
        if (effect) {
            Invoke("DestroyCoin", 3.0, [spent = effect->ref()] {
                if (engine::SceneObject* o = spent.get()) {
                    o->engine().Destroy(o);
                }
            });
        }
    }
    SnakeExit();
}

void SnakeTangleManager::Tally() {
    totalSnakes = outcome_.totalSnakes();
    snakeExits = outcome_.snakeExits();
}

void SnakeTangleManager::LevelEnded() {
    Vibrate(Buzz::LevelEnd);
}

void SnakeTangleManager::SnakeExit() {
    const bool won = outcome_.SnakeOut();
    Tally();
    if (!won) {
        return;
    }
    LevelEnded();
    Show(UI.pauseBtn, false);
    Show(UI.restartBtn, false);
    stopInput = true;
    StartSequence(Complete());
}

void SnakeTangleManager::MoveUsed() {
    outcome_.MoveSpent();
    SetText(UI.movesText, "Moves " + std::to_string(outcome_.movesLeft()));
    StartSequence(MoveUsedDelay());
}

engine::Sequence SnakeTangleManager::MoveUsedDelay() {
    co_await delay0_1;
    if (outcome_.OutOfMoves()) {
        LevelEnded();
        SetText(UI.failInfo, "Out Of Moves!");
        stopInput = true;
        StartSequence(Fail());
    }
}

void SnakeTangleManager::Trapped() {
    if (!outcome_.Caught()) {
        return;
    }
    LevelEnded();
    PlaySound(Sfx.trapped);
    stopInput = true;
    SetText(UI.failInfo, "Trapped!");
    StartSequence(Fail());
}

engine::Sequence SnakeTangleManager::Fail() {
    LevelEvent("snake_boss_level_fail_", SaveData::SnakeBossLevel(), "failed");
    // Skipping moves on in the catalogue; a level on its own has nowhere to skip to.
    Show(UI.skipLevelBtn, !singlePlay && Norv_AdsManager::IsVideoAvailable());
    co_await delay_1;
    PlaySound(Sfx.loseSound);
    Show(UI.failPanel, true);
    co_await failPanelDelay;
    Norv_AdsManager::ShowInterstitial();
}

void SnakeTangleManager::AdvanceProgress() {
    if (singlePlay) {
        // The single play banks its own reward and keeps its own stars (the daily records the
        // day with them), never the catalogue's Stars<N>.
        outcome_.SetPaidReward(singlePlay->onWon ? singlePlay->onWon(totalSnakes, outcome_.stars())
                                                 : 0);
        return;
    }
    const LevelChoice played =
        onBoard_ ? onBoard_->choice()
                 : LevelChoice{SaveData::isBossLevel, currentLevel, currentBossLevel};
    const SavedProgress saved{SaveData::TangleSnakeLevel(), SaveData::SnakeBossLevel()};
    const SavedProgress next = AfterCompletion(played, saved, static_cast<int>(levels.size()),
                                               static_cast<int>(bossLevels.size()));
    SaveData::SaveBestStars(played.boss ? played.bossIndex + 1 : played.levelIndex + 1, played.boss,
                            outcome_.stars());
    // The reward is banked with the advance: a quit before the count-up ends must not leave
    // the level passed and unpaid. The count-up and any bonus follow on screen.
    SaveData::SaveCompletion(next.level, next.boss, outcome_.Bank());
}

engine::Sequence SnakeTangleManager::Complete() {
    co_await celebrationDelay;
    isCompleted = true;
    LevelEvent("snake_level_complete_", SaveData::TangleSnakeLevel(), "completed");
    if (engine::Camera* camera = engine::Camera::main()) {
        if (engine::Transform* celebration = camera->transform().GetChild(0)) {
            celebration->object().SetActive(true);
        }
    }
    if (engine::AudioSource* music = Sfx.BGM.get()) {
        music->Stop();
    }
    PlaySound(Sfx.confeti);
    co_await delay_1;
    co_await delay_1;

    outcome_.SetReward();
    Show(UI.levelCompleteNextBtn, false);
    Show(UI.rewardMultiplierBtn, false);
    // The panel names this level's payout from the moment it shows, not the last level's while
    // the countdown runs; the count-up comes when it is paid.
    SetText(UI.coinsRewardText, std::to_string(outcome_.rewardAmount()));
    Show(UI.levelCompletePanel, true);
    if (StarsDisplay* stars = starsDisplay.get()) {
        stars->Show(outcome_.stars());
    }
    PlaySound(Sfx.winSound);
    AdvanceProgress();
    SaveData::isFromStart = true;
    stopInput = true;
    for (const engine::Ref<Snake>& entry : snakesRef) {
        if (Snake* snake = entry.get()) {
            engine().Destroy(&snake->object());
        }
    }
    snakesRef.clear();
    // The next level is built behind the panel, while the labels still name the one just won
    // until Next. A level on its own has none.
    if (!singlePlay) {
        MyStart(false);
    }
    co_await delay_1;

    isAdSkiped = false;
    if (!Norv_AdsManager::IsRewardedInterstitialAvailable()) {
        SkipRewardedInter();
        co_return;
    }
    MaxManager* ads = MaxManager::Instance.get();
    if (!ads) {
        // Without the countdown's panel there is no offer to make.
        SkipRewardedInter();
        co_return;
    }
    // Five seconds to decline before the rewarded interstitial starts.
    const MyAdsManagerUI& adsUI = ads->UI;
    SetText(adsUI.timerText, std::string(kAdStartingIn) + "5");
    Show(adsUI.timerPanel, true);
    if (engine::Button* noThanks = adsUI.noThanksBtn.get()) {
        noThanks->onClick.RemoveAllListeners();
        noThanks->onClick.AddListener([self = refAs<SnakeTangleManager>()] {
            if (SnakeTangleManager* m = self.get()) {
                if (MaxManager* max = MaxManager::Instance.get()) {
                    Show(max->UI.timerPanel, false);
                }
                m->SkipRewardedInter();
            }
        });
    }
    // No app-open comes between the countdown and the ad it announces, unless the player
    // declines it.
    std::optional<FullScreenAds::AppOpenHold> noAppOpen(std::in_place);
    for (int n = 4; n >= 0; --n) {
        // A second counts only while the player can see it: not while the game is in the
        // background or another full-screen ad covers the panel.
        for (double left = 1.0; left > kCountdownEpsilon;) {
            const engine::NextFrame frame;
            co_await frame;
            if (isAdSkiped) {
                noAppOpen.reset();
            }
            if (!engine().applicationPaused() && FullScreenAds::onScreen() == 0) {
                left -= engine().time().deltaTime;
            }
        }
        SetText(adsUI.timerText, std::string(kAdStartingIn) + std::to_string(n));
    }
    if (isAdSkiped) {
        co_return;
    }
    if (!Norv_AdsManager::IsRewardedInterstitialAvailable()) {
        SkipRewardedInter();
    } else {
        engine::Ref<SnakeTangleManager> self = refAs<SnakeTangleManager>();
        Norv_AdsManager::ShowRewardedInterstitial(
            [self] {
                if (SnakeTangleManager* m = self.get()) {
                    m->RewardedInterComplete();
                }
            },
            [self] {
                if (SnakeTangleManager* m = self.get()) {
                    m->SkipRewardedInter();
                }
            });
    }
    Show(adsUI.timerPanel, false);
}

// Used for a declined offer and for one that could not be made. The flag tells the shared payout
// that no rewarded ad was watched.
void SnakeTangleManager::SkipRewardedInter() {
    engine::Log::Info("Skip reward");
    isAdSkiped = true;
    StartSequence(SkipRewardedInterDelay());
}

void SnakeTangleManager::RewardedInterComplete() {
    outcome_.DoubleReward();
    engine::Log::Info("reward inter complete");
    isAdSkiped = false;
    StartSequence(SkipRewardedInterDelay());
}

engine::Sequence SnakeTangleManager::SkipRewardedInterDelay() {
    engine::Log::Info(std::string("skip rewarded delay: ") + (isAdSkiped ? "True" : "False"));
    if (engine::Text* text = UI.coinsRewardText.get()) {
        if (auto* counter = text->object().GetComponent<DelayedCounter>()) {
            counter->StartCounting(0, outcome_.rewardAmount());
        }
    }
    co_await delay_1;
    // Only what the completion has not banked yet: a doubled reward's second half.
    SaveData::AddCoins(outcome_.Bank());
    co_await delay_1;
    const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance.get();
    if (isAdSkiped && remote && currentLevel >= remote->showAdsAfter) {
        Norv_AdsManager::ShowInterstitial();
    }
    Show(UI.levelCompleteNextBtn, true);
    // The multiply offer comes once the rewarded interstitial is over, so one full-screen ad
    // never starts over another.
    Show(UI.rewardMultiplierBtn, true);
    co_await delay0_1;
    Norv_AdsManager::ShowBanner();
}

void SnakeTangleManager::ShowRewardedToMultiply() {
    if (!Norv_AdsManager::IsVideoAvailable()) {
        Show(UI.adNotAvailable, true);
        Invoke("HideAdNotAvailable", 2.0, [this] { Show(UI.adNotAvailable, false); });
        return;
    }
    engine::Ref<SnakeTangleManager> self = refAs<SnakeTangleManager>();
    Norv_AdsManager::ShowRewardedVideo(
        [self, run = levelRun_, outcome = outcome_, multiplier = SaveData::rewardMultiplier] {
            SnakeTangleManager* m = self.get();
            if (m && m->levelRun_ == run) {
                m->MultiplyReward();
            } else {
                BankMultiplied(outcome, multiplier);
            }
        });
}

void SnakeTangleManager::ShowRewardedToSkip() {
    engine::Ref<SnakeTangleManager> self = refAs<SnakeTangleManager>();
    const SkippedLevel skipped{{SaveData::isBossLevel, currentLevel, currentBossLevel},
                               {SaveData::TangleSnakeLevel(), SaveData::SnakeBossLevel()},
                               static_cast<int>(levels.size()),
                               static_cast<int>(bossLevels.size())};
    Norv_AdsManager::ShowRewardedVideo([self, run = levelRun_, skipped] {
        SnakeTangleManager* m = self.get();
        if (m && m->levelRun_ == run) {
            m->SkipLevel();
        } else {
            BankSkip(skipped);
        }
    });
}

void SnakeTangleManager::MultiplyReward() {
    const int paid = outcome_.MultiplyReward(SaveData::rewardMultiplier);
    if (engine::Text* text = UI.coinsRewardText.get()) {
        if (auto* counter = text->object().GetComponent<DelayedCounter>()) {
            counter->StartCounting(paid / 2, paid);
        }
    }
    SaveData::AddCoins(paid);
    // The offer is taken; the panel goes on to Next.
    Show(UI.rewardMultiplierBtn, false);
}

void SnakeTangleManager::SkipLevel() {
    const SavedProgress saved{SaveData::TangleSnakeLevel(), SaveData::SnakeBossLevel()};
    const SavedProgress next =
        AfterSkip(onBoard_ ? onBoard_->boss() : SaveData::isBossLevel, saved,
                  static_cast<int>(levels.size()), static_cast<int>(bossLevels.size()));
    SaveData::TangleSnakeLevel(next.level);
    SaveData::SnakeBossLevel(next.boss);
    Restart();
}

}  // namespace game
