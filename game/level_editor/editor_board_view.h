#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/mesh/mesh.h"

namespace game {

class EditorSession;

// Draws the level being edited with the game's renderer: each snake's body where the game lays
// it, on its path, with its control points; traps on their routes; walls; a red halo under a
// snake the loader would refuse; and an arrow from every stuck snake to what it waits for. It
// draws again whenever the level or the selection changed.
class EditorBoardView : public engine::Component {
  public:
    std::shared_ptr<EditorSession> session;

    void Update() override;
    // Everything it drew, kept under one object rebuilt on change.
    engine::SceneObject* drawing() const { return drawing_.get(); }

    // Draw orders above every snake's (priority × 10), for points and arrows.
    static constexpr int kOverlayOrder = 100'000'000;

  private:
    void Redraw();

    engine::Ref<engine::SceneObject> drawing_;
    std::uint64_t drawnRevision_ = ~std::uint64_t{0};
    std::uint64_t drawnSelection_ = ~std::uint64_t{0};
};

}  // namespace game
