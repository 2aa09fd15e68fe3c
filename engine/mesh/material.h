#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

// How a surface is shaded.
enum class Shading {
    Lit,    // soft diffuse with a gentle rim, for rounded bodies seen from above
    Unlit,  // flat colour
    Board,  // the board background: soft vignette and grid from `color` and `secondaryColor`
};

struct Material {
    std::string name;
    Vec4 color{1.0f};
    Vec4 secondaryColor{0.0f, 0.0f, 0.0f, 1.0f};
    Shading shading = Shading::Lit;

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
