/*
 * Gives interface tests an engine with a canvas, a screen size and elements placed by anchor, size
 * and position. A derived SetUp calls this one first, since canvasObject is null until then and
 * Element needs a parent.
 */
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace ui_testing {

// An engine with one canvas and helpers to hang elements under it.
class UiTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasObject = engine().CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    void SetScreen(int width, int height) {
        engine().screen().width = width;
        engine().screen().height = height;
    }

    engine::SceneObject* Element(engine::SceneObject* parent, std::string name, engine::Vec2 anchor,
                                 engine::Vec2 size, engine::Vec2 position = engine::Vec2{0.0f}) {
        engine::SceneObject* o = engine().CreateObject(std::move(name), &parent->transform());
        o->AddComponent<engine::RectTransform>()->SetAnchored(anchor, size, position);
        return o;
    }

    engine::UiSystem& ui() { return engine().System<engine::UiSystem>(); }

    engine::Vec2 CenterOf(const engine::SceneObject* object) {
        // The optional is read without a test, so pass only an object that has a screen rectangle;
        // reading an empty one is undefined behaviour.
        return ui().ScreenRect(*object)->center();
    }

    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
