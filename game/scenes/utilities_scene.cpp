/*
 * Builds a demo screen of three cards down one canvas: tiles revealed in stages, a lamp whose
 * switches are counted, and two buttons that drive one component. BuildUtilitiesScene makes the
 * canvas first, then each section hangs its own card and controls on it without needing the
 * others. A click travels from a button to a listener, which changes a component or object and
 * then a label. Listeners hold Refs and test them on every call, so a click that outlives its
 * target does nothing. The time scale is the one piece of state that reaches beyond the scene.
 */
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/prototypes/enable_components_in_order.h"
#include "game/prototypes/example.h"
#include "game/prototypes/on_enable_disable.h"
#include "game/scenes/demo_kit.h"
#include "game/scenes/scenes.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui;

// Stops and restarts game time from a button, so the staged reveal can be seen to run on real
// time. Leaving the scene always lets time run again.
class TimeSwitch : public engine::Component {
  public:
    // Filled in by AddStagedReveal once the button exists; while it is empty, Toggle still
    // switches time and only skips the text.
    engine::Ref<engine::Text> caption;

    // Reads the scale in force instead of keeping a flag, so it can't disagree with the engine.
    // Any non-zero scale counts as running: 0.5 goes to 0, and the next press gives 1, not 0.5.
    void Toggle() {
        const bool pause = engine().time().timeScale != 0.0;
        engine().SetTimeScale(pause ? 0.0 : 1.0);
        if (engine::Text* c = caption.get()) {
            // The caption names what the next press will do, not the current state.
            c->SetText(pause ? "Resume time" : "Pause time");
        }
    }
    // The scale is set on the engine, so a pause would otherwise outlast this object.
    void OnDestroy() override { engine().SetTimeScale(1.0); }
};

// Relies on a naming rule: the caption sits under the button as its object's name plus "Label",
// such as "pauseTimeLabel". If that child or its Text is missing, the result is an empty Ref, not
// an error.
engine::Ref<engine::Text> CaptionOf(engine::Button& button) {
    const std::string label = button.object().name() + "Label";
    engine::Transform* t = button.transform().Find(label.c_str());
    auto* text = t ? t->object().GetComponent<engine::Text>() : nullptr;
    return text ? text->refAs<engine::Text>() : engine::Ref<engine::Text>{};
}

// `top` is the card's offset down from the canvas's top edge. Nothing is laid out automatically,
// so a taller card means moving the sections below it by hand.
engine::SceneObject* AddSection(engine::Engine& e, engine::SceneObject* canvas,
                                const std::string& name, float top, float height,
                                const std::string& title) {
    engine::SceneObject* card =
        AddNode(e, name, canvas, kTop, Vec2{980.0f, height}, Vec2{0.0f, top});
    auto* face = AddImage(card, palette::kCard, engine::ImageShape::RoundedRectangle, 50.0f);
    face->sprite.outlineColor = palette::kBoardEdge;
    face->sprite.outlineWidth = 6.0f;
    // The card is only a backdrop and shouldn't take taps itself.
    face->raycastTarget = false;
    AddLabel(e, name + "Title", card, kTop, Vec2{900.0f, 80.0f}, Vec2{0.0f, 60.0f}, title, 50.0f);
    return card;
}

// Four tiles appear one by one; the second stage is empty and only waits. The stager removes
// itself after the last pause.
void AddStagedReveal(engine::Engine& e, engine::SceneObject* canvas) {
    engine::SceneObject* card =
        AddSection(e, canvas, "stagesCard", 410.0f, 380.0f, "EnableComponentsInOrder");
    const Vec4 colors[] = {palette::kCoral, palette::kSun, palette::kGreen, palette::kSky};
    auto* stager = e.CreateObject("StagedReveal")->AddComponent<EnableComponentsInOrder>();
    // Tile centres fall at x = -330, -110, 110 and 330; at 150 wide, that leaves gaps of 70.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* tile =
            AddNode(e, "Stage" + std::to_string(i + 1), card, kCentre, Vec2{150.0f},
                    Vec2{-330.0f + 220.0f * static_cast<float>(i), 20.0f});
        AddImage(tile, colors[i], engine::ImageShape::RoundedRectangle, 40.0f)->raycastTarget =
            false;
        AddLabel(e, "Stage" + std::to_string(i + 1) + "Label", tile, kCentre, Vec2{150.0f},
                 Vec2{0.0f}, std::to_string(i + 1), 80.0f, true, palette::kWhite);
        // Tiles start hidden, or there would be nothing for the stager to reveal.
        tile->SetActive(false);
        stager->componentsToEnable.push_back({tile->ref(), 1.0f});
        if (i == 0) {
            // The list ends up as tile 1, empty, tile 2, tile 3, tile 4: five entries of 1.0 each,
            // so the second tile comes one stage later than its number suggests.
            stager->componentsToEnable.push_back({{}, 1.0f});
        }
    }
    AddLabel(e, "stagesInfo", card, kBottom, Vec2{900.0f, 60.0f}, Vec2{0.0f, -20.0f},
             "1 s of real time per stage, one stage empty", 36.0f, false, palette::kInkSoft);
    auto* time = e.CreateObject("TimeSwitch")->AddComponent<TimeSwitch>();
    engine::Button* pause =
        AddButton(e, "pauseTime", canvas, kTop, Vec2{420.0f, 120.0f}, Vec2{0.0f, 805.0f},
                  "Pause time", palette::kLilac, Call(time, &TimeSwitch::Toggle), 50.0f);
    // Joined up last because each side needs the other: the button's action needs the switch, and
    // the caption exists only once the button does.
    time->caption = CaptionOf(*pause);
}

// A lamp switched on and off by a button; its hooks count every switch.
void AddLamp(engine::Engine& e, engine::SceneObject* canvas) {
    engine::SceneObject* card =
        AddSection(e, canvas, "lampCard", 945.0f, 300.0f, "OnEnableDisable");
    engine::SceneObject* lamp =
        AddNode(e, "Lamp", card, kCentre, Vec2{150.0f}, Vec2{-330.0f, 30.0f});
    AddImage(lamp, palette::kSun, engine::ImageShape::Circle)->raycastTarget = false;
    engine::Text* enabled = AddLabel(e, "enableCount", card, kCentre, Vec2{380.0f, 70.0f},
                                     Vec2{-20.0f, -5.0f}, "Enabled 0 times", 40.0f, false);
    engine::Text* disabled = AddLabel(e, "disableCount", card, kCentre, Vec2{420.0f, 70.0f},
                                      Vec2{-20.0f, 65.0f}, "Disabled 0 times", 40.0f, false);
    // Wired while off, so that coming on with the scene counts as the first switch.
    lamp->SetActive(false);
    auto* hooks = lamp->AddComponent<OnEnableDisable>();
    const auto counter = [](engine::Text* text, const std::string& verb) {
        // The count lives inside the listener, hence `mutable`, and each call to `counter` starts
        // its own at 0, so the two labels count separately. It goes on counting even if its label
        // is gone.
        return [ref = text->refAs<engine::Text>(), verb, count = 0]() mutable {
            ++count;
            if (engine::Text* t = ref.get()) {
                t->SetText(verb + " " + std::to_string(count) + (count == 1 ? " time" : " times"));
            }
        };
    };
    hooks->onEnable.AddListener(counter(enabled, "Enabled"));
    hooks->onDisable.AddListener(counter(disabled, "Disabled"));
    // Must follow both AddListener calls, or the first switch would go uncounted.
    lamp->SetActive(true);
    // The handler belongs to the button, not the lamp, so it can still bring the lamp back once it
    // is off.
    AddButton(
        e, "ToggleLamp", card, Vec2{1.0f, 0.5f}, Vec2{230.0f, 110.0f}, Vec2{-40.0f, 30.0f},
        "Switch", palette::kSky,
        [ref = lamp->ref()] {
            if (engine::SceneObject* l = ref.get()) {
                // Flips the lamp's own flag, whatever the state of the card above it.
                l->SetActive(!l->activeSelf());
            }
        },
        48.0f);
}

// The two authoring buttons of Example, captioned from their attributes.
void AddExample(engine::Engine& e, engine::SceneObject* canvas) {
    engine::SceneObject* card = AddSection(e, canvas, "exampleCard", 1265.0f, 380.0f, "Example");
    auto* example = e.CreateObject("Example")->AddComponent<Example>();
    engine::Text* letter = AddLabel(e, "exampleText", card, kTop, Vec2{160.0f, 120.0f},
                                    Vec2{370.0f, 30.0f}, "?", 100.0f, true, palette::kCoral);
    engine::Text* said = AddLabel(e, "exampleLog", card, kBottom, Vec2{900.0f, 60.0f},
                                  Vec2{0.0f, -20.0f}, "", 36.0f, false, palette::kInkSoft);
    engine::Button* hello = AddButton(e, "debug", card, kCentre, Vec2{440.0f, 110.0f},
                                      Vec2{-235.0f, 40.0f}, Example::button_1Button.text,
                                      palette::kGreen, Call(example, &Example::debug), 36.0f);
    // A second listener on the same click, added after the one given to AddButton because it
    // reports what that call leaves in the log. The number comes from the log itself, so other
    // entries with the same phrase count too.
    hello->onClick.AddPersistentListener([ref = said->refAs<engine::Text>()] {
        if (engine::Text* t = ref.get()) {
            t->SetText("Log: \"Hello World!\" x" +
                       std::to_string(engine::Log::CountContaining("Hello World!")));
        }
    });
    engine::Button* draw = AddButton(e, "change", card, kCentre, Vec2{440.0f, 110.0f},
                                     Vec2{235.0f, 40.0f}, Example::button_2Button.text,
                                     palette::kSun, Call(example, &Example::change), 36.0f);
    draw->onClick.AddPersistentListener(
        [ref = example->refAs<Example>(), text = letter->refAs<engine::Text>()] {
            Example* x = ref.get();
            engine::Text* t = text.get();
            // The component and the label are separate objects, so either may be gone without the
            // other.
            if (x && t) {
                t->SetText(x->text);
            }
        });
}

}  // namespace

void BuildUtilitiesScene(engine::Engine& e, const GameContext& context) {
    engine::SceneObject* canvas =
        demo::AddDemoFrame(e, context, "Utilities", "press the buttons", Vec2{18.4f, 29.0f});
    AddStagedReveal(e, canvas);
    AddLamp(e, canvas);
    AddExample(e, canvas);
}

}  // namespace game
