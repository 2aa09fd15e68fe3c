#pragma once

#include <optional>

#include "sdk/ads/ad_settings.h"

namespace game {

// The one screen that full-screen ads (interstitial, rewarded video, rewarded interstitial,
// app-open) share, whichever network serves them. A manager takes it before it starts a show,
// from the moment the banner is hidden and the ad is on its way, and gives it back when that ad
// closes or fails to open. While it is taken no other show starts, and a claim frees only what
// it took: one ad's failure never clears the screen under another.
class FullScreenAds {
  public:
    FullScreenAds() = delete;

    // One show's hold on the screen; empty when the screen was refused. It gives the screen back
    // when given back or destroyed (with the manager that held it), once.
    class Claim {
      public:
        Claim() = default;
        Claim(Claim&& other) noexcept;
        Claim& operator=(Claim&& other) noexcept;
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        ~Claim() { GiveBack(); }

        explicit operator bool() const { return id_ != 0; }
        void GiveBack();

      private:
        friend class FullScreenAds;
        explicit Claim(int id) : id_(id) {}
        int id_ = 0;
    };

    // The completion's countdown promises the screen to the rewarded interstitial it announces:
    // while one of these lives, no app-open comes in between.
    class AppOpenHold {
      public:
        AppOpenHold();
        ~AppOpenHold();
        AppOpenHold(const AppOpenHold&) = delete;
        AppOpenHold& operator=(const AppOpenHold&) = delete;
    };

    // The screen for a show of `kind`, or an empty claim (and a log line) while another
    // full-screen ad has it.
    static Claim Take(sdk::AdKind kind);
    // Full-screen ads on screen or on their way to it.
    static int onScreen();
    static std::optional<sdk::AdKind> holder();
    static bool appOpenHeld();
};

}  // namespace game
