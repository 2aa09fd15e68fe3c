/*
 * Checks that the camera's orthographic size follows the screen's shape so that 19.2 units of
 * width stay visible, both when SetRatio is called and when the first frame runs.
 */
#include "game/menus/camera_manager.h"

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

class CameraManagerTest : public testing_support::EngineTest {};

TEST_F(CameraManagerTest, EveryScreenShowsTheSameWidthOfBoard) {
    engine::SceneObject* o = engine().CreateObject("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    auto* fit = o->AddComponent<game::CameraManager>();
    struct Case {
        int width, height;
        float size;
    };
    // The size is half the height, 19.2 / (2 * aspect): 1080 / 1920 is 0.5625, giving 17.0667, and
    // the wide 1920 x 1080 gives 5.4.
    for (const Case c :
         {Case{1080, 1920, 17.0667f}, Case{1080, 2400, 21.3333f}, Case{1920, 1080, 5.4f}}) {
        engine().screen().width = c.width;
        engine().screen().height = c.height;
        fit->SetRatio();
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f) << c.width << "x" << c.height;
        const float visibleWidth = 2.0f * camera->orthographicSize * camera->aspect();
        EXPECT_NEAR(visibleWidth, 19.2f, 1e-3f);
    }
    // The first frame fits the camera on its own.
    engine().screen().width = 540;
    engine().screen().height = 960;
    // A deliberately wrong size, so the value below must come from the frame and not from the last
    // SetRatio.
    camera->orthographicSize = 1.0f;
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 17.0667f, 1e-3f);
}

}  // namespace
