#include <string>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::UiRect;
using engine::Vec2;

struct LayoutCase {
    const char* name;
    int width;
    int height;
    float match;
    // Expected screen rectangles (pixels) of the four elements built in the test.
    UiRect topCentre;
    UiRect insetPanel;
    UiRect bottomRight;
    UiRect rowInPanel;
};

// Worked out by hand from the reference resolution 1080 x 1920:
// half-size portrait (scale 0.5), a taller phone fitted by width (canvas 1080 x 2400) and a wide
// window fitted by height (canvas 2160 x 1920).
const LayoutCase kCases[] = {
    {"HalfSizePortrait",
     540,
     960,
     0.5f,
     {{170, 25}, {370, 75}},
     {{20, 20}, {520, 940}},
     {{425, 885}, {525, 945}},
     {{45, 430}, {495, 530}}},
    {"TallPhoneMatchWidth",
     1080,
     2400,
     0.0f,
     {{340, 50}, {740, 150}},
     {{40, 40}, {1040, 2360}},
     {{850, 2250}, {1050, 2370}},
     {{90, 1100}, {990, 1300}}},
    {"WideWindowMatchHeight",
     2160,
     1920,
     1.0f,
     {{880, 50}, {1280, 150}},
     {{40, 40}, {2120, 1880}},
     {{1930, 1770}, {2130, 1890}},
     {{90, 860}, {2070, 1060}}},
};

using PlacementTest = ui_testing::UiTest;

class LayoutTest : public ui_testing::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

void ExpectRect(const UiRect& expected, const std::optional<UiRect>& actual, const char* what) {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(expected.min.x, actual->min.x, 0.01f) << what;
    EXPECT_NEAR(expected.min.y, actual->min.y, 0.01f) << what;
    EXPECT_NEAR(expected.max.x, actual->max.x, 0.01f) << what;
    EXPECT_NEAR(expected.max.y, actual->max.y, 0.01f) << what;
}

TEST_P(LayoutTest, ElementsLandWhereTheirAnchorsSay) {
    const LayoutCase& c = GetParam();
    // Start at another size: the layout must follow the window, not remember the first one.
    SetScreen(1080, 1920);
    canvas->expand = false;
    canvas->matchWidthOrHeight = c.match;
    auto* top = Element(canvasObject, "top", {0.5f, 0.0f}, {400, 100}, {0, 50});
    auto* panel = engine().CreateObject("panel", &canvasObject->transform());
    panel->AddComponent<engine::RectTransform>()->SetStretch(40.0f);
    auto* corner = Element(canvasObject, "corner", {1.0f, 1.0f}, {200, 120}, {-30, -30});
    auto* row = engine().CreateObject("row", &panel->transform());
    auto* rowRect = row->AddComponent<engine::RectTransform>();
    rowRect->anchorMin = {0.0f, 0.5f};
    rowRect->anchorMax = {1.0f, 0.5f};
    rowRect->sizeDelta = {-100.0f, 200.0f};
    Frames(1);

    SetScreen(c.width, c.height);
    ExpectRect(c.topCentre, ui().ScreenRect(*top), "top centre");
    ExpectRect(c.insetPanel, ui().ScreenRect(*panel), "inset panel");
    ExpectRect(c.bottomRight, ui().ScreenRect(*corner), "bottom right");
    ExpectRect(c.rowInPanel, ui().ScreenRect(*row), "row in panel");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// An expanding canvas (the default) never has less than the reference along either axis, so a
// layout made for 1080 x 1920 stays whole on every window; the spare room goes to one axis.
TEST_F(PlacementTest, ExpandingCanvasKeepsTheWholeReferenceOnScreen) {
    struct Case {
        int width;
        int height;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},    // the reference aspect: exactly the reference
        {1080, 2400, 1.0f, {1080, 2400}},  // a taller phone gains height
        {450, 1000, 450.0f / 1080.0f, {1080, 2400}},
        {1536, 2048, 1.6f / 1.5f, {1440, 1920}},  // a tablet gains width
        {2160, 1920, 1.0f, {2160, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetScreen(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(engine().screen()), c.scale, 1e-4f);
        const engine::UiNode root = canvas->RootNode(engine().screen());
        EXPECT_NEAR(root.rect.size().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(root.rect.size().y, c.canvasSize.y, 0.05f);
    }
}

TEST_F(PlacementTest, TransformScaleScalesElementAndChildrenAboutThePivot) {
    SetScreen(1080, 1920);
    // Pivot at the top-left corner, so scaling grows the element right and down.
    auto* box = Element(canvasObject, "box", {0.0f, 0.0f}, {200, 100}, {100, 100});
    auto* inner = Element(box, "inner", {1.0f, 1.0f}, {50, 50});
    box->transform().SetLocalScale({2.0f, 2.0f, 1.0f});

    ExpectRect({{100, 100}, {500, 300}}, ui().ScreenRect(*box), "box");
    // inner: 50 x 50 around the box's bottom-right corner (pivot (1,1) puts it inside).
    ExpectRect({{400, 200}, {500, 300}}, ui().ScreenRect(*inner), "inner");
}

TEST_F(PlacementTest, ObjectOutsideAnyCanvasHasNoRect) {
    auto* loose = engine().CreateObject("loose");
    loose->AddComponent<engine::RectTransform>();
    EXPECT_FALSE(ui().ScreenRect(*loose).has_value());
}

}  // namespace
