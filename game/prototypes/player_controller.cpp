/*
 * Records where the head has been and lets the tail follow. FixedUpdate adds points at the front
 * of `path`, and Update hands the trail to the parts in tail order, then drops the points behind
 * the last one. Trigger contacts either eat or may end in `deathEvent`. Movement does nothing
 * until Start has found the rigid body.
 */
#include "game/prototypes/player_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void PlayerController::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        rb = body->refAs<engine::Rigidbody>();
    }
    if (auto* source = GetComponent<engine::AudioSource>()) {
        audioSource = source->refAs<engine::AudioSource>();
    }
    path.clear();
    const engine::Vec3 head = transform().position();
    // Lays the trail straight back along world -z, whatever way the head faces. A length of 3 at
    // spacing 0.2 gives 15 points, the last 2.8 behind the head.
    for (unsigned int i = 0; static_cast<float>(i) < startingLength / pathNodeSpacing; ++i) {
        path.push_back(head +
                       engine::Vec3{0.0f, 0.0f, -1.0f} * pathNodeSpacing * static_cast<float>(i));
    }
}

void PlayerController::FixedUpdate() {
    const engine::Vec3 head = transform().position();
    // With no trail at all (a starting length of 0) the first step starts one.
    if (path.empty() || glm::distance(head, path.front()) > pathNodeSpacing) {
        path.push_front(head);
    }
}

void PlayerController::Update() {
    if (tail.size() < 2 || path.empty()) {
        return;
    }
    std::size_t node = 0;
    for (const engine::Ref<TailPart>& part : tail) {
        if (TailPart* p = part.get()) {
            node = p->FollowTrail(path);
        }
    }
    // The last live part's result decides the cut: 20 keeps points 0 to 20, 21 in all. With no
    // live part, `node` stays 0 and just the newest point remains.
    while (path.size() > node + 1) {
        path.pop_back();
    }
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Collectable")) {
        engine().Destroy(&other.object());
        if (engine::AudioSource* source = audioSource.get()) {
            source->PlayOneShot(bite_sfx);
        }
    }
    if (other.CompareTag("Player")) {
        HandlePlayerCollision(other);
    }
}

void PlayerController::HandlePlayerCollision(engine::Collider& other) {
    // A tail part is recognised by the parent of the touched collider, so the collider must sit on
    // a direct child of the part.
    const engine::Transform* owner = other.transform().parent();
    for (std::size_t index = 0; index < startingLength && index < tail.size(); ++index) {
        const TailPart* part = tail[index].get();
        if (part && owner == &part->transform()) {
            return;
        }
    }
    // With no listener the touch has no effect, and even the death sound stays silent.
    if (!deathEvent.hasListeners()) {
        return;
    }
    if (engine::AudioSource* source = audioSource.get()) {
        source->PlayOneShot(death_sfx);
    }
    deathEvent.Invoke();
}

void PlayerController::Movement() {
    engine::Rigidbody* body = rb.get();
    if (!body) {
        return;
    }
    const auto step = static_cast<float>(engine::Time::kFixedStep);
    const float h = engine().System<engine::Input>().GetAxisRaw("Horizontal");
    const engine::Transform& t = transform();
    const engine::Vec3 angles =
        engine::EulerAngles(t.rotation()) + t.up() * (turningSpeed * h * step);
    body->MoveRotation(engine::FromEulerAngles(angles));
    // The old velocity is dropped before the push, so impulses don't add up from step to step and
    // no sideways drift survives a turn.
    body->SetVelocity(engine::Vec3{0.0f});
    const float boost = engine().System<engine::Input>().GetButton("Jump") ? kJumpBoost : 1.0f;
    body->AddForce(t.forward() * speed * boost * step, engine::ForceMode::Impulse);
}

}  // namespace game
