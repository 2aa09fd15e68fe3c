/*
 * Draws the tool-panel widgets with Dear ImGui and merges scripted input with the user's. Layout
 * stores the rectangle and scale that BeginWindow and Label read, so it has to run before them.
 * Each interactive widget reports its label to script_ through Saw and returns true when either
 * the user or the script acted. Scripted input is taken only while enabled() holds, so a disabled
 * widget ignores it.
 */
#include "engine/backend/sdl_gl/imgui_tool_panel.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// ImGui wants terminated strings; labels are short.
std::string Z(std::string_view text) {
    // The returned temporary lives until the end of the full expression, so Z(x).c_str() works as
    // a call argument but must not be stored.
    return std::string(text);
}

ImU32 Packed(Vec4 color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.x, color.y, color.z, color.w));
}

}  // namespace

float ImGuiToolPanel::WidthFor(float width, float pixelScale) {
    // About a third of the window, held between 320 and 440 scaled pixels. At scale 1, a width of
    // 800 gives 272, raised to 320; 1280 gives about 435; 1920 gives 653, cut to 440.
    return std::clamp(width * 0.34f, 320.0f * pixelScale, 440.0f * pixelScale);
}

void ImGuiToolPanel::Layout(float width, float height, float pixelScale) {
    width_ = WidthFor(width, pixelScale);
    // Keeps the panel flush with the right edge: 1920 wide at scale 1 puts it at 1480.
    left_ = width - width_;
    height_ = height;
    top_ = 0.0f;
    scale_ = pixelScale;
}

bool ImGuiToolPanel::BeginWindow(std::string_view title) {
    // Position, size and alpha apply to the next window, so they come before Begin.
    // ImGuiCond_Always reapplies the first two every frame, which makes the panel follow Layout.
    ImGui::SetNextWindowPos(ImVec2(left_, top_), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(width_, height_ - top_), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.96f);
    const bool open =
        ImGui::Begin(Z(title).c_str(), nullptr,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    // Acts on the current window, so it has to follow Begin.
    ImGui::SetWindowFontScale(scale_);
    script_.Saw("window", title);
    return open;
}

// ImGui wants an End for every Begin, even one that returned false, so call this whatever
// BeginWindow returned.
void ImGuiToolPanel::EndWindow() {
    ImGui::End();
}

void ImGuiToolPanel::Heading(std::string_view text) {
    ImGui::Spacing();
    // The "%s" keeps percent signs in the text from being read as format specifiers.
    ImGui::TextColored(ImVec4(0.55f, 0.78f, 1.0f, 1.0f), "%s", Z(text).c_str());
    ImGui::Separator();
    script_.Saw("heading", text);
}

void ImGuiToolPanel::Text(std::string_view text) {
    ImGui::TextWrapped("%s", Z(text).c_str());
    script_.Saw("text", text);
}

void ImGuiToolPanel::TextColored(Vec4 color, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.x, color.y, color.z, color.w));
    ImGui::TextWrapped("%s", Z(text).c_str());
    ImGui::PopStyleColor();
    script_.Saw("text", text);
}

bool ImGuiToolPanel::Button(std::string_view label) {
    script_.Saw(enabled() ? "button" : "button (off)", label);
    // The widget is submitted before the script is asked, so it is drawn every frame; the script
    // is asked only when the user did not press it.
    const bool pressed = ImGui::Button(Z(label).c_str());
    return pressed || (enabled() && script_.TakePress(label));
}

void ImGuiToolPanel::SameLine() {
    ImGui::SameLine();
}

bool ImGuiToolPanel::Selectable(std::string_view label, bool selected) {
    script_.Saw(selected ? "item (selected)" : "item", label);
    return ImGui::Selectable(Z(label).c_str(), selected) || (enabled() && script_.TakePress(label));
}

bool ImGuiToolPanel::Checkbox(std::string_view label, bool& value) {
    script_.Saw("checkbox", label);
    return ImGui::Checkbox(Z(label).c_str(), &value) ||
           (enabled() && script_.TakeBool(label, value));
}

bool ImGuiToolPanel::InputInt(std::string_view label, int& value) {
    script_.Saw("number", label);
    return ImGui::InputInt(Z(label).c_str(), &value) ||
           (enabled() && script_.TakeInt(label, value));
}

bool ImGuiToolPanel::SliderFloat(std::string_view label, float& value, float lo, float hi) {
    script_.Saw("slider", label);
    if (ImGui::SliderFloat(Z(label).c_str(), &value, lo, hi, "%.2f")) {
        return true;
    }
    if (!enabled() || !script_.TakeFloat(label, value)) {
        return false;
    }
    // TakeFloat is not given the range, so a scripted 5 on a 0 to 1 slider is brought to 1 here.
    value = std::clamp(value, lo, hi);
    return true;
}

bool ImGuiToolPanel::DragFloat2(std::string_view label, Vec2& value, float lo, float hi) {
    script_.Saw("pair", label);
    // ImGui edits a contiguous array, so the pair goes through a copy that is written back only on
    // a change.
    float v[2] = {value.x, value.y};
    if (ImGui::DragFloat2(Z(label).c_str(), v, 0.05f, lo, hi, "%.2f",
                          ImGuiSliderFlags_AlwaysClamp)) {
        value = {v[0], v[1]};
        return true;
    }
    if (!enabled() || !script_.TakeVec2(label, value)) {
        return false;
    }
    // AlwaysClamp covers only ImGui's own edits; scripted values are limited here, per component.
    value = glm::clamp(value, Vec2{lo}, Vec2{hi});
    return true;
}

bool ImGuiToolPanel::ColorEdit(std::string_view label, Vec4& value) {
    script_.Saw("colour", label);
    float v[4] = {value.x, value.y, value.z, value.w};
    if (ImGui::ColorEdit4(Z(label).c_str(), v, ImGuiColorEditFlags_Float)) {
        value = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (!enabled() || !script_.TakeColor(label, value)) {
        return false;
    }
    value = glm::clamp(value, Vec4{0.0f}, Vec4{1.0f});
    return true;
}

bool ImGuiToolPanel::Combo(std::string_view label, int& current,
                           std::span<const std::string> items) {
    script_.Saw("list", label);
    bool changed = false;
    // An index outside the list, such as -1, never reads items.
    const std::string shown =
        current >= 0 && static_cast<std::size_t>(current) < items.size() ? items[current] : "";
    if (ImGui::BeginCombo(Z(label).c_str(), shown.c_str())) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool selected = static_cast<int>(i) == current;
            if (ImGui::Selectable(items[i].c_str(), selected)) {
                current = static_cast<int>(i);
                // Set by any click on a row, including the one already selected.
                changed = true;
            }
        }
        // EndCombo belongs inside the branch: ImGui allows it only after BeginCombo returned true.
        ImGui::EndCombo();
    }
    return changed || (enabled() && script_.TakeItem(label, current, items));
}

void ImGuiToolPanel::OnBeginDisabled(bool disabled) {
    // ImGui pushes a level even when `disabled` is false, so each call needs its OnEndDisabled.
    ImGui::BeginDisabled(disabled);
}

void ImGuiToolPanel::OnEndDisabled() {
    ImGui::EndDisabled();
}

// Centres the text on the point: an 80 by 20 extent at (400, 300) starts at (360, 290). The
// background list lies behind the ImGui windows, so a label never covers a panel.
void ImGuiToolPanel::Label(Vec2 screenPoint, std::string_view text, Vec4 color) {
    script_.Saw("label", text);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const std::string s = Z(text);
    const float size = ImGui::GetFontSize() * 1.15f;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0.0f, s.c_str());
    const ImVec2 at(screenPoint.x - extent.x * 0.5f, screenPoint.y - extent.y * 0.5f);
    const float pad = 3.0f * scale_;
    // The box is added before the text because a draw list paints in the order of its calls.
    list->AddRectFilled(ImVec2(at.x - pad, at.y - pad),
                        ImVec2(at.x + extent.x + pad, at.y + extent.y + pad),
                        Packed(Vec4{1.0f, 1.0f, 1.0f, 0.85f}), 4.0f * scale_);
    list->AddText(ImGui::GetFont(), size, at, Packed(color), s.c_str());
}

bool ImGuiToolPanel::editing() const {
    // Asks the whole ImGui context, so an active item in another window counts too.
    return ImGui::IsAnyItemActive();
}

}  // namespace engine
