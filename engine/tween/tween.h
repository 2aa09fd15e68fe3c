#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_state.h"

namespace engine {

class SceneObject;
class Transform;

// A value animated over time. The factories start a tween at once on the current engine; it
// reads its start value then and advances every frame after this one, in the tween phase.
// The returned handle sets it up (calls chain) and reads empty once the tween has completed or
// been killed. A tween whose setter writes into an object should be linked to that object: it
// then ends, without completing, when the object is destroyed.
class Tween {
  public:
    static constexpr int kForever = TweenState::kForever;

    Tween() = default;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    double duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                    double duration);
    // Colours.
    static Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end,
                    double duration);
    // The transform's world position; linked to its object.
    static Tween Move(Transform& transform, Vec3 end, double duration);

    Tween& SetEase(Ease ease);
    // `loops` runs of the duration each; kForever (or any negative count) never ends.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time: the tween runs on while the time scale is 0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetLink(SceneObject& object);
    // Runs after every advance, once the new value is written.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once, when the last loop ends (not when the tween is killed).
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Ends the tween where it is; with `complete`, first puts the value at its end and runs the
    // completion callback.
    void Kill(bool complete = false);

    bool active() const;
    explicit operator bool() const { return active(); }
    bool isPlaying() const;
    // Elapsed fraction from 0 to 1 of the whole tween, loops included, or of the current loop.
    // It follows time, not the eased value. 0 once the tween is gone.
    float ElapsedPercentage(bool includeLoops = true) const;

  private:
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    static Tween Start(std::shared_ptr<TweenState> state);
    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
