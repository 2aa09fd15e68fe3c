#pragma once

namespace engine {

// What the offscreen targets the world draws into (MsaaTarget, FxaaTarget) set up alike.

// A depth renderbuffer of `samples` a pixel; 0 makes one that is not multisampled.
unsigned MakeDepthRenderbuffer(int width, int height, int samples);

enum class ColorStorage { Texture, Renderbuffer };

// A framebuffer drawing into `color` and the depth renderbuffer `depth`, or 0 when the driver
// finds it incomplete. Leaves the window's framebuffer bound.
unsigned MakeFramebuffer(unsigned color, ColorStorage storage, unsigned depth);

}  // namespace engine
