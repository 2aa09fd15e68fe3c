#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Tells the player, once a run, that progress is not being saved (the disk is full, the folder
// or the store cannot be written): the log has the reason, the player only needs to know. It
// watches the store from the first frame of a run to its last, across scenes; the first one
// claims Instance and a later one removes itself.
class SavingNotice : public engine::Component {
  public:
    static inline engine::Ref<SavingNotice> Instance;
    static constexpr const char* kText = "Progress can't be saved right now";

    engine::Ref<engine::SceneObject> notice;  // the toast that says so

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline bool told_ = false;
};

}  // namespace game
