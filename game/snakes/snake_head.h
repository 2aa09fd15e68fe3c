#pragma once

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"

namespace game {

// The face of a snake: takes the snake's colour or skin and reacts when the snake bumps.
class SnakeHead : public engine::Component {
  public:
    // The head template hands over its parts here.
    void Wire(engine::SceneObject* emoji, engine::MeshRenderer* skin);

    void SetHeadColor(engine::Vec4 color);
    void SetHeadMat(std::shared_ptr<engine::Material> mat);
    void Animate();

    void Start() override;

    engine::MeshRenderer* skin() const { return headSkin.get(); }
    engine::Animator* headAnimator() const { return animator.get(); }
    engine::SceneObject* emoji() const { return emojiPanel.get(); }

  private:
    void ShowEmoji();

    engine::Ref<engine::SceneObject> emojiPanel;
    engine::Ref<engine::MeshRenderer> headSkin;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
