#pragma once

#include "engine/core/tool_panel.h"

namespace engine {

// Tool panels in the window: one Dear ImGui window per panel, stacked down the window's right
// edge. Scripted presses and values (scenarios in a window) reach the same widgets.
class ImGuiToolPanel : public ToolPanel {
  public:
    explicit ImGuiToolPanel(ToolPanelScript& script) : script_(script) {}

    // The width the panels take this frame, for a window `width` pixels wide.
    static float WidthFor(float width, float pixelScale);
    void Layout(float width, float height, float pixelScale);

    bool BeginWindow(std::string_view title) override;
    void EndWindow() override;
    void Heading(std::string_view text) override;
    void Text(std::string_view text) override;
    void TextColored(Vec4 color, std::string_view text) override;
    bool Button(std::string_view label) override;
    void SameLine() override;
    bool Selectable(std::string_view label, bool selected) override;
    bool Checkbox(std::string_view label, bool& value) override;
    bool InputInt(std::string_view label, int& value) override;
    bool SliderFloat(std::string_view label, float& value, float lo, float hi) override;
    bool DragFloat2(std::string_view label, Vec2& value, float lo, float hi) override;
    bool ColorEdit(std::string_view label, Vec4& value) override;
    bool Combo(std::string_view label, int& current, std::span<const std::string> items) override;
    void Label(Vec2 screenPoint, std::string_view text, Vec4 color) override;
    bool editing() const override;

  protected:
    void OnBeginDisabled(bool disabled) override;
    void OnEndDisabled() override;

  private:
    ToolPanelScript& script_;
    float left_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float top_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace engine
