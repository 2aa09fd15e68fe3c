#pragma once

#include <vector>

#include "engine/mesh/renderer.h"

namespace engine {

enum class ParticleShape {
    Confetti,  // thin paper strips that tumble
    Coin,      // round discs that flip
};

// A one-shot burst of small flat pieces (confetti, coins) thrown out from the object's position.
// The simulation runs in the frame's update in every mode and is cheap; the mesh of the live
// pieces is only built when something draws it.
class ParticleBurst : public Renderer {
  public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Quat rotation = IdentityQuat();
        Vec3 spinAxis = kRight;
        float spinSpeed = 0.0f;  // radians per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.3f;
        Vec4 color{1.0f};
        bool alive() const { return age < lifetime; }
    };

    ParticleBurst();

    int count = 40;
    std::vector<Vec4> colors{{0.98f, 0.42f, 0.45f, 1.0f},
                             {1.0f, 0.8f, 0.3f, 1.0f},
                             {0.35f, 0.78f, 0.62f, 1.0f},
                             {0.4f, 0.62f, 0.98f, 1.0f},
                             {0.8f, 0.55f, 0.95f, 1.0f}};
    ParticleShape shape = ParticleShape::Confetti;
    float speed = 8.0f;     // fastest launch speed; each piece gets 40..100 % of it
    Vec3 direction = kUp;   // centre of the launch cone
    float spread = 180.0f;  // full cone angle in degrees; 360 throws every way
    // Seen from above, screen-down is -z, so that is where things fall.
    Vec3 gravity{0.0f, 0.0f, -9.0f};
    float drag = 1.5f;      // share of velocity lost per second, roughly
    float lifetime = 1.4f;  // longest life; each piece gets 60..100 % of it
    float size = 0.35f;
    // Plays on the first frame after being enabled, from wherever the object stands by then.
    bool playOnEnable = true;
    bool useUnscaledTime = false;
    // Spawned effects clean up after themselves.
    bool destroyWhenDone = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int aliveCount() const { return alive_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;

    Bounds worldBounds() const override { return bounds_; }
    const Mesh* drawMesh() const override;
    Mat4 drawMatrix() const override { return Mat4{1.0f}; }

    // Advances the simulation by `dt` seconds; Update calls it with the frame's step.
    void Simulate(float dt);

  private:
    Particle Spawn(Vec3 origin) const;
    void RebuildMesh() const;

    std::vector<Particle> particles_;
    Bounds bounds_;
    int alive_ = 0;
    bool playing_ = false;
    bool playPending_ = false;
    std::uint64_t simulationVersion_ = 0;
    mutable std::uint64_t builtVersion_ = ~std::uint64_t{0};
    mutable Mesh mesh_;
};

}  // namespace engine
