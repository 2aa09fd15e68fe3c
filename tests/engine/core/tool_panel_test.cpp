// Tool panels driven by a script, as scenarios drive the level editor's panel headless: the
// script reaches the named widget only, in the scenario's order, never a disabled one, and says
// why a value it cannot use was refused.

#include "engine/core/tool_panel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scripted_tool_panel.h"

namespace {

using engine::ScriptedToolPanel;
using engine::ToolPanel;
using engine::ToolPanels;

// The state behind one panel and the code that draws it. Widgets write straight into these fields,
// so a test reads a script's effect here after a frame. The starting values matter: the refusal
// test expects length 3 and tangle true to be untouched.
struct Widgets {
    int saves = 0;
    int length = 3;
    bool tangle = true;
    float delay = 1.0f;
    engine::Vec2 size{1.0f, 1.0f};
    engine::Vec4 color{0.0f};
    int type = 0;
    bool saveAllowed = true;

    void Draw(ToolPanel& p) {
        p.Heading("Snake 0");
        p.BeginDisabled(!saveAllowed);
        if (p.Button("Save")) {
            ++saves;
        }
        // Closes the span before the next widget, so that only Save is ever disabled.
        p.EndDisabled();
        // Scripts and the record name this widget "length": the part from ## on is left out.
        p.InputInt("length##snake", length);
        p.Checkbox("tangles", tangle);
        p.SliderFloat("delay", delay, 0.5f, 10.0f);
        p.DragFloat2("size", size, 0.0f, 20.0f);
        p.ColorEdit("colour", color);
        static const std::vector<std::string> types{"catmullrom", "bspline"};
        // Stores the index of the chosen item, so "bspline" sets type to 1.
        p.Combo("type", type, types);
    }
};

class ToolPanelTest : public ::testing::Test {
  protected:
    ToolPanelTest() : panels(engine.System<ToolPanels>()) {
        // The callback holds this fixture's address and draws whatever state widgets has at that
        // frame.
        panels.Add("Editor", [this](ToolPanel& p) { widgets.Draw(p); });
    }
    // Runs one frame without a window: the script is told of the new frame, then every panel draws
    // onto a fresh scripted surface that answers from that script.
    void Frame() {
        panels.script().NewFrame();
        ScriptedToolPanel surface(panels.script());
        panels.Run(surface);
    }
    // Must stay above panels, which is bound from it: members are initialised in the order they
    // are declared.
    engine::Engine engine;
    ToolPanels& panels;
    Widgets widgets;
};

TEST_F(ToolPanelTest, ScriptedValuesReachTheNamedWidgetsInOrder) {
    auto& script = panels.script();
    script.Set("length", "7");
    script.Set("tangles", "off");
    script.Set("delay", "25");
    script.Set("size", "2.5,0.5");
    script.Set("colour", "0.2,0.4,0.6,1");
    script.Set("type", "bspline");
    script.Press("Save");
    // Save comes first among the widgets but last in the script: it waits its turn.
    for (int frame = 0; frame < 3 && !script.idle(); ++frame) {
        // On the first pass Save is drawn while "length" still heads the queue, so the press needs
        // a later pass. The limit of three frames ends the loop if the script gets stuck.
        Frame();
    }
    EXPECT_TRUE(script.idle());
    EXPECT_EQ(script.error(), "");
    EXPECT_EQ(widgets.length, 7);
    EXPECT_FALSE(widgets.tangle);
    EXPECT_EQ(widgets.delay, 10.0f) << "clamped to the slider";
    EXPECT_EQ(widgets.size, (engine::Vec2{2.5f, 0.5f}));
    EXPECT_EQ(widgets.color, (engine::Vec4{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(widgets.type, 1);
    EXPECT_EQ(widgets.saves, 1);
}

TEST_F(ToolPanelTest, ADisabledOrMissingWidgetTakesNothing) {
    auto& script = panels.script();
    widgets.saveAllowed = false;
    script.Press("Save");
    Frame();
    EXPECT_EQ(widgets.saves, 0);
    // The press stays queued instead of being dropped, and DropPending returns the labels that
    // were still waiting.
    EXPECT_FALSE(script.idle());
    EXPECT_EQ(script.DropPending(), (std::vector<std::string>{"Save"}));
    script.Press("Load");
    Frame();
    EXPECT_FALSE(script.idle());
}

TEST_F(ToolPanelTest, AValueItCannotUseIsRefusedWithTheReason) {
    const struct {
        const char* label;
        const char* value;
        const char* error;
    } cases[] = {
        {"length", "2.5", "length: expects a whole number, got \"2.5\""},
        {"length", "seven", "length: expects 1 number, got \"seven\""},
        {"tangles", "maybe", "tangles: expects on or off, got \"maybe\""},
        {"size", "2", "size: expects 2 numbers separated by commas, got \"2\""},
        {"type", "zigzag", "type: has no item \"zigzag\""},
    };
    for (const auto& c : cases) {
        auto& script = panels.script();
        // Each case must show its own error, not the one left by the case before.
        script.ClearError();
        script.Set(c.label, c.value);
        Frame();
        EXPECT_EQ(script.error(), c.error) << c.label;
        // A refused value is used up, so it cannot hold back the steps queued after it.
        EXPECT_TRUE(script.idle());
    }
    EXPECT_EQ(widgets.length, 3);
    EXPECT_TRUE(widgets.tangle);
}

TEST_F(ToolPanelTest, TheRecordShowsWhatTheLastFrameDrew) {
    widgets.saveAllowed = false;
    Frame();
    const auto& shown = panels.script().shown();
    // Stops the test here if the record is too short to index below.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "window Editor");
    EXPECT_EQ(shown[1], "heading Snake 0");
    EXPECT_EQ(shown[2], "button (off) Save");
    EXPECT_EQ(shown[3], "number length");
}

}  // namespace
