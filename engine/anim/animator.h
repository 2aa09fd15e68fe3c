#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Graphic;
class Renderer;

// Plays named procedural states on its object. Triggers are names mapped to states: SetTrigger
// starts the mapped state from its beginning, as Play does. Motions work from the pose the
// object had when the state started (its transform scale and rotation, and the colour of its
// interface graphic or, failing that, of the first renderer on it or below it) and put that pose
// back when the state ends, is replaced, is stopped or the object is disabled.
class Animator : public Component {
  public:
    float speed = 1.0f;
    bool useUnscaledTime = false;
    // Played from the start whenever the animator becomes enabled, when set.
    std::string defaultState;

    // Adds a state, replacing one of the same name.
    void AddState(AnimState state);
    void AddTrigger(std::string trigger, std::string state);
    bool HasState(std::string_view name) const;

    // Starts the state from its beginning; an unknown name is logged and changes nothing.
    void Play(std::string_view state);
    // Starts the state mapped to the trigger. A trigger with no state only counts.
    void SetTrigger(std::string_view trigger);
    void Stop();

    bool isPlaying() const { return current_ != nullptr; }
    // Empty while idle.
    std::string_view currentState() const;
    // 0..1 through the current state.
    float normalizedTime() const;
    // How often this trigger has been set, for tests of the code that sets it.
    int timesTriggered(std::string_view trigger) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    const AnimState* Find(std::string_view name) const;
    void Begin(const AnimState& state);
    void Apply(const RestPose& pose);
    void End();
    RestPose CapturePose();

    std::vector<AnimState> states_;
    std::vector<std::pair<std::string, std::string>> triggers_;
    std::vector<std::pair<std::string, int>> triggerCounts_;
    const AnimState* current_ = nullptr;
    float elapsed_ = 0.0f;
    RestPose rest_;
    // Refs: a renderer below the object may be destroyed while a flash runs.
    Ref<Graphic> graphic_;
    Ref<Renderer> renderer_;
};

}  // namespace engine
