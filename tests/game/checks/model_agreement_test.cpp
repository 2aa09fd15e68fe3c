#include "game/checks/model_agreement.h"

#include <gtest/gtest.h>

#include "game/checks/level_player.h"
#include "game/content/level_loader.h"
#include "tests/game/checks/gameplay_fixture.h"

namespace {

// The second level of the puzzle test catalogue played through the real loop: two free snakes
// side by side, each heading up its own column.
class PlayedAgainstAModel : public testing_support::GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        RegisterGame("puzzle_levels");
    }

    // EXPECT_TRUE does not stop the function, so a failed load falls back to an empty record
    // instead of reading an empty optional.
    game::content::LevelRecord Record() const {
        const game::content::LevelLoad load =
            game::content::LoadLevelFile(levels_ / "level002.json");
        EXPECT_TRUE(load.level) << load.error;
        return load.level.value_or(game::content::LevelRecord{});
    }

    game::PlayOut Play(const game::content::LevelRecord& model) {
        const std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(model);
        EXPECT_TRUE(board);
        game::LevelPlayer player(engine_);
        return player.Play(false, 2, game::Player::Careful, board ? &*board : nullptr);
    }

    std::filesystem::path levels_ =
        testing_support::SourceDir() / "tests/scenarios/data/puzzle_levels";
};

TEST_F(PlayedAgainstAModel, ItsOwnModelAgreesAtTheStartAndAfterEveryExit) {
    const game::PlayOut outcome = Play(Record());
    EXPECT_TRUE(outcome.cleared) << outcome.reason;
    EXPECT_TRUE(outcome.disagreements.empty()) << outcome.disagreements.front();
}

TEST_F(PlayedAgainstAModel, AModelOfAnotherBoardIsCaughtOut) {
    // The model believes the second snake lies across the first one's column, ahead of its head.
    game::content::LevelRecord wrong = Record();
    wrong.snakes[1].path.points = {{-8, 4}, {-7, 4}, {-6, 4}, {-5, 4}, {-4, 4}, {-3, 4},
                                   {-2, 4}, {-1, 4}, {0, 4},  {1, 4},  {2, 4}};
    const game::PlayOut outcome = Play(wrong);
    const std::vector<std::string> expected = {
        "at the start, snake 1: body collider 0 lies elsewhere than in the model",
        "at the start, snake 0: the game says may leave (tangled with none), the model blocked "
        "(tangled with none)",
    };
    ASSERT_GE(outcome.disagreements.size(), expected.size());
    EXPECT_EQ(outcome.disagreements[0], expected[0]);
    EXPECT_EQ(outcome.disagreements[1], expected[1]);
}

// Old level 43, whose snake 4 is a decoy: its way is blocked and a tap slides it up to snake 7.
class PlayedCarelessly : public testing_support::GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        RegisterGame("knot_levels");
    }
    game::PlayOut Play(game::Player player, const game::content::LevelRecord& model) {
        const std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(model);
        EXPECT_TRUE(board);
        game::LevelPlayer levelPlayer(engine_);
        return levelPlayer.Play(false, 1, player, board ? &*board : nullptr);
    }
    static game::content::LevelRecord Record() {
        const game::content::LevelLoad load = game::content::LoadLevelFile(
            testing_support::SourceDir() / "tests/scenarios/data/knot_levels/level001.json");
        EXPECT_TRUE(load.level) << load.error;
        return load.level.value_or(game::content::LevelRecord{});
    }
};

TEST_F(PlayedCarelessly, TapsEveryDecoyAndAgreesWithItsOwnModelAfterEveryTap) {
    const game::PlayOut out = Play(game::Player::Careless, Record());
    EXPECT_TRUE(out.cleared) << out.reason;
    EXPECT_GT(out.carelessTaps, 0);
    // At the start and after every tap but the last, which clears the board.
    EXPECT_EQ(out.comparisons, out.taps);
    EXPECT_TRUE(out.disagreements.empty()) << out.disagreements.front();
}

TEST_F(PlayedCarelessly, CatchesAModelThatLaysASlidSnakeElsewhere) {
    // The model bends snake 4's path a little ahead of its head: where it rests at home, and
    // what blocks it, are the same, but where a slide takes it is not.
    game::content::LevelRecord wrong = Record();
    for (std::size_t p = 9; p < wrong.snakes[4].path.points.size(); ++p) {
        wrong.snakes[4].path.points[p].x += 0.3f;
    }
    const game::PlayOut careful = Play(game::Player::Careful, wrong);
    EXPECT_TRUE(careful.disagreements.empty()) << careful.disagreements.front();
    const game::PlayOut careless = Play(game::Player::Careless, wrong);
    ASSERT_FALSE(careless.disagreements.empty());
    EXPECT_NE(careless.disagreements.front().find("snake 4: away from home, body collider"),
              std::string::npos)
        << careless.disagreements.front();
}

}  // namespace
