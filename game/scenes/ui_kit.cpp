/*
 * Builds interface pieces by creating scene objects, adding components and often returning the
 * part a caller may want to change later. AddNode and AddStretch place an element, AddImage and
 * AddLabel give it something to show, and the larger builders are composed from these. No state is
 * kept here; calls are linked through the object tree, above all by the child names that AddButton
 * makes and that AddButtonSubtitle and AddVideoIcon look up again. Creation order matters too,
 * because backing pieces such as lips, shadows and rims are made before whatever lies over them.
 */
#include "game/scenes/ui_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tap_blocker.h"
#include "game/menus/coin_pill.h"
#include "game/menus/toast.h"

namespace game::ui {
namespace {

using engine::Vec2;
using engine::Vec4;

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays as
// translucent. An amount of 0.22 keeps 78% of each channel: a green of 0.78 becomes about 0.61.
Vec4 Darker(Vec4 c, float amount) {
    return {c.x * (1.0f - amount), c.y * (1.0f - amount), c.z * (1.0f - amount), c.w};
}

// The face a button's caption and decorations sit on.
engine::Transform* ButtonFace(engine::Button& button) {
    // The lookup rests on AddButton naming the face after the control, so "play" has the child
    // "playFace". Renaming either one breaks the match. A button from AddRoundButton is its own
    // face and gets no such child, which is why callers test the result for null.
    engine::SceneObject& control = button.object();
    return control.transform().Find((control.name() + "Face").c_str());
}

}  // namespace

// Returns the object and not the Canvas component, since the other builders take a scene object as
// parent.
engine::SceneObject* AddCanvas(engine::Engine& e, const std::string& name, int sortingOrder) {
    engine::SceneObject* o = e.CreateObject(name);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return o;
}

engine::SceneObject* AddNotice(engine::Engine& e, const std::string& name,
                               engine::SceneObject* canvas, const std::string& text,
                               double seconds) {
    // Anchored to the bottom edge with y growing downward, so -200 lifts the notice above that
    // edge.
    engine::SceneObject* notice =
        AddNode(e, name, canvas, kBottom, Vec2{900.0f, 130.0f}, Vec2{0.0f, -200.0f});
    // The radius is half the height of 130, which turns the short ends into half circles.
    AddImage(notice, palette::kInk, engine::ImageShape::RoundedRectangle, 65.0f);
    AddLabel(e, name + "Text", notice, kCentre, Vec2{840.0f, 120.0f}, Vec2{0.0f}, text, 50.0f, true,
             palette::kWhite);
    // The duration is set before the object is hidden, so the Toast is fully configured by the
    // time a caller first shows it.
    notice->AddComponent<Toast>()->seconds = seconds;
    notice->SetActive(false);
    return notice;
}

// The base of nearly everything here. A null parent makes a root object. The anchor is a fraction
// of the parent, (0, 0) being its top-left and (0.5, 1) the middle of its bottom edge, and the
// position is an offset from that point in canvas units.
engine::SceneObject* AddNode(engine::Engine& e, const std::string& name,
                             engine::SceneObject* parent, Vec2 anchor, Vec2 size, Vec2 position) {
    engine::SceneObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<engine::RectTransform>()->SetAnchored(anchor, size, position);
    return o;
}

// Unlike AddNode this takes its size from the parent, less the inset on each side, so it follows
// when the parent is resized. The coin pill's number relies on that.
engine::SceneObject* AddStretch(engine::Engine& e, const std::string& name,
                                engine::SceneObject* parent, float inset) {
    engine::SceneObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<engine::RectTransform>()->SetStretch(inset);
    return o;
}

// The image is returned so that callers can go on to set an outline, a fill method or
// raycastTarget. Decorations turn raycastTarget off so that they don't catch taps meant for the
// control they belong to.
engine::Image* AddImage(engine::SceneObject* node, Vec4 color, engine::ImageShape shape,
                        float cornerRadius) {
    auto* image = node->AddComponent<engine::Image>();
    image->color = color;
    image->sprite.shape = shape;
    image->sprite.cornerRadius = cornerRadius;
    return image;
}

// The text gets a node of its own under the parent, so a label can be moved apart from what it
// sits on, as AddButtonSubtitle does with a caption.
engine::Text* AddLabel(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                       Vec2 anchor, Vec2 size, Vec2 position, std::string text, float fontSize,
                       bool bold, Vec4 color) {
    auto* label = AddNode(e, name, parent, anchor, size, position)->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = color;
    return label;
}

engine::Button* AddButton(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                          Vec2 anchor, Vec2 size, Vec2 position, const std::string& caption,
                          Vec4 color, std::function<void()> onClick, float fontSize) {
    // Taken from the shorter side, so the corners keep their look at any proportion: a 600 by 150
    // button gets a radius of 63, a little short of the 75 that would make its ends half circles.
    const float radius = std::min(size.x, size.y) * 0.42f;
    constexpr float kLip = 14.0f;
    // The named object is the whole control, so showing, hiding and the press pulse take the
    // lip and the face together; its own rectangle takes the taps.
    engine::SceneObject* control = AddNode(e, name, parent, anchor, size, position);
    // The lip is as large as the face and sits 14 units lower, so only a 14-unit strip shows
    // beneath the face. It has to be made before the face to lie behind it.
    engine::SceneObject* lip = AddNode(e, name + "Lip", control, kCentre, size, Vec2{0.0f, kLip});
    AddImage(lip, Darker(color, 0.22f), engine::ImageShape::RoundedRectangle, radius)
        ->raycastTarget = false;
    // The "Face" and "Label" suffixes are a contract with ButtonFace and AddButtonSubtitle, which
    // find these objects by name. Shine and caption are children of the face, so they move with
    // it.
    engine::SceneObject* face = AddNode(e, name + "Face", control, kCentre, size);
    AddImage(face, color, engine::ImageShape::RoundedRectangle, radius)->raycastTarget = false;
    // A soft highlight across the upper part makes the face read as raised.
    engine::SceneObject* shine = AddNode(e, name + "Shine", face, kTop,
                                         Vec2{size.x - radius, size.y * 0.34f}, Vec2{0.0f, 12.0f});
    AddImage(shine, Vec4{1.0f, 1.0f, 1.0f, 0.20f}, engine::ImageShape::RoundedRectangle,
             size.y * 0.17f)
        ->raycastTarget = false;
    AddLabel(e, name + "Label", face, kCentre, size - Vec2{40.0f, 10.0f}, Vec2{0.0f, -2.0f},
             caption, fontSize, true, palette::kWhite);
    auto* button = control->AddComponent<engine::Button>();
    // An empty function is not registered, because calling one throws. Such a button still works
    // for listeners added later through the returned pointer.
    if (onClick) {
        button->onClick.AddPersistentListener(std::move(onClick));
    }
    return button;
}

engine::Button* AddRoundButton(engine::Engine& e, const std::string& name,
                               engine::SceneObject* parent, Vec2 anchor, float diameter,
                               Vec2 position, const std::string& symbol, Vec4 color,
                               std::function<void()> onClick) {
    // Here one object is both control and face, with no lip. Its image therefore keeps
    // raycastTarget as it is, where AddButton's pieces switch it off.
    engine::SceneObject* face = AddNode(e, name, parent, anchor, Vec2{diameter}, position);
    auto* image = AddImage(face, color, engine::ImageShape::Circle);
    image->sprite.outlineColor = palette::kWhite;
    image->sprite.outlineWidth = 8.0f;
    AddLabel(e, name + "Label", face, kCentre, Vec2{diameter}, Vec2{0.0f, -4.0f}, symbol,
             diameter * 0.46f, true, palette::kWhite);
    auto* button = face->AddComponent<engine::Button>();
    if (onClick) {
        button->onClick.AddPersistentListener(std::move(onClick));
    }
    return button;
}

// The object must exist when the action is made, but may be gone when it runs: the lambda holds a
// ref instead of the raw pointer, and a ref that comes back null makes the call do nothing. The
// value of `active` is fixed at creation, so showing and hiding need two actions.
std::function<void()> SetActiveAction(engine::SceneObject* object, bool active) {
    return [ref = object->ref(), active] {
        if (engine::SceneObject* o = ref.get()) {
            o->SetActive(active);
        }
    };
}

engine::Button* AddCloseButton(engine::Engine& e, const std::string& name,
                               engine::SceneObject* card, engine::SceneObject* panel,
                               std::function<void()> then) {
    return AddRoundButton(e, name, card, Vec2{0.0f, 0.0f}, 120.0f, Vec2{40.0f, 58.0f}, "\u00d7",
                          palette::kCoral,
                          [hide = SetActiveAction(panel, false), then = std::move(then)] {
                              // The panel is hidden first, so `then` already finds it closed and
                              // may open another panel or show this one again. `then` is optional
                              // and is tested because calling an empty function throws.
                              hide();
                              if (then) {
                                  then();
                              }
                          });
}

// Teeth, rim and hole are separate shapes. The hole is no real cut-out but a disc in `background`,
// so that colour has to match the face behind the cog, and the disc has to be made after the rim
// to cover it.
void AddGearIcon(engine::Engine& e, engine::SceneObject* face, float diameter, Vec4 background) {
    constexpr int kTeeth = 8;
    const float ring = diameter * 0.42f;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(kTeeth);
        // Starts at the top, since y grows downward, and goes clockwise: tooth 0 is straight up,
        // tooth 2 is on the right. With a diameter of 120 the rim is 50.4 wide and the tooth
        // centres lie 25.2 from the middle, right on its edge, so about half of each tooth sticks
        // out.
        const Vec2 at{std::sin(a) * ring * 0.5f, -std::cos(a) * ring * 0.5f};
        AddImage(AddNode(e, "gearTooth", face, kCentre, Vec2{diameter * 0.16f}, at),
                 palette::kWhite, engine::ImageShape::RoundedRectangle, diameter * 0.03f)
            ->raycastTarget = false;
    }
    AddImage(AddNode(e, "gearRim", face, kCentre, Vec2{ring}), palette::kWhite,
             engine::ImageShape::Circle)
        ->raycastTarget = false;
    AddImage(AddNode(e, "gearHole", face, kCentre, Vec2{ring * 0.45f}), background,
             engine::ImageShape::Circle)
        ->raycastTarget = false;
}

// The image only dims; the TapBlocker is what holds back taps. Content that should stay usable has
// to be added after the shade, so that it lies above it.
engine::SceneObject* AddShade(engine::Engine& e, const std::string& name,
                              engine::SceneObject* parent, Vec4 color) {
    engine::SceneObject* shade = AddStretch(e, name, parent);
    AddImage(shade, color, engine::ImageShape::Rectangle);
    shade->AddComponent<engine::TapBlocker>();
    return shade;
}

engine::SceneObject* AddCard(engine::Engine& e, const std::string& name,
                             engine::SceneObject* parent, Vec2 size, const std::string& title,
                             Vec4 titleColor) {
    // The shadow is a sibling of the card, not a child, so that it can lie behind it. Hiding or
    // moving the returned card alone leaves the shadow where it was; act on the common parent
    // instead.
    engine::SceneObject* shadow =
        AddNode(e, name + "Shadow", parent, kCentre, size, Vec2{0.0f, 22.0f});
    AddImage(shadow, Vec4{0.18f, 0.12f, 0.26f, 0.25f}, engine::ImageShape::RoundedRectangle, 70.0f);
    engine::SceneObject* card = AddNode(e, name, parent, kCentre, size);
    auto* face = AddImage(card, palette::kCard, engine::ImageShape::RoundedRectangle, 70.0f);
    face->sprite.outlineColor = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
    face->sprite.outlineWidth = 10.0f;
    if (!title.empty()) {
        AddLabel(e, name + "Title", card, kTop, Vec2{size.x - 80.0f, 150.0f}, Vec2{0.0f, 50.0f},
                 title, 96.0f, true, titleColor);
    }
    return card;
}

LoadingBar AddLoadingBar(engine::Engine& e, engine::SceneObject* parent, Vec2 anchor, Vec2 position,
                         float width, Vec4 fillColor) {
    constexpr float kHeight = 64.0f;
    engine::SceneObject* track =
        AddNode(e, "loadingTrack", parent, anchor, Vec2{width, kHeight}, position);
    auto* trackImage =
        AddImage(track, palette::kWhite, engine::ImageShape::RoundedRectangle, kHeight * 0.5f);
    trackImage->sprite.outlineColor = palette::kBoardEdge;
    trackImage->sprite.outlineWidth = 6.0f;
    // An inset of 10 on each side leaves a fill 44 units tall in the 64-unit track, hence the
    // radius of 22 below. The node keeps its full width throughout: progress is shown through
    // fillAmount, which runs from 0 to 1.
    engine::SceneObject* fillNode = AddStretch(e, "fillBar", track, 10.0f);
    auto* fill = AddImage(fillNode, fillColor, engine::ImageShape::RoundedRectangle,
                          (kHeight - 20.0f) * 0.5f);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    engine::Text* percent =
        AddLabel(e, "progressText", parent, anchor, Vec2{width, 90.0f},
                 position + Vec2{0.0f, 95.0f}, "0%", 60.0f, true, palette::kInk);
    return {fill, percent};
}

engine::Image* AddCoinIcon(engine::Engine& e, engine::SceneObject* parent, Vec2 anchor,
                           float diameter, Vec2 position) {
    auto* coin = AddImage(AddNode(e, "coinIcon", parent, anchor, Vec2{diameter}, position),
                          palette::kSun, engine::ImageShape::Circle);
    coin->sprite.outlineColor = Vec4{0.93f, 0.58f, 0.16f, 1.0f};
    coin->sprite.outlineWidth = diameter * 0.1f;
    coin->raycastTarget = false;
    return coin;
}

engine::Text* AddButtonSubtitle(engine::Engine& e, engine::Button& button, const std::string& name,
                                float fontSize) {
    engine::SceneObject& control = button.object();
    engine::Transform* face = ButtonFace(button);
    engine::Transform* caption = face ? face->Find((control.name() + "Label").c_str()) : nullptr;
    if (!face || !caption) {
        return nullptr;
    }
    // Moves the caption up from wherever it is now, so each further call on the same button would
    // lift it again and add another line.
    if (auto* rect = caption->object().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.y -= fontSize * 0.55f;
    }
    // For a button 180 tall and a font size of 40, the caption rises by 22 and the new line is
    // centred 48 below the middle, in a box 52 tall that ends 16 above the lower edge. The text
    // starts empty for the caller to fill.
    const Vec2 size = control.GetComponent<engine::RectTransform>()->sizeDelta;
    return AddLabel(e, name, &face->object(), kCentre, Vec2{size.x - 40.0f, fontSize * 1.3f},
                    Vec2{0.0f, size.y * 0.5f - fontSize * 1.05f}, "", fontSize, true,
                    Vec4{1.0f, 1.0f, 1.0f, 0.92f});
}

engine::SceneObject* AddVideoIcon(engine::Engine& e, engine::Button& button, float diameter,
                                  Vec4 color) {
    engine::Transform* face = ButtonFace(button);
    if (!face) {
        return nullptr;
    }
    engine::SceneObject& control = button.object();
    const Vec2 size = control.GetComponent<engine::RectTransform>()->sizeDelta;
    // Nearer the left edge than to the top and bottom, so the caption keeps its room.
    const float inset = 0.3f * (size.y - diameter);
    // For a 600 by 150 button and a diameter of 90 the inset is 18, against 30 above and below,
    // which puts the disc's centre at -300 + 18 + 45 = -237. The diameter should stay below the
    // button's height, or the inset turns negative and the disc passes the left edge. The play
    // sign is a child of the disc, so toggling the disc takes both.
    engine::SceneObject* icon =
        AddNode(e, control.name() + "VideoIcon", &face->object(), kCentre, Vec2{diameter},
                Vec2{-0.5f * size.x + inset + 0.5f * diameter, -2.0f});
    AddImage(icon, palette::kWhite, engine::ImageShape::Circle)->raycastTarget = false;
    // A little right of the middle, where a triangle's weight looks centred.
    AddImage(AddNode(e, "videoIconPlay", icon, kCentre, Vec2{diameter * 0.38f, diameter * 0.44f},
                     Vec2{diameter * 0.05f, 0.0f}),
             color, engine::ImageShape::Triangle)
        ->raycastTarget = false;
    return icon;
}

engine::Text* AddCoinPill(engine::Engine& e, const std::string& textName,
                          engine::SceneObject* parent, Vec2 anchor, Vec2 position, float height) {
    engine::SceneObject* pill =
        AddNode(e, textName + "Pill", parent, anchor, Vec2{height * 3.0f, height}, position);
    // Grows from its right edge, whatever corner it is anchored to.
    pill->GetComponent<engine::RectTransform>()->pivot = Vec2{1.0f, anchor.y};
    auto* face =
        AddImage(pill, palette::kWhite, engine::ImageShape::RoundedRectangle, height * 0.5f);
    face->sprite.outlineColor = palette::kBoardEdge;
    face->sprite.outlineWidth = 6.0f;
    face->raycastTarget = false;
    const float coin = height * 0.72f;
    AddCoinIcon(e, pill, Vec2{0.0f, 0.5f}, coin, Vec2{height * 0.5f - coin * 0.5f + 8.0f, 0.0f});
    engine::SceneObject* numberNode = AddStretch(e, textName, pill);
    auto* number = numberNode->AddComponent<engine::Text>();
    number->SetText("0");
    number->fontSize = height * 0.56f;
    number->bold = true;
    number->color = palette::kInk;
    // The number sits to the right of the coin: inset the text's rectangle on the left.
    auto* rect = numberNode->GetComponent<engine::RectTransform>();
    // On a stretched rectangle sizeDelta is relative to the parent. With a height of 100 the coin
    // is 72, so the text is 96 narrower than the pill and its middle moves 42 to the right: 90
    // units stay free on the left and 6 on the right, at whatever width the pill has.
    rect->sizeDelta = Vec2{-(coin + 24.0f), -12.0f};
    rect->anchoredPosition = Vec2{(coin + 24.0f) * 0.5f - 6.0f, 0.0f};
    // The widths scale with the height: at 100 the part not taken by the number is 72 + 24 + 60 =
    // 156, and the minimum is 240. The number is handed over as a ref, so the sizing component
    // holds no raw pointer to it.
    auto* sizing = pill->AddComponent<CoinPill>();
    sizing->number = number->refAs<engine::Text>();
    sizing->fixedWidth = coin + 24.0f + height * 0.6f;
    sizing->minWidth = height * 2.4f;
    return number;
}

void AddLogo(engine::Engine& e, engine::SceneObject* parent, Vec2 anchor, Vec2 position,
             float scale) {
    // Scale applies to sizes, fonts and inner offsets but not to `position`, which stays in the
    // parent's units.
    engine::SceneObject* logo =
        AddNode(e, "logo", parent, anchor, Vec2{1000.0f, 420.0f} * scale, position);
    // A drop shadow under the title gives it weight on the pastel background.
    AddLabel(e, "logoShadow", logo, kCentre, Vec2{1000.0f, 260.0f} * scale,
             Vec2{8.0f, 8.0f} * scale, "Knotted", 230.0f * scale, true,
             Vec4{0.30f, 0.22f, 0.40f, 0.35f});
    AddLabel(e, "logoTitle", logo, kCentre, Vec2{1000.0f, 260.0f} * scale, Vec2{0.0f}, "Knotted",
             230.0f * scale, true, palette::kInk);
    const std::array<Vec4, 5> colours{palette::kCoral, palette::kSun, palette::kGreen,
                                      palette::kSky, palette::kLilac};
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the five beads: at scale 1 they sit at -240, -120, 0, 120 and 240,
        // with 24 units between discs 96 wide. The loop count, this 2 and the array size have to
        // change together.
        const float x = (static_cast<float>(i) - 2.0f) * 120.0f * scale;
        engine::SceneObject* dot = AddNode(e, "logoBead", logo, kBottom, Vec2{96.0f, 96.0f} * scale,
                                           Vec2{x, -30.0f * scale});
        auto* bead =
            AddImage(dot, colours[static_cast<std::size_t>(i)], engine::ImageShape::Circle);
        bead->sprite.outlineColor = palette::kWhite;
        bead->sprite.outlineWidth = 8.0f * scale;
        bead->raycastTarget = false;
    }
}

void AddStartUpLogo(engine::Engine& e, engine::SceneObject* canvas) {
    AddLogo(e, canvas, kCentre, Vec2{0.0f, -220.0f}, 1.0f);
}

}  // namespace game::ui
