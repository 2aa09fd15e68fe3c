#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/engine_system.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

// A template object: a function that builds a fresh object tree and returns its root.
using ObjectTemplate = std::function<SceneObject*(Engine&)>;

// The running engine: it owns every scene object, drives the frame and hosts the subsystems.
// One engine is current at a time (Engine::Current()).
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Objects.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                             Transform* parent = nullptr);
    // Destruction is deferred to the end of the frame; the object stops receiving callbacks at
    // once.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(SceneObject* object);
    // First active object with this name.
    SceneObject* Find(std::string_view name) const;
    // Every live object with this name, inactive ones too when asked.
    std::vector<SceneObject*> FindAll(std::string_view name, bool includeInactive) const;
    // Every active object with this tag.
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (Component* c : components_) {
            if (!c->destroying_ && c->owner_->activeInHierarchy()) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        FindComponents(out);
        return out;
    }
    // Into a caller's vector, so per-frame callers reuse its storage.
    template <class T>
    void FindComponents(std::vector<T*>& out) const {
        out.clear();
        for (Component* c : components_) {
            if (!c->destroying_ && c->owner_->activeInHierarchy()) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    out.push_back(t);
                }
            }
        }
    }
    std::vector<SceneObject*> rootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    // Drawable area, kept current by the backend.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Time.
    const Time& time() const { return time_; }
    void SetTimeScale(double scale);

    // One frame of the documented frame order, `realDelta` seconds after the previous one.
    void Step(double realDelta);

    // Scenes.
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }

    // Subsystems: created on first use, kept for the engine's life.
    template <class T>
    T& System() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) {
            return static_cast<T&>(*it->second);
        }
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        systemIndex_.emplace(typeid(T), system.get());
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // Application state.
    void SetApplicationPaused(bool paused);
    // In the background (a phone's home screen, a minimised window).
    bool applicationPaused() const { return paused_; }
    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }
    // Runs the quit hooks once (components, then systems).
    void Shutdown();

    // Used by SceneObject, Component and SceneManager.
    void OnComponentAttached(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroySceneObjects();
    void NotifySceneSwapped(const std::string& name);

  private:
    template <class Hook>
    void ForEachSystem(Hook hook) {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            hook(*systems_[i]);
        }
    }
    template <class Hook>
    void ForEachLiveComponent(Hook hook) {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->live_ && c->started_ && !c->destroying_) {
                hook(*c);
            }
        }
    }
    void RunPhysicsSteps();
    void RunStarts();
    void MarkDestroying(SceneObject& object);
    void Teardown(SceneObject& object);
    void TeardownComponent(Component& component);
    void FlushDestroyed();

    Time time_;
    Screen screen_;
    double physicsAccumulator_ = 0.0;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferredStart_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::uint64_t nextObjectId_ = 1;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool paused_ = false;
};

}  // namespace engine
