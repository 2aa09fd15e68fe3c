/*
 * Reads the framebuffer's pixels back into a top-down, opaque RGBA image. A size of zero or less
 * gives an untouched default image without calling GL.
 */
#include "engine/backend/sdl_gl/screenshot.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

RgbaImage ReadFramebuffer(int width, int height) {
    RgbaImage image;
    if (width <= 0 || height <= 0) {
        return image;
    }
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(height));
    // Asks for rows without padding, as `row` assumes; the setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL counts rows from the bottom.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inward: with height 5, 0 trades with 4 and 1 with 3, while the
    // middle row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.pixels.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* b = image.pixels.data() + row * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window is opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

}  // namespace engine
