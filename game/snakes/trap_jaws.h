#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// The trap's look coming alive: its ring of teeth keeps chomping while it walks, and on a catch
// the teeth slam shut and the whole trap shakes.
class TrapJaws : public engine::Component {
  public:
    // The teeth in ring order, and the object that holds the whole look (shaken on a catch).
    std::vector<engine::Ref<engine::SceneObject>> teeth;
    engine::Ref<engine::SceneObject> look;
    float openRadius = 0.4f;
    float shutRadius = 0.14f;

    void Snap();
    bool snapped() const { return snapped_; }

    void Update() override;

  private:
    void PlaceTeeth(float radius, float lift);

    bool snapped_ = false;
    double sinceSnap_ = 0.0;
    double clock_ = 0.0;
};

}  // namespace game
