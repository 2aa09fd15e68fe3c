/*
 * Assembles the playing scene as a tree of engine objects: camera and board first, then the snake
 * generator and level objects, then a manager with its sounds, interface and overlays. Most
 * helpers build hidden or passive objects and leave handles to them in the manager's `UI` and
 * `Sfx`; buttons run the other way and call back into the manager. The manager's object stays
 * inactive until those handles are filled, so the order of calls in `BuildGamePlayScene` matters.
 * `BoardFit::interfaceOver` is shared along the way: the top-bar elements are collected there and
 * also given to the pointing hands to keep off. When there is nothing to play, a notice with a way
 * back to the menu takes the place of the level objects and the manager.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/primitives.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tap_blocker.h"
#include "game/construction/snake_generator.h"
#include "game/construction/snake_meshes.h"
#include "game/levelplay/celebration.h"
#include "game/levelplay/coin_balance.h"
#include "game/levelplay/delayed_counter.h"
#include "game/levelplay/enable_disable_event_system.h"
#include "game/levelplay/gold_cube_screen.h"
#include "game/levelplay/level_hint.h"
#include "game/levelplay/multiplier_chooser.h"
#include "game/levelplay/refusal_reasons.h"
#include "game/levelplay/single_play.h"
#include "game/levelplay/snake_level.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/levelplay/stars_display.h"
#include "game/levelplay/tutorial.h"
#include "game/levelplay/tutorial_pointer.h"
#include "game/menus/back_key.h"
#include "game/menus/board_fit.h"
#include "game/scenes/cosmetics.h"
#include "game/scenes/level_objects.h"
#include "game/scenes/persistent_services.h"
#include "game/scenes/scene_actions.h"
#include "game/scenes/scenes.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/scenes/world_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui;

using Manager = SnakeTangleManager;

// The play sign on the panels' buttons that play a video.
constexpr float kVideoIconSize = 76.0f;

// A shaded layer with a card, hidden until something shows it.
engine::SceneObject* AddPanel(engine::Engine& e, const std::string& name,
                              engine::SceneObject* canvas, Vec2 cardSize, const std::string& title,
                              engine::SceneObject** cardOut, Vec4 titleColor = palette::kInk) {
    // Callers get two objects: the returned shade is the one to show and hide, and `*cardOut` is
    // where the content goes. `cardOut` is written unconditionally, so it must not be null.
    engine::SceneObject* panel = AddShade(e, name, canvas);
    *cardOut = AddCard(e, name + "Card", panel, cardSize, title, titleColor);
    // The handle stays usable while the panel is inactive, so callers can go on adding buttons and
    // texts to the card.
    panel->SetActive(false);
    return panel;
}

// A round arrow: a ring with a gap at the top right and a head at the gap's end.
void AddRestartIcon(engine::Engine& e, engine::SceneObject* face, Vec4 background) {
    // The fill is fully transparent, so just the 14-wide outline shows and the circle reads as a
    // ring.
    auto* ring = AddImage(AddNode(e, "restartRing", face, kCentre, Vec2{80.0f}), Vec4{0.0f},
                          engine::ImageShape::Circle);
    ring->sprite.outlineColor = palette::kWhite;
    ring->sprite.outlineWidth = 14.0f;
    ring->raycastTarget = false;
    // The gap is not cut out of the ring; it is a patch in the button's own colour laid over it.
    // `background` therefore has to match the face, or the patch shows as a square. Offsets grow
    // downwards, so (26, -26) is up and to the right.
    AddImage(AddNode(e, "restartGap", face, kCentre, Vec2{34.0f, 34.0f}, Vec2{26.0f, -26.0f}),
             background, engine::ImageShape::Rectangle)
        ->raycastTarget = false;
    AddImage(AddNode(e, "restartHead", face, kCentre, Vec2{30.0f}, Vec2{36.0f, -10.0f}),
             palette::kWhite, engine::ImageShape::Circle)
        ->raycastTarget = false;
}

// Fills four handles of the manager's `UI`: level text, moves text, pause and restart.
// `BuildGamePlayScene` dereferences all four right after this call, so none of them may be left
// unset here.
void AddHud(engine::Engine& e, engine::SceneObject* canvas, Manager* manager) {
    SnakeUI& ui = manager->UI;
    engine::SceneObject* levelNode =
        AddNode(e, "levelText", canvas, kTop, Vec2{560.0f, 140.0f}, Vec2{0.0f, 130.0f});
    auto* levelPill =
        AddImage(levelNode, palette::kWhite, engine::ImageShape::RoundedRectangle, 70.0f);
    levelPill->sprite.outlineColor = palette::kBoardEdge;
    levelPill->sprite.outlineWidth = 6.0f;
    levelPill->raycastTarget = false;
    // The text sits on the same node as its pill, so `ui.levelText->object()` stands for the whole
    // pill. The list of elements that the board has to fit around relies on this, and the moves
    // text is built the same way.
    auto* levelText = levelNode->AddComponent<engine::Text>();
    levelText->fontSize = 80.0f;
    levelText->margin = 60.0f;
    levelText->bold = true;
    levelText->color = palette::kInk;
    ui.levelText = levelText->refAs<engine::Text>();

    engine::SceneObject* movesNode =
        AddNode(e, "movesText", canvas, kTop, Vec2{360.0f, 92.0f}, Vec2{0.0f, 300.0f});
    AddImage(movesNode, palette::kCoral, engine::ImageShape::RoundedRectangle, 50.0f)
        ->raycastTarget = false;
    auto* movesText = movesNode->AddComponent<engine::Text>();
    movesText->fontSize = 54.0f;
    movesText->bold = true;
    movesText->color = palette::kWhite;
    // Hidden until something shows it; the handle is taken all the same, so it can be switched on
    // through `ui.movesText`.
    movesNode->SetActive(false);
    ui.movesText = movesText->refAs<engine::Text>();

    engine::Button* pause =
        AddRoundButton(e, "pauseBtn", canvas, Vec2{0.0f, 0.0f}, 150.0f, Vec2{120.0f, 130.0f}, "II",
                       palette::kSky, Call(manager, &Manager::Pause));
    ui.pauseBtn = pause->object().ref();
    engine::Button* restart =
        AddRoundButton(e, "restartBtn", canvas, Vec2{1.0f, 0.0f}, 150.0f, Vec2{-120.0f, 130.0f}, "",
                       palette::kSun, Call(manager, &Manager::Restart));
    // Takes the same colour as the button above, because the icon's gap is painted in it. Change
    // the two together.
    AddRestartIcon(e, &restart->object(), palette::kSun);
    ui.restartBtn = restart->object().ref();
}

// A soft disc under every bone of the hinted snake, built hidden; the hint places and pulses
// them.
engine::SceneObject* AddHintGlow(engine::Engine& e) {
    // All discs are made up front and share one mesh and one material, so showing a hint creates
    // no objects and a change to the material's colour shows on all of them at once.
    engine::SceneObject* glow = e.CreateObject("hintGlow");
    const std::shared_ptr<engine::Material> light =
        engine::Material::Make("HintGlow", Vec4{1.0f, 0.72f, 0.18f, 0.6f}, engine::Shading::Unlit);
    const auto disc = engine::MakeCapsule(0.8f, 0.0f, 24, 8);
    // The glow has this many discs whatever the snake's length, so it is also the largest number
    // of bones that can be lit.
    constexpr int kMostBones = 40;
    for (int i = 0; i < kMostBones; ++i) {
        engine::SceneObject* part = e.CreateObject("hintGlowDisc", &glow->transform());
        // A capsule of zero length is a ball; squashing its height to 0.05 turns the radius of 0.8
        // into a half-height of 0.04, which leaves a flat disc lying on the board.
        part->transform().SetLocalScale(Vec3{1.0f, 0.05f, 1.0f});
        auto* look = part->AddComponent<engine::MeshRenderer>();
        look->mesh = disc;
        look->SetSharedMaterial(light);
    }
    glow->SetActive(false);
    return glow;
}

// Declared ahead because `AddHintAndCoins` uses it too, before its definition further down.
engine::SceneObject* AddTutorialPointer(engine::Engine& e,
                                        const std::vector<engine::Ref<engine::SceneObject>>& texts);

// The second row of the top bar, beside the moves of a boss level: the hint button on the left,
// the coin balance on the right. Generated boards keep their bodies below this row.
void AddHintAndCoins(engine::Engine& e, engine::SceneObject* canvas, Manager* manager,
                     BoardFit& fit) {
    engine::SceneObject* holder = e.CreateObject("LevelHint");
    // Inactive while `LevelHint` receives its handles and switched on again after the last of
    // them, so the component does not wake half wired.
    holder->SetActive(false);
    auto* hint = holder->AddComponent<LevelHint>();
    hint->manager = manager->refAs<Manager>();
    hint->glow = AddHintGlow(e)->ref();
    // The tutorial's hand, pointing at the hinted snake instead of any free one.
    engine::SceneObject* hand = AddTutorialPointer(e, fit.interfaceOver);
    hand->SetName("hintHand");
    hint->hand = hand->ref();
    engine::Button* button =
        AddButton(e, "hintBtn", canvas, Vec2{0.0f, 0.0f}, Vec2{220.0f, 92.0f}, Vec2{60.0f, 300.0f},
                  "Hint", palette::kLilac, Call(hint, &LevelHint::ShowHint), 38.0f);
    // Shown while the hint costs a video rather than coins.
    if (engine::SceneObject* icon = AddVideoIcon(e, *button, 44.0f, palette::kLilac)) {
        icon->SetActive(false);
        hint->videoIcon = icon->ref();
    }
    // The icon and the subtitle are both tested before use; if either was not made, its handle in
    // the hint stays unset.
    if (engine::Text* price = AddButtonSubtitle(e, *button, "hintPriceText", 27.0f)) {
        hint->priceText = price->refAs<engine::Text>();
    }
    holder->SetActive(true);

    engine::Text* coins =
        AddCoinPill(e, "coinsText", canvas, Vec2{1.0f, 0.0f}, Vec2{-60.0f, 300.0f}, 90.0f);
    auto* balance = coins->object().AddComponent<CoinBalance>();
    balance->text = coins->refAs<engine::Text>();
    // These two join the list before `BuildGamePlayScene` passes it to `AddTutorial`, so the
    // tutorial's hand keeps off them as well.
    fit.interfaceOver.push_back(button->object().ref());
    fit.interfaceOver.push_back(coins->object().ref());
}

// The tutorial's hand on the board: a finger from the lower right resting its tip on a ring
// around the spot to tap, drawn over everything on the board and kept off the interface's
// `texts`.
engine::SceneObject* AddTutorialPointer(
    engine::Engine& e, const std::vector<engine::Ref<engine::SceneObject>>& texts) {
    // The base of the drawing order, far above the other orders set in this scene, such as 200 for
    // the coin burst. Each part adds its own layer: ring and tip are drawn at 1000100, the dark
    // edges at 1000101 and the white shapes at 1000102.
    constexpr int kOrder = 1'000'100;
    engine::SceneObject* pointer = e.CreateObject("tutorialPointer");
    // Makes one piece of the hand as a child of `pointer`, placed relative to it, so moving or
    // hiding the pointer carries the whole hand along. `order` is the layer within the hand: 0 for
    // the marks lying on the board, 1 for edges, 2 for fills.
    const auto part = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, Vec3 at,
                          engine::Quat rotation, Vec4 color, int order) {
        engine::SceneObject* o = e.CreateObject(name, &pointer->transform());
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalRotation(rotation);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetSharedMaterial(engine::Material::Make(name, color));
        r->sortingOrder = kOrder + order;
        // The marks of layer 0 lie on the board and get no shadow height; finger and palm count as
        // held 0.45 above it.
        r->shadowHeight = order == 0 ? 0.0f : 0.45f;
        return r;
    };
    // Ring and tip sit at the pointer's origin, so the pointer's own position is the spot to tap
    // and the finger and palm are laid out backwards from there.
    part("tutorialRing", MakeTorusMesh(0.55f, 0.08f), Vec3{0.0f}, engine::IdentityQuat(),
         palette::kCoral, 0);
    part("tutorialTip", MakeEllipsoidMesh({0.16f, 0.06f, 0.16f}, 8, 16), Vec3{0.0f},
         engine::IdentityQuat(), palette::kCoral, 0);
    // The finger points up and to the left, at the ring.
    const Vec3 toTip = glm::normalize(Vec3{-1.0f, 0.0f, 1.0f});
    constexpr float kRadius = 0.3f;
    constexpr float kLength = 1.3f;
    // Steps back from the origin by half the straight part plus one rounded end: 1.3 * 0.5 + 0.3 =
    // 0.95. That is half the finger's full length, so its front end touches the centre of the
    // ring.
    const Vec3 middle = -toTip * (kLength * 0.5f + kRadius);
    const engine::Quat along = engine::LookRotation(toTip);
    // The edge is the same capsule with a radius larger by 0.06, one layer lower and in a dark
    // colour. The white finger covers its middle and leaves a thin outline; the palm is outlined
    // in the same way.
    part("tutorialFingerEdge", engine::MakeCapsule(kRadius + 0.06f, kLength, 24, 12), middle, along,
         palette::kInk, 1);
    part("tutorialFinger", engine::MakeCapsule(kRadius, kLength, 24, 12),
         middle + Vec3{0.0f, 0.1f, 0.0f}, along, palette::kWhite, 2);
    // The back of the hand, where the finger starts.
    const Vec3 palm = -toTip * (kLength + kRadius * 2.6f);
    // The palm's centre lies 1.3 + 0.3 * 2.6 = 2.08 behind the tip, while the finger reaches back
    // 1.9, so the two overlap and no gap shows between them. Changing the finger's length or
    // radius moves the palm with it.
    part("tutorialPalmEdge", MakeEllipsoidMesh({0.68f, 0.3f, 0.62f}, 10, 20), palm, along,
         palette::kInk, 1);
    part("tutorialPalm", MakeEllipsoidMesh({0.62f, 0.3f, 0.56f}, 10, 20),
         palm + Vec3{0.0f, 0.1f, 0.0f}, along, palette::kWhite, 2);
    // Returned hidden. The hint and the tutorial each build a pointer of their own, so showing one
    // does not disturb the other.
    pointer->AddComponent<TutorialPointer>()->keepOff = texts;
    pointer->SetActive(false);
    return pointer;
}

// The hint of the first level: a pill of text along the bottom and the hand on the board, shown
// until the player's first tap on a snake.
void AddTutorial(engine::Engine& e, engine::SceneObject* canvas,
                 const std::vector<engine::Ref<SnakeLevel>>& levels,
                 std::vector<engine::Ref<engine::SceneObject>> texts) {
    // With no first level there is nothing to attach the tutorial to, so neither the text nor the
    // hand is built.
    if (levels.empty() || !levels.front()) {
        return;
    }
    // `handIndicator` is the pill of text; the hand drawn on the board is the separate `pointer`
    // set below.
    engine::SceneObject* hand =
        AddNode(e, "handIndicator", canvas, kBottom, Vec2{820.0f, 150.0f}, Vec2{0.0f, -260.0f});
    AddImage(hand, Vec4{1.0f, 1.0f, 1.0f, 0.92f}, engine::ImageShape::RoundedRectangle, 75.0f)
        ->raycastTarget = false;
    AddLabel(e, "handText", hand, kCentre, Vec2{760.0f, 140.0f}, Vec2{0.0f},
             "Tap a snake to free it!", 58.0f, true, palette::kInk);
    hand->SetActive(false);
    // The tutorial belongs to the first level, so it runs only while that level is played.
    engine::SceneObject* holder = e.CreateObject("Tutorial", &levels.front()->object().transform());
    auto* tutorial = holder->AddComponent<Tutorial>();
    tutorial->handIndicator = hand->ref();
    // `texts` is this function's own copy, so the pill is added for the tutorial's hand without
    // changing the caller's `interfaceOver`.
    texts.push_back(hand->ref());
    tutorial->pointer = AddTutorialPointer(e, texts)->ref();
}

// A one-time hint: input stays shut until its button dismisses it.
engine::SceneObject* AddHint(engine::Engine& e, const std::string& name,
                             engine::SceneObject* canvas, const std::string& title,
                             const std::string& body, Vec4 titleColor) {
    engine::SceneObject* card = nullptr;
    engine::SceneObject* panel =
        AddPanel(e, name, canvas, Vec2{880.0f, 820.0f}, title, &card, titleColor);
    AddLabel(e, name + "Info", card, kCentre, Vec2{760.0f, 260.0f}, Vec2{0.0f, -30.0f}, body, 54.0f,
             false, palette::kInkSoft);
    // Created without an action because the action needs the `EnableDisableEventSystem` component,
    // which lives on the button itself. The listener is attached once both exist.
    engine::Button* ok = AddButton(e, "EnableEventSystem", card, kBottom, Vec2{520.0f, 160.0f},
                                   Vec2{0.0f, -140.0f}, "Got it!", palette::kGreen, {});
    auto* events = ok->object().AddComponent<EnableDisableEventSystem>();
    // Holds handles rather than pointers and tests each of them, so a click after either object is
    // gone skips that step. The panel is hidden first and input is opened after that.
    ok->onClick.AddPersistentListener(
        [panelRef = panel->ref(), eventsRef = events->refAs<EnableDisableEventSystem>()] {
            if (engine::SceneObject* p = panelRef.get()) {
                p->SetActive(false);
            }
            if (EnableDisableEventSystem* ev = eventsRef.get()) {
                ev->EnableEventSystem();
            }
        });
    return panel;
}

// Searches depth first, the object itself before its children, and returns the first text met, or
// null when the whole subtree has none. With several texts, the order of the children decides
// which one is found.
engine::Text* FindText(engine::SceneObject& o) {
    if (auto* text = o.GetComponent<engine::Text>()) {
        return text;
    }
    for (engine::Transform* child : o.transform().children()) {
        if (engine::Text* text = FindText(child->object())) {
            return text;
        }
    }
    return nullptr;
}

// The multipliers in a row of coloured segments, with the pointer that sweeps over them.
MultiplierChooser* AddMultiplierBar(engine::Engine& e, engine::SceneObject* parent, Vec2 position) {
    constexpr float kSegment = 100.0f;
    constexpr float kHeight = 80.0f;
    // The dark backing is sized for six segments: 616 by 96, which leaves a border of 8 around
    // them. The cells and `barWidth` follow the number of multipliers instead, so a different
    // number needs a new width here too.
    engine::SceneObject* bar = AddNode(e, "multiplierBar", parent, kCentre,
                                       Vec2{kSegment * 6.0f + 16.0f, kHeight + 16.0f}, position);
    AddImage(bar, palette::kInk, engine::ImageShape::RoundedRectangle, 24.0f)->raycastTarget =
        false;
    auto* chooser = bar->AddComponent<MultiplierChooser>();
    chooser->goldCube = bar->AddComponent<GoldCubeScreen>()->refAs<GoldCubeScreen>();
    // The width the cells cover, without the backing's border, so that the sweep and the cells
    // share one scale.
    chooser->barWidth = kSegment * static_cast<float>(chooser->multipliers.size());
    const Vec4 shades[] = {palette::kSky, palette::kGreen, palette::kSun, palette::kCoral};
    const int count = static_cast<int>(chooser->multipliers.size());
    for (int i = 0; i < count; ++i) {
        const int value = chooser->multipliers[static_cast<std::size_t>(i)];
        // Centres the row on the bar. With six multipliers the first cell lands at (0 - 2.5) * 100
        // = -250 and the last at (5 - 2.5) * 100 = 250.
        const float x =
            (static_cast<float>(i) - (static_cast<float>(count) - 1.0f) * 0.5f) * kSegment;
        engine::SceneObject* cell = AddNode(e, "multiplierCell", bar, kCentre,
                                            Vec2{kSegment - 6.0f, kHeight}, Vec2{x, 0.0f});
        // The colour follows the value, not the position: 2 is sky, 3 green, 4 sun, and 5 or more
        // coral. Multipliers have to be at least 2, because a smaller value would index before the
        // start of the array.
        AddImage(cell, shades[std::min(value - 2, 3)], engine::ImageShape::RoundedRectangle, 18.0f)
            ->raycastTarget = false;
        AddLabel(e, "multiplierCellText", cell, kCentre, Vec2{kSegment, kHeight}, Vec2{0.0f},
                 "\u00d7" + std::to_string(value), 46.0f, true, palette::kWhite);
    }
    // At 124 high the pointer sticks out 14 above and below the backing, which keeps it visible
    // over any cell.
    engine::SceneObject* pointer =
        AddNode(e, "multiplierPointer", bar, kCentre, Vec2{22.0f, kHeight + 44.0f});
    auto* mark = AddImage(pointer, palette::kWhite, engine::ImageShape::RoundedRectangle, 11.0f);
    mark->sprite.outlineColor = palette::kInk;
    mark->sprite.outlineWidth = 5.0f;
    mark->raycastTarget = false;
    chooser->pointer =
        pointer->GetComponent<engine::RectTransform>()->refAs<engine::RectTransform>();
    return chooser;
}

// The stars the level paid, in a row under the completion panel's title.
void AddStars(engine::Engine& e, engine::SceneObject* card, Manager* manager) {
    engine::SceneObject* row =
        AddNode(e, "levelStars", card, kCentre, Vec2{620.0f, 150.0f}, Vec2{0.0f, -305.0f});
    auto* display = row->AddComponent<StarsDisplay>();
    // Places the stars at -180, 0 and 180 from the middle of the row. They start in the display's
    // empty colour, and their handles go to `StarsDisplay` in order from left to right.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* node =
            AddNode(e, "star" + std::to_string(i + 1), row, kCentre, Vec2{130.0f},
                    Vec2{180.0f * static_cast<float>(i - 1), 0.0f});
        auto* star = AddImage(node, display->emptyColor, engine::ImageShape::Star);
        star->sprite.outlineColor = Vec4{0.93f, 0.58f, 0.16f, 1.0f};
        star->sprite.outlineWidth = 6.0f;
        display->stars[static_cast<std::size_t>(i)] = star->refAs<engine::Image>();
    }
    manager->starsDisplay = display->refAs<StarsDisplay>();
}

// Builds the alerts, the pause, settings, fail and completion panels and the toast, all on one
// canvas. The local `card` is reused: each `AddPanel` call overwrites it, so a panel's content has
// to be added before the next panel is made.
void AddPanels(engine::Engine& e, engine::SceneObject* canvas, Manager* manager) {
    SnakeUI& ui = manager->UI;
    ui.bossLevelAlert =
        AddHint(e, "bossLevelAlert", canvas, "Boss level!",
                "Free every snake before\nyour moves run out.\nEvery tap spends a move.",
                palette::kCoral)
            ->ref();
    ui.trapAlert = AddHint(e, "trapAlert", canvas, "Watch out!",
                           "A trap walks this board.\nA snake that runs into it\nloses the level.",
                           palette::kLilac)
                       ->ref();

    engine::SceneObject* card = nullptr;
    engine::SceneObject* pause =
        AddPanel(e, "pausePanel", canvas, Vec2{820.0f, 1160.0f}, "Paused", &card);
    AddButton(e, "Resume", card, kCentre, Vec2{600.0f, 160.0f}, Vec2{0.0f, -200.0f}, "Resume",
              palette::kGreen, Call(manager, &Manager::Resume));
    AddButton(e, "Restart", card, kCentre, Vec2{600.0f, 160.0f}, Vec2{0.0f, -10.0f}, "Restart",
              palette::kSky, Call(manager, &Manager::Restart));
    AddButton(e, "MainMenu", card, kCentre, Vec2{600.0f, 160.0f}, Vec2{0.0f, 180.0f}, "Main menu",
              palette::kCoral, Call(manager, &Manager::MainMenu));
    ui.pausePanel = pause->ref();
    // The settings open over the pause panel and close back to it.
    engine::SceneObject* settings =
        AddSettingsPanel(e, canvas, e.System<engine::AudioSystem>().mixer());
    // Added this late because it needs the settings panel to exist. `card` is still the pause
    // panel's here, as the settings are built by a helper that does not touch it.
    AddButton(e, "Settings", card, kCentre, Vec2{600.0f, 160.0f}, Vec2{0.0f, 370.0f}, "Settings",
              palette::kLilac, SetActiveAction(settings, true));

    // Back (Escape) closes the settings, then resumes from the pause panel; during play it
    // pauses.
    auto* back = e.CreateObject("BackKey")->AddComponent<BackKey>();
    // Listed from the lower panel to the one that opens over it. With both open the settings have
    // to close first, or one press would resume play beneath them.
    back->panels = {{pause->ref(), Call(manager, &Manager::Resume)},
                    {settings->ref(), SetActiveAction(settings, false)}};
    // Pauses under the same conditions as a tap would: input is not stopped and the pause button
    // is actually visible. If the manager is gone, or the button or one of its parents is hidden,
    // the key does nothing.
    back->otherwise = [ref = manager->refAs<Manager>()] {
        Manager* m = ref.get();
        const engine::SceneObject* pauseButton = m ? m->UI.pauseBtn.get() : nullptr;
        if (m && !m->stopInput && pauseButton && pauseButton->activeInHierarchy()) {
            m->Pause();
        }
    };

    engine::SceneObject* fail = AddPanel(e, "failPanel", canvas, Vec2{860.0f, 1140.0f},
                                         "Level failed", &card, palette::kCoral);
    ui.failInfo = AddLabel(e, "failInfo", card, kTop, Vec2{760.0f, 120.0f}, Vec2{0.0f, 230.0f}, "",
                           66.0f, true, palette::kInkSoft)
                      ->refAs<engine::Text>();
    engine::Button* skip =
        AddButton(e, "skipLevelBtn", card, kCentre, Vec2{620.0f, 160.0f}, Vec2{0.0f, -40.0f},
                  "Skip level", palette::kSun, Call(manager, &Manager::ShowRewardedToSkip));
    AddVideoIcon(e, *skip, kVideoIconSize, palette::kSun);
    // The offer starts hidden and appears through `ui.skipLevelBtn`, while the two buttons below
    // it are there whenever the panel is shown.
    skip->object().SetActive(false);
    ui.skipLevelBtn = skip->object().ref();
    AddButton(e, "Restart", card, kCentre, Vec2{620.0f, 160.0f}, Vec2{0.0f, 160.0f}, "Try again",
              palette::kGreen, Call(manager, &Manager::Restart));
    AddButton(e, "MainMenu", card, kCentre, Vec2{620.0f, 160.0f}, Vec2{0.0f, 360.0f}, "Main menu",
              palette::kCoral, Call(manager, &Manager::MainMenu));
    ui.failPanel = fail->ref();

    engine::SceneObject* complete = AddPanel(e, "levelCompletePanel", canvas, Vec2{880.0f, 1100.0f},
                                             "Level complete!", &card, palette::kGreen);
    AddStars(e, card, manager);
    auto* coin =
        AddImage(AddNode(e, "rewardCoin", card, kCentre, Vec2{150.0f}, Vec2{-150.0f, -120.0f}),
                 palette::kSun, engine::ImageShape::Circle);
    coin->sprite.outlineColor = Vec4{0.93f, 0.58f, 0.16f, 1.0f};
    coin->sprite.outlineWidth = 14.0f;
    ui.coinsRewardText = AddLabel(e, "coinsRewardText", card, kCentre, Vec2{360.0f, 160.0f},
                                  Vec2{90.0f, -120.0f}, "0", 110.0f, true, palette::kInk)
                             ->refAs<engine::Text>();
    // Has to follow the label's creation, since it dereferences the handle that has just been
    // stored.
    AddRewardCounter(*ui.coinsRewardText);
    engine::Button* multiply =
        AddButton(e, "rewardMultiplierBtn", card, kCentre, Vec2{620.0f, 150.0f}, Vec2{0.0f, 110.0f},
                  "Collect \u00d72", palette::kSun, {});
    AddVideoIcon(e, *multiply, kVideoIconSize, palette::kSun);
    // The bar belongs to the offer: it shows, sweeps and stops with the button.
    MultiplierChooser* chooser = AddMultiplierBar(e, &multiply->object(), Vec2{0.0f, -150.0f});
    // The bar was added to this button a moment ago and its cells carry texts too, so this relies
    // on the button's own label coming before the bar in the search order. The result is
    // dereferenced at once: the button must have a label.
    chooser->buttonLabel = FindText(multiply->object())->refAs<engine::Text>();
    // The order matters: the chooser is fixed first, so the multiplier is settled by the time the
    // manager starts the rewarded offer.
    multiply->onClick.AddPersistentListener(
        [chooserRef = chooser->refAs<MultiplierChooser>(), managerRef = manager->refAs<Manager>()] {
            if (MultiplierChooser* c = chooserRef.get()) {
                c->Fix();
            }
            if (Manager* m = managerRef.get()) {
                m->ShowRewardedToMultiply();
            }
        });
    // Hides the multiplier bar as well, since it is a child of the button.
    multiply->object().SetActive(false);
    ui.rewardMultiplierBtn = multiply->object().ref();
    engine::Button* rewarded = AddButton(e, "coinsRewardedBtn", card, kCentre, Vec2{620.0f, 150.0f},
                                         Vec2{0.0f, 290.0f}, "More coins", palette::kLilac, {});
    rewarded->object().SetActive(false);
    ui.coinsRewardedBtn = rewarded->object().ref();
    engine::Button* next = AddButton(e, "levelCompleteNextBtn", card, kBottom, Vec2{560.0f, 170.0f},
                                     Vec2{0.0f, -140.0f}, "Next", palette::kGreen,
                                     Call(manager, &Manager::Next), 84.0f);
    ui.levelCompleteNextBtn = next->object().ref();
    ui.levelCompletePanel = complete->ref();

    engine::SceneObject* toast =
        AddNode(e, "adNotAvailable", canvas, kBottom, Vec2{860.0f, 130.0f}, Vec2{0.0f, -200.0f});
    AddImage(toast, palette::kInk, engine::ImageShape::RoundedRectangle, 65.0f);
    AddLabel(e, "adNotAvailableText", toast, kCentre, Vec2{800.0f, 120.0f}, Vec2{0.0f},
             "No video right now", 52.0f, true, palette::kWhite);
    toast->SetActive(false);
    ui.adNotAvailable = toast->ref();
}

// Why a tap was refused: a line for the way out and one to ring what blocks it, built hidden.
void AddRefusalReasons(engine::Engine& e, Manager* manager) {
    engine::SceneObject* holder = e.CreateObject("RefusalReasons");
    auto* reasons = holder->AddComponent<RefusalReasons>();
    // Gives each line an object of its own, hidden separately, while the holder stays active. The
    // way out and the marker can thus be shown independently of each other.
    const auto line = [&](const char* name) {
        engine::SceneObject* o = e.CreateObject(name, &holder->transform());
        auto* renderer = o->AddComponent<engine::LineRenderer>();
        o->SetActive(false);
        return renderer->refAs<engine::LineRenderer>();
    };
    reasons->way = line("refusalWay");
    reasons->marker = line("refusalMarker");
    manager->refusalReasons = reasons->refAs<RefusalReasons>();
}

// Canvas order 50 puts the overlay above the interface at 0 and the panels at 10, but below the
// content error notice at 60, so a level refused during loading can still show its reason.
void AddLoadingOverlay(engine::Engine& e, Manager* manager) {
    engine::SceneObject* canvas = AddCanvas(e, "LoadingCanvas", 50);
    engine::SceneObject* panel = AddStretch(e, "loadingPanel", canvas);
    AddImage(panel, palette::kBackground, engine::ImageShape::Rectangle);
    // Keeps taps on the covered board and interface from getting through while the overlay is up.
    panel->AddComponent<engine::TapBlocker>();
    AddLogo(e, panel, kCentre, Vec2{0.0f, -220.0f}, 0.9f);
    const LoadingBar bar =
        AddLoadingBar(e, panel, kBottom, Vec2{0.0f, -330.0f}, 760.0f, palette::kGreen);
    manager->UI.fillBar = bar.fill->refAs<engine::Image>();
    manager->UI.progressText = bar.percent->refAs<engine::Text>();
    manager->UI.loadingPanel = panel->ref();
    panel->SetActive(false);
}

// Effects and music play from separate sources routed to separate mixer groups, so their volumes
// can be set apart. The manager receives plain pointers into the audio system's mixer, so that
// system has to outlive it.
void AddSounds(engine::Engine& e, Manager* manager) {
    engine::AudioMixer& mixer = e.System<engine::AudioSystem>().mixer();
    SnakeManagerSFX& sfx = manager->Sfx;
    using engine::BuiltinClips;
    sfx.winSound = BuiltinClips::Get("win");
    sfx.loseSound = BuiltinClips::Get("lose");
    sfx.confeti = BuiltinClips::Get("confetti");
    sfx.snakeExit = BuiltinClips::Get("slither");
    sfx.exitCoin = BuiltinClips::Get("coin");
    sfx.snakeCollide = BuiltinClips::Get("bump");
    sfx.snakeTap = BuiltinClips::Get("tap");
    sfx.trapWalk = BuiltinClips::Get("trap_step");
    sfx.trapped = BuiltinClips::Get("trap_snap");
    sfx.mixer = &mixer;
    sfx.sfxGroup = &mixer.sfx();

    auto* effects = e.CreateObject("LevelSounds")->AddComponent<engine::AudioSource>();
    effects->outputAudioMixerGroup = &mixer.sfx();
    sfx.audioSource = effects->refAs<engine::AudioSource>();

    engine::SceneObject* musicObject = e.CreateObject("BGM");
    // With `playOnAwake` set, playback starts on activation. The object is therefore kept inactive
    // until clip, loop, volume and mixer group are in place, and switched on afterwards.
    musicObject->SetActive(false);
    auto* music = musicObject->AddComponent<engine::AudioSource>();
    music->clip = BuiltinClips::Get("music");
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.6f;
    music->outputAudioMixerGroup = &mixer.music();
    musicObject->SetActive(true);
    sfx.BGM = music->refAs<engine::AudioSource>();
}

// Returns a recipe rather than an object: each call of the lambda makes a new burst. It captures
// nothing, so it can be kept and called long after the scene is built, and `destroyWhenDone`
// spares the caller from removing the bursts.
engine::ObjectTemplate CoinEffect() {
    return [](engine::Engine& e) {
        engine::SceneObject* o = e.CreateObject("Coin");
        auto* burst = o->AddComponent<engine::ParticleBurst>();
        burst->shape = engine::ParticleShape::Coin;
        burst->colors = {Vec4{1.0f, 0.80f, 0.25f, 1.0f}, Vec4{1.0f, 0.87f, 0.45f, 1.0f}};
        burst->count = 10;
        burst->size = 0.7f;
        burst->speed = 8.0f;
        burst->spread = 70.0f;
        burst->direction = Vec3{0.0f, 1.0f, 1.0f};
        burst->destroyWhenDone = true;
        burst->sortingOrder = 200;
        return o;
    };
}

// A level played on its own stands in both lists; its move budget says which it plays as.
std::shared_ptr<const content::Catalogue> SinglePlayCatalogue(const SinglePlay& play) {
    // Each list gets one entry, so index 0 is valid whichever of them is played. The level objects
    // share ownership of this catalogue, which keeps it alive after the building function has
    // returned.
    auto catalogue = std::make_shared<content::Catalogue>();
    catalogue->levels.Add(play.level);
    catalogue->bossLevels.Add(play.level);
    return catalogue;
}

// Play cannot start on a refused catalogue, or on a level whose file is refused when it comes up:
// say why and offer the way back.
void AddContentErrorNotice(engine::Engine& e, const std::string& reason) {
    // Over the board and its interface, so nothing of a level that cannot come up takes a tap.
    engine::SceneObject* canvas = AddCanvas(e, "ContentErrorCanvas", 60);
    engine::SceneObject* panel =
        AddShade(e, "contentErrorPanel", canvas, Vec4{0.83f, 0.78f, 0.90f, 1.0f});
    engine::SceneObject* card = AddCard(e, "contentErrorCard", panel, Vec2{920.0f, 1100.0f},
                                        "Levels missing", palette::kCoral);
    // Reasons can be long, so the text keeps its size of 40 instead of being shrunk to fit the
    // box.
    AddLabel(e, "contentErrorText", card, kCentre, Vec2{800.0f, 560.0f}, Vec2{0.0f, -30.0f}, reason,
             40.0f, false, palette::kInkSoft)
        ->shrinkToFit = false;
    // The notice brings its own `SceneActions` because it can be shown when the scene has no
    // manager to lead back to the menu. The button holds a handle to it and does nothing once it
    // is gone.
    auto* actions = e.CreateObject("SceneActions")->AddComponent<SceneActions>();
    AddButton(e, "MainMenu", card, kBottom, Vec2{560.0f, 160.0f}, Vec2{0.0f, -130.0f}, "Main menu",
              palette::kCoral, [ref = actions->refAs<SceneActions>()] {
                  if (SceneActions* a = ref.get()) {
                      a->LoadScene(kMainMenuScene);
                  }
              });
}

// Shows one reason at most: of several catalogue errors the first is displayed, and a catalogue
// that is not playable but reported no error gets the general text.
void BuildContentError(engine::Engine& e, const GameContext& context) {
    AddContentErrorNotice(e, context.catalogueErrors.empty() ? "No levels were loaded."
                                                             : context.catalogueErrors.front());
}

}  // namespace

// Runs in a fixed order: what both outcomes need, then the choice of what to play, then generator,
// levels, manager and interface, and the manager's activation last.
void BuildGamePlayScene(engine::Engine& e, const GameContext& context) {
    AddPersistentServices(e, context.settings);
    engine::Camera* camera = world::AddMainCamera(e, palette::kBackground);
    auto* fit = camera->object().AddComponent<BoardFit>();
    // Completion shows the camera's first child.
    CreateCelebration(e, camera->transform());
    AddCustomBoard(e, 18.0f, 30.0f, context.store);
    // The system may not be registered, and its `next` may be null; in both cases `singlePlay` is
    // null and the scene plays from the context's catalogue.
    const SinglePlaySystem* single = e.FindSystem<SinglePlaySystem>();
    const std::shared_ptr<const SinglePlay> singlePlay = single ? single->next : nullptr;
    // A single play brings its own level, so it goes ahead even when the loaded catalogue is not
    // playable. Otherwise the scene ends here with services, camera, board and notice, and no
    // manager is created.
    if (!singlePlay && !context.catalogue->playable()) {
        BuildContentError(e, context);
        return;
    }

    SnakeGenerator* generator = CreateSnakeGenerator(e, context.skinning.get());
    // Done before the generator is handed to the levels, so that the chosen look is in place when
    // they come to use it.
    ApplyCosmetics(*generator, context.store);
    // Each list shares the catalogue's ownership: no copy of the records per scene. A level
    // whose file turns out broken when it comes up shows the notice a refused catalogue shows.
    const std::shared_ptr<const content::Catalogue> catalogue =
        singlePlay ? SinglePlayCatalogue(*singlePlay) : context.catalogue;
    // Kept by the level objects and called later, when a level comes up. It captures nothing and
    // receives the engine as an argument, so it does not depend on this function's locals.
    const auto refused = [](engine::Engine& engine, const std::string& reason) {
        AddContentErrorNotice(engine, reason);
    };
    // The braces build an aliasing `shared_ptr`: it points at the list but owns the whole
    // catalogue. For a single play this is what holds the temporary catalogue once the local
    // pointer is gone.
    const auto levels =
        BuildLevelObjects(e, {catalogue, &catalogue->levels}, "Level ", false, generator, refused);
    const auto bossLevels = BuildLevelObjects(e, {catalogue, &catalogue->bossLevels}, "Boss Level ",
                                              true, generator, refused);

    engine::SceneObject* managerObject = e.CreateObject("SnakeTangleManager");
    managerObject->SetActive(false);  // wakes once every handle is wired
    auto* manager = managerObject->AddComponent<Manager>();
    manager->levels = levels;
    manager->bossLevels = bossLevels;
    // Runs parallel to `levels`: one entry per level, all set to the same skinning data. The boss
    // list is filled in the same way, so keep the sizes equal when either list changes.
    manager->levelsVertsData.assign(levels.size(), context.skinning.get());
    manager->bossLevelsVertsData.assign(bossLevels.size(), context.skinning.get());
    manager->coin = CoinEffect();
    manager->singlePlay = singlePlay;
    AddSounds(e, manager);

    engine::SceneObject* hud = AddCanvas(e, "Canvas", 0);
    AddHud(e, hud, manager);
    const SnakeUI& ui = manager->UI;
    // Has to come after `AddHud`, which sets these handles, and before `AddHintAndCoins`, which
    // gives the list to its own hand and then adds two more elements. The moves pill is listed
    // although it is still hidden, so its place is known from the start.
    for (engine::SceneObject* element : {&ui.levelText->object(), &ui.movesText->object(),
                                         ui.pauseBtn.get(), ui.restartBtn.get()}) {
        fit->interfaceOver.push_back(element->ref());
    }
    AddHintAndCoins(e, hud, manager, *fit);
    // A single play puts its level at the front of the list, where the tutorial would otherwise
    // attach itself.
    if (!singlePlay) {
        AddTutorial(e, hud, levels, fit->interfaceOver);
    }
    AddPanels(e, AddCanvas(e, "PanelCanvas", 10), manager);
    AddLoadingOverlay(e, manager);
    AddRefusalReasons(e, manager);
    // Everything above has stored its handles by now. Anything new that the manager needs on
    // waking has to be wired before this line.
    managerObject->SetActive(true);
}

}  // namespace game
