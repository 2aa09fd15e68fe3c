#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_settings.h"
#include "game/scenes/ad_managers.h"
#include "tests/support/engine_fixture.h"

namespace {

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class AdScreenLayoutTest : public testing_support::EngineTest {};

// The full-screen ad with everything it can show at once: the tag, the kind, the art, the
// countdown, the reward notice and the close button. Each sits in its own place, on screen,
// on a tall phone and on a wide tablet alike, the tag centred over its caption.
TEST_F(AdScreenLayoutTest, NothingOnTheAdScreenCoversAnythingElse) {
    game::AddAdManagers(engine(), game::content::GameSettings{});
    const std::vector<engine::SceneObject*> found = engine().FindAll("adScreen", true);
    ASSERT_EQ(found.size(), 1u);
    engine::SceneObject* screen = found.front();
    screen->SetActive(true);
    for (engine::Transform* child : screen->transform().children()) {
        child->object().SetActive(true);
    }
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{1080, 1920}, Size{1080, 2400}, Size{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine().screen().width = size.width;
        engine().screen().height = size.height;
        const engine::UiRect whole{
            {0.0f, 0.0f}, {static_cast<float>(size.width), static_cast<float>(size.height)}};
        struct Placed {
            std::string name;
            engine::UiRect rect;
        };
        std::vector<Placed> placed;
        for (engine::Transform* child : screen->transform().children()) {
            const auto rect = engine().System<engine::UiSystem>().ScreenRect(child->object());
            ASSERT_TRUE(rect.has_value()) << child->object().name();
            EXPECT_TRUE(whole.Contains(rect->min) && whole.Contains(rect->max))
                << child->object().name();
            placed.push_back({child->object().name(), *rect});
        }
        ASSERT_GE(placed.size(), 6u);
        // The tag and the caption under it share one centre line with the screen.
        for (const Placed& p : placed) {
            if (p.name == "adTestTag" || p.name == "adKindText") {
                EXPECT_NEAR(p.rect.center().x, 0.5f * whole.max.x, 0.5f) << p.name;
            }
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                EXPECT_FALSE(Overlap(placed[i].rect, placed[j].rect))
                    << placed[i].name << " and " << placed[j].name;
            }
        }
    }
}

}  // namespace
