#pragma once

#include <array>
#include <string>

#include "engine/backend/sdl_gl/draw_tally.h"
#include "engine/core/math.h"

struct ImFont;
struct ImGuiContext;
struct ImDrawList;

namespace engine {

// Dear ImGui on the window's GL context: DejaVu Sans and Sans Bold rasterised at a few sizes so
// big casual-game text stays crisp, a frame begun in window pixels, and drawing of the result.
class ImGuiLayer {
  public:
    struct PointerState {
        Vec2 position{-1.0f};
        bool down = false;
        float wheel = 0.0f;
    };

    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // `glslVersion` is the version line of the context ("#version 330 core" or "300 es").
    bool Init(const std::string& glslVersion);
    // Starts a frame of `width` × `height` pixels. Interface drawing goes on the background list.
    void BeginFrame(int width, int height, float deltaSeconds, const PointerState& pointer);
    void EndFrameAndDraw();
    // What the last EndFrameAndDraw handed the driver.
    const DrawTally& tally() const { return tally_; }
    bool wantsPointer() const;

    // The loaded face that draws `pixelSize` text best: the smallest at least that large.
    ImFont* Font(float pixelSize, bool bold) const;
    ImFont* overlayFont() const { return overlay_; }
    ImDrawList* background() const;

  private:
    // Moves the glyphs into a one-channel texture in place of the interface renderer's RGBA one.
    void UseAlphaFontTexture();

    static constexpr std::array<float, 4> kSizes{24.0f, 44.0f, 80.0f, 144.0f};
    ImGuiContext* context_ = nullptr;
    std::array<ImFont*, kSizes.size()> regular_{};
    std::array<ImFont*, kSizes.size()> bold_{};
    ImFont* overlay_ = nullptr;
    bool rendererReady_ = false;
    bool fontDataReleased_ = false;
    unsigned fontTexture_ = 0;
    DrawTally tally_;
};

}  // namespace engine
