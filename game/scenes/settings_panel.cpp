/*
 * Builds the settings panel: a card with five switch rows, driven by one Setting component on the
 * panel. AddSwitchRow makes a row and returns its Toggle, which holds an on face and an off face.
 * AddSettingsPanel hands the toggles to Setting, and Wire sends each change of value to the
 * matching setter. The panel is returned hidden, and opening it is up to the caller.
 */
#include "game/scenes/settings_panel.h"

#include <string>

#include "engine/ui/toggle.h"
#include "game/menus/setting.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;
using namespace ui;

constexpr Vec2 kTrack{190.0f, 100.0f};

// One look of a switch: its track in `color` with the knob at one end.
engine::SceneObject* AddSwitchFace(engine::Engine& e, engine::SceneObject* control,
                                   const std::string& name, Vec4 color, bool knobRight) {
    // Neither the face nor its knob is a raycast target, so taps go to the control that carries
    // the Toggle.
    engine::SceneObject* face = AddStretch(e, name, control);
    AddImage(face, color, engine::ImageShape::RoundedRectangle, kTrack.y * 0.5f)->raycastTarget =
        false;
    // Half of what the track's length exceeds its height: (190 - 100) / 2 = 45 to either side. The
    // knob is 82 across, so at 45 it reaches 86 of 95 and keeps a margin of 9, the same as above
    // and below it.
    const float x = (kTrack.x - kTrack.y) * 0.5f * (knobRight ? 1.0f : -1.0f);
    auto* knob =
        AddImage(AddNode(e, name + "Knob", face, kCentre, Vec2{kTrack.y - 18.0f}, Vec2{x, 0.0f}),
                 palette::kWhite, engine::ImageShape::Circle);
    knob->sprite.outlineColor = Vec4{0.0f, 0.0f, 0.0f, 0.08f};
    knob->sprite.outlineWidth = 4.0f;
    knob->raycastTarget = false;
    return face;
}

// A row: its name on the left, a hint under it, the switch on the right.
engine::Toggle* AddSwitchRow(engine::Engine& e, engine::SceneObject* card, const std::string& name,
                             const std::string& label, const std::string& hint, float top) {
    engine::SceneObject* row =
        AddNode(e, name + "Row", card, kTop, Vec2{760.0f, 150.0f}, Vec2{0.0f, top});
    // A label with a hint moves up by 20 to make room for the hint at 42 below the middle; without
    // one it stays centred.
    AddLabel(e, name + "Label", row, Vec2{0.0f, 0.5f}, Vec2{500.0f, 80.0f},
             Vec2{0.0f, hint.empty() ? 0.0f : -20.0f}, label, 64.0f, true, palette::kInk)
        ->horizontalAlign = engine::HorizontalAlign::Left;
    if (!hint.empty()) {
        AddLabel(e, name + "Hint", row, Vec2{0.0f, 0.5f}, Vec2{500.0f, 50.0f}, Vec2{0.0f, 42.0f},
                 hint, 38.0f, false, palette::kInkSoft)
            ->horizontalAlign = engine::HorizontalAlign::Left;
    }
    engine::SceneObject* control = AddNode(e, name, row, Vec2{1.0f, 0.5f}, kTrack);
    // Fully transparent, but it gives the control a tap area the size of the track, since the two
    // faces take no taps.
    AddImage(control, Vec4{0.0f}, engine::ImageShape::RoundedRectangle, kTrack.y * 0.5f);
    auto* toggle = control->AddComponent<engine::Toggle>();
    toggle->onGraphic = AddSwitchFace(e, control, name + "On", palette::kGreen, true)->ref();
    toggle->offGraphic =
        AddSwitchFace(e, control, name + "Off", Vec4{0.80f, 0.76f, 0.86f, 1.0f}, false)->ref();
    return toggle;
}

// Setter is a pointer to a Setting member that takes a bool. The listener looks its ref up on each
// change, so it does nothing once the Setting is gone.
template <class Setter>
void Wire(engine::Toggle* toggle, Setting* setting, Setter setter) {
    toggle->onValueChanged.AddPersistentListener(
        [ref = setting->refAs<Setting>(), setter](bool on) {
            if (Setting* s = ref.get()) {
                (s->*setter)(on);
            }
        });
}

}  // namespace

engine::SceneObject* AddSettingsPanel(engine::Engine& e, engine::SceneObject* canvas,
                                      engine::AudioMixer& mixer) {
    engine::SceneObject* panel = AddShade(e, "settingsPanel", canvas);
    panel->SetActive(false);
    engine::SceneObject* card =
        AddCard(e, "settingsCard", panel, Vec2{900.0f, 1240.0f}, "Settings");
    auto* setting = panel->AddComponent<Setting>();
    // Kept as a plain pointer, so the mixer must outlive this panel.
    setting->audioMixer = &mixer;

    // Rows are 150 high and start 180 apart, which leaves gaps of 30. The last one ends at 1120 on
    // a card of 1240, so a sixth row needs a taller card.
    engine::Toggle* music = AddSwitchRow(e, card, "musicToggle", "Music", "", 250.0f);
    engine::Toggle* sound = AddSwitchRow(e, card, "soundToggle", "Sound", "", 430.0f);
    engine::Toggle* vibration = AddSwitchRow(e, card, "viberationToggle", "Vibration", "", 610.0f);
    engine::Toggle* colorBlind = AddSwitchRow(e, card, "colorBlindToggle", "Colour-blind",
                                              "Patterns on every snake", 790.0f);
    engine::Toggle* showWays =
        AddSwitchRow(e, card, "showWaysToggle", "Ways out", "Every snake's way, faintly", 970.0f);
    // A new switch takes three steps: its row above, its reference here and its Wire call below.
    setting->musicToggle = music->refAs<engine::Toggle>();
    setting->soundToggle = sound->refAs<engine::Toggle>();
    setting->viberationToggle = vibration->refAs<engine::Toggle>();
    setting->colorBlindToggle = colorBlind->refAs<engine::Toggle>();
    setting->showWaysToggle = showWays->refAs<engine::Toggle>();
    Wire(music, setting, &Setting::SetMusic);
    Wire(sound, setting, &Setting::SetSound);
    Wire(vibration, setting, &Setting::SetVibration);
    Wire(colorBlind, setting, &Setting::SetColorBlind);
    Wire(showWays, setting, &Setting::SetShowWays);

    AddCloseButton(e, "CloseSettings", card, panel);
    return panel;
}

}  // namespace game
