/*
 * Draws shapes by distance: each one hands Cover a bounding box, and for every pixel there
 * computes the signed distance from the pixel centre to the shape's edge, turns it into a coverage
 * from 0 to 1 and passes that to Blend. Text takes its coverage from glyph bitmaps and ends in
 * Blend too, which does the clipping for single pixels. Paste bypasses blending and copies rows.
 */
#include "engine/image/raster_canvas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font file, read once for the whole process.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    Font() {
        std::ifstream in(kFontFile, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // stb_truetype keeps a pointer into the font bytes instead of copying them, so `data` must
        // stay alive and unchanged as long as `info` is used.
        ok = !data.empty() && stbtt_InitFont(&info, data.data(), 0) != 0;
    }
};

// The load happens on the first call, and its outcome stays for the life of the process: a font
// that was absent then is not looked for again.
const Font& TheFont() {
    static const Font font;
    return font;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment, which gives capsules their round ends: from
    // (0,0) to (10,0), the point (13,4) gets t = 1 and distance 5. When both ends coincide t is 0,
    // leaving the plain distance to a point that FillCircle relies on.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Vec4 background) {
    image_.width = std::max(1, width);
    image_.height = std::max(1, height);
    image_.pixels.resize(static_cast<std::size_t>(image_.width) * image_.height * 4);
    // The added half makes the later truncation round to nearest: 0.5 becomes 128.
    const Vec4 c = glm::clamp(background, Vec4{0.0f}, Vec4{1.0f}) * 255.0f + 0.5f;
    for (std::size_t i = 0; i < image_.pixels.size(); i += 4) {
        for (int k = 0; k < 4; ++k) {
            image_.pixels[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c[k]);
        }
    }
}

void RasterCanvas::Blend(int x, int y, Vec4 color, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) {
        return;
    }
    const float a = std::clamp(color.w * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    std::uint8_t* p = image_.pixels.data() + (static_cast<std::size_t>(y) * image_.width + x) * 4;
    for (int k = 0; k < 3; ++k) {
        const float under = p[k] / 255.0f;
        p[k] = static_cast<std::uint8_t>(
            std::lround(255.0f * (under + (std::clamp(color[k], 0.0f, 1.0f) - under) * a)));
    }
    const float under = p[3] / 255.0f;
    // Alpha accumulates instead of being replaced: 0.5 over 0.5 gives 0.75.
    p[3] = static_cast<std::uint8_t>(std::lround(255.0f * (a + under * (1.0f - a))));
}

template <typename Shade>
void RasterCanvas::Cover(Vec2 lo, Vec2 hi, Shade shade) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the shape. Clamping to the canvas leaves the loops empty for a box wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(hi.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            shade(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        }
    }
}

void RasterCanvas::FillRect(Vec2 lo, Vec2 hi, Vec4 color) {
    const Vec2 centre = (lo + hi) * 0.5f;
    // The absolute value lets the two corners come in either order.
    const Vec2 half = glm::abs(hi - lo) * 0.5f;
    Cover(centre - half, centre + half, [&](int x, int y, Vec2 p) {
        const Vec2 d = glm::abs(p - centre) - half;
        // Outside the rectangle the first term is the distance to the nearest edge or corner;
        // inside it is 0 and the second gives the negative depth.
        const float outside =
            glm::length(glm::max(d, Vec2{0.0f})) + std::min(0.0f, std::max(d.x, d.y));
        // Coverage is a half when the pixel centre lies on the edge and fades over one pixel. With
        // a right edge at x = 10.25, pixel 10 has its centre 0.25 outside and gets 0.25.
        Blend(x, y, color, std::clamp(0.5f - outside, 0.0f, 1.0f));
    });
}

void RasterCanvas::FillCircle(Vec2 centre, float radius, Vec4 color) {
    FillCapsule(centre, centre, radius, color);
}

void RasterCanvas::StrokeCircle(Vec2 centre, float radius, float width, Vec4 color) {
    const float reach = radius + width * 0.5f;
    Cover(centre - reach, centre + reach, [&](int x, int y, Vec2 p) {
        // The line straddles the radius: radius 10 and width 4 fill from 8 to 12.
        const float d = std::abs(glm::length(p - centre) - radius) - width * 0.5f;
        Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    });
}

void RasterCanvas::FillCapsule(Vec2 a, Vec2 b, float radius, Vec4 color) {
    Cover(glm::min(a, b) - radius, glm::max(a, b) + radius, [&](int x, int y, Vec2 p) {
        const float d = SegmentDistance(p, a, b) - radius;
        Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    });
}

bool RasterCanvas::DrawText(Vec2 centre, std::string_view text, float pixelHeight, Vec4 color) {
    const Font& font = TheFont();
    if (!font.ok || text.empty()) {
        return font.ok;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font.info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    float width = 0.0f;
    for (const char c : text) {
        int advance = 0;
        int bearing = 0;
        // The cast keeps bytes above 127 from becoming negative codes. These advances must match
        // those of the drawing loop, or the text would be off centre.
        stbtt_GetCodepointHMetrics(&font.info, static_cast<unsigned char>(c), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
    }
    float penX = centre.x - width * 0.5f;
    // The descent is negative, so this centres the span from ascent to descent. With 16 and -4
    // pixels the baseline lies 6 below the centre and the line reaches 10 each way.
    const float baseline = centre.y + static_cast<float>(ascent + descent) * scale * 0.5f;
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&font.info, code, &advance, &bearing);
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* glyph =
            stbtt_GetCodepointBitmap(&font.info, scale, scale, code, &w, &h, &xoff, &yoff);
        // Only the placement is rounded; penX keeps its fraction, so rounding errors do not add up
        // along the text.
        const int left = static_cast<int>(std::lround(penX)) + xoff;
        const int top = static_cast<int>(std::lround(baseline)) + yoff;
        for (int gy = 0; gy < h; ++gy) {
            for (int gx = 0; gx < w; ++gx) {
                Blend(left + gx, top + gy, color, glyph[gy * w + gx] / 255.0f);
            }
        }
        stbtt_FreeBitmap(glyph, nullptr);
        penX += static_cast<float>(advance) * scale;
    }
    return true;
}

void RasterCanvas::Paste(const RasterCanvas& other, int x, int y) {
    const RgbaImage& src = other.image_;
    for (int row = 0; row < src.height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image_.height) {
            continue;
        }
        // Source columns that land on this canvas. For x = -3, a source 10 wide and a canvas 5
        // wide, columns 3 to 7 go to 0 to 4.
        const int from = std::max(0, -x);
        const int to = std::min(src.width, image_.width - x);
        if (to <= from) {
            continue;
        }
        std::memcpy(
            image_.pixels.data() + (static_cast<std::size_t>(ty) * image_.width + x + from) * 4,
            src.pixels.data() + (static_cast<std::size_t>(row) * src.width + from) * 4,
            static_cast<std::size_t>(to - from) * 4);
    }
}

}  // namespace engine
