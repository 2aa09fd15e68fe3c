#include "game/levelplay/celebration.h"

#include "engine/render/particle_burst.h"

namespace game {
namespace {

// Over every snake, the board and the coin effects.
constexpr int kConfettiOrder = 2000;

// Takes the celebration away once its confetti has fallen, so that the next completion in the
// same scene, which only shows it, throws the confetti again.
class HideWhenSpent : public engine::Component {
  public:
    void OnEnable() override { seenPlaying_ = false; }
    void Update() override {
        bool playing = false;
        for (engine::Transform* child : transform().children()) {
            if (const auto* burst = child->object().GetComponent<engine::ParticleBurst>()) {
                playing = playing || burst->isPlaying();
            }
        }
        if (playing) {
            seenPlaying_ = true;
        } else if (seenPlaying_) {
            object().SetActive(false);
        }
    }

  private:
    bool seenPlaying_ = false;
};

void AddConfettiCannon(engine::Engine& engine, engine::Transform& celebration, const char* name,
                       engine::Vec3 localPosition, engine::Vec3 worldDirection) {
    engine::SceneObject* cannon = engine.CreateObject(name, &celebration);
    cannon->transform().SetLocalPosition(localPosition);
    auto* burst = cannon->AddComponent<engine::ParticleBurst>();
    burst->shape = engine::ParticleShape::Confetti;
    burst->count = 90;
    burst->speed = 20.0f;
    burst->direction = worldDirection;
    burst->spread = 70.0f;
    burst->drag = 0.9f;
    burst->lifetime = 3.2f;
    burst->size = 0.5f;
    burst->sortingOrder = kConfettiOrder;
}

}  // namespace

engine::SceneObject* CreateCelebration(engine::Engine& engine, engine::Transform& camera) {
    engine::SceneObject* celebration = engine.CreateObject("Celebration", &camera);
    // In camera space +x is screen right, +y screen up and +z looks at the board. The board
    // shows 19.2 units across: one cannon near each side of the upper third, throwing inward
    // and up before the confetti rains down over the board.
    for (float side : {-1.0f, 1.0f}) {
        const engine::Vec3 at{side * 7.5f, 10.0f, 5.0f};
        const engine::Vec3 aim = camera.TransformDirection({-side * 0.6f, 0.5f, 0.0f});
        AddConfettiCannon(engine, celebration->transform(),
                          side < 0.0f ? "ConfettiLeft" : "ConfettiRight", at, aim);
    }
    celebration->AddComponent<HideWhenSpent>();
    celebration->SetActive(false);
    return celebration;
}

}  // namespace game
