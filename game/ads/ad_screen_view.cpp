/*
 * Copies the ad simulator's state onto scene objects once a frame, after reading which ad is on
 * top. Captions are rewritten only when the shown kind, network, second or reward state differs
 * from the remembered one, while visibility is compared with the object itself. Closing goes the
 * other way, from CloseAd to the simulator.
 */
#include "game/ads/ad_screen_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "sdk/ads/ad_simulator.h"

namespace game {
namespace {

// An unset or destroyed object is skipped, and SetActive is called only on a real change, so
// calling this every frame costs little.
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.get(); o && o->activeSelf() != show) {
        o->SetActive(show);
    }
}

std::string KindCaption(sdk::AdKind kind) {
    switch (kind) {
        case sdk::AdKind::Interstitial:
            return "Interstitial";
        case sdk::AdKind::Rewarded:
            return "Rewarded video";
        case sdk::AdKind::RewardedInterstitial:
            return "Rewarded interstitial";
        case sdk::AdKind::AppOpen:
            return "App open";
        case sdk::AdKind::Banner:
            break;
    }
    return "Banner";
}

}  // namespace

void AdScreenView::LateUpdate() {
    const sdk::AdSimulator& sim = engine().System<sdk::AdSimulator>();
    const auto screen = sim.topScreen();
    Show(adScreen, screen.has_value());
    if (screen) {
        // The caption is written when another ad comes up, not every frame.
        if (!shownKind_ || *shownKind_ != screen->kind || shownNetwork_ != screen->network) {
            shownKind_ = screen->kind;
            shownNetwork_ = screen->network;
            if (engine::Text* t = adKindText.get()) {
                t->SetText(KindCaption(screen->kind) + " \u00b7 " + screen->network);
            }
        }
        // A rewarding ad counts down to its reward, the others to their end.
        const bool towardReward = screen->rewardAt > 0.0 && !screen->rewardEarned;
        const double target = towardReward ? screen->rewardAt : screen->duration;
        // Rounds up so that 0 appears only once the target is reached: a target of 5 with 1.2
        // elapsed leaves 3.8 and shows 4. Past the target the difference is held at 0.
        const int seconds = static_cast<int>(std::ceil(std::max(target - screen->elapsed, 0.0)));
        // The reward state is compared too, since earning the reward changes the wording even if
        // the number stays the same.
        if (seconds != shownSeconds_ || screen->rewardEarned != shownReward_) {
            shownSeconds_ = seconds;
            shownReward_ = screen->rewardEarned;
            if (engine::Text* t = adCountdownText.get()) {
                if (seconds > 0) {
                    t->SetText((towardReward ? "Reward in " : "Ad ends in ") +
                               std::to_string(seconds));
                } else {
                    t->SetText("Thanks for watching");
                }
            }
        }
        Show(rewardNotice, screen->rewardEarned);
        Show(closeButton, screen->closable);
    } else {
        // A real count is never below 0, so -1 makes the next ad write its countdown, and the
        // cleared kind makes it write its caption, even if it matches the last one.
        shownSeconds_ = -1;
        shownKind_.reset();
    }
    const sdk::AdSimulator::Banner& banner = sim.banner();
    using Row = sdk::AdSimulator::BannerRow;
    Show(bannerTop, banner.visible && banner.row == Row::Top);
    Show(bannerCentre, banner.visible && banner.row == Row::Centre);
    Show(bannerBottom, banner.visible && banner.row == Row::Bottom);
}

void AdScreenView::CloseAd() {
    engine().System<sdk::AdSimulator>().CloseTop();
}

}  // namespace game
