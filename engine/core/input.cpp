/*
 * Queues taps, key changes and pointer samples as they arrive, then turns them into one frame's
 * state when ProcessInput runs. Keys and pointer are settled before the taps go out, so a tap
 * handler that queries them reads this frame's values. Registration and dispatch share the two
 * handler lists: while a tap is being handled, removal only empties an entry, and DispatchTap
 * erases the empty ones at its end.
 */
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Indexed by the value of Key, so the names must stay in the order of the enum. A new key needs
// its name at the same position; a missing one would leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "Unknown", "A",      "D",     "W",  "S", "Left",   "Right", "Up", "Down",
    "Space",   "Escape", "Enter", "F1", "U", "Delete", "Z",     "Y",  "Control"};

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    // Key::Count is not a key: it would index one past the table.
    return kKeyNames[Index(key)];
}

Input* Input::Find() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<Input>() : nullptr;
}

void Input::QueueTap(Vec2 screenPoint) {
    queuedTaps_.push_back(screenPoint);
}

void Input::SetKeyDown(Key key, bool down) {
    // Unknown is what a failed name lookup gives, so such a key changes nothing.
    if (key != Key::Unknown) {
        keyEvents_.push_back({key, down});
    }
}

void Input::PressForOneFrame(Key key) {
    SetKeyDown(key, true);
    // For a key that was up, this is its second change, so ApplyKeyEvents holds it back and the
    // key reads as held for one frame.
    SetKeyDown(key, false);
}

void Input::SetPointer(Vec2 screenPoint, bool down) {
    pointerEvents_.push_back({screenPoint, down});
}

void Input::ApplyPointerEvents() {
    pointerPressed_ = false;
    pointerReleased_ = false;
    std::size_t used = 0;
    for (; used < pointerEvents_.size(); ++used) {
        const PointerEvent& e = pointerEvents_[used];
        // Samples that keep the held state are plain moves and all go through. Press at a, move to
        // b, release at c: this frame ends held at b, the next applies the release at c. Stopping
        // here, rather than skipping, keeps later positions from overtaking the change.
        if (e.down != pointerHeld_ && (pointerPressed_ || pointerReleased_)) {
            break;  // the second change waits for the next frame
        }
        pointer_ = e.position;
        if (e.down != pointerHeld_) {
            pointerHeld_ = e.down;
            (e.down ? pointerPressed_ : pointerReleased_) = true;
        }
    }
    // Only the applied samples go; the rest lead the queue next frame.
    pointerEvents_.erase(pointerEvents_.begin(),
                         pointerEvents_.begin() + static_cast<std::ptrdiff_t>(used));
}

bool Input::GetKey(Key key) const {
    return held_[Index(key)];
}
bool Input::GetKeyDown(Key key) const {
    return pressedThisFrame_[Index(key)];
}
bool Input::GetKeyUp(Key key) const {
    return releasedThisFrame_[Index(key)];
}

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis != "Horizontal") {
        return 0.0f;
    }
    const bool left = GetKey(Key::A) || GetKey(Key::Left);
    const bool right = GetKey(Key::D) || GetKey(Key::Right);
    // Opposite keys cancel: both held gives 1 - 1 = 0.
    return static_cast<float>(static_cast<int>(right) - static_cast<int>(left));
}

bool Input::GetButtonDown(std::string_view button) const {
    return button == "Jump" && GetKeyDown(Key::Space);
}

bool Input::GetButton(std::string_view button) const {
    return button == "Jump" && GetKey(Key::Space);
}

int Input::AddTapInterceptor(TapHandler handler) {
    // Interceptors and world pickers draw from one counter, so an id names one entry across both
    // lists.
    const int id = nextInterceptor_++;
    interceptors_.emplace_back(id, std::move(handler));
    return id;
}

void Input::RemoveTapInterceptor(int id) {
    for (auto& entry : interceptors_) {
        if (entry.first == id) {
            // Emptied now, erased once no dispatch walks the list.
            entry.second = nullptr;
        }
    }
    // During a dispatch the entry stays in place, because erasing it would shift the indices
    // DispatchTap is walking.
    if (!dispatching_) {
        std::erase_if(interceptors_, [](const auto& entry) { return !entry.second; });
    }
}

int Input::AddWorldPicker(int rank, TapHandler handler) {
    const int id = nextInterceptor_++;
    // The list stays sorted by falling rank. Inserting before the first lower rank puts a newcomer
    // behind its equals: with 10, 5, 1 a new 5 lands between the 5 and the 1.
    const auto after = std::find_if(worldPickers_.begin(), worldPickers_.end(),
                                    [rank](const WorldPicker& p) { return p.rank < rank; });
    worldPickers_.insert(after, WorldPicker{id, rank, std::move(handler)});
    return id;
}

void Input::RemoveWorldPicker(int id) {
    for (WorldPicker& picker : worldPickers_) {
        if (picker.id == id) {
            picker.handler = nullptr;
        }
    }
    if (!dispatching_) {
        std::erase_if(worldPickers_, [](const WorldPicker& p) { return !p.handler; });
    }
}

void Input::ApplyKeyEvents() {
    pressedThisFrame_.fill(false);
    releasedThisFrame_.fill(false);
    std::array<bool, kKeys> changed{};
    laterKeyEvents_.clear();
    for (const KeyEvent& e : keyEvents_) {
        const std::size_t k = Index(e.key);
        // Once a key has changed, its later events all wait, repeats too, so their order holds.
        // Down, up, down from a released key takes three frames: press, release, press.
        if (changed[k]) {
            laterKeyEvents_.push_back(e);
            continue;
        }
        if (e.down == held_[k]) {
            continue;  // a repeat of what is already so
        }
        held_[k] = e.down;
        (e.down ? pressedThisFrame_ : releasedThisFrame_)[k] = true;
        changed[k] = true;
    }
    // The held-back events become the queue, ahead of whatever arrives before the next frame. The
    // processed ones are cleared on the next call.
    keyEvents_.swap(laterKeyEvents_);
}

void Input::DispatchTap(Vec2 tap) {
    ++tapsHandled_;
    dispatching_ = true;
    bool consumed = false;
    // Interceptors added last sit on top (later interface layers). The size is read afresh
    // because a handler may add more; those added during this tap only see the next one.
    const std::size_t count = interceptors_.size();
    for (std::size_t i = count; i-- > 0 && !consumed;) {
        if (interceptors_[i].second) {
            const TapHandler handler = interceptors_[i].second;  // the list may grow under it
            consumed = handler(tap);
        }
    }
    // The pickers as they stand before the first is asked: one added during this tap sees the
    // next one; one removed during it is not asked any more.
    const std::vector<WorldPicker> pickers = worldPickers_;
    for (const WorldPicker& picker : pickers) {
        if (consumed) {
            break;
        }
        // The copy still holds a handler after its removal, so the current list is asked by id
        // whether the picker remains.
        const bool live =
            std::any_of(worldPickers_.begin(), worldPickers_.end(),
                        [&](const WorldPicker& p) { return p.id == picker.id && p.handler; });
        if (live) {
            consumed = picker.handler(tap);
        }
    }
    dispatching_ = false;
    // Sweeps out the entries that were emptied by removals during this tap.
    std::erase_if(interceptors_, [](const auto& entry) { return !entry.second; });
    std::erase_if(worldPickers_, [](const WorldPicker& p) { return !p.handler; });
}

void Input::ProcessInput() {
    ApplyKeyEvents();
    ApplyPointerEvents();
    // Handlers may queue taps while the loop below runs. Those go to the other vector, so they
    // wait for the next frame and leave this iteration undisturbed.
    frameTaps_.swap(queuedTaps_);
    queuedTaps_.clear();
    for (const Vec2 tap : frameTaps_) {
        DispatchTap(tap);
    }
    frameTaps_.clear();
}

}  // namespace engine
