#include "game/scenes/level_objects.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/spline/path_spline.h"
#include "game/levelplay/snake_level.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::content::LevelRecord;

class LevelObjectsTest : public testing_support::EngineTest {};

LevelRecord Level(int snakes, int walls, int traps, int totalMoves = 0) {
    LevelRecord level;
    for (int s = 0; s < snakes; ++s) {
        game::content::SnakeRecord snake;
        const float x = static_cast<float>(s);
        snake.path.points = {{x, -2.0f}, {x, -1.0f}, {x, 0.0f}};
        snake.length = 2 + s;
        level.snakes.push_back(snake);
    }
    for (int w = 0; w < walls; ++w) {
        level.walls.push_back({{0.0f, 8.0f + static_cast<float>(w)}, {4.0f, 0.5f}});
    }
    for (int t = 0; t < traps; ++t) {
        level.traps.push_back({0.5f, {{-3.0f, 3.0f}, {3.0f, 3.0f}}});
    }
    level.totalMoves = totalMoves;
    return level;
}

// A catalogue of hundreds of levels lays out only what is played; the records a level is laid
// out from are the scene's own, so a catalogue swapped while the scene plays cannot pull them
// away (the sanitizer build sees a read of freed records).
TEST_F(LevelObjectsTest, ALevelIsLaidOutOnlyWhenFirstShownFromTheScenesOwnRecords) {
    std::vector<engine::Ref<game::SnakeLevel>> levels;
    {
        auto records = std::make_shared<game::content::LevelList>();
        for (const LevelRecord& record : {Level(2, 1, 0), Level(1, 0, 1, 7), Level(3, 2, 2)}) {
            records->Add(record);
        }
        levels = game::BuildLevelObjects(engine(), std::move(records), "Level ", true, nullptr);
    }
    ASSERT_EQ(levels.size(), 3u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const game::SnakeLevel& level = *levels[i];
        EXPECT_EQ(level.object().name(), "Level " + std::to_string(i + 1));
        EXPECT_FALSE(level.object().activeSelf());
        EXPECT_TRUE(level.isBossLevel);
        EXPECT_TRUE(level.snakes.empty());
        EXPECT_TRUE(level.transform().children().empty());
    }

    struct Shown {
        std::size_t level;
        std::size_t snakes;
        // The field, a path per snake, one per wall, two per trap (jaws and route).
        std::size_t objects;
    };
    for (const Shown shown : {Shown{2, 3, 10}, Shown{0, 2, 4}}) {
        SCOPED_TRACE("level " + std::to_string(shown.level + 1));
        game::SnakeLevel& level = *levels[shown.level];
        for (int twice = 0; twice < 2; ++twice) {
            level.BuildContent();
            ASSERT_EQ(level.snakes.size(), shown.snakes);
            EXPECT_EQ(level.transform().children().size(), shown.objects);
        }
        for (std::size_t s = 0; s < shown.snakes; ++s) {
            const engine::PathSpline* path = level.snakes[s].path.get();
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(&path->transform().parent()->object(), &level.object());
            ASSERT_EQ(path->pointCount(), 3);
            EXPECT_FLOAT_EQ(path->GetPoints().front().position.x, static_cast<float>(s));
            EXPECT_EQ(level.snakes[s].length, 2 + static_cast<int>(s));
        }
    }
    EXPECT_TRUE(levels[1]->snakes.empty());
    EXPECT_TRUE(levels[1]->transform().children().empty());
    EXPECT_EQ(levels[1]->record, nullptr);
    levels[1]->BuildContent();
    ASSERT_NE(levels[1]->record, nullptr);
    EXPECT_EQ(levels[1]->totalMoves, 7);  // a boss level's budget comes with its record
}

// Going from level to level in one scene holds one level's layout, not every level played: a
// level that leaves the board gives back what it laid out, and lays it out again when it
// comes back.
TEST_F(LevelObjectsTest, ALevelThatLeavesTheBoardGivesBackItsLayout) {
    auto records = std::make_shared<game::content::LevelList>();
    for (const LevelRecord& record : {Level(2, 1, 0), Level(4, 2, 2), Level(3, 0, 1)}) {
        records->Add(record);
    }
    const std::vector<engine::Ref<game::SnakeLevel>> levels =
        game::BuildLevelObjects(engine(), std::move(records), "Level ", false, nullptr);
    // Objects in the scene with each level shown, the first time round.
    std::vector<std::size_t> firstRound;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t shown = 0; shown < levels.size(); ++shown) {
            for (std::size_t i = 0; i < levels.size(); ++i) {
                if (i == shown) {
                    levels[i]->BuildContent();
                } else {
                    levels[i]->ReleaseContent();
                }
            }
            Frames(1);
            if (round == 0) {
                firstRound.push_back(engine().objectCount());
            } else {
                EXPECT_EQ(engine().objectCount(), firstRound[shown]) << "round " << round;
            }
            EXPECT_EQ(levels[shown]->snakes.size(), shown == 0 ? 2u : shown == 1 ? 4u : 3u);
            for (std::size_t i = 0; i < levels.size(); ++i) {
                if (i != shown) {
                    EXPECT_TRUE(levels[i]->snakes.empty());
                    EXPECT_TRUE(levels[i]->traps.empty());
                    EXPECT_TRUE(levels[i]->transform().children().empty());
                }
            }
        }
    }
    // Each level shown alone: the largest, with its traps, holds the most.
    EXPECT_GT(firstRound[1], firstRound[0]);
    EXPECT_GT(firstRound[1], firstRound[2]);
    ASSERT_EQ(levels[2]->traps.size(), 1u);
    EXPECT_NE(levels[2]->traps[0].get(), nullptr);
}

}  // namespace
