#pragma once

#include <string>

namespace engine {

class Engine;

// A subsystem that plugs into the frame (physics, input, tweens, followers, rendering...).
// Each hook runs at its place in the frame order, systems in the order they were created.
class EngineSystem {
  public:
    explicit EngineSystem(Engine& engine) : engine_(engine) {}
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    Engine& engine() const { return engine_; }

    virtual void BeforePhysicsStep() {}  // push moved transforms to the physics world
    virtual void AfterPhysicsStep() {}   // contacts and trigger callbacks
    virtual void ProcessInput() {}       // taps, keys
    virtual void AfterUpdate() {}        // after every per-frame callback
    virtual void AfterSequences() {}     // after delayed calls and sequences: tweens
    virtual void LateFrame() {}          // after late callbacks: skinning, visibility
    virtual void Render() {}
    virtual void EndOfFrame() {}  // after destroyed objects are gone
    virtual void OnSceneSwapped(const std::string& /*sceneName*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnQuit() {}

  private:
    Engine& engine_;
};

}  // namespace engine
