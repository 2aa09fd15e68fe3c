#include "engine/backend/sdl_gl/startup_clock.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten/emscripten.h>

namespace engine {

// The page's own clock, which starts with its navigation.
double SecondsSinceProcessStart() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace engine

#else

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// Used where /proc is missing: the earliest moment this library can see.
const auto g_loaded = std::chrono::steady_clock::now();

// Field 22 of /proc/self/stat: start time in clock ticks after boot.
bool ProcessStartAfterBoot(double& seconds) {
    std::ifstream stat("/proc/self/stat");
    std::string text;
    if (!std::getline(stat, text)) {
        return false;
    }
    // The command name (field 2) may hold spaces; fields after it follow the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return false;
    }
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int index = 3; index <= 22 && rest >> field; ++index) {
        if (index == 22) {
            seconds =
                std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
            return true;
        }
    }
    return false;
}

}  // namespace

double SecondsSinceProcessStart() {
    double started = 0.0;
    timespec now{};
    if (ProcessStartAfterBoot(started) && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_loaded).count();
}

}  // namespace engine

#endif
