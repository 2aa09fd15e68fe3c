/*
 * Ties a scene node to its components and keeps its cached activeInHierarchy_ in step with its
 * ancestors. SetActive and OnParentChanged both start from the parent's cached flag, and
 * RefreshActive carries a change down the tree, telling the engine about each component on the
 * way.
 */
#include "engine/core/scene_object.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

// Everything that links objects together was undone by the engine before the last owner let go.
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

SceneObject* SceneObject::GetChild(int index) const {
    Transform* child = transform_.GetChild(index);
    return child ? &child->object() : nullptr;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the engine is told, so the component can already reach its object.
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_.OnComponentAttached(c);
}

// Lets the header's templates ask this while Component is only forward declared there.
bool SceneObject::IsComponentDestroying(const Component& c) {
    return c.destroying_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const SceneObject* p = parent();
    RefreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::OnParentChanged() {
    const SceneObject* p = parent();
    RefreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool active = activeSelf_ && parentActive;
    // Descendants depend on this flag alone, so the walk can end here. Under an inactive parent,
    // SetActive(true) changes just activeSelf_.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (active) {
            engine_.ActivateComponent(c);
        } else {
            engine_.DeactivateComponent(c);
        }
    }
    // A copy, so callbacks that change the child list do not upset the loop.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        child->object().RefreshActive(activeInHierarchy_);
    }
}

}  // namespace engine
