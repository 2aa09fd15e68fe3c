#pragma once

#include <cstdint>

namespace engine {

// Clocks of the running engine. Game time is real time scaled by the time scale; physics runs in
// fixed steps of game time.
struct Time {
    static constexpr double kFixedStep = 0.02;

    double time = 0.0;       // game time since start
    double realtime = 0.0;   // real time since start, unaffected by the time scale
    double deltaTime = 0.0;  // game time of this frame (kFixedStep inside a physics step)
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    double fixedTime = 0.0;  // game time of the last physics step
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
