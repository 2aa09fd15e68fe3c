/*
 * Drains SDL's event queue on each Pump and passes the events on to the engine's input, interface,
 * quit request or pause state. Mouse events also update the state behind pointer(), whether or not
 * the game receives them. Positions end up in framebuffer pixels. Two flags last between pumps:
 * one for a press the game has seen, one for a minimised window.
 */
#include "engine/backend/sdl_gl/event_pump.h"

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// How far one notch of a mouse wheel scrolls an interface list.
constexpr float kWheelPixels = 80.0f;

Key KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        // A phone's back button means what Escape means on the desktop.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F1:
            return Key::F1;
        case SDLK_u:
            return Key::U;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            return Key::Delete;
        case SDLK_z:
            return Key::Z;
        case SDLK_y:
            return Key::Y;
        // Command on a Mac keyboard does what Control does elsewhere.
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LGUI:
        case SDLK_RGUI:
            return Key::Control;
        // Unlisted keys still reach Input, all as Key::Unknown.
        default:
            return Key::Unknown;
    }
}

}  // namespace

void EventPump::Pump(Engine& engine, float pixelScale, bool overlayHasPointer) {
    // The wheel is a sum for this pump alone. Position and button state carry over, because SDL
    // reports only their changes.
    pointer_.wheel = 0.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(engine, event, pixelScale, overlayHasPointer);
    }
}

void EventPump::Handle(Engine& engine, const SDL_Event& event, float pixelScale,
                       bool overlayHasPointer) {
    Input& input = engine.System<Input>();
    const Screen& screen = engine.screen();
    switch (event.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_MOUSEMOTION:
            pointer_.position =
                Vec2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)} *
                pixelScale;
            // Passes the press as the game saw it, not pointer_.down, so a drag begun on the
            // overlay never looks like a drag to the game.
            input.SetPointer(pointer_.position, gamePointerDown_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            pointer_.position =
                Vec2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)} *
                pixelScale;
            pointer_.down = event.type == SDL_MOUSEBUTTONDOWN;
            // A press on the interface's windows is theirs; a release always reaches the game,
            // so nothing it dragged stays held.
            if (pointer_.down ? !overlayHasPointer : gamePointerDown_) {
                // A press on the overlay leaves this flag false, so its release is withheld too. A
                // press in the game sets it, so the release gets through even over the overlay.
                gamePointerDown_ = pointer_.down;
                input.SetPointer(pointer_.position, gamePointerDown_);
            }
            // Touches also arrive as synthesised mouse clicks; they are taken as touches below.
            if (pointer_.down && event.button.which != SDL_TOUCH_MOUSEID && !overlayHasPointer) {
                input.QueueTap(pointer_.position);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            // Adds up, since one pump can bring several wheel events. The interface scrolls once
            // for each: a notch up (y = 1) scrolls by -80.
            pointer_.wheel += static_cast<float>(event.wheel.y);
            if (UiSystem* ui = engine.FindSystem<UiSystem>(); ui && !overlayHasPointer) {
                // Wheel up shows what lies above, so the content moves down.
                ui->Scroll(pointer_.position, -static_cast<float>(event.wheel.y) * kWheelPixels);
            }
            break;
        case SDL_FINGERDOWN:
            if (!overlayHasPointer) {
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // screen size rather than by pixelScale: x = 0.5 on a screen 1000 wide is 500.
                input.QueueTap({event.tfinger.x * static_cast<float>(screen.width),
                                event.tfinger.y * static_cast<float>(screen.height)});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key keeps sending key-down events marked as repeats; dropping them makes one
            // press one change.
            if (event.key.repeat == 0) {
                input.SetKeyDown(KeyFor(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimized_ = true;
                engine.SetApplicationPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                // SDL also sends RESTORED when a maximised window returns to normal size. The flag
                // limits resuming to a window that was minimised, so un-maximising cannot lift a
                // pause set for another reason.
                minimized_ = false;
                engine.SetApplicationPaused(false);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
