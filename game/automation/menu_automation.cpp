// The menus' and the cosmetics' state dump sections.

#include "game/automation/menu_automation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/scenario_runner.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/skinned_mesh_renderer.h"
#include "engine/platform/haptics.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/automation/snake_automation.h"
#include "game/levelplay/refusal_reasons.h"
#include "game/levelplay/tutorial_pointer.h"
#include "game/menus/board_fit.h"
#include "game/menus/demo_levels.h"
#include "game/menus/head_customization.h"
#include "game/menus/store.h"
#include "game/puzzle/body_layout.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_flash.h"
#include "game/snakes/snake_head.h"
#include "game/snakes/snake_picker.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

using Json = engine::ScenarioRunner::Json;

// Reads the first object named shopPanel and gives null for the whole section when there is none
// or when it carries no Store. Every value is taken from the live component at the moment of the
// call, so nothing is cached between dumps.
Json StoreState(engine::Engine& engine) {
    const auto panels = engine.FindAll("shopPanel", true);
    Store* store = panels.empty() ? nullptr : panels.front()->GetComponent<Store>();
    if (!store) {
        return nullptr;
    }
    // A missing coins label dumps as null, which a scenario can tell apart from a label with empty
    // text. The message counts as shown only if it and all its parents are active.
    Json out{
        {"coinsText", store->coinsText ? Json(store->coinsText->text()) : Json(nullptr)},
        {"notEnoughCoins", store->notEnoughCoins && store->notEnoughCoins->activeInHierarchy()}};
    // Pairs each output key with the list it is read from. The keys are what scenarios look up in
    // the dump.
    const std::pair<const char*, Store::Kind> lists[] = {{"bgPacks", Store::Kind::Background},
                                                         {"skins", Store::Kind::Skin},
                                                         {"accessories", Store::Kind::Accessory}};
    for (const auto& [name, kind] : lists) {
        Json items = Json::array();
        const std::vector<StorePack>& packs = store->List(kind);
        for (std::size_t i = 0; i < packs.size(); ++i) {
            // The padlock is judged by its own switch, not by its parents, so the answer does not
            // change when the panel around it is hidden. A pack without a lock image reads as
            // unlocked.
            const engine::SceneObject* lock = packs[i].lockImage.get();
            // The store numbers packs from 1 when asked about the highlight, while the vector
            // counts from 0: packs[0] is asked about as 1 and packs[2] as 3.
            items.push_back(
                Json{{"price", packs[i].price},
                     {"locked", lock && lock->activeSelf()},
                     {"selected", store->IsHighlighted(kind, static_cast<int>(i + 1))}});
        }
        out[name] = std::move(items);
    }
    return out;
}

// Where a pointing hand (the tutorial's or the hint's, by its object's name) points: the index
// of its snake in the snakes section, which way the hand turns and whether it lies clear of
// every text.
Json PointerState(engine::Engine& engine, const std::string& name) {
    const auto pointers = engine.FindAll(name, true);
    const auto* pointer =
        pointers.empty() ? nullptr : pointers.front()->GetComponent<TutorialPointer>();
    if (!pointer) {
        return nullptr;
    }
    // Stays null when the hand has no target or its target is not among the snakes found, so null
    // never stands for snake 0.
    Json pointsAt = nullptr;
    const auto snakes = engine.FindComponents<Snake>();
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        if (snakes[i] == pointer->target()) {
            pointsAt = static_cast<int>(i);
        }
    }
    return Json{{"pointerActive", pointers.front()->activeInHierarchy()},
                {"pointsAt", pointsAt},
                {"quarterTurns", pointer->quarterTurns()},
                {"clear", pointer->clear()}};
}

// The hint hand is nested under the tutorial hand's state. Without a tutorial hand the section is
// plain null and the hint hand is not looked up at all.
Json TutorialState(engine::Engine& engine) {
    Json state = PointerState(engine, "tutorialPointer");
    if (!state.is_null()) {
        state["hint"] = PointerState(engine, "hintHand");
    }
    return state;
}

// The level picker's button captions in list order.
Json Picker(engine::Engine& engine) {
    const auto panels = engine.FindAll("DemoLevels", true);
    const DemoLevels* picker =
        panels.empty() ? nullptr : panels.front()->GetComponent<DemoLevels>();
    // Three absences end in the same null: no panel, a panel without the component, or a component
    // without its list object.
    const engine::SceneObject* list = picker ? picker->content.get() : nullptr;
    if (!list) {
        return nullptr;
    }
    Json captions = Json::array();
    for (const engine::Transform* button : list->transform().children()) {
        // The caption is the button's first child.
        const auto& parts = button->children();
        const auto* text =
            parts.empty() ? nullptr : parts.front()->object().GetComponent<engine::Text>();
        // A button without a caption still adds a null, which keeps the array in step with the
        // list's children: entry 4 is always the fifth button.
        captions.push_back(text ? Json(text->text()) : Json(nullptr));
    }
    // The marked button, and whether the list shows it whole (asking for its place lays the
    // list out, as drawing does).
    Json current = nullptr;
    bool currentShown = false;
    const engine::SceneObject* marked = nullptr;
    // The mark is matched by object name, not by caption. The check for an empty name keeps an
    // unnamed button from counting as marked when no button is current; if two buttons shared the
    // name, the later one would win.
    for (const engine::Transform* button : list->transform().children()) {
        if (!picker->currentButton().empty() &&
            button->object().name() == picker->currentButton()) {
            marked = &button->object();
        }
    }
    if (marked) {
        current = marked->name();
        auto& ui = engine.System<engine::UiSystem>();
        const std::optional<engine::UiRect> at = ui.ScreenRect(*marked);
        const std::optional<engine::UiRect> view = ui.ScreenRect(*list);
        // Only the vertical extent is compared, and both rectangles must exist. With a view from
        // 100 to 700, a button from 640 to 700 is shown, while one from 660 to 720 is not,
        // although part of it is visible.
        currentShown = at && view && at->min.y >= view->min.y && at->max.y <= view->max.y;
    }
    return Json{{"active", panels.front()->activeInHierarchy()},
                {"captions", std::move(captions)},
                {"current", std::move(current)},
                {"currentShown", currentShown}};
}

// What the board and the snakes wear: material and mesh names, and the accessory shown.
Json Cosmetics(engine::Engine& engine) {
    // The board key is left out entirely when there is no board or it has no renderer, whereas a
    // snake's missing parts are written as nulls within its entry.
    Json out = Json::object();
    if (engine::SceneObject* board = engine.Find("Board")) {
        if (const auto* renderer = board->GetComponent<engine::Renderer>()) {
            const engine::Material& m = *renderer->sharedMaterial();
            out["board"] = Json{{"material", m.name}, {"pattern", engine::PatternName(m.pattern)}};
        }
    }
    Json snakes = Json::array();
    for (const Snake* snake : engine.FindComponents<Snake>()) {
        const auto* body = snake->GetComponent<engine::SkinnedMeshRenderer>();
        Json entry{{"bodyMaterial", body ? Json(body->sharedMaterial()->name) : Json(nullptr)},
                   {"pattern", body ? Json(engine::PatternName(body->sharedMaterial()->pattern))
                                    : Json(nullptr)}};
        const auto* head = snake->object().GetComponentInChildren<SnakeHead>();
        const engine::MeshRenderer* headSkin = head ? head->skin() : nullptr;
        entry["headMaterial"] = headSkin ? Json(headSkin->sharedMaterial()->name) : Json(nullptr);
        const auto* custom = snake->object().GetComponentInChildren<HeadCustomization>();
        Json accessory = nullptr;
        // The null test on the component sits in the loop condition, so a snake without one skips
        // the loop and keeps null. Numbers start from 1: the entry at index 2 is dumped as 3. If
        // several are active, the last one is reported.
        for (std::size_t i = 0; custom && i < custom->Accessories.size(); ++i) {
            if (custom->Accessories[i] && custom->Accessories[i]->activeSelf()) {
                accessory = static_cast<int>(i + 1);
            }
        }
        entry["accessory"] = accessory;
        const auto* flash = snake->GetComponent<SnakeFlash>();
        entry["flashing"] = flash && flash->flashing();
        // Which flash: a refusal on the tapped snake itself, the reason on the snakes that
        // cause it, a trap's catch.
        Json kind = nullptr;
        // The flash carries no kind of its own here, so it is told by comparing its colour with
        // the known ones. A colour that equals none of them gives "other", and a snake that is not
        // flashing gives null.
        if (flash && flash->flashing()) {
            const engine::Vec4 c = flash->color();
            kind = c == SnakeFlash::kRefused     ? Json("refused")
                   : c == SnakeFlash::kCaught    ? Json("caught")
                   : c == RefusalReasons::kColor ? Json("reason")
                                                 : Json("other");
        }
        entry["flash"] = std::move(kind);
        snakes.push_back(std::move(entry));
    }
    out["snakes"] = std::move(snakes);
    return out;
}

// The board's framing, and how far what lies on it keeps from the interface and the screen's
// edges: the smallest gap in pixels between any live snake's body or trap route point and a
// covered rectangle or an edge, negative when something lies under the interface.
Json FitState(engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::main();
    const auto* fit = camera ? camera->GetComponent<BoardFit>() : nullptr;
    if (!fit) {
        return nullptr;
    }
    std::vector<puzzle::Circle> things;
    // Scratch storage shared by all snakes in the loop; its circles are copied into the full list
    // before the next snake uses it.
    std::vector<puzzle::Circle> body;
    for (const Snake* snake : LiveSnakes(engine)) {
        SnakePicker::BodyOnBoard(*snake, body);
        things.insert(things.end(), body.begin(), body.end());
    }
    for (const Trap* trap : engine.FindComponents<Trap>()) {
        for (const auto& point : trap->pathPoints) {
            // Empty route points are skipped. World x and z become the board's x and y, so the
            // height of a point does not matter.
            if (const engine::SceneObject* p = point.get()) {
                const engine::Vec3 at = p->transform().position();
                things.push_back({engine::Vec2{at.x, at.z}, puzzle::kTrapRadius});
            }
        }
    }
    const std::vector<engine::UiRect> covered = fit->Covered();
    const engine::Screen& screen = engine.screen();
    // The orthographic size is half the visible height in world units, hence the factor 2. At 1920
    // pixels and a size of 10 this gives 96 pixels per unit, so a circle of radius 0.5 covers 48
    // pixels to each side.
    const float perUnit = static_cast<float>(screen.height) / (2.0f * camera->orthographicSize);
    // Left empty until the first circle is measured, so a bare board dumps null rather than a gap
    // of 0, which would mean something just touches.
    std::optional<float> clearance;
    for (const puzzle::Circle& thing : things) {
        // The board's y goes back into world z, on the plane at height 0.
        const engine::Vec2 at = engine::Vec2(
            camera->WorldToScreenPoint(engine::Vec3{thing.centre.x, 0.0f, thing.centre.y}));
        const float radius = thing.radius * perUnit;
        // The gap runs from the circle's rim, not its centre. On a screen 1080 wide, a centre at x
        // 1000 with radius 48 leaves 32 pixels on the right; a rim past an edge makes the value
        // negative.
        float gap = std::min({at.x - radius, static_cast<float>(screen.width) - at.x - radius,
                              at.y - radius, static_cast<float>(screen.height) - at.y - radius});
        for (const engine::UiRect& rect : covered) {
            // Clamping the centre to the rectangle finds the rectangle's nearest point. A centre
            // inside is its own nearest point, so the distance is 0 and the gap is minus the
            // radius, however deep inside it lies.
            const engine::Vec2 nearest = glm::clamp(at, rect.min, rect.max);
            gap = std::min(gap, glm::length(at - nearest) - radius);
        }
        clearance = clearance ? std::min(*clearance, gap) : gap;
    }
    const engine::Vec3 centre = camera->transform().position();
    const FreeRows rows = fit->Rows();
    // The camera's world z is written as the centre's y, matching the board coordinates used
    // elsewhere in the dumps.
    return Json{{"size", camera->orthographicSize},
                {"centre", {{"x", centre.x}, {"y", centre.z}}},
                {"rows", {{"top", rows.top}, {"bottom", rows.bottom}}},
                {"covered", covered.size()},
                {"clearance", clearance ? Json(*clearance) : Json(nullptr)}};
}

}  // namespace

// Only stores callbacks; the state is read when a section is dumped. The lambdas refer to the
// runner's engine itself, not to the local name, so they stay valid after this function returns
// for as long as that engine lives.
void RegisterMenuAutomation(engine::ScenarioRunner& runner) {
    engine::Engine& engine = runner.engine();
    runner.RegisterDumpSection("haptics", [] {
        return Json{{"count", engine::Haptics::count()},
                    {"lastStrength", engine::Haptics::lastStrength()},
                    {"lastSeconds", engine::Haptics::lastSeconds()}};
    });
    runner.RegisterDumpSection("tutorial", [&engine] { return TutorialState(engine); });
    runner.RegisterDumpSection("picker", [&engine] { return Picker(engine); });
    runner.RegisterDumpSection("store", [&engine] { return StoreState(engine); });
    runner.RegisterDumpSection("cosmetics", [&engine] { return Cosmetics(engine); });
    runner.RegisterDumpSection("fit", [&engine] { return FitState(engine); });
}

}  // namespace game
