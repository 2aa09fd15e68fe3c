#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/bootstrap/app_hooks.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/level_progress.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The whole game in one headless engine, on a phone-shaped screen, with its progress in a
// throw-away folder; RegisterGame names the level catalogue to play.
class GameplayTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Preferences::Open(data_.path());
        engine::Random::Seed(1);
        engine_.screen().width = 540;
        engine_.screen().height = 960;
        engine_.System<engine::Input>();
    }
    void TearDown() override {
        engine_.Shutdown();
        engine::Preferences::Close();
    }

    // `levels` is a catalogue folder under tests/scenarios/data.
    void RegisterGame(const std::filesystem::path& levels) {
        game::GameOptions options;
        options.dataDir = data_.path();
        options.contentDir = SourceDir() / "content";
        options.levelsDir = SourceDir() / "tests/scenarios/data" / levels;
        game::RegisterGame(engine_, options);
    }

    // The level on the board, asked afresh.
    static const game::LevelOnBoard* Level() {
        const game::SnakeTangleManager* m = game::SnakeTangleManager::Instance.get();
        return m ? m->levelOnBoard() : nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Step(1.0 / 60.0);
        }
    }
    // Brings up the gameplay scene on normal or boss level `number` (the one-time hints seen)
    // and runs until the player may tap and every snake's tangles are in; null when it does not
    // come up within ten seconds.
    const game::LevelOnBoard* PlayLevel(bool boss, int number) {
        const game::SavedProgress progress = game::ProgressFor(boss, number);
        game::SaveData::TangleSnakeLevel(progress.level);
        game::SaveData::SnakeBossLevel(progress.boss);
        game::SaveData::isBossAlertShown(true);
        game::SaveData::isTrapAlertShown(true);
        game::SaveData::isFromStart = true;
        if (!engine_.scenes().LoadSceneAsync(game::kGamePlayScene)) {
            return nullptr;
        }
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            const game::SnakeTangleManager* m = game::SnakeTangleManager::Instance.get();
            if (m && !m->stopInput && Level() && Level()->Ready()) {
                // Contacts, and with them tangles, come with the next physics steps.
                Frames(3);
                return Level();
            }
        }
        return nullptr;
    }

    TempDir data_;
    engine::Engine engine_;
};

}  // namespace testing_support
