// Whether the interface hides the whole screen, so the world under it need not be drawn.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec4;

// Gives each test a screen of fixed size and two helpers: Stretch for a node that fills its parent
// up to an inset, and Panel to put a plain coloured image on it.
class CoversScreenTest : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(540, 960);
    }
    engine::SceneObject* Stretch(engine::SceneObject* parent, const char* name, float inset = 0) {
        engine::SceneObject* o = engine().CreateObject(name, &parent->transform());
        o->AddComponent<engine::RectTransform>()->SetStretch(inset);
        return o;
    }
    engine::Image* Panel(engine::SceneObject* node, Vec4 color) {
        auto* image = node->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
};

TEST_F(CoversScreenTest, AnOpaqueFullScreenRectangleCovers) {
    // The overlay has no image of its own, so the cover must be found in its child, and switching
    // the parent off must take that child out of the count.
    engine::SceneObject* overlay = Stretch(canvasObject, "overlay");
    Panel(Stretch(overlay, "inner"), Vec4{0.9f, 0.9f, 1.0f, 1.0f});
    EXPECT_TRUE(ui().CoversScreen());
    overlay->SetActive(false);
    EXPECT_FALSE(ui().CoversScreen());
}

TEST_F(CoversScreenTest, WhatLetsTheWorldShowThroughDoesNotCover) {
    // Each case starts from a panel that would cover, opaque and stretched to the edges, and make
    // spoils one thing about it.
    struct Case {
        const char* what;
        void (*make)(engine::Image&, engine::SceneObject&);
    };
    const Case cases[] = {
        {"translucent", [](engine::Image& i, engine::SceneObject&) { i.color.w = 0.9f; }},
        {"translucent tint",
         [](engine::Image& i, engine::SceneObject&) { i.sprite.tint.w = 0.5f; }},
        {"rounded corners",
         [](engine::Image& i, engine::SceneObject&) {
             i.sprite.shape = engine::ImageShape::RoundedRectangle;
         }},
        {"part filled",
         [](engine::Image& i, engine::SceneObject&) {
             i.fillMethod = engine::FillMethod::Horizontal;
             i.fillAmount = 0.5f;
         }},
        {"disabled image", [](engine::Image& i, engine::SceneObject&) { i.SetEnabled(false); }},
        {"dimmed button",
         [](engine::Image&, engine::SceneObject& o) {
             // The image's own alpha stays 1 here; only the button's state changes.
             o.AddComponent<engine::Button>()->interactable = false;
         }},
        {"inset from the edge",
         [](engine::Image&, engine::SceneObject& o) {
             // On this canvas, at scale 0.5, an inset of 4 units bares a strip 2 pixels wide along
             // each edge.
             o.GetComponent<engine::RectTransform>()->SetStretch(4.0f);
         }},
    };
    for (const Case& c : cases) {
        engine::SceneObject* node = Stretch(canvasObject, c.what);
        c.make(*Panel(node, Vec4{1.0f}), *node);
        EXPECT_FALSE(ui().CoversScreen()) << c.what;
        // The node is removed and a frame run, so that the next case is judged alone.
        engine().Destroy(node);
        Frames(1);
    }
}

TEST_F(CoversScreenTest, ADisabledCanvasCoversNothing) {
    Panel(Stretch(canvasObject, "overlay"), Vec4{1.0f});
    // The panel stays active and opaque; only its canvas is turned off.
    canvas->SetEnabled(false);
    EXPECT_FALSE(ui().CoversScreen());
}

}  // namespace
