/*
 * Shows a collision on the snake's head by firing an animator trigger and revealing an emoji
 * panel, and lets the head's colour or material be changed. Wire supplies the panel and the
 * renderer, Start finds the animator among the children, and a part that is absent is skipped.
 */
#include "game/snakes/snake_head.h"

namespace game {

void SnakeHead::Wire(engine::SceneObject* emoji, engine::MeshRenderer* skin) {
    emojiPanel = emoji ? emoji->ref() : engine::Ref<engine::SceneObject>{};
    headSkin = skin ? skin->refAs<engine::MeshRenderer>() : engine::Ref<engine::MeshRenderer>{};
}

void SnakeHead::Start() {
    if (auto* found = object().GetComponentInChildren<engine::Animator>()) {
        animator = found->refAs<engine::Animator>();
    }
}

void SnakeHead::SetHeadColor(engine::Vec4 color) {
    if (engine::MeshRenderer* skin = headSkin.get()) {
        skin->material().color = color;
    }
}

void SnakeHead::SetHeadMat(std::shared_ptr<engine::Material> mat) {
    if (engine::MeshRenderer* skin = headSkin.get()) {
        skin->SetSharedMaterial(std::move(mat));
    }
}

void SnakeHead::Animate() {
    if (engine::Animator* a = animator.get()) {
        a->SetTrigger("Collide");
    }
    // The emoji appears even when no animator was found.
    ShowEmoji();
}

void SnakeHead::ShowEmoji() {
    engine::SceneObject* panel = emojiPanel.get();
    if (!panel) {
        return;
    }
    // Upright on screen whichever way the head is turned.
    panel->transform().SetRotation(engine::IdentityQuat());
    // A panel already showing is only turned upright again.
    if (!panel->activeInHierarchy()) {
        panel->SetActive(true);
    }
}

}  // namespace game
