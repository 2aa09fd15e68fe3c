#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "game/bootstrap/game_context_system.h"
#include "game/levelplay/level_progress.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/menus/board_fit.h"
#include "game/menus/camera_manager.h"
#include "game/puzzle/board.h"
#include "game/puzzle/body_layout.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "sdk/ads/ad_simulator.h"
#include "tests/game/checks/gameplay_fixture.h"

namespace {

using engine::Vec2;

struct Aspect {
    const char* name;
    int width;
    int height;
};

// Something of the board the player must see: a disc on the board.
struct Shown {
    std::string what;
    Vec2 centre;
    float radius;
};

std::vector<Shown> ThingsToSee(const game::content::LevelRecord& record,
                               const game::puzzle::Board& board) {
    std::vector<Shown> things;
    for (int i = 0; i < board.size(); ++i) {
        const game::puzzle::BoardSnake& snake = board.snake(i);
        const std::string who = "snake " + std::to_string(i);
        for (const game::puzzle::Circle& part : snake.body) {
            things.push_back({who + " body", part.centre, part.radius});
        }
        // The tail tip lies at the start of the path.
        const auto& path = record.snakes[static_cast<std::size_t>(snake.recordIndex)].path;
        things.push_back({who + " tail", path.points.front(), 0.1f});
        if (!snake.way.empty()) {
            things.push_back({who + " way", snake.way.front().to, 0.0f});
        }
    }
    for (std::size_t t = 0; t < record.traps.size(); ++t) {
        for (const Vec2 point : record.traps[t].route) {
            things.push_back(
                {"trap " + std::to_string(t) + " route", point, game::puzzle::kTrapRadius});
        }
    }
    return things;
}

// How far a disc on the screen stays from a rectangle: negative when they overlap.
float Gap(Vec2 centre, float radius, const engine::UiRect& rect) {
    const Vec2 nearest = glm::clamp(centre, rect.min, rect.max);
    return glm::length(centre - nearest) - radius;
}

// Every shipped level, framed as the gameplay scene frames it on a 9:16, 9:19.5, 9:21 and 3:4
// screen with the boss level's moves and a bottom banner showing: nothing of the board the
// player must see (bodies, tail tips, trap routes, the start of each way out) lies under the
// interface the live scene lays out, or off the screen.
class BoardFitCatalogueTest : public testing_support::GameplayTest {};

TEST_F(BoardFitCatalogueTest, EveryShippedLevelStaysClearOfTheInterfaceOnEveryScreenShape) {
    RegisterGame(testing_support::SourceDir() / "content/levels");
    const game::SavedProgress boss = game::ProgressFor(true, 1);
    game::SaveData::TangleSnakeLevel(boss.level);
    game::SaveData::SnakeBossLevel(boss.boss);
    game::SaveData::isBossAlertShown(true);
    game::SaveData::isFromStart = true;
    ASSERT_TRUE(engine_.scenes().LoadSceneAsync(game::kGamePlayScene));
    for (int frame = 0; frame < 30; ++frame) {
        engine_.Step(1.0 / 60.0);
    }
    engine_.System<sdk::AdSimulator>().SetBanner("check", true,
                                                 sdk::AdSimulator::BannerRow::Bottom);
    const auto& catalogue = *engine_.System<game::GameContextSystem>().context->catalogue;
    std::vector<const game::content::LevelRecord*> records;
    for (const auto& level : catalogue.levels) {
        records.push_back(&level);
    }
    for (const auto& level : catalogue.bossLevels) {
        records.push_back(&level);
    }
    ASSERT_EQ(records.size(), 220u);

    for (const Aspect aspect : {Aspect{"9:16", 540, 960}, Aspect{"9:19.5", 540, 1170},
                                Aspect{"9:21", 540, 1260}, Aspect{"3:4", 720, 960}}) {
        SCOPED_TRACE(aspect.name);
        engine_.screen().width = aspect.width;
        engine_.screen().height = aspect.height;
        engine_.Step(1.0 / 60.0);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        const auto* fit = camera->GetComponent<game::BoardFit>();
        ASSERT_TRUE(fit);
        const std::vector<engine::UiRect> covered = fit->Covered();
        // The top bar, the moves, the hint button, the coin pill and the banner.
        ASSERT_EQ(covered.size(), 7u);
        const game::FreeRows rows = fit->Rows();
        const float minSize =
            camera->GetComponent<game::CameraManager>()->FittedSize(engine_.screen());
        int zoomedOut = 0;
        for (const game::content::LevelRecord* record : records) {
            SCOPED_TRACE(record->file.string());
            const std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(*record);
            ASSERT_TRUE(board.has_value());
            const game::BoardView view = game::FitBoardView(
                game::AreaToShow(*board), engine_.screen(), rows, minSize, game::BoardFit::kMargin);
            zoomedOut += view.orthographicSize > minSize ? 1 : 0;
            camera->orthographicSize = view.orthographicSize;
            camera->transform().SetPosition({view.centre.x, 30.0f, view.centre.y});
            const float pixelsPerUnit =
                static_cast<float>(aspect.height) / (2.0f * view.orthographicSize);
            for (const Shown& thing : ThingsToSee(*record, *board)) {
                const Vec2 at =
                    Vec2(camera->WorldToScreenPoint({thing.centre.x, 0.0f, thing.centre.y}));
                const float radius = thing.radius * pixelsPerUnit;
                EXPECT_TRUE(at.x - radius >= 0.0f && at.x + radius <= aspect.width &&
                            at.y - radius >= 0.0f && at.y + radius <= aspect.height)
                    << thing.what << " is off the screen";
                for (std::size_t r = 0; r < covered.size(); ++r) {
                    EXPECT_GE(Gap(at, radius, covered[r]), 0.0f)
                        << thing.what << " lies under interface rectangle " << r;
                }
            }
        }
        // Not every board needs more room than the camera fit gives.
        EXPECT_LT(zoomedOut, static_cast<int>(records.size())) << aspect.name;
    }
}

}  // namespace
