#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/mesh/skinning.h"

namespace engine::skinning {

// Hands out the setup already made for an equal mesh and equal records, so that every body of a
// board built from the same shape shares one rest mesh and one weight list (and drawing can
// share what it uploads for them). Holds setups weakly: one that no body uses any more is gone,
// and the next body of its shape makes it afresh.
class RigSetupCache {
  public:
    // As MakeSetup, refusals included.
    RigSetup Get(const Mesh& mesh, std::size_t boneCount,
                 std::span<const BoneWeightRecord> records);
    // Setups still in use by some body.
    std::size_t size() const;

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::weak_ptr<const std::vector<BoneWeight>> weights;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::skinning
