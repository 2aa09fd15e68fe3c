#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "Unknown", "A", "D", "W", "S", "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "F1"};

std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return Key::Unknown;
}

std::string_view KeyName(Key key) { return kKeyNames[Index(key)]; }

Input* Input::Find() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<Input>() : nullptr;
}

void Input::QueueTap(Vec2 screenPoint) { queuedTaps_.push_back(screenPoint); }

void Input::SetKeyDown(Key key, bool down) {
    if (key == Key::Unknown) {
        return;
    }
    (down ? pendingDown_ : pendingUp_)[Index(key)] = true;
}

void Input::PressForOneFrame(Key key) {
    if (key == Key::Unknown) {
        return;
    }
    pendingDown_[Index(key)] = true;
    releaseAfterFrame_[Index(key)] = true;
}

bool Input::GetKey(Key key) const { return held_[Index(key)]; }
bool Input::GetKeyDown(Key key) const { return pressedThisFrame_[Index(key)]; }
bool Input::GetKeyUp(Key key) const { return releasedThisFrame_[Index(key)]; }

float Input::GetAxisRaw(std::string_view axis) const {
    if (axis != "Horizontal") {
        return 0.0f;
    }
    const bool left = GetKey(Key::A) || GetKey(Key::Left);
    const bool right = GetKey(Key::D) || GetKey(Key::Right);
    return static_cast<float>(static_cast<int>(right) - static_cast<int>(left));
}

bool Input::GetButtonDown(std::string_view button) const {
    return button == "Jump" && GetKeyDown(Key::Space);
}

bool Input::GetButton(std::string_view button) const {
    return button == "Jump" && GetKey(Key::Space);
}

int Input::AddTapInterceptor(TapHandler handler) {
    const int id = nextInterceptor_++;
    interceptors_.emplace_back(id, std::move(handler));
    return id;
}

void Input::RemoveTapInterceptor(int id) {
    std::erase_if(interceptors_, [id](const auto& entry) { return entry.first == id; });
}

void Input::ProcessInput() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        pressedThisFrame_[i] = pendingDown_[i] && !held_[i];
        releasedThisFrame_[i] = pendingUp_[i] && held_[i];
        if (pendingDown_[i]) {
            held_[i] = true;
        }
        if (pendingUp_[i]) {
            held_[i] = false;
        }
        pendingDown_[i] = pendingUp_[i] = false;
    }
    frameTaps_.swap(queuedTaps_);
    queuedTaps_.clear();
    for (const Vec2 tap : frameTaps_) {
        ++tapsHandled_;
        bool consumed = false;
        // Interceptors added last sit on top (later interface layers).
        for (auto it = interceptors_.rbegin(); it != interceptors_.rend() && !consumed; ++it) {
            TapHandler handler = it->second;
            consumed = handler(tap);
        }
        if (!consumed && worldTap_) {
            worldTap_(tap);
        }
    }
    frameTaps_.clear();
}

void Input::EndOfFrame() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        if (releaseAfterFrame_[i]) {
            releaseAfterFrame_[i] = false;
            pendingUp_[i] = true;
        }
    }
}

}  // namespace engine
