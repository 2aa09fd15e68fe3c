#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/mesh/material.h"
#include "game/content/store_content.h"

namespace game {

class SnakeGenerator;

// The board material of one background.
std::shared_ptr<engine::Material> BackgroundMaterial(const content::BackgroundItem& item);

// The board the snakes lie on, wearing the chosen background through a GroundCustomization.
engine::SceneObject* AddCustomBoard(engine::Engine& e, float width, float depth,
                                    const content::StoreContent& store);

// Hands the generator the looks of skins 4 and up and puts every accessory, hidden, on each
// head it builds, with a HeadCustomization to show the chosen one.
void ApplyCosmetics(SnakeGenerator& generator, const content::StoreContent& store);

}  // namespace game
