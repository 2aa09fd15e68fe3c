// The game's side of the scenario language: `click`, `expect event:`, the stand-ins' controls
// (`remote`, `analytics status`, `device memory`), `levels DIR`, and the state-dump sections
// named after the game's own fields. The snakes' commands and sections are in
// snake_automation.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/automation/scenario_runner.h"
#include "engine/automation/scenario_values.h"
#include "engine/core/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/text_source.h"
#include "engine/platform/app_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/ads/ad_request_log.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/norv_ads_manager.h"
#include "game/automation/ad_automation.h"
#include "game/automation/automation.h"
#include "game/automation/daily_automation.h"
#include "game/automation/editor_automation.h"
#include "game/automation/menu_automation.h"
#include "game/automation/prototype_automation.h"
#include "game/automation/snake_automation.h"
#include "game/bootstrap/game_context_system.h"
#include "game/levelplay/level_hint.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/records/save_data.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/remote_config/remote_config_service.h"

namespace game {
namespace {

using Json = engine::ScenarioRunner::Json;
using Args = std::vector<std::string>;

// "true"/"false", an integer, a number; anything else stays text.
Json ParseValue(const std::string& text) {
    // Only these exact spellings become booleans; "True" goes on and ends up as text.
    if (text == "true" || text == "false") {
        return text == "true";
    }
    long long integer = 0;
    const char* end = text.data() + text.size();
    // Integers are tried before numbers so that "90" stays an integer. "90.5" stops at the point,
    // leaving p short of end, and goes on to the number test, as does an integer too large for
    // long long.
    if (auto [p, ec] = std::from_chars(text.data(), end, integer); ec == std::errc() && p == end) {
        return integer;
    }
    // A number must be finite; "nan" and "inf" stay text, as the remote service would keep them.
    double number = 0.0;
    if (engine::scenario::ParseNumber(text, &number)) {
        return number;
    }
    return text;
}

std::string Click(engine::ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1) {
        return "usage: click NAME";
    }
    // ClickButton's reason is passed on as the command's error, and in that case no frame is run.
    if (std::string why = ClickButton(runner.engine(), args[0]); !why.empty()) {
        return why;
    }
    // Gives the game one frame to act on the press before the next scenario line looks at it.
    runner.RunFrames(1);
    return {};
}

std::string Remote(engine::ScenarioRunner& runner, const Args& args) {
    auto& service = runner.engine().System<sdk::RemoteConfigService>();
    // Only the single word clears. `remote clear 1` has two words and so sets a key named "clear".
    if (args.size() == 1 && args[0] == "clear") {
        service.ClearServerValues();
        return {};
    }
    if (args.size() != 2) {
        return "usage: remote KEY VALUE | remote clear";
    }
    // The value is stored with the type its text suggests: `remote K true` sets a boolean, `remote
    // K 90` an integer.
    service.SetServerValue(args[0], ParseValue(args[1]));
    return {};
}

std::string AnalyticsStatus(engine::ScenarioRunner& runner, const Args& args) {
    // The size test keeps args[0] from being read when no word was given; the empty status then
    // leads to the usage text.
    const auto status = args.size() == 1 ? sdk::DependencyStatusFromName(args[0]) : std::nullopt;
    if (!status) {
        return "usage: analytics status NAME (Available, UnavailableOther, ...)";
    }
    runner.engine().System<sdk::AnalyticsService>().SetDependencyStatus(*status);
    return {};
}

std::string DeviceMemory(engine::ScenarioRunner&, const Args& args) {
    int megabytes = 0;
    // With no words there is nothing to point at; the size test below comes first in its
    // condition, so args[0] is not touched then.
    const char* end = args.empty() ? nullptr : args[0].data() + args[0].size();
    // "4096MB" is refused because reading stops at the M. The error code need not be tested: a
    // number too large for int leaves `megabytes` at 0, as an empty word does, and 0 is refused by
    // the last test.
    if (args.size() != 1 || std::from_chars(args[0].data(), end, megabytes).ptr != end ||
        megabytes <= 0) {
        return "usage: device memory MEGABYTES";
    }
    engine::AppServices::OverrideSystemMemorySize(megabytes);
    return {};
}

std::string Levels(engine::ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1) {
        return "usage: levels DIR (relative paths start at the repository root)";
    }
    auto& holder = runner.engine().System<GameContextSystem>();
    std::filesystem::path folder = args[0];
    if (folder.is_relative()) {
        // With content in /repo/content, "tests/levels" becomes /repo/tests/levels. An absolute
        // path is used as given.
        folder = holder.context->contentDir.parent_path() / folder;
    }
    // A refused catalogue is what some scenarios are about, so it is no reason to stop.
    holder.LoadLevels(folder);
    return {};
}

// These are static members, so the section can be dumped with no level running.
Json Statics() {
    return Json{{"hintPrice", SaveData::hintPrice},
                {"autoFillPrice", SaveData::autoFillPrice},
                {"rewardMultiplier", SaveData::rewardMultiplier},
                {"isFromStart", SaveData::isFromStart},
                {"isBossLevel", SaveData::isBossLevel}};
}

// The hinted snake's place in the dump's `snakes` list, -1 for none.
int HintSnake(const LevelHint* hint) {
    // Accepts a null hint, so Level can call it whether or not the scene has one.
    const Snake* hinted = hint ? hint->hinted() : nullptr;
    if (!hinted) {
        return -1;
    }
    // The index means something only in the order LiveSnakes gives, so it has to be searched for
    // in that same list: the third live snake gives 2.
    const std::vector<Snake*> snakes = LiveSnakes(engine::Engine::Current());
    const auto at = std::find(snakes.begin(), snakes.end(), hinted);
    // A snake that is still hinted but no longer among the live ones also gives -1.
    return at == snakes.end() ? -1 : static_cast<int>(at - snakes.begin());
}

// Why the hinted snake is marked; empty for none.
std::string HintReason(const LevelHint* hint) {
    return hint && hint->hinted() ? puzzle::HintReasonName(hint->reason()) : "";
}

Json Level() {
    const SnakeTangleManager* m = SnakeTangleManager::Instance.get();
    // Outside a level there is no manager, and the whole section is null instead of an object of
    // zeros.
    if (!m) {
        return nullptr;
    }
    // The state is fetched once and kept, so the values taken from it below belong to the same
    // moment.
    const SnakeTangleManager::State s = m->state();
    const LevelHint* hint = engine::Engine::Current().FindComponent<LevelHint>();
    return Json{{"currentLevel", m->currentLevel}, {"currentBossLevel", m->currentBossLevel},
                {"totalSnakes", m->totalSnakes},   {"snakeExits", m->snakeExits},
                {"stopInput", m->stopInput},       {"movesLeft", s.movesLeft},
                {"levelFailed", s.levelFailed},    {"isCompleted", s.isCompleted},
                {"isAdSkiped", s.isAdSkiped},      {"rewardAmount", s.rewardAmount},
                {"hintSnake", HintSnake(hint)},    {"hintReason", HintReason(hint)},
                {"stars", m->outcome().stars()},   {"refusedTaps", m->outcome().refusedTaps()}};
}

// Searches depth first: the object's own components, then each child's whole subtree in order. The
// text found is thus the first in tree order, not necessarily the one nearest the top. Null when
// the subtree has none.
const engine::TextSource* FirstText(const engine::SceneObject& o) {
    for (const auto& c : o.components()) {
        if (const auto* text = dynamic_cast<const engine::TextSource*>(c.get())) {
            return text;
        }
    }
    for (const engine::Transform* child : o.transform().children()) {
        if (const engine::TextSource* text = FirstText(child->object())) {
            return text;
        }
    }
    return nullptr;
}

std::string Key(const engine::SceneObject& o, std::map<std::string, int>& seen) {
    std::string key = o.name();
    // A name new to the map starts at 0, so its first use gives 1 and keeps the plain name. Three
    // objects named "Star" become "Star", "Star#2" and "Star#3". The numbers follow the order of
    // the walk, so adding a namesake earlier in the tree shifts the later ones.
    if (const int n = ++seen[key]; n > 1) {
        key += "#" + std::to_string(n);
    }
    return key;
}

// Texts on a button besides its caption (a price, the level it starts) are entries of their own.
void DescribeExtraTexts(const engine::SceneObject& o, const engine::TextSource* caption,
                        std::map<std::string, int>& seen, Json& out) {
    for (const engine::Transform* child : o.transform().children()) {
        const engine::SceneObject& c = child->object();
        for (const auto& component : c.components()) {
            const auto* text = dynamic_cast<const engine::TextSource*>(component.get());
            // The caption is recognised by its address, not its words, so another text that
            // happens to read the same still gets an entry.
            if (text && text != caption) {
                // The key is taken only here, so parts of a button without a text of their own use
                // up no number.
                out[Key(c, seen)] =
                    Json{{"active", c.activeInHierarchy()}, {"text", text->displayedText()}};
                // One entry per object is enough, so the search stops at its first text that is
                // not the caption.
                break;
            }
        }
        // Goes deeper whether or not this child had a text, so a price inside nested groups is
        // found too.
        DescribeExtraTexts(c, caption, seen, out);
    }
}

// A button is one entry with its caption; its face, lip and caption are parts of it.
void DescribeTree(const engine::SceneObject& o, std::map<std::string, int>& seen, Json& out) {
    // The key is taken before any child is visited, so a parent gets its number ahead of a
    // namesake below it.
    const std::string key = Key(o, seen);
    // Decides how the subtree is reported: a control stands for everything in it, while any other
    // object gets an entry and so does each of its children.
    const bool control = o.GetComponent<engine::Selectable>() != nullptr;
    // Inactive objects are described too, with `active` false. The flag covers the whole
    // hierarchy, so it is also false when only a parent is switched off.
    Json entry{{"active", o.activeInHierarchy()}};
    const engine::TextSource* text = nullptr;
    for (const auto& c : o.components()) {
        // Keeps the first text found among the components, while the loop goes on looking for a
        // filled image.
        text = text ? text : dynamic_cast<const engine::TextSource*>(c.get());
        // Bars show how far they are filled.
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get());
            image && image->fillMethod != engine::FillMethod::None) {
            entry["fill"] = image->fillAmount;
        }
    }
    if (control && !text) {
        // Only a control borrows its caption from below. A plain panel gets no `text` from its
        // children, because they have entries of their own.
        text = FirstText(o);
    }
    if (text) {
        entry["text"] = text->displayedText();
    }
    out[key] = std::move(entry);
    if (control) {
        // The caption is passed along so that it is not listed twice. Returning afterwards keeps
        // the button's other parts out of the dump.
        DescribeExtraTexts(o, text, seen, out);
        return;
    }
    for (const engine::Transform* child : o.transform().children()) {
        DescribeTree(child->object(), seen, out);
    }
}

Json Interface(engine::Engine& engine) {
    Json ui = Json::object();
    // One count is shared by every canvas, so objects with the same name on two canvases get
    // different keys and neither overwrites the other.
    std::map<std::string, int> seen;
    for (engine::SceneObject* root : engine.rootObjects()) {
        // Only root objects that carry a canvas are walked, and the canvas itself gets no entry. A
        // canvas further down is described like any other object.
        if (root->GetComponent<engine::Canvas>()) {
            for (const engine::Transform* child : root->transform().children()) {
                DescribeTree(child->object(), seen, ui);
            }
        }
    }
    return ui;
}

Json Events(engine::Engine& engine) {
    Json events = Json::array();
    for (const auto& e : engine.System<sdk::AnalyticsService>().events()) {
        Json params = Json::object();
        for (const auto& p : e.params) {
            // A parameter that has a number is written as one, so scenarios can compare it as a
            // number; otherwise its text is used. Should an event repeat a parameter name, the
            // last one stays.
            params[p.name] = p.number ? Json(*p.number) : Json(p.value);
        }
        events.push_back(Json{{"name", e.name}, {"params", std::move(params)}});
    }
    return events;
}

Json RemoteConfig() {
    const AdsRemoteConfigManager* c = AdsRemoteConfigManager::Instance.get();
    // Null tells a missing config manager apart from one whose switches are all off.
    if (!c) {
        return nullptr;
    }
    // The values are the manager's current ones, not the ones the `remote` command has set on the
    // service. Most are plain fields; the two update entries are worked out by methods at the
    // moment of the dump.
    return Json{{"isAdmobPriority", c->isAdmobPriority},
                {"useAppOpen", c->useAppOpen},
                {"useMainMenu", c->useMainMenu},
                {"useLevelComplete", c->useLevelComplete},
                {"useLevelFailed", c->useLevelFailed},
                {"useGamePaused", c->useGamePaused},
                {"useBannerAd", c->useBannerAd},
                {"useRewardedInter", c->useRewardedInter},
                {"hideAllAds", c->hideAllAds},
                {"useNoInternetPopup", c->useNoInternetPopup},
                {"isInitialize", c->isInitialize},
                {"currentVersion", c->currentVersion},
                {"showAdsAfter", c->showAdsAfter},
                {"timeToShowAD", c->timeToShowAD},
                {"VersionForUpdate", c->GetVersionForUpdate()},
                {"ShowUpdateNotification", c->CanShowUpdateNotification()},
                {"useAdmobAppOpen", c->useAdmobAppOpen},
                {"useAdmobBanner", c->useAdmobBanner},
                {"useInterstitial", c->useInterstitial},
                {"useRewarded", c->useRewarded}};
}

Json Ads() {
    Json requests = Json::array();
    Json last = Json::object();
    Json counts = Json::object();
    // One pass builds three views of the log: the full list, the newest outcome of each operation
    // and how often it was asked for. Two entries for one operation give two requests, the second
    // one's outcome under `last` and a count of 2.
    for (const auto& r : AdRequestLog::entries()) {
        requests.push_back(Json{{"operation", r.operation}, {"outcome", r.outcome}});
        last[r.operation] = r.outcome;
        // An operation not seen yet counts as 0, so its first entry gives 1.
        counts[r.operation] = counts.value(r.operation, 0) + 1;
    }
    const double lastInter = Norv_AdsManager::lastInterTime;
    // The last interstitial's time starts at minus infinity, which JSON cannot hold; null
    // therefore means that none has closed yet. Whether one may show is asked at the moment of the
    // dump, so two dumps can differ merely because time has passed.
    Json ads{{"timeToShowInter", Norv_AdsManager::timeToShowInter},
             {"lastInterTime", std::isfinite(lastInter) ? Json(lastInter) : Json(nullptr)},
             {"canShowInter", Norv_AdsManager::CanShowInter()},
             {"online", Norv_AdsManager::IsInternetAvailable()},
             {"requests", std::move(requests)},
             {"last", std::move(last)},
             {"counts", std::move(counts)}};
    // Adds its keys to the same object, so the managers' state appears beside the request log and
    // a key used there must not repeat one from above.
    AddAdManagerState(ads);
    return ads;
}

Json Device() {
    using engine::AppServices;
    return Json{{"systemMemorySize", AppServices::systemMemorySize()},
                {"qualityLevel", AppServices::qualityLevel()},
                {"targetFrameRate", AppServices::targetFrameRate()},
                {"sleepTimeout", AppServices::sleepTimeout()},
                {"identifier", AppServices::identifier()},
                {"openedUrls", AppServices::openedUrls()}};
}

Json Mixer(engine::Engine& engine) {
    Json mixer = Json::object();
    const engine::AudioMixer& m = engine.System<engine::AudioSystem>().mixer();
    for (const char* parameter : {"Sound", "Music"}) {
        float db = 0.0f;
        // A parameter the mixer does not know is left out. Writing 0 instead would mislead, since
        // 0 dB is a real level.
        if (m.GetFloat(parameter, db)) {
            mixer[parameter] = db;
        }
    }
    return mixer;
}

// One overlay row per leaf of a dump section, so the overlay and the scenarios read the same
// values.
void Flatten(const Json& value, const std::string& label,
             std::vector<engine::DevOverlay::Row>& rows) {
    // Labels grow by joining keys and indexes with dots: {"a": {"b": [5, 6]}} gives the rows a.b.0
    // = 5 and a.b.1 = 6. The empty label at the top keeps the first key free of a leading dot. An
    // empty object or list gives no row.
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            Flatten(item, label.empty() ? key : label + "." + key, rows);
        }
    } else if (value.is_array() && value.size() > 8) {
        // Long lists (every ad request) read better as their last few entries.
        for (std::size_t i = value.size() - 8; i < value.size(); ++i) {
            // Entries keep their place in the full list as their label: of 20 requests the rows
            // are numbered 12 to 19. The subtraction cannot wrap, because this branch needs more
            // than 8 entries.
            Flatten(value[i], label + "." + std::to_string(i), rows);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            Flatten(value[i], label + "." + std::to_string(i), rows);
        }
    } else {
        // A string is taken out as it is, because dump() would put quotes around it. Numbers,
        // booleans and null are printed as JSON writes them.
        rows.emplace_back(label, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

engine::DevOverlay::Section OverlaySection(std::function<Json()> dump) {
    // The function is moved into the section and called again each time the rows are asked for, so
    // the overlay shows current values and not those from registration.
    return [dump = std::move(dump)] {
        std::vector<engine::DevOverlay::Row> rows;
        Flatten(dump(), "", rows);
        return rows;
    };
}

}  // namespace

void RegisterOverlaySections() {
    engine::DevOverlay::AddSection("Level", OverlaySection([] {
                                       return Json{{"level", Level()}, {"statics", Statics()}};
                                   }));
    engine::DevOverlay::AddSection("Ads", OverlaySection(Ads));
}

std::string ClickButton(engine::Engine& engine, const std::string& name) {
    std::vector<engine::Selectable*> candidates;
    for (engine::SceneObject* o : engine.FindAll(name, false)) {
        // A control that is disabled, inactive or not interactable is passed over, so a hidden
        // namesake does not make the name ambiguous.
        if (auto* control = o->GetComponent<engine::Selectable>();
            control && control->interactable && control->isActiveAndEnabled()) {
            candidates.push_back(control);
        }
    }
    if (candidates.empty()) {
        return "no active, interactable button named \"" + name + "\"";
    }
    // Several matches are refused instead of pressing the first, since the choice would then
    // depend on the search order.
    if (candidates.size() > 1) {
        return std::to_string(candidates.size()) + " active, interactable buttons are named \"" +
               name + "\"";
    }
    // Presses without running a frame. The `click` command runs one itself; any other caller has
    // to let the game advance before it looks for the result.
    candidates.front()->Click();
    return {};
}

void RegisterAutomation(engine::ScenarioRunner& runner) {
    // The sections below capture this reference, which binds to the engine itself, so they stay
    // valid after the function returns but not beyond the engine's life.
    engine::Engine& engine = runner.engine();
    runner.RegisterCommand("click", Click);
    runner.RegisterCommand("remote", Remote);
    runner.RegisterCommand("analytics status", AnalyticsStatus);
    runner.RegisterCommand("device memory", DeviceMemory);
    runner.RegisterCommand("levels", Levels);
    RegisterAdAutomation(runner);
    // The probe answers with how many events of that name have been logged so far, which lets a
    // scenario expect a count and not just a presence.
    runner.RegisterProbe("event", [](engine::ScenarioRunner& r, std::string_view name) {
        return engine::ScenarioRunner::ProbeResult{
            r.engine().System<sdk::AnalyticsService>().CountEvents(name), {}};
    });
    // Sections that reach their data through statics are registered directly; those that need the
    // engine are wrapped in a lambda that passes it in. Either way nothing is read until a dump is
    // taken.
    runner.RegisterDumpSection("statics", Statics);
    runner.RegisterDumpSection("level", Level);
    runner.RegisterDumpSection("ui", [&engine] { return Interface(engine); });
    runner.RegisterDumpSection("events", [&engine] { return Events(engine); });
    runner.RegisterDumpSection("remoteConfig", RemoteConfig);
    runner.RegisterDumpSection("ads", Ads);
    runner.RegisterDumpSection("device", Device);
    RegisterMenuAutomation(runner);
    runner.RegisterDumpSection("mixer", [&engine] { return Mixer(engine); });
    RegisterSnakeAutomation(runner);
    RegisterPrototypeAutomation(runner);
    RegisterEditorAutomation(runner);
    RegisterDailyAutomation(runner);
}

}  // namespace game
