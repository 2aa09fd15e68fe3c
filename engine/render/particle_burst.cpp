/*
 * Simulates a burst of flat pieces on the CPU and turns the live ones into one mesh on demand.
 * Play fills the particle list through Spawn, Update feeds the frame's step to Simulate, and
 * drawMesh calls RebuildMesh when the simulation version has moved on since the last build. Play,
 * Stop and Simulate therefore bump that version whenever they change the pieces. Positions are in
 * world space, so moving the object after Play does not drag the burst along.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr int kCoinSegments = 12;
constexpr float kConfettiAspect = 0.5f;
constexpr float kPopInSeconds = 0.08f;
constexpr float kFadeShare = 0.3f;  // of each life spent fading out

Vec3 AnyPerpendicular(Vec3 v) {
    // A cross product with a nearly parallel vector is close to zero and cannot be normalized, so
    // a steep v is paired with kRight instead. Expects v to have unit length.
    const Vec3 other = std::abs(v.y) < 0.9f ? kUp : kRight;
    return glm::normalize(glm::cross(v, other));
}

Vec3 RandomUnit() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z and a uniform angle favour
    // no direction. The max below guards the root against rounding under zero.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

ParticleBurst::ParticleBurst() {
    mesh_.name = "particles";
    mesh_.dynamic = true;
}

// Decided on the first frame, so code that clears playOnEnable right after adding the component
// (which already enabled it) is obeyed.
void ParticleBurst::OnEnable() {
    playPending_ = true;
}

ParticleBurst::Particle ParticleBurst::Spawn(Vec3 origin) const {
    Particle p;
    p.position = origin;
    const float len = glm::length(direction);
    const Vec3 axis = len > 1e-6f ? direction / len : kUp;
    // A spread of 180 gives a half angle of 90 degrees, so the cosine runs over 0..1 and covers a
    // hemisphere; 360 gives -1..1, the whole sphere.
    const float halfCone = glm::radians(std::clamp(spread, 0.0f, 360.0f) * 0.5f);
    // Uniform over the cap of the cone: cos of the angle off the axis is uniform.
    const float cosOff = Random::Range(std::cos(halfCone), 1.0f);
    const float sinOff = std::sqrt(std::max(0.0f, 1.0f - cosOff * cosOff));
    const float around = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vec3 u = AnyPerpendicular(axis);
    const Vec3 v = glm::cross(axis, u);
    const Vec3 dir = axis * cosOff + (u * std::cos(around) + v * std::sin(around)) * sinOff;
    p.velocity = dir * speed * Random::Range(0.4f, 1.0f);
    p.spinAxis = RandomUnit();
    p.spinSpeed = Random::Range(4.0f, 12.0f);
    p.rotation = glm::angleAxis(Random::Range(0.0f, 6.28f), RandomUnit());
    p.lifetime = lifetime * Random::Range(0.6f, 1.0f);
    p.size = size * Random::Range(0.75f, 1.15f);
    if (!colors.empty()) {
        p.color =
            colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    }
    return p;
}

void ParticleBurst::Play() {
    // An explicit Play uses up the pending automatic one, so the next Update does not restart the
    // burst.
    playPending_ = false;
    const Vec3 origin = transform().position();
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        particles_.push_back(Spawn(origin));
    }
    alive_ = static_cast<int>(particles_.size());
    playing_ = alive_ > 0;
    bounds_ = {origin, Vec3{size}};
    ++simulationVersion_;
}

void ParticleBurst::Stop() {
    particles_.clear();
    alive_ = 0;
    playing_ = false;
    ++simulationVersion_;
}

void ParticleBurst::Update() {
    if (playPending_) {
        playPending_ = false;
        if (playOnEnable) {
            Play();
            // The new pieces start to age on the next Update, not with the step of the frame that
            // spawned them.
            return;
        }
    }
    if (!playing_) {
        return;
    }
    const Time& t = engine().time();
    Simulate(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
    // Reached only when this Simulate call ended the burst; after Stop, the check above has
    // already returned.
    if (!playing_ && destroyWhenDone) {
        engine().Destroy(&object());
    }
}

void ParticleBurst::Simulate(float dt) {
    if (!playing_ || dt <= 0.0f) {
        return;
    }
    // Dividing keeps the factor between 0 and 1 for any non-negative drag, so a long step cannot
    // reverse the velocity. With drag 1.5 and dt 0.02 it is 1 / 1.03, about 0.97.
    const float keep = 1.0f / (1.0f + drag * dt);
    alive_ = 0;
    bool first = true;
    for (Particle& p : particles_) {
        if (!p.alive()) {
            continue;
        }
        p.age += dt;
        // A piece that expires in this step is neither moved nor counted, and stays out of the
        // bounds.
        if (!p.alive()) {
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        // Multiplying the step on the left turns the piece about a world-space axis; normalizing
        // stops rounding errors from building up over many steps.
        p.rotation = glm::normalize(glm::angleAxis(p.spinSpeed * dt, p.spinAxis) * p.rotation);
        ++alive_;
        // The first survivor restarts the box, so places the burst has left do not keep it large.
        if (first) {
            bounds_ = {p.position, Vec3{0.0f}};
            first = false;
        } else {
            bounds_.Encapsulate(p.position);
        }
    }
    // The box so far holds centres only. A confetti corner lies about 0.56 of the piece's size
    // from its centre and sizes reach 1.15 times `size`, so about 0.64 of `size` is needed.
    bounds_.extents += Vec3{size};
    playing_ = alive_ > 0;
    ++simulationVersion_;
}

const Mesh* ParticleBurst::drawMesh() const {
    if (builtVersion_ != simulationVersion_) {
        RebuildMesh();
    }
    return &mesh_;
}

void ParticleBurst::RebuildMesh() const {
    builtVersion_ = simulationVersion_;
    mesh_.vertices.clear();
    mesh_.normals.clear();
    mesh_.colors.clear();
    mesh_.triangles.clear();

    // The outline of one piece in its own plane (x, z), facing +y.
    std::array<Vec2, kCoinSegments> outline{};
    int corners = 0;
    if (shape == ParticleShape::Coin) {
        corners = kCoinSegments;
        for (int i = 0; i < corners; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / corners;
            outline[static_cast<std::size_t>(i)] = {std::cos(a) * 0.5f, std::sin(a) * 0.5f};
        }
    } else {
        corners = 4;
        const float h = kConfettiAspect * 0.5f;
        outline[0] = {-0.5f, -h};
        outline[1] = {0.5f, -h};
        outline[2] = {0.5f, h};
        outline[3] = {-0.5f, h};
    }

    for (const Particle& p : particles_) {
        if (!p.alive()) {
            continue;
        }
        const float pop = std::min(1.0f, p.age / kPopInSeconds);
        // Falls below 1 once the last 30 % of life begins. With a lifetime of 1.4 the fade takes
        // 0.42 s, so at age 1.19 the alpha is halved.
        const float left = (p.lifetime - p.age) / (p.lifetime * kFadeShare);
        Vec4 c = p.color;
        c.w *= std::clamp(left, 0.0f, 1.0f);
        const float s = p.size * pop;
        const Vec3 normal = p.rotation * kUp;
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int i = 0; i < corners; ++i) {
            const Vec2 o = outline[static_cast<std::size_t>(i)];
            mesh_.vertices.push_back(p.position + p.rotation * Vec3{o.x * s, 0.0f, o.y * s});
            mesh_.normals.push_back(normal);
            mesh_.colors.push_back(c);
        }
        // A fan around the first corner: four corners give 0, 1, 2 and 0, 2, 3, offset by base.
        for (int i = 1; i + 1 < corners; ++i) {
            mesh_.triangles.insert(mesh_.triangles.end(),
                                   {base, base + static_cast<std::uint32_t>(i),
                                    base + static_cast<std::uint32_t>(i + 1)});
        }
    }
    mesh_.bounds = bounds_;
    mesh_.MarkChanged();
}

}  // namespace engine
