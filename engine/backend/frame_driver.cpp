/*
 * Loops over RunFrame, testing the quit request before each frame, so a pending one runs no frame.
 */
#include "engine/backend/frame_driver.h"

#include "engine/core/engine.h"

namespace engine {

int FrameDriver::RunUntilQuit(long maxFrames) {
    long frames = 0;
    while (!engine_.quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        if (!RunFrame()) {
            break;
        }
        ++frames;
    }
    return 0;
}

}  // namespace engine
