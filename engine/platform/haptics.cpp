/*
 * Clamps and records each rumble request in one function-local state, then offers it to the
 * installed device if there is one; the getters read that same state back.
 */
#include "engine/platform/haptics.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    Haptics::Device device;
    int count = 0;
    int played = 0;
    float lastStrength = 0.0f;
    double lastSeconds = 0.0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Haptics::Vibrate(float strength, double seconds) {
    State& s = S();
    s.count += 1;
    s.lastStrength = std::clamp(strength, 0.0f, 1.0f);
    s.lastSeconds = std::max(seconds, 0.0);
    if (s.device && s.device(s.lastStrength, s.lastSeconds)) {
        s.played += 1;
    }
}

void Haptics::SetDevice(Device device) {
    S().device = std::move(device);
}

int Haptics::count() {
    return S().count;
}

float Haptics::lastStrength() {
    return S().lastStrength;
}

double Haptics::lastSeconds() {
    return S().lastSeconds;
}

int Haptics::played() {
    return S().played;
}

void Haptics::ResetToDefaults() {
    // A fresh State also drops the installed device, so SetDevice has to be called again before
    // anything can rumble.
    S() = State{};
}

}  // namespace engine
