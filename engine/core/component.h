#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"

namespace engine {

class Collider;

// Base of everything attached to a scene object. The engine calls the virtual hooks in the frame
// order documented in DESIGN.md; a component of an inactive object or a disabled component gets
// none of the per-frame hooks.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const std::string& name() const { return owner_->name(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    template <class Self>
    Ref<Self> refAs() {
        return Ref<Self>(std::weak_ptr<Self>(std::static_pointer_cast<Self>(shared_from_this())));
    }

    // Timed sequences run on this component and end with it.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Delayed calls by name, in game time.
    void Invoke(std::string name, double delay, std::function<void()> call);
    void InvokeRepeating(std::string name, double delay, double interval,
                         std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Physics and input hooks, raised by those systems.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTap() {}
    // Visibility against every camera, raised by the renderer of this object.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Application state.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool tornDown_ = false;
};

}  // namespace engine
