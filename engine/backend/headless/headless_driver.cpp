/*
 * Steps the engine one fixed frame per call until quit is requested.
 */
#include "engine/backend/headless/headless_driver.h"

#include "engine/core/engine.h"

namespace engine {

bool HeadlessDriver::RunFrame() {
    engine().Step(frame_);
    return !engine().quitRequested();
}

}  // namespace engine
