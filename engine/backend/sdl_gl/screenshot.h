#pragma once

#include "engine/image/rgba_image.h"

namespace engine {

// Reads the bound framebuffer (the window's after a resolve), turned so row 0 is the top.
RgbaImage ReadFramebuffer(int width, int height);

}  // namespace engine
