/*
 * Matches queued scenario actions to widgets as a surface asks for them. Each typed taker goes
 * through Take, which hands over the front action only when its label and kind fit, then converts
 * the text, for numbers through Parse. The action leaves the queue before conversion, so an
 * unusable value is not tried again: error_ gets a message, the caller's value stays as it was and
 * the result is false.
 */
#include "engine/core/tool_panel_script.h"

#include <cmath>
#include <cstdlib>

namespace engine {

std::string_view ToolPanelScript::Visible(std::string_view label) {
    // Without a "##", find gives npos and substr keeps the whole label.
    return label.substr(0, label.find("##"));
}

std::vector<std::string> ToolPanelScript::DropPending() {
    std::vector<std::string> labels;
    for (const Action& a : pending_) {
        labels.push_back(a.label);
    }
    pending_.clear();
    return labels;
}

void ToolPanelScript::Saw(std::string_view kind, std::string_view text) {
    shown_.push_back(std::string(kind) + " " + std::string(Visible(text)));
}

bool ToolPanelScript::Take(std::string_view label, bool press, std::string& value) {
    // Only the first queued action may be taken, so a scenario's steps happen in its order.
    if (pending_.empty()) {
        return false;
    }
    const Action& next = pending_.front();
    // A queued "Save" fits a widget labelled "Save##2" as well as "Save"; among several such
    // widgets the first to ask gets it.
    if (next.press != press || (next.label != label && next.label != Visible(label))) {
        return false;
    }
    value = next.value;
    pending_.erase(pending_.begin());
    return true;
}

// On failure `out` may already be partly filled, so callers pass a local and copy it only on
// success.
bool ToolPanelScript::Parse(std::string_view label, const std::string& text, std::span<float> out) {
    const char* at = text.c_str();
    for (std::size_t i = 0; i < out.size(); ++i) {
        char* end = nullptr;
        const float v = std::strtof(at, &end);
        const bool last = i + 1 == out.size();
        // Each number but the last must end at a comma and the last at the end of the text. For
        // two numbers, "1.5,2" passes, while "1.5" stops at the terminator where a comma is due
        // and "1,2,3" has a comma left over.
        if (end == at || !std::isfinite(v) || (last ? *end != '\0' : *end != ',')) {
            error_ = std::string(Visible(label)) + ": expects " + std::to_string(out.size()) +
                     (out.size() == 1 ? " number" : " numbers separated by commas") + ", got \"" +
                     text + "\"";
            return false;
        }
        out[i] = v;
        at = end + (last ? 0 : 1);
    }
    return true;
}

bool ToolPanelScript::TakePress(std::string_view label) {
    std::string unused;
    return Take(label, true, unused);
}

bool ToolPanelScript::TakeBool(std::string_view label, bool& value) {
    std::string text;
    if (!Take(label, false, text)) {
        return false;
    }
    if (text == "on" || text == "true") {
        value = true;
    } else if (text == "off" || text == "false") {
        value = false;
    } else {
        error_ = std::string(Visible(label)) + ": expects on or off, got \"" + text + "\"";
        return false;
    }
    return true;
}

bool ToolPanelScript::TakeInt(std::string_view label, int& value) {
    std::string text;
    float v = 0.0f;
    if (!Take(label, false, text) || !Parse(label, text, {&v, 1})) {
        return false;
    }
    // "3.0" passes as 3 and "2.5" is refused. The magnitude limit keeps the cast below within the
    // range of a 32-bit int.
    if (v != std::floor(v) || std::abs(v) > 1e9f) {
        error_ = std::string(Visible(label)) + ": expects a whole number, got \"" + text + "\"";
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool ToolPanelScript::TakeFloat(std::string_view label, float& value) {
    std::string text;
    float v = 0.0f;
    if (!Take(label, false, text) || !Parse(label, text, {&v, 1})) {
        return false;
    }
    value = v;
    return true;
}

bool ToolPanelScript::TakeVec2(std::string_view label, Vec2& value) {
    std::string text;
    float v[2] = {};
    if (!Take(label, false, text) || !Parse(label, text, v)) {
        return false;
    }
    value = {v[0], v[1]};
    return true;
}

bool ToolPanelScript::TakeColor(std::string_view label, Vec4& value) {
    std::string text;
    float v[4] = {};
    if (!Take(label, false, text) || !Parse(label, text, v)) {
        return false;
    }
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ToolPanelScript::TakeItem(std::string_view label, int& current,
                               std::span<const std::string> items) {
    std::string text;
    if (!Take(label, false, text)) {
        return false;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The match is exact, including case, and the first of equal items wins.
        if (items[i] == text) {
            current = static_cast<int>(i);
            return true;
        }
    }
    error_ = std::string(Visible(label)) + ": has no item \"" + text + "\"";
    return false;
}

}  // namespace engine
