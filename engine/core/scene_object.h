#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Engine;

// A node of the scene: a name, a tag, an active flag, a transform and its components.
// Objects are created and owned by the Engine; hold them through Ref<SceneObject>.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    SceneObject* GetChild(int index) const;
    int childCount() const { return transform_.childCount(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // `c` as a T, or null. A final class needs only a look at the exact type, far cheaper
    // than the search a cast makes through every base of the component.
    template <class T, class C>
    static T* ComponentAs(C* c) {
        if constexpr (std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !IsComponentDestroying(*c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !IsComponentDestroying(*c)) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object's component of type T, or else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // Depth-first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->object().template GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<SceneObject> ref() { return Ref<SceneObject>(weak_from_this()); }
    std::uint64_t id() const { return id_; }
    // True from the moment Destroy was called until the object is gone.
    bool isDestroying() const { return destroying_; }
    bool survivesLoads() const { return survivesLoads_; }

  private:
    friend class Engine;
    friend class Transform;
    void Attach(std::shared_ptr<Component> component);
    static bool IsComponentDestroying(const Component& c);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    std::uint64_t id_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool destroyed_ = false;
    bool survivesLoads_ = false;
};

// A referenced object that is still there and active in its hierarchy.
inline bool ActiveInHierarchy(const Ref<SceneObject>& object) {
    const SceneObject* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace engine
