/*
 * Lets a scenario steer the simulated ads and the consent flow, and reports in the state dump what
 * came of it. Each command handler checks its words first and returns a usage text if they do not
 * fit, so a refused command has changed nothing; an empty string means success. The dump side only
 * reads. It collects the two ad managers' flags and the full-screen count, then, if an engine is
 * running, the simulator's, revenue and consent records. It adds its keys to an object the caller
 * has already begun to fill.
 */
#include "game/automation/ad_automation.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/automation/scenario_runner.h"
#include "engine/core/charconv_compat.h"
#include "engine/core/engine.h"
#include "game/ads/admob_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/max_manager.h"
#include "sdk/ads/ad_revenue_attribution.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/consent_sdk.h"
#include "sdk/ads/mediation_sdk.h"

namespace game {
namespace {

using Json = nlohmann::json;
using Args = std::vector<std::string>;

constexpr const char* kKinds = "interstitial, rewarded, rewardedInterstitial, appOpen or banner";

// The forms are told apart by word count and first word, and the general KIND OUTCOME form comes
// last. A form with a word missing therefore falls through: `ad fill rewarded` has two words, so
// it is read as KIND OUTCOME.
std::string Ad(engine::ScenarioRunner& runner, const Args& args) {
    auto& sim = runner.engine().System<sdk::AdSimulator>();
    if (args.size() == 3 && args[0] == "fill") {
        const auto kind = sdk::AdKindFromName(args[1]);
        if (!kind || (args[2] != "on" && args[2] != "off")) {
            return std::string("usage: ad fill KIND on|off (KIND ") + kKinds + ")";
        }
        sim.SetFill(*kind, args[2] == "on");
        return {};
    }
    if (args.size() == 2 && args[0] == "player") {
        if (args[1] != "watch" && args[1] != "manual") {
            return "usage: ad player watch|manual";
        }
        sim.SetAutoWatch(args[1] == "watch");
        return {};
    }
    if (args.size() == 3 && args[0] == "revenue") {
        const auto kind = sdk::AdKindFromName(args[1]);
        // from_chars leaves its target alone when it fails, so the starting value lies outside the
        // accepted range.
        double dollars = -1.0;
        const char* end = args[2].data() + args[2].size();
        const auto [ptr, ec] = std::from_chars(args[2].data(), end, dollars);
        // The whole word must be a number: "1.5x" stops at the x, leaving ptr short of end. The
        // finite test is needed besides the range, because from_chars also reads "nan", and NaN
        // makes both range comparisons false.
        if (!kind || ec != std::errc() || ptr != end || !std::isfinite(dollars) || dollars < 0.0 ||
            dollars > 1000.0) {
            return "usage: ad revenue KIND DOLLARS (0 to 1000)";
        }
        // Both ends of the range get the same amount, so `ad revenue banner 0.05` leaves a range
        // that holds only 0.05.
        sim.settings().of(*kind).revenueMin = dollars;
        sim.settings().of(*kind).revenueMax = dollars;
        return {};
    }
    // The size test guards the indexing: with any other number of words both values stay empty and
    // the usage text follows.
    const auto kind = args.size() == 2 ? sdk::AdKindFromName(args[0]) : std::nullopt;
    const auto outcome =
        args.size() == 2 ? sdk::AdSimulator::OutcomeFromName(args[1]) : std::nullopt;
    if (!kind || !outcome) {
        return std::string(
                   "usage: ad KIND watch|closeEarly|noFill|loadFail|displayFail|"
                   "rewardAfterClose (KIND ") +
               kKinds + ")";
    }
    sim.Script(*kind, *outcome);
    return {};
}

std::string App(engine::ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || (args[0] != "background" && args[0] != "foreground")) {
        return "usage: app background|foreground";
    }
    runner.engine().SetApplicationPaused(args[0] == "background");
    // One frame runs before the command returns, so the next scenario line meets a game that has
    // already had a frame in the new state.
    runner.RunFrames(1);
    return {};
}

std::string Consent(engine::ScenarioRunner& runner, const Args& args) {
    auto& consent = runner.engine().System<sdk::ConsentSdk>();
    if (args.size() == 2 && args[0] == "status") {
        const auto status = sdk::ConsentStatusFromName(args[1]);
        if (!status) {
            return "usage: consent status Unknown|NotRequired|Required|Obtained";
        }
        consent.SetStatus(*status);
        return {};
    }
    if (args.size() == 2 && args[0] == "form") {
        using Script = sdk::ConsentSdk::FormScript;
        // The words are matched exactly, case included. The comparison is between a std::string
        // and a C string, so it compares text and not pointers.
        const std::pair<const char*, Script> scripts[] = {{"accept", Script::Accept},
                                                          {"dismiss", Script::Dismiss},
                                                          {"loadError", Script::LoadError},
                                                          {"showError", Script::ShowError}};
        for (const auto& [name, script] : scripts) {
            if (args[1] == name) {
                consent.ScriptForm(script);
                return {};
            }
        }
        return "usage: consent form accept|dismiss|loadError|showError";
    }
    if (args.size() == 2 && args[0] == "update" && args[1] == "error") {
        consent.ScriptUpdateError();
        return {};
    }
    return "usage: consent status S | consent form OUTCOME | consent update error";
}

Json Mediation() {
    const MaxManager* m = MaxManager::Instance.get();
    if (!m) {
        // nullptr becomes a JSON null, so the key stays in the dump and a missing manager can be
        // told from one whose flags are all false.
        return nullptr;
    }
    // The banner state is written as the enumerator's integer, so reordering that enum changes
    // what scenarios read. Any ad type other than TestAds is reported as LiveAds.
    return Json{{"isInitialized", m->initialized()},
                {"isADShowing", m->isADShowing()},
                {"bannerState", static_cast<int>(m->banner())},
                {"interstitialReady", m->interstitialReady()},
                {"rewardedReady", m->rewardedReady()},
                {"adType", m->adType == AdType::TestAds ? "TestAds" : "LiveAds"}};
}

// The second manager is reached through the first, so this is null when either of them is missing.
Json Direct() {
    const MaxManager* m = MaxManager::Instance.get();
    const AdmobManager* d = m ? m->admobManager.get() : nullptr;
    if (!d) {
        return nullptr;
    }
    return Json{{"isInitialized", d->initialized()},
                {"isBannerShowing", d->bannerShowing()},
                {"appOpenLoaded", d->appOpenLoaded()},
                {"rewardedInterLoaded", d->rewardedInterLoaded()},
                {"bannerPosition", static_cast<int>(d->position())},
                {"bannerID", d->currentBannerID()}};
}

}  // namespace

// The registered name is the command's first word; the words after it arrive as `args`, which is
// why the handlers start matching at args[0].
void RegisterAdAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterCommand("ad", Ad);
    runner.RegisterCommand("app", App);
    runner.RegisterCommand("consent", Consent);
}

void AddAdManagerState(Json& ads) {
    ads["mediation"] = Mediation();
    ads["direct"] = Direct();
    // The holder may be empty; it is then written as null instead of a kind's name.
    const auto holder = FullScreenAds::holder();
    ads["fullScreen"] = Json{{"onScreen", FullScreenAds::onScreen()},
                             {"holder", holder ? Json(sdk::AdKindName(*holder)) : Json(nullptr)},
                             {"appOpenHeld", FullScreenAds::appOpenHeld()}};
    // The values above come from statics, while everything below lives in the engine's systems.
    // Without a running engine the object ends here, with no `shown`, `revenue` or `consent` keys
    // at all.
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) {
        return;
    }
    const sdk::AdSimulator& sim = running->System<sdk::AdSimulator>();
    Json shown = Json::array();
    for (const auto& s : sim.shown()) {
        shown.push_back(Json{{"kind", sdk::AdKindName(s.kind)},
                             {"network", s.network},
                             {"unit", s.unit},
                             {"outcome", s.outcome}});
    }
    ads["shown"] = std::move(shown);
    ads["onScreen"] = sim.onScreen();
    ads["maxOnScreen"] = sim.maxOnScreen();
    ads["bannerVisible"] = sim.banner().visible;
    ads["debuggerOpen"] = running->System<sdk::MediationSdk>().debuggerOpen();
    // One entry per record, in the order they are kept. The time sits on the outer record, the
    // other values on the record inside it.
    Json revenue = Json::array();
    for (const auto& r : running->System<sdk::AdRevenueAttribution>().records()) {
        revenue.push_back(Json{{"source", r.record.source},
                               {"revenue", r.record.revenue},
                               {"currency", r.record.currency},
                               {"network", r.record.network},
                               {"unit", r.record.unit},
                               {"placement", r.record.placement},
                               {"realtime", r.realtime}});
    }
    ads["revenue"] = std::move(revenue);
    const sdk::ConsentSdk& consent = running->System<sdk::ConsentSdk>();
    ads["consent"] = Json{{"status", sdk::ConsentStatusName(consent.status())},
                          {"formOnScreen", consent.formOnScreen()},
                          {"updates", consent.updates()}};
}

}  // namespace game
