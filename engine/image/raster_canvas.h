#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/image/rgba_image.h"

namespace engine {

// Paints anti-aliased shapes and text into an RGBA image on the CPU, for pictures made without a
// window (level previews, contact sheets). Coordinates are pixels, y down; colours are straight
// (not premultiplied) RGBA in 0..1 and blend over what is there.
class RasterCanvas {
  public:
    RasterCanvas(int width, int height, Vec4 background);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const RgbaImage& image() const { return image_; }

    void FillRect(Vec2 lo, Vec2 hi, Vec4 color);
    void FillCircle(Vec2 centre, float radius, Vec4 color);
    void StrokeCircle(Vec2 centre, float radius, float width, Vec4 color);
    // A thick line with round ends.
    void FillCapsule(Vec2 a, Vec2 b, float radius, Vec4 color);

    // Text centred on `centre`, `pixelHeight` tall, in DejaVu Sans Bold. False when the font is
    // not installed; nothing is drawn then.
    bool DrawText(Vec2 centre, std::string_view text, float pixelHeight, Vec4 color);

    // Copies `other` in with its top left corner at (x, y), clipped to this canvas.
    void Paste(const RasterCanvas& other, int x, int y);

  private:
    void Blend(int x, int y, Vec4 color, float coverage);
    // Calls shade(x, y, pixelCentre) for every pixel of the box [lo, hi] and one pixel around it.
    template <typename Shade>
    void Cover(Vec2 lo, Vec2 hi, Shade shade);

    RgbaImage image_;
};

}  // namespace engine
