/*
 * Builds the shop panel: a coin balance, three overlapping lists of item cards with tabs to switch
 * between them, and a notice for too few coins. AddShopPanel walks the store content, and AddItem
 * turns each entry into a card whose picture is drawn by a callback from flat shapes. The
 * references in the resulting StorePack go into the Store component on the panel, in content
 * order. The functions here set up only the starting look of a card; its frame, lock, price and
 * owned mark are left for Store to change.
 */
#include "game/scenes/shop_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "game/menus/store.h"
#include "game/menus/toast.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui;

// Used both for the card and for the list's cell size, so the two cannot drift apart.
constexpr Vec2 kCell{280.0f, 330.0f};
constexpr float kCellRadius = 44.0f;

// Blends the colours linearly and makes the result opaque whatever the inputs' alpha. With red at
// 0.2 and 0.6 and t at 0.25 the red becomes 0.3. The value of t is not clamped, so callers keep it
// between 0 and 1.
Vec4 Mix(Vec4 a, Vec4 b, float t) {
    return Vec4{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 1.0f};
}

// Positions are offsets from the parent's centre with y growing downward, so hats have negative y.
// Parts ignore taps so that the card's button gets them. Later parts lie over earlier ones, which
// makes the order of calls in the icon functions part of the drawing.
engine::Image* AddShape(engine::Engine& e, engine::SceneObject* parent, Vec2 size, Vec2 at,
                        Vec4 color, engine::ImageShape shape, float radius = 0.0f) {
    auto* image = AddImage(AddNode(e, "iconPart", parent, kCentre, size, at), color, shape, radius);
    image->raycastTarget = false;
    return image;
}

// The fill is transparent and only the outline shows, so what lies behind stays visible through
// the middle.
engine::Image* AddRing(engine::Engine& e, engine::SceneObject* parent, float diameter, Vec2 at,
                       Vec4 color, float width) {
    engine::Image* ring =
        AddShape(e, parent, Vec2{diameter}, at, Vec4{0.0f}, engine::ImageShape::Circle);
    ring->sprite.outlineColor = color;
    ring->sprite.outlineWidth = width;
    return ring;
}

// A board tile: the background's colours, its edge shade as a frame and a hint of its figure.
void BackgroundIcon(engine::Engine& e, engine::SceneObject* icon,
                    const content::BackgroundItem& item) {
    engine::Image* tile = AddShape(e, icon, Vec2{190.0f, 150.0f}, Vec2{0.0f}, item.color,
                                   engine::ImageShape::RoundedRectangle, 30.0f);
    tile->sprite.outlineColor = item.edgeColor;
    tile->sprite.outlineWidth = 10.0f;
    // The pattern's alpha is multiplied by 2.5 so that a faint figure still reads at icon size:
    // 0.2 gives a half blend, while 0.5 would give 1.25 and is capped at 1, the pure pattern
    // colour.
    const Vec4 mark = Mix(item.color, item.figure.patternColor,
                          std::min(1.0f, item.figure.patternColor.w * 2.5f));
    for (int i = 0; i < 3; ++i) {
        // The three dots sit at x -48, 0 and 48, with the outer two raised by 20 and the middle
        // one lowered by 20.
        const float x = (static_cast<float>(i) - 1.0f) * 48.0f;
        AddShape(e, icon, Vec2{26.0f}, Vec2{x, (i % 2 == 0) ? -20.0f : 20.0f}, mark,
                 engine::ImageShape::Circle);
    }
}

// A little snake curled in the skin's sample colour, its beads showing the skin's figure.
void SkinIcon(engine::Engine& e, engine::SceneObject* icon, const content::SkinItem& item,
              std::size_t index) {
    const Vec4 body = item.sample;
    // A skin with a body blends its pattern colour in by that colour's own alpha; one without gets
    // its sample colour darkened by a fifth.
    const Vec4 figure = item.body ? Mix(body, item.body->patternColor, item.body->patternColor.w)
                                  : Vec4{body.x * 0.8f, body.y * 0.8f, body.z * 0.8f, 1.0f};
    const std::array<Vec2, 4> beads{Vec2{-66.0f, 34.0f}, Vec2{-28.0f, 46.0f}, Vec2{10.0f, 34.0f},
                                    Vec2{40.0f, 6.0f}};
    for (std::size_t i = 0; i < beads.size(); ++i) {
        // Beads grow from 46 at the tail to 64 next to the head, in steps of 6.
        const float size = 46.0f + 6.0f * static_cast<float>(i);
        // With a body every second bead takes the figure colour, here the second and fourth.
        // Without one, the beads are marked only for the skin at index 1, and then all of them
        // are.
        const bool marked = item.body ? (i % 2 == 1) : index == 1;
        engine::Image* bead = AddShape(e, icon, Vec2{size}, beads[i], marked ? figure : body,
                                       engine::ImageShape::Circle);
        // The beaded body shows its grooves; the ridged one its darker back.
        if (index == 1 || index == 2) {
            // The outline depends on the skin's place in the content list, not on its name: index
            // 1 gets a width of 6 and index 2 a width of 3. Reordering the skins would move these
            // looks to other items.
            bead->sprite.outlineColor = figure;
            bead->sprite.outlineWidth = index == 1 ? 6.0f : 3.0f;
        }
    }
    // The head comes after the beads so that it overlaps the last one, and before the eyes so that
    // they stay visible.
    AddShape(e, icon, Vec2{84.0f, 74.0f}, Vec2{62.0f, -36.0f}, body, engine::ImageShape::Circle);
    for (float side : {-1.0f, 1.0f}) {
        AddShape(e, icon, Vec2{24.0f}, Vec2{62.0f + 17.0f * side, -46.0f}, palette::kWhite,
                 engine::ImageShape::Circle);
        // Pupils are shifted 2 to the right of the whites, at x 47 and 81 against 45 and 79, so
        // the snake looks ahead.
        AddShape(e, icon, Vec2{11.0f}, Vec2{64.0f + 17.0f * side, -46.0f}, palette::kInk,
                 engine::ImageShape::Circle);
    }
}

// A round head wearing the accessory, drawn in flat shapes.
void AccessoryIcon(engine::Engine& e, engine::SceneObject* icon,
                   const content::AccessoryItem& item) {
    const Vec4 head{0.55f, 0.82f, 0.60f, 1.0f};
    // Set 24 below the centre to leave room for headwear: the top of the head is at y -28, and
    // most hats are placed around or above that line.
    AddShape(e, icon, Vec2{120.0f, 104.0f}, Vec2{0.0f, 24.0f}, head, engine::ImageShape::Circle);
    for (float side : {-1.0f, 1.0f}) {
        AddShape(e, icon, Vec2{30.0f}, Vec2{24.0f * side, 20.0f}, palette::kWhite,
                 engine::ImageShape::Circle);
        AddShape(e, icon, Vec2{14.0f}, Vec2{24.0f * side, 22.0f}, palette::kInk,
                 engine::ImageShape::Circle);
    }
    const Vec4 main = item.color;
    const Vec4 trim = item.trimColor;
    using S = engine::ImageShape;
    // The mesh name selects the drawing. A name that matches none of the branches leaves the bare
    // head, so a new accessory needs a branch here to have its own picture.
    const std::string& m = item.mesh;
    if (m == "none") {
        // A short dash above the head stands for wearing nothing.
        AddShape(e, icon, Vec2{70.0f, 14.0f}, Vec2{0.0f, -50.0f}, palette::kBoardEdge,
                 S::RoundedRectangle, 7.0f);
    } else if (m == "cap") {
        AddShape(e, icon, Vec2{110.0f, 60.0f}, Vec2{0.0f, -30.0f}, main, S::RoundedRectangle,
                 28.0f);
        // The peak is moved 36 to the right, so the cap is seen turned to one side.
        AddShape(e, icon, Vec2{80.0f, 18.0f}, Vec2{36.0f, -6.0f}, main, S::RoundedRectangle, 9.0f);
        AddShape(e, icon, Vec2{18.0f}, Vec2{0.0f, -58.0f}, trim, S::Circle);
    } else if (m == "crown") {
        AddShape(e, icon, Vec2{100.0f, 40.0f}, Vec2{0.0f, -24.0f}, main, S::RoundedRectangle, 6.0f);
        // Three points at x -38, 0 and 38 rise from the band, each with a jewel in the trim colour
        // at its foot.
        for (int i = 0; i < 3; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * 38.0f;
            AddShape(e, icon, Vec2{26.0f, 40.0f}, Vec2{x, -48.0f}, main, S::RoundedRectangle,
                     10.0f);
            AddShape(e, icon, Vec2{16.0f}, Vec2{x, -24.0f}, trim, S::Circle);
        }
    } else if (m == "bow") {
        AddShape(e, icon, Vec2{54.0f, 44.0f}, Vec2{-30.0f, -36.0f}, main, S::Circle);
        AddShape(e, icon, Vec2{54.0f, 44.0f}, Vec2{30.0f, -36.0f}, main, S::Circle);
        // The knot is drawn last to cover the inner edges of both loops.
        AddShape(e, icon, Vec2{24.0f}, Vec2{0.0f, -36.0f}, trim, S::Circle);
    } else if (m == "glasses") {
        for (float side : {-1.0f, 1.0f}) {
            // The lens keeps the trim's colour but takes a fixed alpha of 0.5, so the eyes drawn
            // earlier show through. The frame is slightly wider, 48 against 44, and closes over
            // the lens edge.
            AddShape(e, icon, Vec2{44.0f}, Vec2{26.0f * side, 20.0f},
                     Vec4{trim.x, trim.y, trim.z, 0.5f}, S::Circle);
            AddRing(e, icon, 48.0f, Vec2{26.0f * side, 20.0f}, main, 7.0f);
        }
        AddShape(e, icon, Vec2{16.0f, 7.0f}, Vec2{0.0f, 16.0f}, main, S::Rectangle);
    } else if (m == "flower") {
        for (int i = 0; i < 5; ++i) {
            // The step is about a fifth of a full turn, 72 degrees in radians, which spreads five
            // petals evenly at a radius of 18 around (34, -34). Petal 0 lands at (34, -52),
            // straight above the middle, because the cosine is subtracted and y grows downward.
            const float a = static_cast<float>(i) * 1.2566f;
            AddShape(e, icon, Vec2{26.0f},
                     Vec2{34.0f + 18.0f * std::sin(a), -34.0f - 18.0f * std::cos(a)}, main,
                     S::Circle);
        }
        AddShape(e, icon, Vec2{20.0f}, Vec2{34.0f, -34.0f}, trim, S::Circle);
    } else if (m == "horns") {
        for (float side : {-1.0f, 1.0f}) {
            AddShape(e, icon, Vec2{24.0f, 50.0f}, Vec2{36.0f * side, -34.0f}, main,
                     S::RoundedRectangle, 12.0f);
            // The trim band crosses the lower part of the horn, between y -22 and -10.
            AddShape(e, icon, Vec2{24.0f, 12.0f}, Vec2{36.0f * side, -16.0f}, trim,
                     S::RoundedRectangle, 6.0f);
        }
    } else if (m == "halo") {
        // The fill is transparent, so only the outline is seen and the halo looks like a flattened
        // ring.
        engine::Image* ring = AddShape(e, icon, Vec2{96.0f, 30.0f}, Vec2{0.0f, -50.0f}, Vec4{0.0f},
                                       S::RoundedRectangle, 15.0f);
        ring->sprite.outlineColor = main;
        ring->sprite.outlineWidth = 9.0f;
    } else if (m == "tophat") {
        AddShape(e, icon, Vec2{110.0f, 16.0f}, Vec2{0.0f, -22.0f}, main, S::RoundedRectangle, 8.0f);
        AddShape(e, icon, Vec2{66.0f, 64.0f}, Vec2{0.0f, -58.0f}, main, S::RoundedRectangle, 8.0f);
        // The band runs from y -40 to -28 and the brim starts at -30, so it rests at the foot of
        // the crown.
        AddShape(e, icon, Vec2{66.0f, 12.0f}, Vec2{0.0f, -34.0f}, trim, S::Rectangle);
    }
}

// A padlock over a dimmed card: the item is for sale.
engine::SceneObject* AddPadlock(engine::Engine& e, engine::SceneObject* item,
                                const std::string& name) {
    engine::SceneObject* lock = AddStretch(e, name, item);
    // The shade covers the whole card but ignores taps, so a locked item's button still works.
    AddImage(lock, Vec4{0.30f, 0.22f, 0.40f, 0.28f}, engine::ImageShape::RoundedRectangle,
             kCellRadius)
        ->raycastTarget = false;
    engine::SceneObject* badge =
        AddNode(e, name + "Badge", lock, Vec2{0.0f, 0.0f}, Vec2{70.0f}, Vec2{14.0f, 14.0f});
    AddImage(badge, palette::kInk, engine::ImageShape::Circle)->raycastTarget = false;
    // The ring is the shackle. It spans y -25 to 5 and the lock body, drawn next, starts at -5, so
    // the body hides its lower part.
    AddRing(e, badge, 30.0f, Vec2{0.0f, -10.0f}, palette::kWhite, 6.0f);
    AddShape(e, badge, Vec2{36.0f, 26.0f}, Vec2{0.0f, 8.0f}, palette::kSun,
             engine::ImageShape::RoundedRectangle, 6.0f);
    return lock;
}

// A green pill where an owned item's price was.
engine::SceneObject* AddOwnedTag(engine::Engine& e, engine::SceneObject* item,
                                 const std::string& name) {
    // Uses the same anchor and bottom offset as the price text, so it takes the price's place; the
    // two are not meant to show together.
    engine::SceneObject* tag =
        AddNode(e, name, item, kBottom, Vec2{190.0f, 58.0f}, Vec2{0.0f, -18.0f});
    AddImage(tag, palette::kGreen, engine::ImageShape::RoundedRectangle, 29.0f)->raycastTarget =
        false;
    AddLabel(e, name + "Text", tag, kCentre, Vec2{160.0f, 50.0f}, Vec2{0.0f, -2.0f}, "Owned", 36.0f,
             true, palette::kWhite);
    // Hidden at first while the padlock is left visible, so a new card looks unowned until
    // something changes it.
    tag->SetActive(false);
    return tag;
}

// One item card: the button (its own image is the selection frame), the item's picture, its
// name, its price with a coin and the padlock.
StorePack AddItem(engine::Engine& e, engine::SceneObject* list, const std::string& key,
                  const std::string& name, int price, const engine::Sprite& frame,
                  const std::function<void(engine::SceneObject*)>& drawIcon) {
    engine::SceneObject* item = AddNode(e, key, list, kTop, kCell);
    engine::Image* image = AddImage(item, palette::kWhite);
    // Copies the caller's frame into the card's own image, so changing one card's frame later
    // leaves the others alone.
    image->sprite = frame;
    engine::SceneObject* icon =
        AddNode(e, key + "Icon", item, kTop, Vec2{220.0f, 170.0f}, Vec2{0.0f, 20.0f});
    // Called right here and not stored, which is why the callers' lambdas may capture their loop
    // variables by reference.
    drawIcon(icon);
    AddLabel(e, key + "Name", item, kTop, Vec2{250.0f, 56.0f}, Vec2{0.0f, 196.0f}, name, 42.0f,
             true, palette::kInk);
    // The coin hangs under the price, so hiding the price of an owned item takes both away.
    engine::Text* priceText =
        AddLabel(e, key + "Price", item, kBottom, Vec2{130.0f, 56.0f}, Vec2{20.0f, -18.0f},
                 std::to_string(price), 42.0f, true, palette::kInkSoft);
    AddCoinIcon(e, &priceText->object(), kCentre, 40.0f, Vec2{-82.0f, 0.0f});
    engine::SceneObject* owned = AddOwnedTag(e, item, key + "Owned");
    // Added after the picture, name and price so that its shade lies over them.
    engine::SceneObject* lock = AddPadlock(e, item, key + "Lock");
    auto* button = item->AddComponent<engine::Button>();
    // The pack holds references to the parts that differ between a locked, owned and selected
    // card, plus the price as a number.
    StorePack pack;
    pack.btn = button->refAs<engine::Button>();
    pack.lockImage = lock->ref();
    pack.priceText = priceText->refAs<engine::Text>();
    pack.ownedMark = owned->ref();
    pack.price = price;
    return pack;
}

engine::SceneObject* AddList(engine::Engine& e, engine::SceneObject* card,
                             const std::string& name) {
    // Every list gets the same place and size on the card, so only one may be active at a time;
    // the tabs in AddShopPanel see to that.
    engine::SceneObject* list =
        AddNode(e, name, card, kTop, Vec2{940.0f, 1150.0f}, Vec2{0.0f, 400.0f});
    auto* scroll = list->AddComponent<engine::ScrollList>();
    // Three cells of 280, two gaps of 26 and a padding of 24 on both sides add up to 940, exactly
    // the list's width. Changing one of these means changing the others.
    scroll->columns = 3;
    scroll->cellSize = kCell;
    scroll->spacing = Vec2{26.0f, 26.0f};
    scroll->padding = 24.0f;
    return list;
}

}  // namespace

engine::SceneObject* AddShopPanel(engine::Engine& e, engine::SceneObject* canvas,
                                  const content::StoreContent& content,
                                  std::function<void()> onClose) {
    engine::SceneObject* panel = AddShade(e, "shopPanel", canvas);
    // Hidden before the Store is added, so it does not start with its lists still empty.
    panel->SetActive(false);
    engine::SceneObject* card = AddCard(e, "shopCard", panel, Vec2{1010.0f, 1590.0f}, "Shop");
    auto* store = panel->AddComponent<Store>();
    store->unselectImage.name = "unselected";
    store->unselectImage.shape = engine::ImageShape::RoundedRectangle;
    store->unselectImage.cornerRadius = kCellRadius;
    store->unselectImage.outlineColor = palette::kBoardEdge;
    store->unselectImage.outlineWidth = 6.0f;
    // The selected frame begins as a copy, so shape and corner radius are set once above. They
    // must be set before this line; the fields below are the ones that differ.
    store->selectImage = store->unselectImage;
    store->selectImage.name = "selected";
    store->selectImage.tint = Vec4{0.93f, 1.0f, 0.95f, 1.0f};
    store->selectImage.outlineColor = palette::kGreen;
    store->selectImage.outlineWidth = 14.0f;

    // The shop has its own balance text, separate from the one on the menu behind it.
    store->coinsText =
        AddCoinPill(e, "coinsText", card, Vec2{1.0f, 0.0f}, Vec2{-40.0f, 70.0f}, 96.0f)
            ->refAs<engine::Text>();
    // onClose is tied to this button alone. A caller that hides the panel some other way has to
    // run the same action itself.
    AddCloseButton(e, "CloseShop", card, panel, std::move(onClose));

    engine::SceneObject* skinList = AddList(e, card, "skinList");
    engine::SceneObject* accessoryList = AddList(e, card, "accessoryList");
    engine::SceneObject* bgList = AddList(e, card, "bgList");
    // Cards are appended in content order, so position i in the Store's list matches position i in
    // the content, while object names count from 1: entry 0 is "Skin1". The two loops below keep
    // the same rule.
    for (std::size_t i = 0; i < content.skins.size(); ++i) {
        const content::SkinItem& item = content.skins[i];
        store->skins.push_back(AddItem(
            e, skinList, "Skin" + std::to_string(i + 1), item.name, item.price,
            store->unselectImage, [&](engine::SceneObject* icon) { SkinIcon(e, icon, item, i); }));
    }
    for (std::size_t i = 0; i < content.accessories.size(); ++i) {
        const content::AccessoryItem& item = content.accessories[i];
        store->accessories.push_back(
            AddItem(e, accessoryList, "Accessories" + std::to_string(i + 1), item.name, item.price,
                    store->unselectImage,
                    [&](engine::SceneObject* icon) { AccessoryIcon(e, icon, item); }));
    }
    for (std::size_t i = 0; i < content.backgrounds.size(); ++i) {
        const content::BackgroundItem& item = content.backgrounds[i];
        store->bgPacks.push_back(AddItem(
            e, bgList, "BG" + std::to_string(i + 1), item.name, item.price, store->unselectImage,
            [&](engine::SceneObject* icon) { BackgroundIcon(e, icon, item); }));
    }

    // One list at a time, picked by the tabs along the top.
    const std::array<std::pair<const char*, engine::SceneObject*>, 3> tabs{
        std::pair{"Skins", skinList}, std::pair{"Hats", accessoryList},
        std::pair{"Boards", bgList}};
    // These arrays run parallel to the tabs above: position t gives one tab's caption, list,
    // object name and colour, so a new tab needs an entry in each.
    const std::array<const char*, 3> tabNames{"SkinsTab", "AccessoriesTab", "BackgroundsTab"};
    const std::array<Vec4, 3> tabColors{palette::kSky, palette::kLilac, palette::kGreen};
    // A bar under the tab whose list shows.
    std::vector<engine::Ref<engine::SceneObject>> lists;
    std::vector<engine::Ref<engine::SceneObject>> markers;
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        lists.push_back(tabs[t].second->ref());
        // Tabs are centred at x -305, 0 and 305; at a width of 285 that leaves gaps of 20. The
        // same formula places the button below, which keeps each marker centred under its tab.
        const float x = (static_cast<float>(t) - 1.0f) * 305.0f;
        engine::SceneObject* marker = AddNode(e, std::string(tabNames[t]) + "Marker", card, kTop,
                                              Vec2{140.0f, 14.0f}, Vec2{x, 372.0f});
        AddImage(marker, palette::kInk, engine::ImageShape::RoundedRectangle, 7.0f)->raycastTarget =
            false;
        // The first marker starts visible, to agree with the skin list, the one left active
        // further down.
        marker->SetActive(t == 0);
        markers.push_back(marker->ref());
    }
    // A second loop, because each button copies both vectors when it is created; in the first loop
    // the earlier buttons would hold incomplete copies and could not hide the later lists.
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        const float x = (static_cast<float>(t) - 1.0f) * 305.0f;
        AddButton(
            e, tabNames[t], card, kTop, Vec2{285.0f, 120.0f}, Vec2{x, 236.0f}, tabs[t].first,
            tabColors[t],
            [lists, markers, t] {
                // Goes through all the lists, not just the one that was open, so no current tab
                // has to be remembered. Tapping tab 1 turns list 1 and marker 1 on and the others
                // off, and tapping the open tab again changes nothing.
                for (std::size_t i = 0; i < lists.size(); ++i) {
                    for (const auto* shown : {&lists[i], &markers[i]}) {
                        if (engine::SceneObject* o = shown->get()) {
                            o->SetActive(i == t);
                        }
                    }
                }
            },
            56.0f);
    }
    // Hidden only once the cards are in place; the skin list stays active as the opening tab.
    accessoryList->SetActive(false);
    bgList->SetActive(false);

    engine::SceneObject* notice =
        AddNode(e, "notEnoughCoins", panel, kBottom, Vec2{860.0f, 130.0f}, Vec2{0.0f, -220.0f});
    AddImage(notice, palette::kCoral, engine::ImageShape::RoundedRectangle, 65.0f);
    AddLabel(e, "notEnoughCoinsText", notice, kCentre, Vec2{800.0f, 120.0f}, Vec2{0.0f},
             "Not enough coins!", 56.0f, true, palette::kWhite);
    // No time is set here, so the Toast keeps its default, unlike the menu's notice.
    notice->AddComponent<Toast>();
    notice->SetActive(false);
    store->notEnoughCoins = notice->ref();
    return panel;
}

}  // namespace game
