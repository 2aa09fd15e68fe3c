#pragma once

#include <vector>

#include <imgui.h>

#include "engine/ui/ui_painter.h"

namespace engine {

class ImGuiLayer;

// The interface painter on a Dear ImGui draw list, in window pixels.
class ImGuiPainter : public UiPainter {
  public:
    explicit ImGuiPainter(const ImGuiLayer& layer) : layer_(layer) {}

    // Paints go to this list until the next Begin; the interface uses the background list so the
    // developer overlay stays on top.
    void Begin(ImDrawList* list) { list_ = list; }

    void FillRect(Vec2 min, Vec2 max, Vec4 color, float rounding) override;
    void StrokeRect(Vec2 min, Vec2 max, Vec4 color, float rounding, float thickness) override;
    void FillCircle(Vec2 center, float radius, Vec4 color) override;
    void FillPie(Vec2 center, float radius, float startAngle, float endAngle, Vec4 color) override;
    void FillConvex(const Vec2* points, int count, Vec4 color) override;
    void Line(Vec2 a, Vec2 b, Vec4 color, float thickness) override;
    void Text(Vec2 topLeft, float pixelSize, Vec4 color, std::string_view text, bool bold) override;
    Vec2 MeasureText(float pixelSize, std::string_view text, bool bold) override;
    void PushClip(Vec2 min, Vec2 max) override;
    void PopClip() override;

  private:
    const ImGuiLayer& layer_;
    ImDrawList* list_ = nullptr;
    std::vector<ImVec2> scratch_;
};

}  // namespace engine
