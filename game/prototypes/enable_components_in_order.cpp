#include "game/prototypes/enable_components_in_order.h"

#include "engine/core/engine.h"

namespace game {

void EnableComponentsInOrder::Start() {
    StartSequence(EnableInOrder());
}

engine::Sequence EnableComponentsInOrder::EnableInOrder() {
    // By index: the list may be read again after every wait.
    for (std::size_t i = 0; i < componentsToEnable.size(); ++i) {
        if (engine::SceneObject* o = componentsToEnable[i].componentObject.get()) {
            o->SetActive(true);
        }
        ++reached_;
        const engine::WaitForSecondsRealtime pause{componentsToEnable[i].time};
        co_await pause;
    }
    engine().Destroy(&object());
}

}  // namespace game
