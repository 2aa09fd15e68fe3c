/*
 * Plays level after level in one engine, through the game's own scenes and buttons, and watches
 * whether resident memory grows. Session does the player's part: it steps frames, clicks, taps
 * snakes and waits for conditions under time limits. RunSoak enters through the main menu, and
 * each round then starts from a ready board, clears it and brings up the next one, with a restart
 * or a forced failure first on some rounds. A level that tapping cannot clear is skipped; any
 * other failure ends the session with status 1.
 */
#include "game/checks/soak.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/automation/automation.h"
#include "game/automation/snake_tap.h"
#include "game/bootstrap/game_context_system.h"
#include "game/checks/tool_engine.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "sdk/ads/ad_simulator.h"

namespace game {
namespace {

// The limits below are counted in steps of this length, not in real time, so a slow machine gets
// as many frames as a fast one: 15 seconds is about 900 frames.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSceneSeconds = 15.0;
constexpr double kLevelSeconds = 240.0;
// How long a board may go without a tap or a moving snake before it counts as stuck.
constexpr double kPatienceSeconds = 15.0;
// From the last exit to the Next button: celebration, countdown and an ad watched to its end.
constexpr double kCompletionSeconds = 90.0;
// Every so many levels the session takes another road through the game.
constexpr int kRestartEvery = 7;
// Tested before kRestartEvery, so round 77, a multiple of both, takes the failing road and is not
// restarted as well.
constexpr int kFailEvery = 11;
constexpr int kMenuEvery = 13;
// Memory is compared from the end of one full pass through the catalogue: the first pass still
// fills what every level fills once (its record, its meshes), and after it the session should
// hold steady.
constexpr double kAllowedGrowth = 0.01;

// The second field of statm is the resident size in pages, a Linux interface. If the file cannot
// be read the result is 0, which as a baseline means that growth is not judged.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

double Megabytes(long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Keeps nothing but the engine reference. The manager and the board are looked up anew at each
// use, because loading a scene may replace them.
class Session {
  public:
    explicit Session(engine::Engine& engine) : engine_(engine) {}

    // One frame, and what a player does about a full-screen ad: watch it to its end, then
    // close it.
    void Frame() {
        engine_.Step(kFrame);
        auto& ads = engine_.System<sdk::AdSimulator>();
        // Closes at most one screen a frame, the top one, and only when it may be closed and has
        // run its full duration.
        if (const auto screen = ads.topScreen();
            screen && screen->closable && screen->elapsed >= screen->duration) {
            ads.CloseTop();
        }
    }

    // Tests before each frame, so a condition that already holds costs no frame, and once more
    // after the last, so one met by that frame still counts.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    bool Load(const char* scene) {
        auto load = engine_.scenes().LoadSceneAsync(scene);
        return load && RunUntil([&load] { return load->isDone; }, kSceneSeconds);
    }

    // Presses a button and lets the frame that handles it run.
    std::string Click(const char* name) {
        // An empty string means the click worked; otherwise it is the reason, and no frame is run.
        std::string why = ClickButton(engine_, name);
        if (why.empty()) {
            Frame();
        }
        return why;
    }

    SnakeTangleManager* Manager() { return SnakeTangleManager::Instance.get(); }

    // Restart from the fail panel, or from the pause panel while the level is on.
    bool Reload() {
        SnakeTangleManager* m = Manager();
        if (!m) {
            return false;
        }
        // Three cases: the fail panel is up, the level has failed and its panel is still awaited,
        // or the level is on. Only without a fail panel is the pause panel opened, as "Restart"
        // needs one of the two.
        const bool failed =
            engine::ActiveInHierarchy(m->UI.failPanel) ||
            (m->state().levelFailed &&
             RunUntil([this] { return engine::ActiveInHierarchy(Manager()->UI.failPanel); },
                      kSceneSeconds));
        if (!failed && !Click("pauseBtn").empty()) {
            return false;
        }
        return Click("Restart").empty() && RunUntil([this] { return BoardReady(); }, kSceneSeconds);
    }

    bool BoardReady() {
        const SnakeTangleManager* m = Manager();
        const LevelOnBoard* level = m ? m->levelOnBoard() : nullptr;
        return level && !m->stopInput && level->Ready();
    }

    // Taps snakes that may leave until every one has left; false when the level cannot be
    // cleared that way (stuck, or failed).
    bool Clear() {
        // Simulated time since the last tap or movement; any sign of life sets it back to 0.
        double still = 0.0;
        for (double t = 0.0; t < kLevelSeconds; t += kFrame) {
            SnakeTangleManager* m = Manager();
            if (!m || m->state().levelFailed) {
                return false;
            }
            if (m->snakeExits >= m->totalSnakes) {
                return true;
            }
            bool tapped = false;
            bool moving = false;
            const LevelOnBoard* level = m->levelOnBoard();
            // At most one tap is queued a frame, and a snake that could not be tapped leaves the
            // turn to the next free one. Other snakes may still be moving meanwhile. Without a
            // board the list is empty and the time in `still` runs on.
            for (const Snake* s : level ? level->SnakesInScene() : std::vector<Snake*>{}) {
                moving = moving || IsBusy(*s);
                if (!tapped && !m->stopInput && level->VerdictOf(*s) == puzzle::Verdict::MayLeave &&
                    QueueTapOn(engine_, *s)) {
                    tapped = true;
                }
            }
            still = tapped || moving ? 0.0 : still + kFrame;
            if (still > kPatienceSeconds) {
                return false;
            }
            Frame();
        }
        // Running out of kLevelSeconds looks to the caller just like being stuck.
        return false;
    }

  private:
    engine::Engine& engine_;
};

}  // namespace

int RunSoak(const GameOptions& options, int levels, std::ostream& out, std::ostream& err) {
    // In memory, like the level check: a soak leaves nothing behind.
    engine::Preferences::OpenInMemory();
    // Declared outside the block so that it outlives the engine, which is destroyed at the closing
    // brace, before the preferences are closed.
    int status = 0;
    {
        engine::Engine engine;
        const GameContext& context = StartToolEngine(engine, options);
        if (!context.catalogueErrors.empty() || !context.catalogue->playable()) {
            err << "knotted soak: the level catalogue cannot be played\n";
            engine.Shutdown();
            engine::Preferences::Close();
            return 2;
        }
        // One full pass is the normal and boss levels together: 200 and 20 put the baseline after
        // round 220. A shorter run takes no baseline and reports only its final size.
        const int baselineLevel = static_cast<int>(context.catalogue->levels.size() +
                                                   context.catalogue->bossLevels.size());
        // Set before play begins, since nothing in the session deals with an alert.
        SaveData::isBossAlertShown(true);
        SaveData::isTrapAlertShown(true);

        Session session(engine);
        // Only reports and sets the status; the loop ends through its condition on `status` or the
        // caller's break.
        auto fail = [&](int level, const std::string& why) {
            err << "knotted soak: level " << level << ": " << why << "\n";
            status = 1;
        };
        auto enterPlay = [&] {
            return session.Load(kMainMenuScene) && session.Click("Play").empty() &&
                   session.RunUntil([&] { return session.BoardReady(); }, kSceneSeconds);
        };
        long baseline = 0;
        long frames = 0;
        int cleared = 0;
        int skipped = 0;
        if (!enterPlay()) {
            fail(0, "the first level did not come up");
        }
        // Counts rounds of the session. Which level is on the board follows from the game's saved
        // progress, not from this number.
        for (int level = 1; level <= levels && status == 0; ++level) {
            if (level % kFailEvery == 0) {
                // A trap's catch: the fail panel, then Try again.
                session.Manager()->Trapped();
                if (!session.RunUntil(
                        [&] { return engine::ActiveInHierarchy(session.Manager()->UI.failPanel); },
                        kSceneSeconds) ||
                    !session.Click("Restart").empty() ||
                    !session.RunUntil([&] { return session.BoardReady(); }, kSceneSeconds)) {
                    fail(level, "failing and trying again did not bring the level back");
                    break;
                }
            } else if (level % kRestartEvery == 0) {
                if (!session.Click("restartBtn").empty() ||
                    !session.RunUntil([&] { return session.BoardReady(); }, kSceneSeconds)) {
                    fail(level, "Restart did not bring the level back");
                    break;
                }
            }
            if (!session.Clear()) {
                // A level greedy tapping cannot clear is the level check's business; the soak
                // skips it the way a player would, and goes on.
                out << "level " << level << ": not cleared by tapping free snakes; skipped\n";
                ++skipped;
                // No completion has moved the progress on, so it is done by hand, and before
                // Reload, which is to bring up the next level rather than the same one.
                SaveData::TangleSnakeLevel(SaturatingAdd(SaveData::TangleSnakeLevel(), 1));
                if (!session.Reload()) {
                    fail(level, "the next level did not come up after a skip");
                }
                continue;
            }
            // Frames run while waiting also close finished ads, without which Next could stay out
            // of reach.
            if (!session.RunUntil(
                    [&] {
                        return engine::ActiveInHierarchy(
                            session.Manager()->UI.levelCompleteNextBtn);
                    },
                    kCompletionSeconds)) {
                fail(level, "the completion never offered Next");
                break;
            }
            ++cleared;
            if (level % kMenuEvery == 0) {
                if (!enterPlay()) {
                    fail(level, "the main menu and Play did not bring a level back");
                }
            } else if (!session.Click("levelCompleteNextBtn").empty() ||
                       !session.RunUntil([&] { return session.BoardReady(); }, kSceneSeconds)) {
                fail(level, "Next did not bring the next level");
            }
            // Taken after the next board was asked for, so the sample falls at the same point of a
            // round as the later ones.
            if (level == baselineLevel) {
                baseline = ResidentBytes();
            }
            if (level % 100 == 0) {
                out << "level " << level << ": resident " << Megabytes(ResidentBytes()) << " MB\n"
                    << std::flush;
            }
        }
        frames = static_cast<long>(engine.time().frameCount);
        const long last = ResidentBytes();
        out << "soak: " << cleared << " levels cleared, " << skipped << " skipped; every "
            << kRestartEvery << "th restarted, every " << kFailEvery << "th failed first, every "
            << kMenuEvery << "th left through the main menu\n";
        char line[256];
        if (baseline > 0) {
            // From 200 MB to 203 MB is 0.015, printed as +1.50 %, and fails the run. Shrinking
            // gives a negative value and passes. After an earlier failure the growth is printed
            // but not reported as a second error.
            const double growth =
                static_cast<double>(last - baseline) / static_cast<double>(baseline);
            std::snprintf(line, sizeof line,
                          "soak: %d levels in %ld frames; resident after level %d %.1f MB, after "
                          "level %d %.1f MB (%+.2f %%)\n",
                          levels, frames, baselineLevel, Megabytes(baseline), levels,
                          Megabytes(last), 100.0 * growth);
            if (growth > kAllowedGrowth && status == 0) {
                err << "knotted soak: resident memory grew more than 1 % after level "
                    << baselineLevel << "\n";
                status = 1;
            }
        } else {
            std::snprintf(line, sizeof line, "soak: %d levels in %ld frames; resident %.1f MB\n",
                          levels, frames, Megabytes(last));
        }
        out << line;
        // Shut down while the preferences are still open, as on the early return above.
        engine.Shutdown();
    }
    engine::Preferences::Close();
    return status;
}

}  // namespace game
