/*
 * Runs tool panel code against a script: each widget is first noted in the record, then the script
 * is asked for a new value if the panel is enabled. Changes pass through Took, which makes
 * editing() report true from then on.
 */
#include "engine/core/scripted_tool_panel.h"

#include <algorithm>

namespace engine {

bool ScriptedToolPanel::BeginWindow(std::string_view title) {
    // A window always counts as open, so its contents get recorded.
    script_.Saw("window", title);
    return true;
}

bool ScriptedToolPanel::Button(std::string_view label) {
    script_.Saw(enabled() ? "button" : "button (off)", label);
    // While disabled, the short circuit keeps the script from being asked at all.
    return Took(enabled() && script_.TakePress(label));
}

bool ScriptedToolPanel::Selectable(std::string_view label, bool selected) {
    script_.Saw(selected ? "item (selected)" : "item", label);
    return Took(enabled() && script_.TakePress(label));
}

bool ScriptedToolPanel::Checkbox(std::string_view label, bool& value) {
    script_.Saw("checkbox", label);
    return Took(enabled() && script_.TakeBool(label, value));
}

bool ScriptedToolPanel::InputInt(std::string_view label, int& value) {
    script_.Saw("number", label);
    return Took(enabled() && script_.TakeInt(label, value));
}

bool ScriptedToolPanel::SliderFloat(std::string_view label, float& value, float lo, float hi) {
    script_.Saw("slider", label);
    if (!enabled() || !script_.TakeFloat(label, value)) {
        return false;
    }
    // Only a value the script supplied is clamped; one left alone stays as it was, even outside
    // the range. With limits 0 and 5, a scripted 7 becomes 5. lo must not exceed hi.
    value = std::clamp(value, lo, hi);
    return Took(true);
}

bool ScriptedToolPanel::DragFloat2(std::string_view label, Vec2& value, float lo, float hi) {
    script_.Saw("pair", label);
    if (!enabled() || !script_.TakeVec2(label, value)) {
        return false;
    }
    // Each component is clamped on its own to the same limits.
    value = glm::clamp(value, Vec2{lo}, Vec2{hi});
    return Took(true);
}

bool ScriptedToolPanel::ColorEdit(std::string_view label, Vec4& value) {
    script_.Saw("colour", label);
    if (!enabled() || !script_.TakeColor(label, value)) {
        return false;
    }
    // All four channels are held to 0..1, the fourth included.
    value = glm::clamp(value, Vec4{0.0f}, Vec4{1.0f});
    return Took(true);
}

bool ScriptedToolPanel::Combo(std::string_view label, int& current,
                              std::span<const std::string> items) {
    script_.Saw("list", label);
    return Took(enabled() && script_.TakeItem(label, current, items));
}

}  // namespace engine
