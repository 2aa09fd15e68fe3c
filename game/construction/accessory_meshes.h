#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/mesh/material.h"
#include "engine/mesh/mesh.h"
#include "game/content/store_content.h"

namespace game {

// One piece of a head accessory, placed in the head's own space (the head's follower at the
// origin, +z its snout, the top of the head about 0.4 up).
struct AccessoryPart {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::IdentityQuat();
};

// The pieces of one accessory, made once and shared by every head that wears it. "none" has
// no pieces.
std::vector<AccessoryPart> MakeAccessoryParts(const content::AccessoryItem& item);

// A hidden object named after the accessory, holding its pieces, as a child of `parent`.
engine::SceneObject* AddAccessory(engine::Engine& engine, const std::string& name,
                                  const std::vector<AccessoryPart>& parts,
                                  engine::Transform& parent);

}  // namespace game
