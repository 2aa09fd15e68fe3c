/*
 * Grants full-screen ads the one screen they share. Take hands out a move-only Claim if the screen
 * is free and an empty one otherwise, and destroying or giving back that claim frees the screen.
 * All of it works on the single Screen inside TheScreen, so every caller sees the same holder and
 * hold count.
 */
#include "game/ads/full_screen_ads.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace game {
namespace {

struct Screen {
    int holder = 0;  // the claim that has the screen; 0 while it is free
    sdk::AdKind kind = sdk::AdKind::Interstitial;
    int lastClaim = 0;
    int appOpenHolds = 0;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

}  // namespace

FullScreenAds::Claim::Claim(Claim&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

FullScreenAds::Claim& FullScreenAds::Claim::operator=(Claim&& other) noexcept {
    if (this != &other) {
        GiveBack();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void FullScreenAds::Claim::GiveBack() {
    Screen& screen = TheScreen();
    if (id_ != 0 && screen.holder == id_) {
        screen.holder = 0;
    }
    id_ = 0;
}

FullScreenAds::AppOpenHold::AppOpenHold() {
    // Holds are counted, so overlapping ones add up: with two alive, ending one leaves 1 and
    // app-open stays held.
    ++TheScreen().appOpenHolds;
}

FullScreenAds::AppOpenHold::~AppOpenHold() {
    --TheScreen().appOpenHolds;
}

FullScreenAds::Claim FullScreenAds::Take(sdk::AdKind kind) {
    Screen& screen = TheScreen();
    if (screen.holder != 0) {
        engine::Log::Info(std::string(sdk::AdKindName(kind)) +
                          ": another full-screen ad is on screen; it is not shown");
        return Claim();
    }
    // Each grant gets a new number, 1, then 2, so GiveBack can tell the current claim from
    // another.
    screen.holder = ++screen.lastClaim;
    screen.kind = kind;
    return Claim(screen.holder);
}

int FullScreenAds::onScreen() {
    return TheScreen().holder != 0 ? 1 : 0;
}

std::optional<sdk::AdKind> FullScreenAds::holder() {
    const Screen& screen = TheScreen();
    return screen.holder != 0 ? std::optional(screen.kind) : std::nullopt;
}

bool FullScreenAds::appOpenHeld() {
    return TheScreen().appOpenHolds > 0;
}

}  // namespace game
