#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/mesh/material.h"

namespace game {

// Gives the board the chosen background: one material per background, in shop order, applied to
// the renderer on the same object when the board is created.
class GroundCustomization : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Authoring aid only: nothing reads it.
    int debugIndex = 0;

    void Awake() override;
};

}  // namespace game
