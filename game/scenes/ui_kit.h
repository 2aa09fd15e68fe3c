#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Building blocks for the game's interface, so every screen shares one look: soft colours,
// rounded cards, big bold text and chunky buttons with a shadow lip. Sizes are canvas units on
// the 1080 x 1920 reference; anchors and positions follow RectTransform (y grows downward).
namespace game::ui {

namespace palette {
inline constexpr engine::Vec4 kBackground{0.83f, 0.78f, 0.90f, 1.0f};
inline constexpr engine::Vec4 kBoard{0.99f, 0.96f, 0.92f, 1.0f};
inline constexpr engine::Vec4 kBoardEdge{0.86f, 0.79f, 0.88f, 1.0f};
// A level's field: a lighter patch over the board, framed, whatever background the shop put on.
inline constexpr engine::Vec4 kField{1.0f, 1.0f, 1.0f, 0.42f};
inline constexpr engine::Vec4 kFieldFrame{0.47f, 0.40f, 0.56f, 0.35f};
inline constexpr engine::Vec4 kInk{0.30f, 0.22f, 0.40f, 1.0f};
inline constexpr engine::Vec4 kInkSoft{0.47f, 0.40f, 0.56f, 1.0f};
inline constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Vec4 kCard{1.0f, 0.98f, 0.95f, 1.0f};
inline constexpr engine::Vec4 kShade{0.18f, 0.12f, 0.26f, 0.55f};
inline constexpr engine::Vec4 kGreen{0.33f, 0.78f, 0.50f, 1.0f};
inline constexpr engine::Vec4 kCoral{0.96f, 0.45f, 0.42f, 1.0f};
inline constexpr engine::Vec4 kSky{0.40f, 0.62f, 0.96f, 1.0f};
inline constexpr engine::Vec4 kSun{1.0f, 0.74f, 0.26f, 1.0f};
inline constexpr engine::Vec4 kLilac{0.64f, 0.50f, 0.88f, 1.0f};
inline constexpr engine::Vec4 kTrack{0.90f, 0.86f, 0.94f, 1.0f};
}  // namespace palette

inline constexpr engine::Vec2 kTop{0.5f, 0.0f};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kBottom{0.5f, 1.0f};

// A canvas root; higher sorting orders draw over and take taps before lower ones.
engine::SceneObject* AddCanvas(engine::Engine& e, const std::string& name, int sortingOrder);

// A short dark notice near the bottom of the screen, clear of the banner, that hides itself
// `seconds` after each time it is shown. Starts hidden.
engine::SceneObject* AddNotice(engine::Engine& e, const std::string& name,
                               engine::SceneObject* canvas, const std::string& text,
                               double seconds);

// An interface element of `size` at `anchor` of its parent, offset by `position`.
engine::SceneObject* AddNode(engine::Engine& e, const std::string& name,
                             engine::SceneObject* parent, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 position = {});
// An element filling its parent.
engine::SceneObject* AddStretch(engine::Engine& e, const std::string& name,
                                engine::SceneObject* parent, float inset = 0.0f);

engine::Image* AddImage(engine::SceneObject* node, engine::Vec4 color,
                        engine::ImageShape shape = engine::ImageShape::RoundedRectangle,
                        float cornerRadius = 0.0f);

engine::Text* AddLabel(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                       engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                       std::string text, float fontSize, bool bold = true,
                       engine::Vec4 color = palette::kInk);

// A chunky button: a darker lip under a rounded face with a bold white caption. The button's
// object is the face and carries the name; `onClick` is wired as the scene's own listener.
engine::Button* AddButton(engine::Engine& e, const std::string& name, engine::SceneObject* parent,
                          engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                          const std::string& caption, engine::Vec4 color,
                          std::function<void()> onClick, float fontSize = 72.0f);

// A round icon button with a short symbol caption (pause, restart).
engine::Button* AddRoundButton(engine::Engine& e, const std::string& name,
                               engine::SceneObject* parent, engine::Vec2 anchor, float diameter,
                               engine::Vec2 position, const std::string& symbol, engine::Vec4 color,
                               std::function<void()> onClick);

// Shows or hides the object when called, if it is still there.
std::function<void()> SetActiveAction(engine::SceneObject* object, bool active);

// The round close button at a card's top-left corner: it hides `panel`, then runs `then`.
engine::Button* AddCloseButton(engine::Engine& e, const std::string& name,
                               engine::SceneObject* card, engine::SceneObject* panel,
                               std::function<void()> then = {});

// A cog drawn in white on a round button's face.
void AddGearIcon(engine::Engine& e, engine::SceneObject* face, float diameter,
                 engine::Vec4 background);

// A full-screen dimmed layer that keeps taps off everything under it.
engine::SceneObject* AddShade(engine::Engine& e, const std::string& name,
                              engine::SceneObject* parent, engine::Vec4 color = palette::kShade);

// A rounded card centred in `parent` with a title along its top; returns the card.
engine::SceneObject* AddCard(engine::Engine& e, const std::string& name,
                             engine::SceneObject* parent, engine::Vec2 size,
                             const std::string& title, engine::Vec4 titleColor = palette::kInk);

// A loading bar: a rounded track with a fill image and a percentage beneath it.
struct LoadingBar {
    engine::Image* fill = nullptr;
    engine::Text* percent = nullptr;
};
LoadingBar AddLoadingBar(engine::Engine& e, engine::SceneObject* parent, engine::Vec2 anchor,
                         engine::Vec2 position, float width, engine::Vec4 fillColor);

// A gold coin: a sun-coloured disc with a deeper rim.
engine::Image* AddCoinIcon(engine::Engine& e, engine::SceneObject* parent, engine::Vec2 anchor,
                           float diameter, engine::Vec2 position);

// A coin balance in a white pill: the coin at its left, the number filling the rest. The pill
// is anchored by its right edge at `anchor` + `position` and grows leftward with its number, so
// it never runs off the screen's edge. Returns the number's text.
// A second, smaller line under a button's caption; the caption moves up to make room. Returns
// the new line's text, named `name`.
engine::Text* AddButtonSubtitle(engine::Engine& e, engine::Button& button, const std::string& name,
                                float fontSize);
// A play sign of `color` in a white disc at the left of a button's face: the button plays a
// video. Returns the disc, named after the button ("skipLevelBtnVideoIcon"), for a button that
// plays one only sometimes to show and hide.
engine::SceneObject* AddVideoIcon(engine::Engine& e, engine::Button& button, float diameter,
                                  engine::Vec4 color);

engine::Text* AddCoinPill(engine::Engine& e, const std::string& textName,
                          engine::SceneObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                          float height);

// The game's name set in its colours, with a row of little snake segments under it.
void AddLogo(engine::Engine& e, engine::SceneObject* parent, engine::Vec2 anchor,
             engine::Vec2 position, float scale);
// The logo as the start-up screens show it: one size and place from the consent screen through
// the splash, so it does not jump when one hands over to the other.
void AddStartUpLogo(engine::Engine& e, engine::SceneObject* canvas);

// Calls `action` on a component held by Ref, if it is still there.
template <class T, class Method>
std::function<void()> Call(T* target, Method method) {
    return [ref = target->template refAs<T>(), method] {
        if (T* t = ref.get()) {
            (t->*method)();
        }
    };
}

}  // namespace game::ui
