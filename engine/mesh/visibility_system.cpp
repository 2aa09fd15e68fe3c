#include "engine/mesh/visibility_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/mesh/skinning_system.h"

namespace engine {

void VisibilitySystem::Register(Renderer& renderer) {
    renderer.visibilitySlot_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void VisibilitySystem::Unregister(Renderer& renderer) {
    const std::size_t slot = renderer.visibilitySlot_;
    if (slot < renderers_.size() && renderers_[slot] == &renderer) {
        renderers_[slot] = nullptr;
        ++emptySlots_;
    }
}

void VisibilitySystem::Compact() {
    std::size_t kept = 0;
    for (Renderer* renderer : renderers_) {
        if (renderer) {
            renderer->visibilitySlot_ = kept;
            renderers_[kept++] = renderer;
        }
    }
    renderers_.resize(kept);
    emptySlots_ = 0;
}

void VisibilitySystem::LateFrame() {
    // Skinned bodies must have their bounds for this frame before anyone judges them.
    if (auto* skinning = engine().FindSystem<SkinningSystem>()) {
        skinning->SkinAll();
    }
    views_.swap(lastViews_);
    views_.clear();
    if (const auto* cameras = engine().FindSystem<CameraList>()) {
        for (const Camera* c : cameras->all()) {
            if (c->isActiveAndEnabled() && !c->isDestroying()) {
                views_.push_back(c->viewProjection());
            }
        }
    }
    ++pass_;
    if (emptySlots_ > 0) {
        Compact();
    }
    // Nothing judged last pass changes its verdict unless its bounds or the views did.
    const bool sameViews = views_ == lastViews_;
    // Renderers are freed only at the end of the frame, so callbacks cannot shorten the list;
    // they may add to it (index loop) and disable or destroy entries (the live check).
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* renderer = renderers_[i];
        if (!renderer || !renderer->isActiveAndEnabled() || renderer->isDestroying()) {
            continue;
        }
        // A renderer skipped by the previous pass (disabled, or new) was unseen.
        const bool judgedLast = renderer->visibilityPass_ + 1 == pass_;
        const bool was = renderer->visible_ && judgedLast;
        const Renderer::BoundsKey key = renderer->boundsKey();
        const bool unchanged =
            sameViews && judgedLast && key.known() && key == renderer->judgedKey_;
        const bool now = unchanged ? was : SeenByAnyCamera(*renderer);
        renderer->judgedKey_ = key;
        renderer->visible_ = now;
        renderer->visibilityPass_ = pass_;
        if (now != was) {
            Notify(*renderer, now);
        }
    }
}

bool VisibilitySystem::SeenByAnyCamera(const Renderer& renderer) const {
    if (views_.empty()) {
        return false;
    }
    const Bounds bounds = renderer.worldBounds();
    return std::any_of(views_.begin(), views_.end(),
                       [&bounds](const Mat4& view) { return Camera::SeesBounds(view, bounds); });
}

void VisibilitySystem::Notify(Renderer& renderer, bool visible) {
    const auto& components = renderer.object().components();
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::shared_ptr<Component> c = components[i];
        if (!c->isActiveAndEnabled() || c->isDestroying()) {
            continue;
        }
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

}  // namespace engine
