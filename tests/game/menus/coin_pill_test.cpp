/*
 * Checks that a pill's width follows the digits in its child text as the frames run, with a lower
 * limit, and that it narrows again when the number gets shorter.
 */
#include "game/menus/coin_pill.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace {

class CoinPillTest : public testing_support::EngineTest {};

TEST_F(CoinPillTest, ThePillGrowsWithItsNumberAndNeverShrinksBelowItsSmallestSize) {
    engine::SceneObject* pill = engine().CreateObject("coinsTextPill");
    auto* rect = pill->AddComponent<engine::RectTransform>();
    auto* number =
        engine().CreateObject("coinsText", &pill->transform())->AddComponent<engine::Text>();
    number->fontSize = 60.0f;
    auto* sizing = pill->AddComponent<game::CoinPill>();
    sizing->number = number->refAs<engine::Text>();
    sizing->fixedWidth = 150.0f;
    sizing->minWidth = 260.0f;

    // Expected widths are 150 + 37.2 per digit, but at least 260: "90" comes to 224.4 and is
    // raised to 260, while "900" comes to 261.6 and stands.
    struct Case {
        const char* text;
        float width;
    };
    // A digit is 0.62 of the face's size: 37.2 units at 60.
    for (const Case c : {Case{"0", 260.0f}, Case{"90", 260.0f}, Case{"900", 261.6f},
                         Case{"1000", 298.8f}, Case{"1234567", 410.4f}, Case{"5", 260.0f}}) {
        number->SetText(c.text);
        Frames(1);
        EXPECT_NEAR(rect->sizeDelta.x, c.width, 0.01f) << c.text;
    }
}

}  // namespace
