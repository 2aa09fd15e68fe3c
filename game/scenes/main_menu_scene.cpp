#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/tap_blocker.h"
#include "game/menus/main_menu.h"
#include "game/scenes/cosmetics.h"
#include "game/scenes/persistent_services.h"
#include "game/scenes/scene_actions.h"
#include "game/scenes/scenes.h"
#include "game/scenes/shop_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/world_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui;

// A few bodies lying across each other on the board, as a taste of the puzzle behind the menu.
void AddMenuBoard(engine::Engine& e, const content::StoreContent& store) {
    AddCustomBoard(e, 17.0f, 30.0f, store);
    // Between the title and the buttons (z from about -1 to 1.5 on a portrait screen).
    world::AddDecorBody(e, Vec3{0.5f, 0.55f, 1.0f}, 90.0f, 9.0f, palette::kSun, 1);
    world::AddDecorBody(e, Vec3{-1.5f, 0.55f, 0.0f}, 35.0f, 6.0f, palette::kCoral, 2);
    world::AddDecorBody(e, Vec3{2.2f, 0.55f, -0.2f}, -40.0f, 5.5f, palette::kSky, 3);
    world::AddDecorBody(e, Vec3{-5.0f, 0.55f, -0.6f}, 80.0f, 3.5f, palette::kGreen, 1);
    world::AddDecorBody(e, Vec3{5.0f, 0.55f, 0.9f}, -70.0f, 3.5f, palette::kLilac, 2);
}

void AddUpdatePanel(engine::Engine& e, engine::SceneObject* canvas, MainMenuUI& ui) {
    engine::SceneObject* panel = AddShade(e, "updatePanel", canvas);
    engine::SceneObject* card =
        AddCard(e, "updateCard", panel, Vec2{860.0f, 760.0f}, "New version!");
    AddLabel(e, "updateInfo", card, kCentre, Vec2{720.0f, 200.0f}, Vec2{0.0f, -40.0f},
             "A fresh update with new\nlevels is waiting for you.", 54.0f, false,
             palette::kInkSoft);
    AddButton(e, "Later", card, kBottom, Vec2{520.0f, 150.0f}, Vec2{0.0f, -130.0f}, "Later",
              palette::kSky, [ref = panel->ref()] {
                  if (engine::SceneObject* p = ref.get()) {
                      p->SetActive(false);
                  }
              });
    panel->SetActive(false);
    ui.updatePanel = panel->ref();
}

std::function<void()> Show(engine::SceneObject* panel) {
    return [ref = panel->ref()] {
        if (engine::SceneObject* p = ref.get()) {
            p->SetActive(true);
        }
    };
}

void AddLoadingOverlay(engine::Engine& e, MainMenuUI& ui) {
    engine::SceneObject* canvas = AddCanvas(e, "LoadingCanvas", 50);
    engine::SceneObject* panel = AddStretch(e, "loadingPanel", canvas);
    AddImage(panel, palette::kBackground, engine::ImageShape::Rectangle);
    panel->AddComponent<engine::TapBlocker>();
    AddLogo(e, panel, kCentre, Vec2{0.0f, -220.0f}, 0.9f);
    const LoadingBar bar =
        AddLoadingBar(e, panel, kBottom, Vec2{0.0f, -330.0f}, 760.0f, palette::kGreen);
    ui.fillBar = bar.fill->refAs<engine::Image>();
    ui.progressText = bar.percent->refAs<engine::Text>();
    ui.loadingPanel = panel->ref();
    panel->SetActive(false);
}

}  // namespace

void BuildMainMenuScene(engine::Engine& e, const GameContext& context) {
    AddPersistentServices(e, context.settings);
    world::AddMainCamera(e, palette::kBackground);
    AddMenuBoard(e, context.store);

    engine::SceneObject* menuObject = e.CreateObject("MainMenu");
    menuObject->SetActive(false);  // wired before it starts
    auto* menu = menuObject->AddComponent<MainMenu>();
    menu->audioMixer = &e.System<engine::AudioSystem>().mixer();
    menu->storePagePrefix = context.settings.storePagePrefix;
    menu->developerPage = context.settings.developerPage;

    engine::SceneObject* canvas = AddCanvas(e, "Canvas", 0);
    AddLogo(e, canvas, kTop, Vec2{0.0f, 430.0f}, 1.0f);

    // Coin balance in a pill at the top right; it grows leftward with the number.
    engine::Text* coins =
        AddCoinPill(e, "coinsText", canvas, Vec2{1.0f, 0.0f}, Vec2{-50.0f, 60.0f}, 110.0f);
    menu->UI.coinsText = coins->refAs<engine::Text>();

    AddButton(e, "Play", canvas, kBottom, Vec2{640.0f, 210.0f}, Vec2{0.0f, -700.0f}, "PLAY",
              palette::kGreen, Call(menu, &MainMenu::Play), 110.0f);
    AddButton(e, "RateUs", canvas, kBottom, Vec2{400.0f, 130.0f}, Vec2{-220.0f, -320.0f}, "Rate us",
              palette::kSun, Call(menu, &MainMenu::RateUs), 58.0f);
    AddButton(e, "MoreGames", canvas, kBottom, Vec2{400.0f, 130.0f}, Vec2{220.0f, -320.0f},
              "More games", palette::kSky, Call(menu, &MainMenu::MoreGames), 58.0f);

    // Test builds: extra coins and the level picker.
    engine::Button* picker =
        AddButton(e, "testLevelBtn", canvas, kBottom, Vec2{400.0f, 110.0f}, Vec2{-220.0f, -150.0f},
                  "Levels", palette::kLilac, {}, 52.0f);
    menu->UI.testLevelBtn = picker->object().ref();
    engine::SceneObject* sceneWiring = e.CreateObject("MenuWiring");
    auto* actions = sceneWiring->AddComponent<SceneActions>();
    actions->onStart.push_back(Call(menu, &MainMenu::UpdateCoins));
    engine::Button* addCoins =
        AddButton(e, "AddCoins", canvas, kBottom, Vec2{400.0f, 110.0f}, Vec2{220.0f, -150.0f},
                  "+1000 coins", palette::kCoral, Call(menu, &MainMenu::AddCoins), 52.0f);
    addCoins->onClick.AddPersistentListener(Call(menu, &MainMenu::UpdateCoins));

    engine::SceneObject* panels = AddCanvas(e, "PanelCanvas", 10);
    engine::SceneObject* shop =
        AddShopPanel(e, panels, context.store, Call(menu, &MainMenu::UpdateCoins));
    AddButton(e, "Shop", canvas, kBottom, Vec2{640.0f, 160.0f}, Vec2{0.0f, -500.0f}, "Shop",
              palette::kLilac, Show(shop), 80.0f);

    AddUpdatePanel(e, canvas, menu->UI);
    AddLoadingOverlay(e, menu->UI);
    menuObject->SetActive(true);
}

}  // namespace game
