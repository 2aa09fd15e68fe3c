/*
 * Drives the frame and manages the life of scene objects, components and subsystems. Step advances
 * the clock and then runs the stages of a frame in a fixed order. A component goes live through
 * ActivateComponent, gets Start from a queue, and only then receives the per-frame hooks. Destroy
 * just flags and queues; FlushDestroyed later runs the teardown hooks and drops the engine's
 * ownership, so raw pointers in the engine's lists stay usable until that flush.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// More physics steps than this in one frame means the frame stalled; the rest is dropped so a
// slow frame cannot snowball.
constexpr int kMaxPhysicsStepsPerFrame = 10;
// Repeated addition leaves rounding error; this tolerance lets a step run when the accumulator is
// a hair short of a full one.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

Engine::Engine() : sequences_(time_), delayedCalls_(time_), scenes_(*this) {
    assert(g_current == nullptr && "one engine at a time");
    g_current = this;
}

Engine::~Engine() {
    // Only roots are queued, since Teardown reaches the children by recursion.
    for (const auto& object : objects_) {
        if (!object->parent()) {
            Destroy(object.get());
        }
    }
    FlushDestroyed();
    // Systems go last, in reverse order, so components could still reach them while torn down.
    while (!systems_.empty()) {
        systems_.pop_back();
    }
    systemIndex_.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    object->id_ = nextObjectId_++;
    SceneObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_.SetParent(parent, false);
    }
    return raw;
}

SceneObject* Engine::Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                                 Transform* parent) {
    if (!tmpl) {
        Log::Error("instantiate: empty template");
        return nullptr;
    }
    SceneObject* root = tmpl(*this);
    if (!root) {
        return nullptr;
    }
    if (parent) {
        root->transform().SetParent(parent, true);
    }
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

// Flags the whole subtree at once, so lookups and frame hooks skip it while the teardown waits for
// the flush. A later Destroy on a flagged child returns early and is not queued.
void Engine::MarkDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (const auto& c : object.components_) {
        c->destroying_ = true;
    }
    for (Transform* child : object.transform_.children()) {
        MarkDestroying(child->object());
    }
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroying_) {
        return;
    }
    MarkDestroying(*object);
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) {
        return;
    }
    component->destroying_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object) {
        return;
    }
    SceneObject* root = object;
    while (root->parent()) {
        root = root->parent();
    }
    // The mark goes on the root because DestroySceneObjects tests only roots.
    root->survivesLoads_ = true;
}

SceneObject* Engine::Find(std::string_view name) const {
    // objects_ keeps creation order, so among equal names the oldest matching object wins.
    for (const auto& o : objects_) {
        if (!o->destroying_ && o->activeInHierarchy_ && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAll(std::string_view name, bool includeInactive) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (!o->destroying_ && (includeInactive || o->activeInHierarchy_) && o->name_ == name) {
            found.push_back(o.get());
        }
    }
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) {
            found.push_back(o.get());
        }
    }
    return found;
}

std::vector<SceneObject*> Engine::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->destroying_ && !o->parent()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

void Engine::SetTimeScale(double scale) {
    // Game time can be stopped but not run backwards.
    time_.timeScale = std::max(0.0, scale);
}

void Engine::OnComponentAttached(Component& component) {
    components_.push_back(&component);
    // On an inactive object the component is only recorded; its hooks wait for a later
    // ActivateComponent.
    if (component.owner_->activeInHierarchy()) {
        ActivateComponent(component);
    }
}

void Engine::ActivateComponent(Component& c) {
    if (c.destroying_) {
        return;
    }
    if (!c.awoken_) {
        // Each flag is set before its hook, so a nested activation from inside the hook cannot run
        // it again.
        c.awoken_ = true;
        c.Awake();
    }
    // All conditions are tested after Awake, which may itself have disabled or destroyed the
    // component or switched its object off.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
        // Once queued, a component stays queued until RunStarts starts or drops it, so enabling it
        // again must not add a second entry.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

void Engine::DeactivateComponent(Component& c) {
    // Only sequences stop here. Delayed calls stay scheduled and still fire while the object is
    // inactive.
    sequences_.StopAllOf(c);
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

void Engine::RunStarts() {
    deferredStart_.clear();
    // The size is read on each pass because Start may activate further components; those are
    // appended and started in this same loop.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroying_ || c->started_) {
            continue;
        }
        if (!c->live_) {
            deferredStart_.push_back(c);  // disabled before its first frame: start it later
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pendingStart_.swap(deferredStart_);
}

void Engine::RunPhysicsSteps() {
    // deltaTime is already scaled, so a time scale of zero adds nothing. With 0.4 of a step left
    // over and a frame worth 1.7 steps, two steps run and 0.1 is carried on.
    physicsAccumulator_ += time_.deltaTime;
    const double frameDelta = time_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ + kStepEpsilon >= Time::kFixedStep) {
        // Tested only when another step is due: a frame worth 12 steps runs ten and loses the
        // other two, while one worth 10.5 keeps its half.
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0.0;
            break;
        }
        ++steps;
        physicsAccumulator_ -= Time::kFixedStep;
        time_.fixedTime += Time::kFixedStep;
        // Hooks in a step see the fixed step as deltaTime; the frame's own value is put back after
        // the loop.
        time_.deltaTime = Time::kFixedStep;
        time_.inFixedStep = true;
        ForEachSystem([](EngineSystem& s) { s.BeforePhysicsStep(); });
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        ForEachSystem([](EngineSystem& s) { s.AfterPhysicsStep(); });
        time_.inFixedStep = false;
    }
    time_.deltaTime = frameDelta;
}

void Engine::Step(double realDelta) {
    if (shutDown_) {
        return;
    }
    realDelta = std::max(0.0, realDelta);
    // Raised before any stage runs, because DelayedCalls compares it with the frame in which a
    // call was scheduled.
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.realtime += realDelta;
    // With realDelta 0.02 and timeScale 0.5, game time moves 0.01 while realtime moves 0.02.
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;

    scenes_.ProcessPendingLoad();
    RunPhysicsSteps();
    ForEachSystem([](EngineSystem& s) { s.ProcessInput(); });
    RunStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });
    ForEachSystem([](EngineSystem& s) { s.AfterUpdate(); });
    delayedCalls_.Run();
    sequences_.Run();
    ForEachSystem([](EngineSystem& s) { s.AfterSequences(); });
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.LateFrame(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    // Flushing after Render keeps objects destroyed during this frame's hooks in memory until
    // those hooks are done.
    FlushDestroyed();
    ForEachSystem([](EngineSystem& s) { s.EndOfFrame(); });
}

void Engine::TeardownComponent(Component& c) {
    if (c.tornDown_) {
        return;
    }
    // Set first so that a repeated teardown returns at once; a component can be queued itself and
    // also belong to a destroyed object.
    c.tornDown_ = true;
    c.destroying_ = true;
    sequences_.StopAllOf(c);
    delayedCalls_.CancelAllOf(c);
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    // A component that never had Awake gets no OnDestroy.
    if (c.awoken_) {
        c.OnDestroy();
    }
    sequences_.StopAllOf(c);  // OnDisable/OnDestroy may have started some
    delayedCalls_.CancelAllOf(c);
}

void Engine::Teardown(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    object.destroyed_ = true;
    object.destroying_ = true;
    // Indexed because a teardown hook may attach components and move the vector.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        object.components_[i]->destroying_ = true;
        TeardownComponent(*object.components_[i]);
    }
    // Copied because hooks run below may change the parent's child list. Marking each child again
    // covers objects attached since Destroy was called.
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children) {
        MarkDestroying(child->object());
        Teardown(child->object());
    }
}

void Engine::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
        return;
    }
    // Keeps removed components alive until this function returns, since components_ and
    // pendingStart_ still point to them and are read below.
    std::vector<std::shared_ptr<Component>> releasedComponents;
    // Teardown hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        // Swapping into a local list lets hooks queue more work without disturbing this loop; the
        // next round picks it up.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            TeardownComponent(*c);
            auto& owned = c->owner_->components_;
            auto it = std::find_if(owned.begin(), owned.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != owned.end()) {
                releasedComponents.push_back(std::move(*it));
                owned.erase(it);
            }
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyQueue_);
        for (SceneObject* o : objects) {
            Teardown(*o);
            o->transform_.DetachFromParent();
        }
    }
    // The raw pointer lists are purged before objects_, because erasing an object may free the
    // components whose flags are read here.
    std::erase_if(components_, [](Component* c) { return c->tornDown_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->tornDown_; });
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

void Engine::DestroySceneObjects() {
    const std::vector<SceneObject*> roots = rootObjects();
    for (SceneObject* root : roots) {
        if (!root->survivesLoads_) {
            Destroy(root);
        }
    }
    // Flushes now instead of at the end of the frame, so the old objects are torn down when this
    // returns.
    FlushDestroyed();
}

void Engine::NotifySceneSwapped(const std::string& name) {
    ForEachSystem([&name](EngineSystem& s) { s.OnSceneSwapped(name); });
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    // Components still waiting for Start are not told.
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    ForEachSystem([paused](EngineSystem& s) { s.OnApplicationPause(paused); });
}

void Engine::RequestQuit() {
    // Only raises a flag; Step keeps working until Shutdown is called.
    quitRequested_ = true;
}

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the hooks, so a quit hook that calls Shutdown returns at once. Objects stay until
    // the destructor.
    shutDown_ = true;
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
    ForEachSystem([](EngineSystem& s) { s.OnQuit(); });
}

}  // namespace engine
