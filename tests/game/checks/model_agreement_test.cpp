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
        return player.Play(false, 2, board ? &*board : nullptr);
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

}  // namespace
