/*
 * Runs scenario scripts against a small two-snake level and checks the dump and tap snake
 * commands. The fixture bakes the skinning data once for the suite, and each test builds its level
 * from it. Run registers the snake commands on a new runner and feeds it the script, while output
 * and errors gather in streams that the tests read. Snake numbers in a script follow the order of
 * the dump and of LiveSnakes, not the order in which the level records were added.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/automation/scenario_runner.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/platform/preferences.h"
#include "engine/spline/path_spline.h"
#include "game/automation/snake_automation.h"
#include "game/construction/bake.h"
#include "game/construction/snake_generator.h"
#include "game/levelplay/snake_level.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

// Counts the taps that reach the object it sits on.
class TapCounter : public engine::Component {
  public:
    void OnTap() override { ++taps; }
    int taps = 0;
};

class SnakeAutomationTest : public testing_support::EngineTest {
  protected:
    // Baking does not depend on a single test's engine, so one result serves the whole suite
    // through a shared pointer. TearDownTestSuite drops the suite's share.
    static void SetUpTestSuite() {
        engine::Preferences::Close();
        baked_ = std::make_shared<game::LevelData>(game::BakeSkinningData(8));
    }
    static void TearDownTestSuite() { baked_.reset(); }

    void SetUp() override {
        engine::Preferences::Close();
        game::SaveData::isFromStart = false;
        EngineTest::SetUp();
        engine::SceneObject* cameraObject = engine().CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        // The camera looks straight down, so the usual Y up vector would be parallel to the view
        // and give no orientation. Taking +Z as up fixes it, and larger z lies higher on the
        // screen.
        cameraObject->transform().SetPositionAndRotation(
            {0, 20, 0}, engine::LookRotation({0, -1, 0}, {0, 0, 1}));
    }
    void BuildLevel() {
        game::SnakeGenerator* generator = game::CreateSnakeGenerator(engine(), baked_);
        auto* level = engine().CreateObject("level001")->AddComponent<game::SnakeLevel>();
        level->snakeGenerator = generator->refAs<game::SnakeGenerator>();
        // A short snake across the board and a long one lying on it right at its middle bone.
        level->snakes.push_back(Record({{-2.4f, 0, 2}, {9.6f, 0, 2}}, 2, 0));
        // The short snake's tail starts at x = -2.4 and its seven bones are 0.8 apart, so bone 3
        // lies at x = 0, on this path. Although added second, this snake comes out at index 0, so
        // scripts address it as snake 0.
        level->snakes.push_back(Record({{0, 0, -6}, {0, 0, 8}}, 6, 1));
        Frames(1);
        level->InitSnakes();
        RunFor(0.5);
    }
    // Linear splines keep the path straight between its points, so its length is simply the
    // distance between them: from x = -2.4 to 9.6 makes the 12 that the dump test expects.
    game::SnakeProperties Record(std::vector<Vec3> points, int length, int priority) {
        auto* path = engine().CreateObject("path")->AddComponent<engine::PathSpline>();
        path->SetType(engine::SplineType::Linear);
        std::vector<engine::SplinePoint> list;
        for (Vec3 p : points) {
            list.push_back(engine::SplinePoint::At(p));
        }
        path->SetPoints(list);
        game::SnakeProperties record;
        record.path = path->refAs<engine::PathSpline>();
        record.length = length;
        record.priority = priority;
        record.canTangle = true;
        return record;
    }
    // Driver and runner are new for each call, but out and err belong to the fixture and keep
    // growing within a test. The commands must be registered before RunText reads the script.
    int Run(const std::string& script) {
        engine::HeadlessDriver driver(engine());
        engine::ScenarioRunner runner(engine(), driver, out, err);
        game::RegisterSnakeAutomation(runner);
        return runner.RunText(script, "test.scn");
    }

    std::ostringstream out;
    std::ostringstream err;
    static std::shared_ptr<game::LevelData> baked_;
};

std::shared_ptr<game::LevelData> SnakeAutomationTest::baked_;

TEST_F(SnakeAutomationTest, DumpListsEverySnakeInBuildOrder) {
    BuildLevel();
    ASSERT_EQ(Run("dump\n"), engine::ScenarioRunner::kPassed) << err.str();
    // The whole stream is parsed as one JSON value, which works because this test has run a single
    // dump and nothing else has written to out.
    const auto dump = nlohmann::json::parse(out.str());
    const auto& snakes = dump.at("dump").at("snakes");
    ASSERT_EQ(snakes.size(), 2u);
    EXPECT_EQ(snakes[0]["name"], "Snake 6");
    EXPECT_EQ(snakes[0]["priority"], 1);
    EXPECT_EQ(snakes[1]["name"], "Snake 2");
    EXPECT_EQ(snakes[1]["isInit"], true);
    EXPECT_EQ(snakes[1]["input"], 0.0);
    EXPECT_EQ(snakes[1]["isExit"], false);
    EXPECT_EQ(snakes[1]["isShakeing"], false);
    EXPECT_EQ(snakes[1]["canTangled"], true);
    EXPECT_EQ(snakes[1]["length"], 2);
    EXPECT_NEAR(snakes[1]["pathLength"].get<double>(), 12.0, 1e-4);
    // Seven bones and the head: the head starts six spacings of 0.8 along the path.
    EXPECT_NEAR(snakes[1]["head"].get<double>(), 6 * 0.8 / 12.0, 1e-5);
    EXPECT_TRUE(snakes[1]["tangledSnakes"].is_array());
}

TEST_F(SnakeAutomationTest, TapSnakeReachesThatSnakeThroughTheInputPath) {
    BuildLevel();
    const auto snakes = game::LiveSnakes(engine());
    auto* longOne = snakes[0]->object().AddComponent<TapCounter>();
    auto* shortOne = snakes[1]->object().AddComponent<TapCounter>();
    // Taps are compared with a starting count, so earlier input does not matter. The unequal
    // numbers, two taps on one snake and one on the other, would show up swapped indices.
    const int before = engine().System<engine::Input>().tapsHandled();
    ASSERT_EQ(Run("tap snake 1\ntap snake 1\ntap snake 0\n"), engine::ScenarioRunner::kPassed)
        << err.str();
    EXPECT_EQ(shortOne->taps, 2);
    EXPECT_EQ(longOne->taps, 1);
    EXPECT_EQ(engine().System<engine::Input>().tapsHandled(), before + 3);
}

TEST_F(SnakeAutomationTest, TapSnakeOutOfRangeCannotRun) {
    BuildLevel();
    // With two snakes the valid indices are 0 and 1, so 2 is the first one out of range. The error
    // names the script and its line.
    EXPECT_EQ(Run("tap snake 2\n"), engine::ScenarioRunner::kCannotRun);
    EXPECT_NE(err.str().find("test.scn:1"), std::string::npos) << err.str();
    EXPECT_EQ(Run("tap snake x\n"), engine::ScenarioRunner::kCannotRun);
}

}  // namespace
