/*
 * Builds the main menu in one pass: a decorated board, a canvas of buttons, a canvas of panels
 * above it and a loading overlay above both. The MainMenu object stays inactive while the helpers
 * create widgets, store references to them in it and bind buttons to its methods; it is activated
 * last. Buttons open panels through SetActiveAction, and the back key receives a list of the same
 * panels with the actions that close them. The order of the calls matters, because later steps
 * read references that earlier ones stored.
 */
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/tap_blocker.h"
#include "game/levelplay/coin_balance.h"
#include "game/levelplay/single_play.h"
#include "game/menus/back_key.h"
#include "game/menus/daily_menu.h"
#include "game/menus/demo_levels.h"
#include "game/menus/main_menu.h"
#include "game/menus/store.h"
#include "game/menus/update_notification.h"
#include "game/scenes/cosmetics.h"
#include "game/scenes/persistent_services.h"
#include "game/scenes/scene_actions.h"
#include "game/scenes/scenes.h"
#include "game/scenes/settings_panel.h"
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

void AddUpdatePanel(engine::Engine& e, engine::SceneObject* canvas, MainMenuUI& ui,
                    const content::GameSettings& settings) {
    engine::SceneObject* panel = AddShade(e, "updatePanel", canvas);
    engine::SceneObject* card =
        AddCard(e, "updateCard", panel, Vec2{860.0f, 860.0f}, "New version!");
    AddLabel(e, "updateInfo", card, kTop, Vec2{720.0f, 200.0f}, Vec2{0.0f, 220.0f},
             "A fresh update with new\nlevels is waiting for you.", 54.0f, false,
             palette::kInkSoft);
    // Lives on an object of its own rather than on the panel, so hiding the panel does not
    // deactivate it.
    auto* notice = e.CreateObject("UpdateNotification")->AddComponent<UpdateNotification>();
    notice->updatePanel = panel->ref();
    notice->appCurrentVersion = settings.version;
    notice->storePagePrefix = settings.storePagePrefix;
    AddButton(e, "UpdateNow", card, kBottom, Vec2{560.0f, 160.0f}, Vec2{0.0f, -250.0f}, "Update",
              palette::kGreen, Call(notice, &UpdateNotification::UpdateNow));
    AddButton(e, "Later", card, kBottom, Vec2{560.0f, 130.0f}, Vec2{0.0f, -90.0f}, "Later",
              palette::kSky, SetActiveAction(panel, false), 60.0f);
    panel->SetActive(false);
    ui.updatePanel = panel->ref();
}

// A picker button: a lilac face with its caption as first child.
engine::ObjectTemplate PickerButton() {
    // Creates nothing yet: the returned function makes one new button on each call. The button is
    // made without a parent, so placing it is left to the caller.
    return [](engine::Engine& e) {
        engine::SceneObject* item = e.CreateObject("levelButton");
        // The same 200 x 150 as the cellSize AddLevelPicker gives the list; change the two
        // together.
        item->AddComponent<engine::RectTransform>()->SetAnchored(kTop, Vec2{200.0f, 150.0f});
        // The face is a component of the item itself, not a child node, which leaves the caption
        // as the first child.
        auto* face = AddImage(item, palette::kLilac, engine::ImageShape::RoundedRectangle, 40.0f);
        face->sprite.outlineColor = palette::kWhite;
        face->sprite.outlineWidth = 6.0f;
        // A margin on both sides, so a long caption like "Boss 12" shrinks clear of the edge.
        AddLabel(e, "caption", item, kCentre, Vec2{156.0f, 120.0f}, Vec2{0.0f}, "", 56.0f, true,
                 palette::kWhite);
        item->AddComponent<engine::Button>();
        return item;
    };
}

// The test builds' level picker behind the "Levels" button.
engine::SceneObject* AddLevelPicker(engine::Engine& e, engine::SceneObject* canvas,
                                    const content::Catalogue& catalogue) {
    engine::SceneObject* panel = AddShade(e, "DemoLevels", canvas);
    // Hidden before DemoLevels is added below, so its counts, template and colours are in place
    // before the panel is first shown.
    panel->SetActive(false);
    engine::SceneObject* card = AddCard(e, "levelsCard", panel, Vec2{1000.0f, 1600.0f}, "Levels");
    engine::SceneObject* list =
        AddNode(e, "levelList", card, kTop, Vec2{940.0f, 1100.0f}, Vec2{0.0f, 220.0f});
    auto* scroll = list->AddComponent<engine::ScrollList>();
    // Four cells of 200 and three gaps of 24 take 872 of the list's 940 units. A fifth column
    // would need 1096 and would not fit.
    scroll->columns = 4;
    scroll->cellSize = Vec2{200.0f, 150.0f};
    scroll->spacing = Vec2{24.0f, 24.0f};
    auto* picker = panel->AddComponent<DemoLevels>();
    picker->totalLevels = static_cast<int>(catalogue.levels.size());
    picker->totalBossLevels = static_cast<int>(catalogue.bossLevels.size());
    picker->buttonTemplate = PickerButton();
    picker->content = list->ref();
    picker->buttonColor = palette::kLilac;
    // Green as the Play button that starts it.
    picker->currentColor = palette::kGreen;
    AddCloseButton(e, "CloseLevels", card, panel);

    // Under the levels, the prototype scenes, each with its way back to this menu.
    AddLabel(e, "prototypesTitle", card, kBottom, Vec2{900.0f, 60.0f}, Vec2{0.0f, -200.0f},
             "Prototypes", 44.0f, true, palette::kInkSoft);
    // Placed outside the picker panel, so it stays active whether the panel is shown or hidden.
    auto* actions = e.CreateObject("PrototypeActions")->AddComponent<SceneActions>();
    // First the scene to load, then the caption on its button.
    const std::pair<const char*, const char*> prototypes[] = {{kClassicSnakeScene, "Snake"},
                                                              {kSplineBodiesScene, "Splines"},
                                                              {kUtilitiesScene, "Utilities"}};
    for (std::size_t i = 0; i < std::size(prototypes); ++i) {
        const std::string scene = prototypes[i].first;
        // Centres fall at x -300, 0 and 300, which leaves 20 units between buttons 280 wide; a
        // fourth entry would land at 600, outside the card. The action holds a ref and looks it up
        // on each press, so a press after the SceneActions object is gone does nothing.
        AddButton(
            e, "Scene" + scene, card, kBottom, Vec2{280.0f, 120.0f},
            Vec2{-300.0f + 300.0f * static_cast<float>(i), -50.0f}, prototypes[i].second,
            palette::kSky,
            [ref = actions->refAs<SceneActions>(), scene] {
                if (SceneActions* a = ref.get()) {
                    a->LoadScene(scene);
                }
            },
            48.0f);
    }
    return panel;
}

// A small calendar drawn on a round button: a white page with a coral top and two rings.
void AddCalendarIcon(engine::Engine& e, engine::SceneObject* face, float diameter) {
    // The sizes follow from the diameter: a button of 140 gets a page 70 wide and 63 high. The
    // images are no raycast targets, so a tap on the icon reaches the button under it.
    const float page = diameter * 0.5f;
    AddImage(AddNode(e, "calendarPage", face, kCentre, Vec2{page, page * 0.9f}, Vec2{0.0f, 4.0f}),
             palette::kWhite, engine::ImageShape::RoundedRectangle, page * 0.12f)
        ->raycastTarget = false;
    // The strip ends flush with the page's top edge. For a page of 70 the edge is at 4 - 31.5 =
    // -27.5, and the strip, 19.6 high and centred at -17.7, begins at -27.5 too. Changing the 0.28
    // or the 0.31 alone breaks that.
    AddImage(AddNode(e, "calendarTop", face, kCentre, Vec2{page, page * 0.28f},
                     Vec2{0.0f, 4.0f - page * 0.31f}),
             palette::kCoral, engine::ImageShape::RoundedRectangle, page * 0.1f)
        ->raycastTarget = false;
    // The rings straddle the page's top edge: for a page of 70 they reach from about -38.7 to
    // -20.5, across the edge at -27.5. They are added last so that they lie over the strip.
    for (const float x : {-page * 0.25f, page * 0.25f}) {
        AddImage(AddNode(e, "calendarRing", face, kCentre, Vec2{page * 0.14f, page * 0.26f},
                         Vec2{x, 4.0f - page * 0.48f}),
                 palette::kInk, engine::ImageShape::RoundedRectangle, page * 0.06f)
            ->raycastTarget = false;
    }
}

// The month's days, from Monday: cleared days green with their stars, today ringed.
engine::SceneObject* AddDailyCalendar(engine::Engine& e, engine::SceneObject* panels,
                                      DailyMenu* daily) {
    // The title, the day numbers and the streak start out as empty texts, and no date is worked
    // out here. DailyMenu gets references to these widgets, and its month buttons call back into
    // it.
    engine::SceneObject* panel = AddShade(e, "dailyCalendar", panels);
    engine::SceneObject* card =
        AddCard(e, "dailyCalendarCard", panel, Vec2{940.0f, 1240.0f}, "Daily puzzle");
    daily->calendarTitle = AddLabel(e, "calendarTitle", card, kTop, Vec2{560.0f, 90.0f},
                                    Vec2{0.0f, 200.0f}, "", 58.0f, true, palette::kInk)
                               ->refAs<engine::Text>();
    AddButton(e, "previousMonthBtn", card, kTop, Vec2{110.0f, 100.0f}, Vec2{-370.0f, 200.0f}, "<",
              palette::kSky, Call(daily, &DailyMenu::PreviousMonth), 60.0f);
    AddButton(e, "nextMonthBtn", card, kTop, Vec2{110.0f, 100.0f}, Vec2{370.0f, 200.0f}, ">",
              palette::kSky, Call(daily, &DailyMenu::NextMonth), 60.0f);
    constexpr float kCell = 118.0f;
    const char* weekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
    // Column 3 is the middle one at x 0, so the columns run from -354 to 354. The day cells below
    // use the same formula, which keeps them under their weekday letters.
    for (int c = 0; c < 7; ++c) {
        AddLabel(e, "weekday", card, kTop, Vec2{kCell, 60.0f},
                 Vec2{(static_cast<float>(c) - 3.0f) * kCell, 300.0f}, weekdays[c], 40.0f, true,
                 palette::kInkSoft);
    }
    // Six weeks of seven days, the most a month can touch. A month of 31 days that starts on a
    // Sunday leaves six blank cells before it and ends in the 37th, which is in the sixth row.
    for (int cell = 0; cell < 42; ++cell) {
        // The remainder gives the column and the quotient the row. Cell 9 is column 2 of row 1, at
        // x -118 and y 498.
        const Vec2 at{(static_cast<float>(cell % 7) - 3.0f) * kCell,
                      380.0f + static_cast<float>(cell / 7) * kCell};
        engine::SceneObject* node = AddNode(e, "calendarDay", card, kTop, Vec2{kCell - 14.0f}, at);
        engine::Image* face = AddImage(node, palette::kTrack, engine::ImageShape::Circle);
        face->raycastTarget = false;
        // dayFaces, dayNumbers and dayStars each gain one entry per pass, so one index means the
        // same cell in all three. Skipping an entry in one list would shift it against the others.
        daily->dayFaces.push_back(face->refAs<engine::Image>());
        daily->dayNumbers.push_back(AddLabel(e, "calendarDayNumber", node, kCentre,
                                             Vec2{kCell - 20.0f, 70.0f}, Vec2{0.0f}, "", 44.0f,
                                             true, palette::kInk)
                                        ->refAs<engine::Text>());
        std::array<engine::Ref<engine::Image>, 3> stars;
        // The stars sit at x -30, 0 and 30 in the lower part of the circle.
        for (int i = 0; i < 3; ++i) {
            engine::Image* star = AddImage(AddNode(e, "calendarStar", node, kCentre, Vec2{30.0f},
                                                   Vec2{30.0f * static_cast<float>(i - 1), 28.0f}),
                                           palette::kSun, engine::ImageShape::Star);
            star->raycastTarget = false;
            // Each star has a node of its own, so it can be shown without the other two. They
            // start hidden, which leaves an unfilled cell without stars.
            star->object().SetActive(false);
            stars[static_cast<std::size_t>(i)] = star->refAs<engine::Image>();
        }
        daily->dayStars.push_back(stars);
    }
    daily->streakText = AddLabel(e, "dailyStreakText", card, kBottom, Vec2{800.0f, 80.0f},
                                 Vec2{0.0f, -90.0f}, "", 52.0f, true, palette::kInk)
                            ->refAs<engine::Text>();
    AddCloseButton(e, "CloseCalendar", card, panel);
    panel->SetActive(false);
    // Stored for DailyMenu, whose ShowCalendar the round button calls, and also returned so that
    // the back key can close the same panel.
    daily->calendarPanel = panel->ref();
    return panel;
}

// The daily puzzle's button over Play, with the streak under its caption, and the calendar
// beside it.
engine::SceneObject* AddDaily(engine::Engine& e, engine::SceneObject* canvas,
                              engine::SceneObject* panels, MainMenu* menu) {
    auto* daily = e.CreateObject("DailyMenu")->AddComponent<DailyMenu>();
    daily->mainMenu = menu->refAs<MainMenu>();
    engine::Button* button =
        AddButton(e, "dailyBtn", canvas, kBottom, Vec2{640.0f, 140.0f}, Vec2{0.0f, -960.0f},
                  "Daily", palette::kSun, Call(daily, &DailyMenu::Play), 66.0f);
    // AddButtonSubtitle may return null; dailyText then stays unset and the button keeps its
    // caption alone.
    if (engine::Text* line = AddButtonSubtitle(e, *button, "dailyText", 38.0f)) {
        daily->dailyText = line->refAs<engine::Text>();
    }
    // Play's neighbour in height, not in width: the daily button ends at x 320 and this circle of
    // 140 around 420 begins at 350.
    engine::Button* calendar =
        AddRoundButton(e, "calendarBtn", canvas, kBottom, 140.0f, Vec2{420.0f, -960.0f}, "",
                       palette::kSky, Call(daily, &DailyMenu::ShowCalendar));
    AddCalendarIcon(e, &calendar->object(), 140.0f);
    // Goes on the panel canvas, so the notice is drawn over the menu's buttons; it is given two
    // seconds.
    daily->noDaily = AddNotice(e, "noDaily", panels, "No daily puzzle today", 2.0)->ref();
    return AddDailyCalendar(e, panels, daily);
}

void AddMenuMusic(engine::Engine& e) {
    engine::AudioMixer& mixer = e.System<engine::AudioSystem>().mixer();
    engine::SceneObject* musicObject = e.CreateObject("MenuMusic");
    // With playOnAwake the source starts when it wakes, so the object stays inactive until the
    // clip, loop, volume and mixer group are set. Activating it at the end is what starts the
    // music; on an active object the source could wake without a clip.
    musicObject->SetActive(false);
    auto* music = musicObject->AddComponent<engine::AudioSource>();
    music->clip = engine::BuiltinClips::Get("menu_music");
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.5f;
    // Belongs to the same mixer that the menu and the settings panel are given.
    music->outputAudioMixerGroup = &mixer.music();
    musicObject->SetActive(true);
}

// Above PLAY and the daily puzzle: the chapter of the level PLAY starts, and a bar of how far into
// it the player is.
void AddChapterCard(engine::Engine& e, engine::SceneObject* canvas, MainMenuUI& ui) {
    engine::SceneObject* card =
        AddNode(e, "chapterCard", canvas, kBottom, Vec2{720.0f, 136.0f}, Vec2{0.0f, -1124.0f});
    auto* face = AddImage(card, palette::kCard, engine::ImageShape::RoundedRectangle, 40.0f);
    face->sprite.outlineColor = palette::kBoardEdge;
    face->sprite.outlineWidth = 6.0f;
    engine::Text* name = AddLabel(e, "chapterText", card, kTop, Vec2{680.0f, 70.0f},
                                  Vec2{0.0f, 14.0f}, "", 48.0f, true, palette::kInk);
    // The bar and the progress text share a row: the track spans x -315 to 135 and the text 140 to
    // 340, inside a card that ends at 360. Widening one means moving the other.
    engine::SceneObject* track =
        AddNode(e, "chapterTrack", card, kTop, Vec2{450.0f, 34.0f}, Vec2{-90.0f, 84.0f});
    AddImage(track, palette::kTrack, engine::ImageShape::RoundedRectangle, 17.0f);
    // An inset of 6 on each side leaves a bar 22 high in the track of 34, so the radius of 11
    // rounds its ends fully, as 17 does for the track.
    engine::SceneObject* fillNode = AddStretch(e, "chapterBar", track, 6.0f);
    auto* fill = AddImage(fillNode, palette::kLilac, engine::ImageShape::RoundedRectangle, 11.0f);
    // Progress is shown by how much of the image is filled from one side, not by resizing the
    // node. At 0 the track looks empty.
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    engine::Text* progress = AddLabel(e, "chapterProgressText", card, kTop, Vec2{200.0f, 56.0f},
                                      Vec2{240.0f, 73.0f}, "", 42.0f, true, palette::kInkSoft);
    ui.chapterCard = card->ref();
    ui.chapterText = name->refAs<engine::Text>();
    ui.chapterProgressText = progress->refAs<engine::Text>();
    ui.chapterBar = fill->refAs<engine::Image>();
}

void AddLoadingOverlay(engine::Engine& e, MainMenuUI& ui) {
    // Order 50 lies over the menu canvas at 0 and the panel canvas at 10, so an open panel is
    // covered too.
    engine::SceneObject* canvas = AddCanvas(e, "LoadingCanvas", 50);
    engine::SceneObject* panel = AddStretch(e, "loadingPanel", canvas);
    AddImage(panel, palette::kBackground, engine::ImageShape::Rectangle);
    // The panel stretches over its whole canvas, and the blocker keeps taps from reaching the
    // buttons beneath while it is shown.
    panel->AddComponent<engine::TapBlocker>();
    AddLogo(e, panel, kCentre, Vec2{0.0f, -220.0f}, 0.9f);
    const LoadingBar bar =
        AddLoadingBar(e, panel, kBottom, Vec2{0.0f, -330.0f}, 760.0f, palette::kGreen);
    ui.fillBar = bar.fill->refAs<engine::Image>();
    ui.progressText = bar.percent->refAs<engine::Text>();
    ui.loadingPanel = panel->ref();
    // Hidden only after the bar, the percentage and the panel are stored, since MainMenu reaches
    // the overlay through those references.
    panel->SetActive(false);
}

}  // namespace

void BuildMainMenuScene(engine::Engine& e, const GameContext& context) {
    // Back at the menu, play is the catalogue's again.
    if (SinglePlaySystem* single = e.FindSystem<SinglePlaySystem>()) {
        // Without a SinglePlaySystem there is no pending choice to clear, and the menu is built
        // just the same.
        single->next.reset();
    }
    AddPersistentServices(e, context.settings);
    world::AddMainCamera(e, palette::kBackground);
    AddMenuBoard(e, context.store);

    engine::SceneObject* menuObject = e.CreateObject("MainMenu");
    menuObject->SetActive(false);  // wired before it starts
    auto* menu = menuObject->AddComponent<MainMenu>();
    // Must be set before the settings panel is built below, which dereferences this pointer.
    menu->audioMixer = &e.System<engine::AudioSystem>().mixer();
    menu->storePagePrefix = context.settings.storePagePrefix;
    menu->developerPage = context.settings.developerPage;

    engine::SceneObject* canvas = AddCanvas(e, "Canvas", 0);
    AddLogo(e, canvas, kTop, Vec2{0.0f, 245.0f}, 1.0f);

    // Coin balance in a pill at the top right; it grows leftward with the number.
    engine::Text* coins =
        AddCoinPill(e, "coinsText", canvas, Vec2{1.0f, 0.0f}, Vec2{-50.0f, 60.0f}, 110.0f);
    menu->UI.coinsText = coins->refAs<engine::Text>();
    // It shows behind the shop too, where purchases change the balance.
    coins->object().AddComponent<CoinBalance>()->text = coins->refAs<engine::Text>();

    // Offsets from the bottom edge count upward as negative values and place a widget's lower
    // edge. Play covers 700 to 940, the daily button starts at 960 and ends at 1100, and the
    // chapter card starts at 1124. A taller button here pushes into the ones above it.
    engine::Button* play =
        AddButton(e, "Play", canvas, kBottom, Vec2{640.0f, 240.0f}, Vec2{0.0f, -700.0f}, "PLAY",
                  palette::kGreen, Call(menu, &MainMenu::Play), 110.0f);
    if (engine::Text* level = AddButtonSubtitle(e, *play, "playLevelText", 52.0f)) {
        menu->UI.playLevelText = level->refAs<engine::Text>();
    }
    AddChapterCard(e, canvas, menu->UI);
    menu->levelCount = static_cast<int>(context.catalogue->levels.size());
    menu->bossLevelCount = static_cast<int>(context.catalogue->bossLevels.size());
    AddButton(e, "RateUs", canvas, kBottom, Vec2{400.0f, 130.0f}, Vec2{-220.0f, -320.0f}, "Rate us",
              palette::kSun, Call(menu, &MainMenu::RateUs), 58.0f);
    AddButton(e, "MoreGames", canvas, kBottom, Vec2{400.0f, 130.0f}, Vec2{220.0f, -320.0f},
              "More games", palette::kSky, Call(menu, &MainMenu::MoreGames), 58.0f);

    // Panels and notices go on this canvas, above the buttons on order 0 and below the loading
    // overlay on order 50.
    engine::SceneObject* panels = AddCanvas(e, "PanelCanvas", 10);

    // Test builds: extra coins and the level picker.
    engine::SceneObject* levels = AddLevelPicker(e, panels, *context.catalogue);
    // Play names the level it starts, the one just picked too.
    levels->GetComponent<DemoLevels>()->onChosen = Call(menu, &MainMenu::UpdatePlayLevel);
    engine::Button* picker =
        AddButton(e, "testLevelBtn", canvas, kBottom, Vec2{400.0f, 110.0f}, Vec2{-220.0f, -150.0f},
                  "Levels", palette::kLilac, SetActiveAction(levels, true), 52.0f);
    menu->UI.testLevelBtn = picker->object().ref();
    engine::SceneObject* sceneWiring = e.CreateObject("MenuWiring");
    auto* actions = sceneWiring->AddComponent<SceneActions>();
    // Queued for the first frame of SceneActions instead of being called here, where the menu
    // object is still inactive.
    actions->onStart.push_back(Call(menu, &MainMenu::UpdateCoins));
    engine::Button* addCoins =
        AddButton(e, "AddCoins", canvas, kBottom, Vec2{400.0f, 110.0f}, Vec2{220.0f, -150.0f},
                  "+1000 coins", palette::kCoral, Call(menu, &MainMenu::AddCoins), 52.0f);
    // A second listener on the same button, added after the AddCoins action that AddButton was
    // given, so that one press both adds the coins and updates the shown number.
    addCoins->onClick.AddPersistentListener(Call(menu, &MainMenu::UpdateCoins));
    menu->addCoinsBtn = addCoins->object().ref();

    engine::SceneObject* shop =
        AddShopPanel(e, panels, context.store, Call(menu, &MainMenu::UpdateCoins));
    // Relies on AddShopPanel putting a Store on the very object it returns: the result of
    // GetComponent is used without a null check.
    shop->GetComponent<Store>()->mainMenu = menu->refAs<MainMenu>();
    AddButton(e, "Shop", canvas, kBottom, Vec2{640.0f, 160.0f}, Vec2{0.0f, -500.0f}, "Shop",
              palette::kLilac, SetActiveAction(shop, true), 80.0f);
    engine::SceneObject* settings = AddSettingsPanel(e, panels, *menu->audioMixer);
    engine::Button* gear =
        AddRoundButton(e, "Settings", canvas, Vec2{0.0f, 0.0f}, 130.0f, Vec2{50.0f, 50.0f}, "",
                       palette::kSky, SetActiveAction(settings, true));
    AddGearIcon(e, &gear->object(), 130.0f, palette::kSky);
    menu->storeUnavailable =
        AddNotice(e, "storeUnavailable", panels, "The store can't be opened right now", 2.0)->ref();

    // This call and the next must come before the back key's list. AddDaily returns the calendar
    // panel and AddUpdatePanel fills menu->UI.updatePanel, and the list reads both as it is built.
    engine::SceneObject* calendar = AddDaily(e, canvas, panels, menu);
    AddUpdatePanel(e, panels, menu->UI, context.settings);
    auto* back = e.CreateObject("BackKey")->AddComponent<BackKey>();
    // Each entry pairs a panel with the action that closes it, so a new panel needs an entry here
    // for the back key to know it. The shop's action also calls UpdateCoins after hiding, because
    // purchases may have changed the balance while it was open.
    back->panels = {
        {levels->ref(), SetActiveAction(levels, false)},
        {shop->ref(),
         [hide = SetActiveAction(shop, false), coins = Call(menu, &MainMenu::UpdateCoins)] {
             hide();
             coins();
         }},
        {settings->ref(), SetActiveAction(settings, false)},
        {calendar->ref(), SetActiveAction(calendar, false)},
        {menu->UI.updatePanel, SetActiveAction(menu->UI.updatePanel.get(), false)}};
    AddLoadingOverlay(e, menu->UI);
    AddMenuMusic(e);
    // The UI references, level counts, mixer and notices are all stored by now. Whatever MainMenu
    // needs at its start has to be set above this line.
    menuObject->SetActive(true);
}

}  // namespace game
