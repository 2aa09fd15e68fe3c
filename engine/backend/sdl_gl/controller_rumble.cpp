/*
 * Registers a callback with Haptics that rumbles the game controllers attached at that moment.
 * Each request first refreshes the list of open controllers, then plays on all of them. The
 * destructor takes the callback back before it closes anything.
 */
#include "engine/backend/sdl_gl/controller_rumble.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/haptics.h"

namespace engine {

ControllerRumble::ControllerRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("haptics: no game controller support: ") + SDL_GetError());
        return;
    }
    ready_ = true;
    // The callback captures this, so it must be withdrawn before the object dies.
    Haptics::SetDevice(
        [this](float strength, double seconds) { return Rumble(strength, seconds); });
}

ControllerRumble::~ControllerRumble() {
    // After a failed start there is no callback to withdraw and no subsystem reference to give
    // back.
    if (!ready_) {
        return;
    }
    Haptics::SetDevice({});
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenNewControllers() {
    // Drop the ones unplugged since, then open any not held yet.
    std::erase_if(controllers_, [](SDL_GameController* c) {
        if (SDL_GameControllerGetAttached(c)) {
            return false;
        }
        SDL_GameControllerClose(c);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        // Device indexes shift as controllers come and go; the instance ID stays with one
        // connection, so it tells which are already held.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool held = std::any_of(controllers_.begin(), controllers_.end(), [id](auto* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
        if (!held) {
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
                controllers_.push_back(c);
            }
        }
    }
}

bool ControllerRumble::Rumble(float strength, double seconds) {
    OpenNewControllers();
    // Strength 0.5 gives 32767.5, rounded to 32768; 1.0 gives the full 65535.
    const auto level = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
    const auto ms = static_cast<Uint32>(std::lround(std::clamp(seconds, 0.0, 2.0) * 1000.0));
    bool played = false;
    for (SDL_GameController* controller : controllers_) {
        // The call stands left of the ||, so a controller still rumbles after an earlier one
        // succeeded.
        played = SDL_GameControllerRumble(controller, level, level, ms) == 0 || played;
    }
    return played;
}

}  // namespace engine
