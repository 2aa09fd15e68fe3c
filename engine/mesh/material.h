#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// How a surface is shaded.
enum class Shading {
    Lit,    // soft diffuse with a gentle rim, for rounded bodies seen from above
    Unlit,  // flat colour
    Board,  // the board background: soft vignette from `color` to `secondaryColor`
};

// A repeating figure laid over a surface in `patternColor` (its alpha is the strength). Bodies
// take it in their uv (around, along); the board in world units across the board.
enum class Pattern {
    None,
    Grid,
    Stripes,
    Dots,
    Rings,
    Chevrons,
    Checks,
    Waves,
    Diamonds,
};

inline constexpr std::array<std::string_view, 9> kPatternNames{
    "none", "grid", "stripes", "dots", "rings", "chevrons", "checks", "waves", "diamonds"};

inline std::string_view PatternName(Pattern pattern) {
    return kPatternNames[static_cast<std::size_t>(pattern)];
}

inline std::optional<Pattern> PatternFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPatternNames.size(); ++i) {
        if (kPatternNames[i] == name) {
            return static_cast<Pattern>(i);
        }
    }
    return std::nullopt;
}

struct Material {
    std::string name;
    Vec4 color{1.0f};
    Vec4 secondaryColor{0.0f, 0.0f, 0.0f, 1.0f};
    Shading shading = Shading::Lit;
    Pattern pattern = Pattern::None;
    Vec4 patternColor{0.0f};
    // A glow over lit surfaces, strongest along their outline (alpha is the strength): flashes
    // and outline pulses animate it.
    Vec4 glowColor{0.0f};

    static std::shared_ptr<Material> Make(std::string name, Vec4 color,
                                          Shading shading = Shading::Lit) {
        auto material = std::make_shared<Material>();
        material->name = std::move(name);
        material->color = color;
        material->shading = shading;
        return material;
    }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
