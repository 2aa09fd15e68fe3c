#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/bootstrap/app_hooks.h"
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

    TempDir data_;
    engine::Engine engine_;
};

}  // namespace testing_support
