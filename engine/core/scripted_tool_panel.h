#pragma once

#include "engine/core/tool_panel.h"

namespace engine {

// Tool panels without a screen (headless runs): nothing is drawn, every widget is noted in the
// script's record, and the script alone changes values.
class ScriptedToolPanel : public ToolPanel {
  public:
    explicit ScriptedToolPanel(ToolPanelScript& script) : script_(script) {}

    bool BeginWindow(std::string_view title) override;
    void EndWindow() override {}
    void Heading(std::string_view text) override { script_.Saw("heading", text); }
    void Text(std::string_view text) override { script_.Saw("text", text); }
    void TextColored(Vec4, std::string_view text) override { script_.Saw("text", text); }
    bool Button(std::string_view label) override;
    void SameLine() override {}
    bool Selectable(std::string_view label, bool selected) override;
    bool Checkbox(std::string_view label, bool& value) override;
    bool InputInt(std::string_view label, int& value) override;
    bool SliderFloat(std::string_view label, float& value, float lo, float hi) override;
    bool DragFloat2(std::string_view label, Vec2& value, float lo, float hi) override;
    bool ColorEdit(std::string_view label, Vec4& value) override;
    bool Combo(std::string_view label, int& current, std::span<const std::string> items) override;
    void Label(Vec2, std::string_view text, Vec4) override { script_.Saw("label", text); }
    // A scripted value is a gesture of its own: held in the frame it was taken, let go after.
    bool editing() const override { return took_; }

  private:
    // Notes that the script changed a widget in this frame.
    bool Took(bool changed) {
        took_ = took_ || changed;
        return changed;
    }

    ToolPanelScript& script_;
    bool took_ = false;
};

}  // namespace engine
