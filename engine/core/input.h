#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

enum class Key {
    Unknown,
    A,
    D,
    W,
    S,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Enter,
    F1,
    U,
    Delete,
    Z,
    Y,
    Control,
    Count
};

// Looks a key up by its scenario name ("A", "Left", "Space", "Escape", "F1"...).
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// Taps and keys for one frame. The backend (or a script) feeds it; the game reads it.
// Taps are handled in the input phase of the frame: tap interceptors (the interface) get each tap
// first; taps nobody consumed go to the world pickers, highest rank first, until one takes it
// (the game's finger picking of its pieces ranks above the collision world's collider picking).
// Key changes apply in the input phase in the order they came, at most one change per key and
// frame, so a press and release between two frames still reads as a press, then a release.
class Input : public EngineSystem {
  public:
    // Returns true when the tap was consumed.
    using TapHandler = std::function<bool(Vec2 screenPoint)>;

    explicit Input(Engine& engine) : EngineSystem(engine) {}

    // Fed by the backend or a script. Screen points are pixels from the top-left corner.
    void QueueTap(Vec2 screenPoint);
    void SetKeyDown(Key key, bool down);
    // Presses a key for exactly one frame (scripted input).
    void PressForOneFrame(Key key);

    // The pointer (the mouse, or the first finger) as tools that drag see it: where it is and
    // whether it is held. Fed by the backend or a script; applied in the input phase like keys,
    // so a press and release between two frames reads as a press, then a release.
    void SetPointer(Vec2 screenPoint, bool down);

    // Queried by the game.
    Vec2 pointerPosition() const { return pointer_; }
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerDown() const { return pointerPressed_; }
    bool GetPointerUp() const { return pointerReleased_; }
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // "Horizontal": -1, 0 or +1 from A/D and the arrow keys.
    float GetAxisRaw(std::string_view axis) const;
    // "Jump": space.
    bool GetButtonDown(std::string_view button) const;
    bool GetButton(std::string_view button) const;

    // Interceptors may be added and removed at any time, from inside a handler too.
    int AddTapInterceptor(TapHandler handler);
    void RemoveTapInterceptor(int id);
    // Pickers of equal rank are asked in the order they were added. May be added and removed at
    // any time, from inside a handler too.
    int AddWorldPicker(int rank, TapHandler handler);
    void RemoveWorldPicker(int id);

    // Taps handled so far this run, for tests and the overlay.
    int tapsHandled() const { return tapsHandled_; }

    void ProcessInput() override;

    static Input* Find();

  private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    struct KeyEvent {
        Key key;
        bool down;
    };
    void ApplyKeyEvents();
    void ApplyPointerEvents();
    void DispatchTap(Vec2 tap);

    struct PointerEvent {
        Vec2 position;
        bool down;
    };
    std::vector<PointerEvent> pointerEvents_;
    Vec2 pointer_{-1.0f};
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;

    std::vector<Vec2> queuedTaps_;
    std::vector<Vec2> frameTaps_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<KeyEvent> laterKeyEvents_;
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressedThisFrame_{};
    std::array<bool, kKeys> releasedThisFrame_{};
    struct WorldPicker {
        int id = 0;
        int rank = 0;
        TapHandler handler;
    };
    std::vector<std::pair<int, TapHandler>> interceptors_;
    std::vector<WorldPicker> worldPickers_;
    bool dispatching_ = false;
    int nextInterceptor_ = 1;
    int tapsHandled_ = 0;
};

}  // namespace engine
