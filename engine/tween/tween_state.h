#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

// One tween's settings and progress. Owned by the TweenSystem; handles watch it weakly.
struct TweenState {
    static constexpr int kForever = -1;

    double duration = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    bool paused = false;
    bool finished = false;
    bool linked = false;
    Ref<SceneObject> link;
    std::int64_t createdFrame = 0;
    double elapsed = 0.0;  // over all loops

    std::function<void(float)> apply;  // writes the value at an eased fraction (0 start, 1 end)
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    double totalDuration() const;
    // Elapsed fraction of the whole tween (loops included) or of the current loop only.
    float ElapsedFraction(bool includeLoops) const;
    bool LinkBroken() const;
    // Moves the tween on by `delta` seconds of its clock: writes the value, runs the update
    // callback and, at the end, the completion callback.
    void Advance(double delta);
    // Puts the value where the tween ends and runs the completion callback.
    void Complete();
};

}  // namespace engine
