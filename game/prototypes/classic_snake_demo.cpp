/*
 * Runs a round of the snake game around the head. Start listens for the head's death and places
 * the first collectable; afterwards FixedUpdate steers the head and Update replaces what was
 * eaten. Nothing reports a bite: the head destroys the collectable, and Update takes the emptied
 * `current_` as one eaten. Death clears `alive_`, which ends the steering, while Update goes on
 * running.
 */
#include "game/prototypes/classic_snake_demo.h"

#include <string>

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/prototypes/player_controller.h"

namespace game {

void ClassicSnakeDemo::Start() {
    PlayerController* head = player.get();
    if (!head) {
        return;
    }
    // Two reactions under one handle, so StopListening takes both.
    deathListeners_ = head->deathEvent.AddListeners({[ref = refAs<ClassicSnakeDemo>()] {
                                                         if (ClassicSnakeDemo* self = ref.get()) {
                                                             self->Die();
                                                         }
                                                     },
                                                     [panel = tryAgainPanel] {
                                                         if (engine::SceneObject* p = panel.get()) {
                                                             p->SetActive(true);
                                                         }
                                                     }});
    Spawn(head->transform().position() + firstOffset);
}

void ClassicSnakeDemo::StopListening() {
    if (PlayerController* head = player.get()) {
        head->deathEvent.RemoveListeners(deathListeners_);
    }
}

void ClassicSnakeDemo::FixedUpdate() {
    if (PlayerController* head = player.get(); head && alive_) {
        head->Movement();
    }
}

void ClassicSnakeDemo::Update() {
    // `spawned_` tells an eaten collectable from one never made; without it, an empty template
    // would count as a bite every frame.
    if (spawned_ && !current_) {
        // Counted before Spawn, which numbers the new object from `eaten_`: after the first bite
        // it is 1, and the next object is "Collectable 2".
        ++eaten_;
        if (engine::Text* text = eatenText.get()) {
            text->SetText("Eaten: " + std::to_string(eaten_));
        }
        Spawn(FreeSpot());
    }
}

void ClassicSnakeDemo::Die() {
    ++deaths_;
    if (!alive_) {
        return;
    }
    // Clearing the flag stops further pushes from Movement; zeroing the velocity removes what the
    // last push left.
    alive_ = false;
    if (PlayerController* head = player.get()) {
        if (auto* body = head->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(engine::Vec3{0.0f});
        }
    }
}

void ClassicSnakeDemo::Spawn(engine::Vec3 at) {
    if (!collectable) {
        return;
    }
    engine::SceneObject* o = engine().Instantiate(collectable, at, engine::IdentityQuat());
    if (!o) {
        return;
    }
    o->SetName("Collectable " + std::to_string(eaten_ + 1));
    current_ = o->ref();
    spawned_ = true;
}

engine::Vec3 ClassicSnakeDemo::FreeSpot() const {
    const PlayerController* head = player.get();
    const auto isFree = [this, head](engine::Vec3 at) {
        if (!head) {
            return true;
        }
        if (glm::distance(at, head->transform().position()) < clearance) {
            return false;
        }
        for (const auto& part : head->tail) {
            if (part && glm::distance(at, part->transform().position()) < clearance) {
                return false;
            }
        }
        return true;
    };
    engine::Vec3 spot{0.0f};
    // A crowded board may have no free spot found in time; the last draw is used then.
    for (int attempt = 0; attempt < 64; ++attempt) {
        // The half-size's `y` spans world z: by default x lies within 7 of the origin and z within
        // 12, at height 0.
        spot = {engine::Random::Range(-fieldHalfSize.x, fieldHalfSize.x), 0.0f,
                engine::Random::Range(-fieldHalfSize.y, fieldHalfSize.y)};
        if (isFree(spot)) {
            break;
        }
    }
    return spot;
}

}  // namespace game
