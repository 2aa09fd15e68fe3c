#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Scripted use of tool panels, for scenarios: what to press or set next, taken by the widget of
// that label when it is drawn, and what the panels showed in the last frame. Both the window's
// panels and the headless ones consult it, so a scenario drives the same widgets either way.
class ToolPanelScript {
  public:
    // Queues a press of the button or selectable named `label`.
    void Press(std::string label) { pending_.push_back({std::move(label), {}, true}); }
    // Queues a value for the widget named `label`, written as a scenario writes it: "7", "2.5",
    // "on", "1.5,2", "0.2,0.4,0.6,1" or the name of a list item.
    void Set(std::string label, std::string value) {
        pending_.push_back({std::move(label), std::move(value), false});
    }
    bool idle() const { return pending_.empty(); }
    // Drops what no widget took, returning the labels (for "no such widget" reports).
    std::vector<std::string> DropPending();
    // Why a queued value could not be used ("expects a number"); empty when all went well.
    const std::string& error() const { return error_; }
    void ClearError() { error_.clear(); }

    // The surfaces' side. Each returns true when the script changed the widget now.
    bool TakePress(std::string_view label);
    bool TakeBool(std::string_view label, bool& value);
    bool TakeInt(std::string_view label, int& value);
    bool TakeFloat(std::string_view label, float& value);
    bool TakeVec2(std::string_view label, Vec2& value);
    bool TakeColor(std::string_view label, Vec4& value);
    bool TakeItem(std::string_view label, int& current, std::span<const std::string> items);

    // What the panels showed, one line a widget or text ("button Save", "text clearable in 3
    // taps"), cleared at the start of each frame's panels.
    void NewFrame() { shown_.clear(); }
    void Saw(std::string_view kind, std::string_view text);
    const std::vector<std::string>& shown() const { return shown_; }

    // The part of a label that shows: text before "##".
    static std::string_view Visible(std::string_view label);

  private:
    struct Action {
        std::string label;
        std::string value;
        bool press = false;
    };
    // Takes the next queued action when it is for `label`, giving its value.
    bool Take(std::string_view label, bool press, std::string& value);
    bool Parse(std::string_view label, const std::string& text, std::span<float> out);

    std::vector<Action> pending_;
    std::vector<std::string> shown_;
    std::string error_;
};

}  // namespace engine
