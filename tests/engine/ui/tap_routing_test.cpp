#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/tap_blocker.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;

// Taps go through the real input phase of the frame; the board is stood in for by the world tap
// handler, which records what reaches it.
class TapRoutingTest : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(540, 960);
        ui();
        engine().System<engine::Input>().AddWorldPicker(0, [this](Vec2 p) {
            boardTaps.push_back(p);
            return true;
        });
    }

    engine::Button* MakeButton(engine::SceneObject* parent, const char* name, Vec2 anchor,
                               Vec2 size) {
        auto* object = Element(parent, name, anchor, size);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        button->onClick.AddPersistentListener([this, name] { clicks.emplace_back(name); });
        return button;
    }

    void Tap(Vec2 point) {
        engine().System<engine::Input>().QueueTap(point);
        Frames(1);
    }

    std::vector<Vec2> boardTaps;
    std::vector<std::string> clicks;
};

TEST_F(TapRoutingTest, TapOnButtonClicksItAndNeverReachesTheBoard) {
    auto* pause = MakeButton(canvasObject, "pauseBtn", {0.5f, 0.5f}, {300, 120});
    // The caption covers the button but takes no taps, so the press goes through it.
    auto* caption = engine().CreateObject("caption", &pause->transform());
    caption->AddComponent<engine::RectTransform>()->SetStretch();
    caption->AddComponent<engine::Text>()->SetText("Pause");
    Frames(1);

    Tap(CenterOf(&pause->object()));
    EXPECT_EQ(clicks, std::vector<std::string>({"pauseBtn"}));
    EXPECT_TRUE(boardTaps.empty());

    Tap({10.0f, 10.0f});
    EXPECT_EQ(boardTaps.size(), 1u);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TapRoutingTest, BlockingPanelSwallowsTapsUntilHidden) {
    auto* under = MakeButton(canvasObject, "restartBtn", {0.5f, 0.5f}, {300, 120});
    auto* panel = engine().CreateObject("pausePanel", &canvasObject->transform());
    panel->AddComponent<engine::RectTransform>()->SetStretch();
    panel->AddComponent<engine::TapBlocker>();
    Frames(1);
    const Vec2 onButton = CenterOf(&under->object());

    Tap(onButton);
    Tap({30.0f, 900.0f});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(boardTaps.empty());
    EXPECT_EQ(ui().tapsConsumed(), 2);

    panel->SetActive(false);
    Tap(onButton);
    Tap({30.0f, 900.0f});
    EXPECT_EQ(clicks, std::vector<std::string>({"restartBtn"}));
    EXPECT_EQ(boardTaps.size(), 1u);
}

TEST_F(TapRoutingTest, ImagePanelBlocksOnlyWhileItIsARaycastTarget) {
    auto* panel = engine().CreateObject("failPanel", &canvasObject->transform());
    panel->AddComponent<engine::RectTransform>()->SetStretch();
    auto* image = panel->AddComponent<engine::Image>();
    Frames(1);
    Tap({270.0f, 480.0f});
    EXPECT_TRUE(boardTaps.empty());

    image->raycastTarget = false;
    Tap({270.0f, 480.0f});
    EXPECT_EQ(boardTaps.size(), 1u);
}

TEST_F(TapRoutingTest, TopmostElementDecidesBetweenOverlappingButtons) {
    // Later siblings draw over earlier ones; a later canvas with a higher order draws over both.
    MakeButton(canvasObject, "back", {0.5f, 0.5f}, {400, 400});
    auto* front = MakeButton(canvasObject, "front", {0.5f, 0.5f}, {200, 200});
    Frames(1);
    const Vec2 middle = CenterOf(&front->object());
    Tap(middle);
    EXPECT_EQ(clicks, std::vector<std::string>({"front"}));

    front->interactable = false;  // still on top, so it keeps the tap without a click
    Tap(middle);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(boardTaps.empty());

    auto* overlayObject = engine().CreateObject("overlay");
    overlayObject->AddComponent<engine::Canvas>()->sortingOrder = 5;
    MakeButton(overlayObject, "overlayBtn", {0.5f, 0.5f}, {100, 100});
    // Created later but ordered below: the first canvas stays on top.
    auto* lowObject = engine().CreateObject("low");
    lowObject->AddComponent<engine::Canvas>()->sortingOrder = -1;
    MakeButton(lowObject, "lowBtn", {0.5f, 0.5f}, {600, 600});
    Frames(1);
    Tap(middle);
    EXPECT_EQ(clicks, std::vector<std::string>({"front", "overlayBtn"}));
}

TEST_F(TapRoutingTest, ButtonDestroyedByItsOwnClickIsSafe) {
    auto* button = MakeButton(canvasObject, "Play", {0.5f, 0.5f}, {300, 120});
    engine::SceneObject* object = &button->object();
    button->onClick.AddListener([this, object] { engine().Destroy(object); });
    Frames(1);
    const Vec2 at = CenterOf(object);
    Tap(at);
    Tap(at);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(boardTaps.size(), 1u);
}

TEST_F(TapRoutingTest, ScrolledOutRowsCannotBeTapped) {
    auto* listObject = Element(canvasObject, "levels", {0.5f, 0.0f}, {1000, 600}, {0, 0});
    auto* list = listObject->AddComponent<engine::ScrollList>();
    listObject->AddComponent<engine::TapBlocker>();
    list->cellSize = {900, 100};
    list->spacing = {0, 20};
    list->padding = 10;
    std::vector<engine::Button*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(MakeButton(listObject, "row", {0.0f, 0.0f}, {10, 10}));
        rows.back()->onClick.AddListener([this, i] { clicks.push_back(std::to_string(i)); });
    }
    Frames(1);
    // 10 rows of 100 with 20 between and 10 of padding: 1200 tall in a 600 tall view.
    EXPECT_FLOAT_EQ(list->ContentHeight(), 1200.0f);
    ASSERT_TRUE(ui().ScreenRect(rows[0]->object()).has_value());
    const engine::UiRect row0 = *ui().ScreenRect(rows[0]->object());
    EXPECT_FLOAT_EQ(row0.min.y, 5.0f);  // padding 10 at scale 0.5
    EXPECT_FLOAT_EQ(row0.size().x, 450.0f);

    // Row 6 starts at 10 + 6 * 120 = 730, below the 600 tall view.
    const Vec2 row6 = ui().ScreenRect(rows[6]->object())->center();
    Tap(row6);
    EXPECT_EQ(clicks, std::vector<std::string>());
    EXPECT_EQ(boardTaps.size(), 1u);  // below the list's rectangle: the board gets it

    // Wheel down by 300 canvas units (150 pixels): row 6 now sits at 430..530.
    EXPECT_TRUE(ui().Scroll(row0.center(), 150.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 300.0f);
    Tap(ui().ScreenRect(rows[6]->object())->center());
    EXPECT_EQ(clicks, std::vector<std::string>({"row", "6"}));

    // Scrolling past the end stops at the last row.
    ui().Scroll(row0.center(), 10000.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1200.0f - 600.0f);
}

TEST_F(TapRoutingTest, AListScrollsARowIntoTheMiddleOfItsView) {
    auto* listObject = Element(canvasObject, "levels", {0.5f, 0.0f}, {1000, 600}, {0, 0});
    auto* list = listObject->AddComponent<engine::ScrollList>();
    list->columns = 2;
    list->cellSize = {400, 100};
    list->spacing = {20, 20};
    list->padding = 10;
    std::vector<engine::SceneObject*> cells;
    for (int i = 0; i < 20; ++i) {
        cells.push_back(Element(listObject, "cell", {0.0f, 0.0f}, {10, 10}));
    }
    // 10 rows of 100 with 20 between and 10 of padding: 1200 tall in a 600 tall view.
    struct Case {
        int child;
        float scroll;
    };
    const Case cases[] = {
        {1, 0.0f},     // the first row: nothing to scroll
        {12, 480.0f},  // row 6 starts at 730; its middle, 780, comes to the view's, 300
        {19, 600.0f},  // the last row: as far as the content goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        list->ScrollBy(250.0f);
        list->ScrollToShow(c.child);
        const std::optional<engine::UiRect> cell = ui().ScreenRect(*cells[c.child]);
        ASSERT_TRUE(cell.has_value());
        EXPECT_FLOAT_EQ(list->scrollPosition(), c.scroll);
        const engine::UiRect view = *ui().ScreenRect(*listObject);
        EXPECT_GE(cell->min.y, view.min.y);
        EXPECT_LE(cell->max.y, view.max.y);
    }
}

}  // namespace
