/*
 * Builds small interfaces on a test canvas, paints them into a painter that only records, and
 * compares the records with values worked out by hand. Each test adds elements through the
 * fixture, calls ui().Paint(painter) and reads painter.calls. That list grows with each paint, so
 * a test that paints twice clears it in between. With one pixel per canvas unit, element sizes can
 * be used directly as expected pixels, and text widths come from the recorder's own rule, so no
 * font affects the results.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec4;

// Records what the interface asks to draw. Text is measured as 0.5 x size per character wide and
// size tall, which is enough to check alignment.
class RecordingPainter : public engine::UiPainter {
  public:
    // For a rectangle or clip, a and b are opposite corners. A circle or pie keeps its centre in
    // a, and a text its top-left corner. Whatever a call has no use for stays zero or empty.
    struct Call {
        std::string what;
        Vec2 a{0.0f};
        Vec2 b{0.0f};
        float value = 0.0f;  // rounding, radius, pixel size or end angle
        Vec4 color{0.0f};
        // Holds the drawn text, or for a convex shape its number of corners as digits.
        std::string text;
    };
    std::vector<Call> calls;

    void FillRect(Vec2 min, Vec2 max, Vec4 color, float rounding) override {
        calls.push_back({"rect", min, max, rounding, color, {}});
    }
    void StrokeRect(Vec2 min, Vec2 max, Vec4 color, float rounding, float) override {
        calls.push_back({"stroke", min, max, rounding, color, {}});
    }
    void FillCircle(Vec2 center, float radius, Vec4 color) override {
        calls.push_back({"circle", center, {}, radius, color, {}});
    }
    // The radius goes into b.x because value already holds the end angle. The start angle is not
    // kept.
    void FillPie(Vec2 center, float radius, float, float endAngle, Vec4 color) override {
        calls.push_back({"pie", center, {radius, 0.0f}, endAngle, color, {}});
    }
    void FillConvex(const Vec2* points, int count, Vec4 color) override {
        // A triangle's three corners: a and b are the first two, value the third's y.
        calls.push_back({"convex", points[0], count > 1 ? points[1] : Vec2{0.0f},
                         count > 2 ? points[2].y : 0.0f, color, std::to_string(count)});
    }
    void Line(Vec2, Vec2, Vec4, float) override {}
    void Text(Vec2 topLeft, float pixelSize, Vec4 color, std::string_view text, bool) override {
        calls.push_back({"text", topLeft, {}, pixelSize, color, std::string(text)});
    }
    // Several lines measure as the window backend does: the widest line, one size per line.
    Vec2 MeasureText(float pixelSize, std::string_view text, bool) override {
        std::size_t widest = 0;
        float lines = 0.0f;
        // The test is <= so that empty text still counts as one line, as does the empty line after
        // a final newline. "a\n\nbc" at size 40 has three lines, the widest of 2 characters, and
        // measures 40 by 120.
        for (std::size_t start = 0; start <= text.size(); lines += 1.0f) {
            // On the last line find returns npos, which min turns into the end of the text; start
            // then passes size and the loop stops.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            widest = std::max(widest, end - start);
            start = end + 1;
        }
        return {0.5f * pixelSize * static_cast<float>(widest), pixelSize * lines};
    }
    void PushClip(Vec2 min, Vec2 max) override { calls.push_back({"clip", min, max, 0, {}, {}}); }
    void PopClip() override { calls.push_back({"unclip", {}, {}, 0, {}, {}}); }

    // Keeps only the kinds of call, in order, so one assertion can check both their number and
    // their nesting before a test indexes into calls.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            out.push_back(c.what);
        }
        return out;
    }
};

class PaintTest : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(1080, 1920);  // one pixel per canvas unit
    }
    // Anchored at (0, 0), an image placed directly on the canvas starts at the origin, so its far
    // corner equals its size.
    engine::Image* ImageAt(engine::SceneObject* parent, const char* name, Vec2 size) {
        return Element(parent, name, {0.0f, 0.0f}, size)->AddComponent<engine::Image>();
    }
    RecordingPainter painter;
};

// Six images are made and four must be painted. The recorder knows no object names, so each
// visible image has its own colour to be told apart by.
TEST_F(PaintTest, DrawsInHierarchyOrderAndSkipsWhatIsHidden) {
    auto* back = ImageAt(canvasObject, "back", {100, 100});
    back->color = {1, 0, 0, 1};
    auto* hidden = ImageAt(&back->object(), "hidden", {10, 10});
    // Hiding is tried in two ways: here the whole object is inactive, while "disabled" below stays
    // active and only its image component is switched off.
    hidden->object().SetActive(false);
    auto* child = ImageAt(&back->object(), "child", {20, 20});
    child->color = {0, 1, 0, 1};
    auto* disabled = ImageAt(canvasObject, "disabled", {10, 10});
    disabled->SetEnabled(false);
    auto* front = ImageAt(canvasObject, "front", {50, 50});
    front->color = {0, 0, 1, 1};
    auto* second = engine().CreateObject("second");
    // This canvas is created last but must be painted first, which shows that the sorting order
    // outranks the order of creation.
    second->AddComponent<engine::Canvas>()->sortingOrder = -1;
    ImageAt(second, "under", {5, 5})->color = {1, 1, 1, 1};

    ui().Paint(painter);
    ASSERT_EQ(painter.calls.size(), 4u);
    EXPECT_EQ(painter.calls[0].color, Vec4(1, 1, 1, 1));  // lower sorting order first
    EXPECT_EQ(painter.calls[1].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(painter.calls[2].color, Vec4(0, 1, 0, 1));
    EXPECT_EQ(painter.calls[3].color, Vec4(0, 0, 1, 1));
}

TEST_F(PaintTest, ATrianglePointsRightAcrossItsRectangle) {
    auto* play = ImageAt(canvasObject, "play", {40, 60});
    play->sprite.shape = engine::ImageShape::Triangle;
    play->color = {1, 1, 1, 1};
    ui().Paint(painter);
    ASSERT_EQ(painter.Sequence(), std::vector<std::string>({"convex"}));
    const RecordingPainter::Call& c = painter.calls[0];
    EXPECT_EQ(c.text, "3");
    EXPECT_EQ(c.a, Vec2(0, 0));    // the base's top
    EXPECT_EQ(c.b, Vec2(40, 30));  // the tip, half way down the right edge
    EXPECT_FLOAT_EQ(c.value, 60.0f);
}

// The clip carries the fill amount: 0.25 x 400 gives a clip 100 wide. The shape itself keeps its
// full width, so its corner rounding does not change with the amount.
TEST_F(PaintTest, HorizontalFillClipsTheShapeToItsAmount) {
    auto* bar = ImageAt(canvasObject, "fillBar", {400, 40});
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->sprite.shape = engine::ImageShape::RoundedRectangle;
    bar->sprite.cornerRadius = 20;
    bar->fillAmount = 0.25f;
    ui().Paint(painter);
    ASSERT_EQ(painter.Sequence(), std::vector<std::string>({"clip", "rect", "unclip"}));
    EXPECT_EQ(painter.calls[0].b, Vec2(100, 40));
    EXPECT_EQ(painter.calls[1].b, Vec2(400, 40));  // the whole rounded bar, clipped
    EXPECT_FLOAT_EQ(painter.calls[1].value, 20.0f);

    painter.calls.clear();
    // Taken as it stands, 1.7 x 400 = 680 measured from the right edge would start the clip at
    // -280. Clamped to 1, it covers exactly 0 to 400.
    bar->fillAmount = 1.7f;  // clamped
    bar->fillFromRight = true;
    ui().Paint(painter);
    EXPECT_EQ(painter.calls[0].a, Vec2(0, 0));
    EXPECT_EQ(painter.calls[0].b, Vec2(400, 40));

    painter.calls.clear();
    // An empty bar must leave no calls at all, not even a clip and unclip around nothing.
    bar->fillAmount = 0.0f;
    ui().Paint(painter);
    EXPECT_TRUE(painter.calls.empty());
}

TEST_F(PaintTest, RadialFillSweepsClockwiseFromTheTop) {
    auto* dial = ImageAt(canvasObject, "timer", {100, 100});
    dial->sprite.shape = engine::ImageShape::Circle;
    dial->fillMethod = engine::FillMethod::Radial360;
    dial->fillAmount = 0.5f;
    ui().Paint(painter);
    ASSERT_EQ(painter.Sequence(), std::vector<std::string>({"clip", "pie", "unclip"}));
    EXPECT_EQ(painter.calls[1].a, Vec2(50, 50));
    EXPECT_FLOAT_EQ(painter.calls[1].b.x, 50.0f);
    // Half of a full turn is 0.5 x 2 pi, so the end angle is pi.
    EXPECT_NEAR(painter.calls[1].value, 3.14159f, 1e-4f);
}

TEST_F(PaintTest, TextIsAlignedAndShrunkToItsRectangle) {
    // The offset of 100 makes the label span x 100 to 500 and y 0 to 100. The right-aligned text
    // therefore starts at 500 - 210 = 290, and the bottom-aligned one at 100 - 60 = 40.
    auto* label = Element(canvasObject, "levelText", {0.0f, 0.0f}, {400, 100}, {100, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("Level 1");  // 7 characters: 210 wide at size 60
    text->horizontalAlign = engine::HorizontalAlign::Right;
    text->verticalAlign = engine::VerticalAlign::Bottom;
    ui().Paint(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].a, Vec2(500 - 210, 100 - 60));
    EXPECT_FLOAT_EQ(painter.calls[0].value, 60.0f);

    painter.calls.clear();
    text->SetText("Boss Level 12 of 40");  // 19 characters: 570 wide, shrunk to 400
    text->horizontalAlign = engine::HorizontalAlign::Center;
    ui().Paint(painter);
    EXPECT_NEAR(painter.calls[0].value, 60.0f * 400.0f / 570.0f, 1e-3f);
    // Once shrunk, the text is as wide as its rectangle, so centring leaves its left edge on the
    // label's own, at 100.
    EXPECT_NEAR(painter.calls[0].a.x, 100.0f, 1e-3f);
}

TEST_F(PaintTest, TextKeepsItsMarginWhenItShrinks) {
    auto* label = Element(canvasObject, "levelText", {0.0f, 0.0f}, {400, 100}, {100, 0});
    auto* text = label->AddComponent<engine::Text>();
    // The margin is taken off both sides: the label spans 100 to 500, the room inside 150 to 450.
    // The centre stays at 300, but shrunk text must start at 150, not 100.
    text->margin = 50.0f;
    text->SetText("Level 1");  // 210 wide at size 60: fits the 300 left inside, centred
    ui().Paint(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_FLOAT_EQ(painter.calls[0].value, 60.0f);
    EXPECT_NEAR(painter.calls[0].a.x, 300.0f - 105.0f, 1e-3f);

    painter.calls.clear();
    text->SetText("Boss Level 20");  // 13 characters: 390 wide, shrunk to the inner 300
    ui().Paint(painter);
    EXPECT_NEAR(painter.calls[0].value, 60.0f * 300.0f / 390.0f, 1e-3f);
    EXPECT_NEAR(painter.calls[0].a.x, 150.0f, 1e-3f);
}

TEST_F(PaintTest, EveryLineOfABlockIsAlignedOnItsOwnWidth) {
    auto* label = Element(canvasObject, "bossLevelAlertInfo", {0.0f, 0.0f}, {600, 400}, {100, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 40.0f;  // 20 wide a character
    text->SetText("Free every snake\nbefore\n\nthe end");
    struct Case {
        engine::HorizontalAlign align;
        std::vector<float> lefts;  // one per non-empty line
    };
    // The rectangle spans 100 to 700 with its centre at 400. "before" is 6 x 20 = 120 wide, so it
    // starts at 400 - 60 = 340 when centred and at 700 - 120 = 580 when aligned right.
    const std::vector<Case> cases = {
        {engine::HorizontalAlign::Center, {240, 340, 330}},
        {engine::HorizontalAlign::Right, {380, 580, 560}},
        // A left-aligned block goes to the backend whole: it lays the lines flush left itself.
        {engine::HorizontalAlign::Left, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        text->horizontalAlign = c.align;
        painter.calls.clear();
        ui().Paint(painter);
        // The count is part of the check: three calls when lines are placed one by one, a single
        // call for the left-aligned block.
        ASSERT_EQ(painter.calls.size(), c.lefts.size());
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            EXPECT_FLOAT_EQ(painter.calls[i].a.x, c.lefts[i]);
        }
    }
    // The block of four lines is centred vertically; the empty third line keeps its place.
    text->horizontalAlign = engine::HorizontalAlign::Center;
    painter.calls.clear();
    ui().Paint(painter);
    ASSERT_EQ(painter.calls.size(), 3u);
    // Four lines of 40 are 160 tall, leaving (400 - 160) / 2 = 120 above. The empty line takes 200
    // to 240 without a call, so the last text lands at 240.
    EXPECT_FLOAT_EQ(painter.calls[0].a.y, 120.0f);
    EXPECT_FLOAT_EQ(painter.calls[1].a.y, 160.0f);
    EXPECT_FLOAT_EQ(painter.calls[2].a.y, 240.0f);
    EXPECT_EQ(painter.calls[2].text, "the end");
}

TEST_F(PaintTest, TextThatMustNotShrinkBreaksIntoLinesThatFit) {
    struct Case {
        const char* text;
        float widthInCharacters;  // 20 wide a character at size 40
        std::vector<std::string> lines;
    };
    // In the first case "one two" takes 7 of the 9 characters and "three" would make it 13, so it
    // moves down; "three four" would be 10, so "four" moves too. The space at a break is not
    // drawn.
    const std::vector<Case> cases = {
        {"one two three four", 9, {"one two", "three", "four"}},
        // A path breaks after a '/', a word wider than the rectangle where it runs over.
        {"levels/level002.json: bad", 10, {"levels/", "level002.j", "son: bad"}},
        {"fits\nas it is", 9, {"fits", "as it is"}},
        // A character is never split: "é" is two bytes, measured here as two characters.
        {"ééé", 3, {"é", "é", "é"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::SceneObject* o = Element(canvasObject, "contentErrorText", {0.0f, 0.0f},
                                         {20.0f * c.widthInCharacters, 600.0f});
        auto* text = o->AddComponent<engine::Text>();
        text->fontSize = 40.0f;
        text->shrinkToFit = false;
        text->SetText(c.text);
        painter.calls.clear();
        ui().Paint(painter);
        std::vector<std::string> drawn;
        for (const RecordingPainter::Call& call : painter.calls) {
            drawn.push_back(call.text);
            // The size must stay at 40: breaking into lines replaces shrinking here.
            EXPECT_FLOAT_EQ(call.value, 40.0f);
        }
        EXPECT_EQ(drawn, c.lines);
        // Each case adds its own element to the same canvas, so this one is hidden before the next
        // case paints, or its lines would be recorded again.
        o->SetActive(false);
    }
}

TEST_F(PaintTest, ButtonThatCannotBePressedIsDimmed) {
    auto* face = ImageAt(canvasObject, "skipLevelBtn", {100, 100});
    face->color = {1, 1, 1, 1};
    auto* button = face->object().AddComponent<engine::Button>();
    ui().Paint(painter);
    // Copied out, since clearing calls below destroys the recorded entry.
    const Vec4 normal = painter.calls.at(0).color;
    button->interactable = false;
    painter.calls.clear();
    ui().Paint(painter);
    // Only the alpha is compared, and only as lower than before, so the exact amount of dimming is
    // free to change.
    EXPECT_LT(painter.calls.at(0).color.w, normal.w);
}

TEST_F(PaintTest, ScrollListClipsItsRows) {
    auto* listObject = Element(canvasObject, "content", {0.0f, 0.0f}, {500, 300});
    listObject->AddComponent<engine::ScrollList>();
    ImageAt(listObject, "row", {1, 1});
    ui().Paint(painter);
    // The list draws nothing of its own: the one rectangle is the row's image, and the clip around
    // it has the list's size.
    EXPECT_EQ(painter.Sequence(), std::vector<std::string>({"clip", "rect", "unclip"}));
    EXPECT_EQ(painter.calls[0].b, Vec2(500, 300));
}

}  // namespace
