/*
 * Plays level start, pausing, winning, failing and the tutorial aids against a small hand-built
 * scene. The fixture's Create makes the manager inactive, gives it levels and interface handles,
 * and activates it last, so it wakes fully wired. Tests that need the loading bar finished run two
 * seconds first, then call the manager as snakes, traps and buttons would. Progress, the entry
 * flag and the ad log are shared state outside the engine, so they are set or cleared around each
 * scene.
 */
#include "game/levelplay/snake_tangle_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/builtin_clips.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_request_log.h"
#include "game/levelplay/enable_disable_event_system.h"
#include "game/levelplay/snake_level.h"
#include "game/levelplay/tutorial.h"
#include "game/records/save_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using game::SaveData;
using game::SnakeTangleManager;

// A gameplay scene cut down to what level start and the controls touch: three normal levels and
// one boss level without snakes' bodies, and the interface handles as plain objects.
class SnakeTangleManagerTest : public testing_support::EngineTest {
  protected:
    // The flags and the ad log are static and survive the engine of an earlier test; the
    // preferences go to a fresh directory, so no saved progress carries over.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Preferences::Open(dir_.path()));
        SaveData::isFromStart = false;
        SaveData::isBossLevel = false;
        game::AdRequestLog::Clear();
    }
    // Undoes SetUp in reverse: the engine goes down while the preferences are still open, so
    // objects being destroyed can still use them.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Preferences::Close();
    }

    engine::Ref<engine::SceneObject> Handle(const char* name, bool active) {
        engine::SceneObject* o = engine().CreateObject(name);
        o->SetActive(active);
        return o->ref();
    }
    engine::Ref<engine::Text> TextHandle(const char* name) {
        return engine().CreateObject(name)->AddComponent<engine::Text>()->refAs<engine::Text>();
    }
    // Laid out as the scene's levels are: only once shown, noting whether it was still hidden.
    engine::Ref<game::SnakeLevel> Level(const std::string& name, int snakes, int moves = 0) {
        engine::SceneObject* o = engine().CreateObject(name);
        o->SetActive(false);
        auto* level = o->AddComponent<game::SnakeLevel>();
        level->totalMoves = moves;
        // The callback captures the fixture to record into laidOut_, so it must not run after the
        // fixture is gone.
        level->buildContent = [this, name, snakes](game::SnakeLevel& self) {
            // The suffix makes a comparison with the plain name fail if a level is activated
            // before its content is built.
            laidOut_.push_back(name + (self.object().activeSelf() ? " while shown" : ""));
            // Fills the list with empty references, enough for tests that only need the number of
            // snakes.
            self.snakes.resize(static_cast<std::size_t>(snakes));
        };
        return level->refAs<game::SnakeLevel>();
    }

    // Builds the manager inactive, wires it, then lets it wake as the scene would.
    SnakeTangleManager* Create(int authoredLevel = 1, int authoredBoss = 1) {
        // Activation must stay the last step: a manager added to an active object would wake
        // before its levels and handles were set.
        engine::SceneObject* o = engine().CreateObject("SnakeTangleManager");
        o->SetActive(false);
        auto* m = o->AddComponent<SnakeTangleManager>();
        m->currentLevel = authoredLevel;
        m->currentBossLevel = authoredBoss;
        // The levels have different snake counts, so totalSnakes alone tells which one was
        // started.
        m->levels = {Level("Level 1", 2), Level("Level 2", 3), Level("Level 3", 4)};
        m->bossLevels = {Level("Boss Level 1", 5, 9)};
        m->UI.pauseBtn = Handle("pauseBtn", false);
        m->UI.restartBtn = Handle("restartBtn", false);
        m->UI.levelText = TextHandle("levelText");
        m->UI.movesText = TextHandle("movesText");
        m->UI.pausePanel = Handle("pausePanel", false);
        m->UI.bossLevelAlert = Handle("bossLevelAlert", false);
        m->UI.trapAlert = Handle("trapAlert", false);
        m->UI.levelCompletePanel = Handle("levelCompletePanel", false);
        m->UI.failPanel = Handle("failPanel", false);
        m->UI.failInfo = TextHandle("failInfo");
        m->UI.loadingPanel = Handle("loadingPanel", false);
        auto* bar = engine().CreateObject("fillBar")->AddComponent<engine::Image>();
        bar->fillMethod = engine::FillMethod::Horizontal;
        bar->fillAmount = 0.0f;
        m->UI.fillBar = bar->refAs<engine::Image>();
        m->UI.progressText = TextHandle("progressText");
        auto* music = engine().CreateObject("BGM")->AddComponent<engine::AudioSource>();
        music->clip = engine::BuiltinClips::Get("music");
        music->loop = true;
        m->Sfx.BGM = music->refAs<engine::AudioSource>();
        o->SetActive(true);
        return m;
    }

    testing_support::TempDir dir_;
    std::vector<std::string> laidOut_;
};

TEST_F(SnakeTangleManagerTest, AnOpenedSceneWithoutTheMenuPlaysTheAuthoredNumbers) {
    SaveData::TangleSnakeLevel(2);  // ignored: play did not come through the menu
    SnakeTangleManager* m = Create(3, 1);
    EXPECT_EQ(m->UI.levelText->text(), "Level 3");
    // Level start turns the number counted from 1 into an index, so the authored 3 reads as 2 here
    // while the label still shows 3.
    EXPECT_EQ(m->currentLevel, 2);
    EXPECT_EQ(m->totalSnakes, 4);
    EXPECT_FALSE(m->levels[0]->object().activeSelf());
    EXPECT_FALSE(m->levels[1]->object().activeSelf());
    EXPECT_TRUE(m->levels[2]->object().activeSelf());
    EXPECT_FALSE(m->bossLevels[0]->object().activeSelf());
    EXPECT_FALSE(m->UI.movesText->object().activeSelf());
}

TEST_F(SnakeTangleManagerTest, OnlyTheLevelsPlayedAreLaidOutEachOnceBeforeTheyWake) {
    SaveData::TangleSnakeLevel(1);
    // Marks play as coming from the menu, which makes level start use the saved number instead of
    // the authored one.
    SaveData::isFromStart = true;
    SnakeTangleManager* m = Create();
    EXPECT_EQ(laidOut_, std::vector<std::string>{"Level 1"});
    RunFor(2.0);
    // Two reports match the two snakes of Level 1 and so complete it.
    m->ShowCoin(m->transform());
    m->ShowCoin(m->transform());
    RunFor(5.0);  // the completion builds the next level behind its panel
    // Level 3 and the boss level are missing from the list because they were not played; a
    // repeated name would mean a level was built twice.
    EXPECT_EQ(laidOut_, (std::vector<std::string>{"Level 1", "Level 2"}));
    EXPECT_EQ(m->totalSnakes, 3);
    EXPECT_FALSE(m->levels[0]->object().activeSelf());
    EXPECT_TRUE(m->levels[1]->object().activeSelf());
}

TEST_F(SnakeTangleManagerTest, TheCreationHintCheckSeesTheAuthoredNumberBeforeLevelStart) {
    // Authored 10 reads as the trap level's index before level start turns the saved 1 into 0.
    SaveData::isFromStart = true;
    // There is no tenth level in the scene; that is harmless because the saved 1 replaces the
    // authored 10 before a level is picked.
    SnakeTangleManager* m = Create(10, 1);
    EXPECT_EQ(m->UI.levelText->text(), "Level 1");
    EXPECT_TRUE(m->UI.trapAlert->activeSelf());
    EXPECT_TRUE(SaveData::isTrapAlertShown());
    RunFor(2.0);
    EXPECT_FALSE(m->stopInput);  // the bar's end opens input; the hint had its one showing
}

TEST_F(SnakeTangleManagerTest, PauseAndResumeGateInputAndTheMusic) {
    SnakeTangleManager* m = Create();
    // Lets the loading bar run out, which opens input; otherwise stopInput would not show what
    // Pause and Resume do.
    RunFor(2.0);
    engine::AudioSource* music = m->Sfx.BGM.get();
    music->Stop();  // as the completion leaves it
    m->Pause();
    EXPECT_TRUE(m->stopInput);
    EXPECT_TRUE(m->UI.pausePanel->activeSelf());
    // The scene has no mediation manager, so the request made by Pause ends up in the log under
    // that reason.
    EXPECT_EQ(game::AdRequestLog::Count("ShowInterstitial", "noMediationManager"), 1);
    m->Resume();
    EXPECT_FALSE(m->stopInput);
    EXPECT_FALSE(m->UI.pausePanel->activeSelf());
    // Resume has to start music that was stopped outright, not merely lift a pause.
    EXPECT_TRUE(music->isPlaying());
    m->Pause();
    EXPECT_TRUE(music->isPaused());
}

TEST_F(SnakeTangleManagerTest, NextClearsTheLevelAndHidesTheCompletionPanel) {
    SnakeTangleManager* m = Create();
    RunFor(2.0);
    // Sets up by hand what a finished level leaves behind, so Next is tested without playing one
    // through.
    m->snakeExits = 2;
    m->stopInput = true;
    m->UI.pauseBtn->SetActive(false);
    m->UI.restartBtn->SetActive(false);
    m->UI.levelCompletePanel->SetActive(true);
    m->Next();
    EXPECT_EQ(m->snakeExits, 0);
    EXPECT_FALSE(m->stopInput);
    EXPECT_TRUE(m->UI.pauseBtn->activeSelf());
    EXPECT_TRUE(m->UI.restartBtn->activeSelf());
    EXPECT_FALSE(m->UI.levelCompletePanel->activeSelf());
    EXPECT_EQ(m->state().rewardAmount, 0);
    EXPECT_FALSE(m->state().levelFailed);
}

// What the snakes and traps report, in order, and what the level makes of it.
TEST_F(SnakeTangleManagerTest, ALevelEndsOnceAndItsFirstOutcomeHolds) {
    enum Report { Exit, Trap, OutOfMoves };
    struct Case {
        const char* what;
        std::vector<Report> reports;
        bool won;
        int interstitials;  // one per fail sequence, after its panel
    };
    const Case cases[] = {
        {"the last snake commits, then a trap catches it", {Exit, Exit, Trap}, true, 0},
        {"a trap, then the remaining snakes commit", {Exit, Trap, Exit}, false, 1},
        {"a trap catches twice", {Trap, Trap}, false, 1},
        {"out of moves, then a trap", {OutOfMoves, Trap}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroys the old engine before building the next; assigning alone would construct the
        // second while the first was still alive.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        game::AdRequestLog::Clear();
        // A won case saves level 2, so the number is put back for the next case to start on Level
        // 1 with its two snakes.
        SaveData::TangleSnakeLevel(1);
        SaveData::isFromStart = true;
        SnakeTangleManager* m = Create();
        RunFor(2.0);
        ASSERT_EQ(m->totalSnakes, 2);
        for (const Report report : c.reports) {
            if (report == Exit) {
                m->ShowCoin(m->transform());
            } else if (report == Trap) {
                m->Trapped();
            } else {
                m->MoveUsed();  // not a boss level, so nothing is left to spend
                // Gives the out-of-moves failure time to take hold before the next report arrives.
                RunFor(0.15);
            }
        }
        // The outcome is settled as soon as the reports are in, well before a panel shows it.
        EXPECT_EQ(m->LevelWon(), c.won);
        RunFor(5.0);
        EXPECT_EQ(m->UI.levelCompletePanel->activeSelf(), c.won);
        EXPECT_EQ(m->UI.failPanel->activeSelf(), !c.won);
        // Only a win moves the saved level on, from 1 to 2; a failure leaves it for another try.
        EXPECT_EQ(SaveData::TangleSnakeLevel(), c.won ? 2 : 1);
        EXPECT_EQ(game::AdRequestLog::Count("ShowInterstitial", "noMediationManager"),
                  c.interstitials);
    }
}

TEST_F(SnakeTangleManagerTest, TheInternetCheckRunsOnce1Point8SecondsAfterCreation) {
    Create();
    // 1.75 s and then 1.85 s close in on the 1.8 s mark from both sides; the further 3 s show that
    // the check does not repeat.
    RunFor(1.75);
    EXPECT_EQ(game::AdRequestLog::Count("CheckNetworkConnection", "noMediationManager"), 0);
    RunFor(0.1);
    EXPECT_EQ(game::AdRequestLog::Count("CheckNetworkConnection", "noMediationManager"), 1);
    RunFor(3.0);
    EXPECT_EQ(game::AdRequestLog::Count("CheckNetworkConnection", "noMediationManager"), 1);
}

TEST_F(SnakeTangleManagerTest, UpdateTutorialEmptiesTheGuide) {
    SnakeTangleManager* m = Create();
    m->tutorialPath = {engine().CreateObject("point a")->ref(),
                       engine().CreateObject("point b")->ref()};
    m->StartSequence(m->UpdateTutorial());
    // Empty without a frame having run: the sequence does its clearing as soon as it is started.
    // The check after 0.2 s shows that nothing fills the path again.
    EXPECT_TRUE(m->tutorialPath.empty());
    RunFor(0.2);
    EXPECT_TRUE(m->tutorialPath.empty());
}

TEST_F(SnakeTangleManagerTest, InterfaceElementsOpenAndShutInputThroughTheManager) {
    auto* events =
        engine().CreateObject("hintButton")->AddComponent<game::EnableDisableEventSystem>();
    events->DisableEventSystem();  // no manager in the scene: nothing to change, nothing breaks
    events->EnableEventSystem();
    SnakeTangleManager* m = Create();
    // Waits for input to be open, so that the change made by DisableEventSystem is visible.
    RunFor(2.0);
    events->DisableEventSystem();
    EXPECT_TRUE(m->stopInput);
    events->EnableEventSystem();
    EXPECT_FALSE(m->stopInput);
}

TEST_F(SnakeTangleManagerTest, TheTutorialHandShowsOnItsFirstFrameUntilHidden) {
    engine::SceneObject* hand = engine().CreateObject("handIndicator");
    // Starts hidden, so its being active after one frame is the tutorial's doing.
    hand->SetActive(false);
    auto* tutorial = engine().CreateObject("Tutorial")->AddComponent<game::Tutorial>();
    tutorial->handIndicator = hand->ref();
    Frames(1);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(game::Tutorial::Instance.get(), tutorial);
    tutorial->HideInidcator();
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
