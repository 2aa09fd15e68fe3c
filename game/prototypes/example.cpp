/*
 * Logs a greeting or draws a letter; the button attributes name both methods as strings, so
 * renames must match there.
 */
#include "game/prototypes/example.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

void Example::debug() {
    engine::Log::Info("Hello World!");
}

void Example::change() {
    static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    text = std::string(1, kLetters[engine::Random::Range(0, 26)]);
}

}  // namespace game
