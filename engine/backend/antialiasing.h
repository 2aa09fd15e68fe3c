#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How the window smooths the world's edges.
enum class Antialiasing {
    None,
    Msaa4x,  // four samples a pixel: the smoothest, and nearly free on a GPU
    Fxaa,    // one sample a pixel, edges blended by a full-screen pass afterwards
};

// What suits the GL driver that names itself `renderer` (its GL_RENDERER string): a software
// rasteriser (llvmpipe and its kin, SwiftShader in browsers) tests depth and stores colour four
// times a pixel under multisampling, which took a third of a crowded frame's time; one pass
// over the finished picture costs it a few milliseconds. `choice` ("msaa", "fxaa", "none")
// overrides, for comparing the two; anything else is ignored.
Antialiasing AntialiasingFor(std::string_view renderer, std::string_view choice = {});

std::optional<Antialiasing> AntialiasingFromName(std::string_view name);
const char* AntialiasingName(Antialiasing antialiasing);

}  // namespace engine
