#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_picker.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Rays asked to go on for ever stop here; the board is a few dozen units across.
constexpr float kLongestRay = 1.0e5f;

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

float LargestAxis(Vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// World-scaled dimensions of a collider, kept beside its Bullet shape for the inside test.
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Sphere;
    float radius = 0.0f;
    btVector3 halfExtents{0, 0, 0};
    float halfSegment = 0.0f;  // capsule: half the distance between the cap centres
    int axis = 1;
};

ScaledShape Scale(const ColliderShape& s, Vec3 scale) {
    ScaledShape out;
    out.kind = s.kind;
    const Vec3 absScale = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            out.radius = std::abs(s.radius) * LargestAxis(scale);
            break;
        case ColliderShape::Kind::Box:
            out.halfExtents = ToBullet(glm::abs(s.size) * absScale * 0.5f);
            break;
        case ColliderShape::Kind::Capsule: {
            out.axis = std::clamp(s.direction, 0, 2);
            const float along = absScale[out.axis];
            const float across =
                std::max(absScale[(out.axis + 1) % 3], absScale[(out.axis + 2) % 3]);
            out.radius = std::abs(s.radius) * across;
            out.halfSegment = std::max(0.0f, std::abs(s.height) * along * 0.5f - out.radius);
            break;
        }
    }
    return out;
}

std::unique_ptr<btConvexShape> MakeBulletShape(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(s.halfExtents);
        case ColliderShape::Kind::Capsule:
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(s.radius, 2.0f * s.halfSegment);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(s.radius, 2.0f * s.halfSegment);
            }
            return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfSegment);
    }
    return nullptr;
}

bool Contains(const ScaledShape& s, const btTransform& placement, const btVector3& worldPoint) {
    const btVector3 p = placement.invXform(worldPoint);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            return p.length2() < btScalar(s.radius) * s.radius;
        case ColliderShape::Kind::Box:
            return std::abs(p.x()) < s.halfExtents.x() && std::abs(p.y()) < s.halfExtents.y() &&
                   std::abs(p.z()) < s.halfExtents.z();
        case ColliderShape::Kind::Capsule: {
            btVector3 nearest(0, 0, 0);
            nearest[s.axis] = std::clamp<btScalar>(p[s.axis], -s.halfSegment, s.halfSegment);
            return (p - nearest).length2() < btScalar(s.radius) * s.radius;
        }
    }
    return false;
}

// Contact and tap callbacks go to the live components of an object. Index loop: a callback may
// add components.
template <class Call>
void SendToComponents(SceneObject& object, Call call) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !c->isDestroying()) {
            call(*c);
        }
    }
}

// The collider's own object hears of the contact, and so does its body's object.
void NotifyContact(Collider& self, Rigidbody* body, Collider& other, bool enter) {
    const auto call = [&other, enter](Component& c) {
        if (enter) {
            c.OnTriggerEnter(other);
        } else {
            c.OnTriggerExit(other);
        }
    };
    SendToComponents(self.object(), call);
    if (body && &body->object() != &self.object()) {
        SendToComponents(body->object(), call);
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t serial = 0;
        btCollisionObject object;
        std::unique_ptr<btConvexShape> shape;
        ScaledShape scaled;
        ColliderShape builtShape;
        Vec3 builtScale{0.0f};
        std::uint64_t placedVersion = 0;    // transform version last pushed to Bullet
        std::uint64_t ancestryVersion = 0;  // transform version whose parents were last checked
        std::uint64_t bodyGeneration = 0;
        std::uint64_t bodyId = 0;  // 0: static
        Ref<Rigidbody> body;       // as resolved with bodyId
        bool trigger = false;      // the collider's isTrigger as the last sync saw it
        int chunk = -1;            // the chunk it is filed in, or -1 when it has a box of its own
        std::vector<const Transform*> ancestry;
    };

    // The spheres of a body lie in a chain along it, and the broadphase keeps them in chunks of
    // a few neighbours with one box a chunk. A board of sliding snakes moves every sphere every
    // step: a few dozen chunk boxes are far cheaper for Bullet's trees to follow and to pair up
    // than hundreds of sphere boxes (most of whose pairs, neighbours on one body, never count).
    // The spheres of a chunk are then judged one by one against whatever its box meets.
    static constexpr std::size_t kChunkSize = 4;
    struct Chunk {
        std::uint64_t bodyId = 0;
        btCollisionObject object;
        std::vector<int> members;  // slot indices, in the order they joined
        bool moved = false;
        bool inWorld = false;
    };

    // Keeps pairs that can never report out of the pair cache: two static colliders, or two
    // colliders of the same body.
    struct BodyFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const std::uint64_t a = impl->BodyIdOf(p0);
            const std::uint64_t b = impl->BodyIdOf(p1);
            return (a != 0 || b != 0) && a != b;
        }
    };

    // One ray against the world. The broadphase hands over every collider whose box the ray
    // crosses; spheres, nearly every collider on the board, are then met exactly by formula,
    // which is several times cheaper than a convex cast, and boxes and capsules go through
    // Bullet's own cast. Colliders holding the ray's start and colliders being destroyed are
    // passed over.
    class RayQuery : public btBroadphaseRayCallback {
      public:
        enum class Mode { Nearest, Any, All };
        struct Found {
            const Slot* slot = nullptr;
            btScalar fraction = 0;
            btVector3 point{0, 0, 0};
            btVector3 normal{0, 0, 0};
        };

        RayQuery(Impl& owner, const btVector3& from, const btVector3& to, Mode mode)
            : impl_(owner), from_(from), to_(to), mode_(mode) {
            const btVector3 along = to - from;
            length_ = along.length();
            unit_ = along / length_;
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = unit_[i] == 0 ? BT_LARGE_FLOAT : 1 / unit_[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = length_;
        }

        void Run(std::vector<Found>* all) {
            all_ = all;
            impl_.broadphase.rayTest(from_, to_, *this);
        }
        bool found() const { return found_; }
        const Found& nearest() const { return nearest_; }

        bool process(const btBroadphaseProxy* proxy) override {
            if (mode_ == Mode::Any && found_) {
                return false;
            }
            impl_.ForEachSlot(proxy, [this](const Slot& s) { Consider(s); });
            return true;
        }

      private:
        void Consider(const Slot& s) {
            if ((mode_ == Mode::Any && found_) || s.collider->isDestroying() ||
                Contains(s.scaled, s.object.getWorldTransform(), from_)) {
                return;
            }
            Found f;
            f.slot = &s;
            if (!(s.scaled.kind == ColliderShape::Kind::Sphere ? MeetSphere(s, f)
                                                               : MeetConvex(s, f))) {
                return;
            }
            if (mode_ == Mode::All) {
                all_->push_back(f);
            } else if (!found_ || f.fraction < nearest_.fraction) {
                nearest_ = f;
            }
            found_ = true;
        }

        // The ray starts outside the sphere (insides were passed over above).
        bool MeetSphere(const Slot& s, Found& f) const {
            const btVector3 centre = s.object.getWorldTransform().getOrigin();
            const btScalar r = s.scaled.radius;
            const btVector3 m = from_ - centre;
            const btScalar b = m.dot(unit_);
            const btScalar c = m.length2() - r * r;
            const btScalar disc = b * b - c;
            if (b > 0 || disc < 0) {
                return false;
            }
            const btScalar t = -b - std::sqrt(disc);
            if (t < 0 || t > length_) {
                return false;
            }
            f.fraction = t / length_;
            f.point = from_ + unit_ * t;
            f.normal = r > 0 ? (f.point - centre) / r : -unit_;
            return true;
        }

        bool MeetConvex(const Slot& s, Found& f) const {
            btCollisionWorld::ClosestRayResultCallback result(from_, to_);
            result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            const btTransform start(btQuaternion::getIdentity(), from_);
            const btTransform end(btQuaternion::getIdentity(), to_);
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&s.object),
                                            s.shape.get(), s.object.getWorldTransform(), result);
            if (!result.hasHit()) {
                return false;
            }
            f.fraction = result.m_closestHitFraction;
            f.point = result.m_hitPointWorld;
            f.normal = result.m_hitNormalWorld;
            return true;
        }

        Impl& impl_;
        btVector3 from_;
        btVector3 to_;
        btVector3 unit_;
        btScalar length_ = 0;
        Mode mode_;
        bool found_ = false;
        Found nearest_;
        std::vector<Found>* all_ = nullptr;
    };

    // Sphere pairs, nearly every pair on the board, are judged by the distance of their centres
    // as the broadphase hands them over, with no contact manifold; pairs with another shape go
    // through Bullet's narrowphase and are read from their manifolds afterwards.
    struct PairDispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        Impl* impl = nullptr;
    };

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        Impl& w = *static_cast<PairDispatcher&>(dispatcher).impl;
        if (w.IsChunk(pair.m_pProxy0) || w.IsChunk(pair.m_pProxy1)) {
            w.ForEachSlot(pair.m_pProxy0, [&w, &pair](const Slot& a) {
                w.ForEachSlot(pair.m_pProxy1, [&w, &a](const Slot& b) { w.JudgeWithSphere(a, b); });
            });
            return;
        }
        const Slot& a = w.SlotOf(pair.m_pProxy0);
        const Slot& b = w.SlotOf(pair.m_pProxy1);
        if (a.scaled.kind != ColliderShape::Kind::Sphere ||
            b.scaled.kind != ColliderShape::Kind::Sphere) {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
            return;
        }
        w.JudgeSpheres(a, b);
    }

    void JudgeSpheres(const Slot& a, const Slot& b) {
        const btScalar reach = btScalar(a.scaled.radius) + b.scaled.radius;
        const btVector3 apart =
            a.object.getWorldTransform().getOrigin() - b.object.getWorldTransform().getOrigin();
        // Touching means overlapping: spheres that only kiss do not count.
        if (apart.length2() < reach * reach) {
            AddTouching(a, b);
        }
    }

    // A pair met through a chunk: one side is a sphere, the other any shape, both known
    // exactly, so the overlap is worked out here rather than by a contact manifold.
    void JudgeWithSphere(const Slot& a, const Slot& b) {
        const bool aSphere = a.scaled.kind == ColliderShape::Kind::Sphere;
        const bool bSphere = b.scaled.kind == ColliderShape::Kind::Sphere;
        if (aSphere && bSphere) {
            JudgeSpheres(a, b);
            return;
        }
        const Slot& sphere = aSphere ? a : b;
        const Slot& other = aSphere ? b : a;
        const btVector3 p = other.object.getWorldTransform().invXform(
            sphere.object.getWorldTransform().getOrigin());
        btVector3 nearest(0, 0, 0);
        btScalar reach = sphere.scaled.radius;
        if (other.scaled.kind == ColliderShape::Kind::Box) {
            const btVector3& h = other.scaled.halfExtents;
            nearest = btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                                std::clamp(p.z(), -h.z(), h.z()));
        } else {
            const int axis = other.scaled.axis;
            nearest[axis] =
                std::clamp<btScalar>(p[axis], -other.scaled.halfSegment, other.scaled.halfSegment);
            reach += other.scaled.radius;
        }
        // A centre inside the box is inside however small the sphere.
        const btScalar gap = (p - nearest).length2();
        if (gap < reach * reach || (other.scaled.kind == ColliderShape::Kind::Box && gap == 0)) {
            AddTouching(a, b);
        }
    }

    void AddTouching(const Slot& a, const Slot& b) {
        if (a.collider->isTrigger || b.collider->isTrigger) {
            touching.push_back({std::min(a.serial, b.serial), std::max(a.serial, b.serial)});
        }
    }

    Impl() {
        dispatcher.impl = this;
        dispatcher.setNearCallback(&NearCallback);
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bodies creep a little every step; stretching the broadphase boxes by half their size
        // the way they move saves most re-insertions (about a third of the step, by
        // bench/physics).
        broadphase.setVelocityPrediction(0.5);
    }

    // A proxy in the broadphase stands for one collider (its slot index as the user index) or
    // for a chunk (-1 - the chunk index).
    static int UserIndexOf(const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
    }
    static bool IsChunk(const btBroadphaseProxy* proxy) { return UserIndexOf(proxy) < 0; }
    const Slot& SlotOf(const btBroadphaseProxy* proxy) const {
        return slots[static_cast<std::size_t>(UserIndexOf(proxy))];
    }
    std::uint64_t BodyIdOf(const btBroadphaseProxy* proxy) const {
        const int index = UserIndexOf(proxy);
        return index < 0 ? chunks[static_cast<std::size_t>(-1 - index)].bodyId
                         : slots[static_cast<std::size_t>(index)].bodyId;
    }
    template <class Visit>
    void ForEachSlot(const btBroadphaseProxy* proxy, Visit visit) const {
        const int index = UserIndexOf(proxy);
        if (index >= 0) {
            visit(slots[static_cast<std::size_t>(index)]);
            return;
        }
        for (int member : chunks[static_cast<std::size_t>(-1 - index)].members) {
            visit(slots[static_cast<std::size_t>(member)]);
        }
    }
    const Slot& SlotOf(const btCollisionObject* object) const {
        return slots[static_cast<std::size_t>(object->getUserIndex())];
    }
    Collider* ColliderOf(std::uint32_t serial) const {
        auto it = slotOfSerial.find(serial);
        return it == slotOfSerial.end() ? nullptr
                                        : slots[static_cast<std::size_t>(it->second)].collider;
    }

    // A changed shape or body makes Bullet forget the object's pairs and look for them afresh.
    void Reinsert(Slot& s) {
        Withdraw(s);
        Insert(s);
    }

    // Into the broadphase: a sphere of a body joins its body's last chunk, or starts one; any
    // other collider gets a box of its own.
    void Insert(Slot& s) {
        if (s.bodyId == 0 || s.scaled.kind != ColliderShape::Kind::Sphere) {
            world.addCollisionObject(&s.object);
            return;
        }
        std::vector<int>& open = chunksOfBody[s.bodyId];
        if (open.empty() ||
            chunks[static_cast<std::size_t>(open.back())].members.size() >= kChunkSize) {
            open.push_back(NewChunk(s.bodyId));
        }
        Chunk& chunk = chunks[static_cast<std::size_t>(open.back())];
        chunk.members.push_back(s.object.getUserIndex());
        MarkMoved(open.back());
        s.chunk = open.back();
        if (!chunk.inWorld) {
            // Its box is set from its spheres before the next query or pair search.
            world.addCollisionObject(&chunk.object);
            chunk.inWorld = true;
        }
    }

    int NewChunk(std::uint64_t bodyId) {
        int index = 0;
        if (!freeChunks.empty()) {
            index = freeChunks.back();
            freeChunks.pop_back();
        } else {
            index = static_cast<int>(chunks.size());
            chunks.emplace_back();
        }
        Chunk& chunk = chunks[static_cast<std::size_t>(index)];
        chunk.bodyId = bodyId;
        chunk.members.clear();
        chunk.object.setUserIndex(-1 - index);
        chunk.object.setCollisionShape(&chunkShape);
        chunk.object.setActivationState(DISABLE_DEACTIVATION);
        return index;
    }

    void Withdraw(Slot& s) {
        if (s.chunk < 0) {
            world.removeCollisionObject(&s.object);
            return;
        }
        const int index = s.chunk;
        Chunk& chunk = chunks[static_cast<std::size_t>(index)];
        std::erase(chunk.members, s.object.getUserIndex());
        MarkMoved(index);
        s.chunk = -1;
        if (!chunk.members.empty()) {
            return;
        }
        world.removeCollisionObject(&chunk.object);
        chunk.inWorld = false;
        const auto open = chunksOfBody.find(chunk.bodyId);
        std::erase(open->second, index);
        if (open->second.empty()) {
            chunksOfBody.erase(open);
        }
        freeChunks.push_back(index);
    }

    // A placed collider's box follows it: its own at once, its chunk's before the next query or
    // pair search.
    void Moved(Slot& s) {
        if (s.chunk >= 0) {
            MarkMoved(s.chunk);
        } else {
            world.updateSingleAabb(&s.object);
        }
    }

    void MarkMoved(int index) {
        Chunk& chunk = chunks[static_cast<std::size_t>(index)];
        if (!chunk.moved) {
            chunk.moved = true;
            movedChunks.push_back(index);
        }
    }

    // Every ray asks for this, so it looks only at the chunks that moved.
    void RefreshChunks() {
        for (int index : movedChunks) {
            Chunk& chunk = chunks[static_cast<std::size_t>(index)];
            chunk.moved = false;
            if (!chunk.inWorld) {
                continue;
            }
            btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            btVector3 hi = -lo;
            for (int member : chunk.members) {
                const Slot& s = slots[static_cast<std::size_t>(member)];
                const btVector3& centre = s.object.getWorldTransform().getOrigin();
                // The slack Bullet gives boxes it computes itself.
                const btScalar reach = s.scaled.radius + gContactBreakingThreshold;
                lo.setMin(centre - btVector3(reach, reach, reach));
                hi.setMax(centre + btVector3(reach, reach, reach));
            }
            broadphase.setAabb(chunk.object.getBroadphaseHandle(), lo, hi, &dispatcher);
        }
        movedChunks.clear();
    }

    bool SameAncestry(const Slot& s) const {
        std::size_t i = 0;
        for (const Transform* t = s.collider->transform().parent(); t; t = t->parent(), ++i) {
            if (i >= s.ancestry.size() || s.ancestry[i] != t) {
                return false;
            }
        }
        return i == s.ancestry.size();
    }

    // Returns whether the body changed.
    bool ResolveBody(Slot& s, std::uint64_t generation) {
        s.bodyGeneration = generation;
        s.ancestry.clear();
        for (const Transform* t = s.collider->transform().parent(); t; t = t->parent()) {
            s.ancestry.push_back(t);
        }
        Rigidbody* body = s.collider->attachedRigidbody();
        const std::uint64_t id = body ? body->bodyId() : 0;
        if (id != s.bodyId) {
            s.body = body ? body->refAs<Rigidbody>() : Ref<Rigidbody>{};
        }
        if (id == s.bodyId) {
            return false;
        }
        s.bodyId = id;
        return true;
    }

    // The collider's body as the last sync resolved it, unless something since may have
    // changed it (a body enabled or disabled, a new parent, the body being destroyed): contacts
    // ask for it twice a pair, and the full search tries a cast on every component up the
    // parents.
    Rigidbody* BodyOf(const Slot& s, std::uint64_t generation) const {
        if (s.bodyGeneration == generation && SameAncestry(s)) {
            if (s.bodyId == 0) {
                return nullptr;
            }
            if (Rigidbody* body = s.body.get();
                body && body->isActiveAndEnabled() && !body->isDestroying()) {
                return body;
            }
        }
        return s.collider->attachedRigidbody();
    }

    // Returns whether the object must be re-inserted. Placement reads the transform's cached
    // world matrix: its columns give the axes and their lengths the scale, so no walk up the
    // parents is needed.
    bool Place(Slot& s, const ColliderShape& shape) {
        const Transform& t = s.collider->transform();
        const Mat4& m = t.localToWorld();
        const Vec3 axes[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
        const Vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
        bool reinsert = false;
        if (!s.shape || shape != s.builtShape || !SameScale(scale, s.builtScale)) {
            s.scaled = Scale(shape, scale);
            s.shape = MakeBulletShape(s.scaled);
            s.object.setCollisionShape(s.shape.get());
            s.builtShape = shape;
            s.builtScale = scale;
            reinsert = true;
        }
        btMatrix3x3 basis = btMatrix3x3::getIdentity();
        for (int c = 0; c < 3; ++c) {
            if (scale[c] > 0.0f) {
                const Vec3 axis = axes[c] / scale[c];
                basis[0][c] = axis.x;
                basis[1][c] = axis.y;
                basis[2][c] = axis.z;
            }
        }
        s.object.setWorldTransform(
            btTransform(basis, ToBullet(Vec3(m * Vec4(shape.center, 1.0f)))));
        s.placedVersion = t.version();
        return reinsert;
    }

    // Scales read from a turning matrix wobble in their last bits; only a real change rebuilds
    // the shape (and makes Bullet look for its pairs afresh).
    static bool SameScale(Vec3 a, Vec3 b) {
        const Vec3 tolerance = 1e-5f * glm::max(glm::abs(b), Vec3{1.0f});
        return glm::all(glm::lessThanEqual(glm::abs(a - b), tolerance));
    }

    // Everything: placement, shape fields and the body, before a physics step.
    // True when the slot moved, changed shape or changed body.
    bool Sync(Slot& s, std::uint64_t generation) {
        const ColliderShape shape = s.collider->shape();
        const std::uint64_t version = s.collider->transform().version();
        bool reinsert = false;
        bool placed = false;
        if (version != s.placedVersion || shape != s.builtShape) {
            reinsert = Place(s, shape);
            placed = true;
        }
        if (s.bodyGeneration != generation || (version != s.ancestryVersion && !SameAncestry(s))) {
            reinsert = ResolveBody(s, generation) || reinsert;
        }
        s.ancestryVersion = version;
        if (reinsert) {
            Reinsert(s);
        } else if (placed) {
            Moved(s);
        }
        // Whether a pair reports depends on its triggers, which are plain fields.
        const bool triggerChanged = s.trigger != s.collider->isTrigger;
        s.trigger = s.collider->isTrigger;
        return reinsert || placed || triggerChanged;
    }

    // Placement only, before a query; skipped outright when no transform changed anywhere.
    // Colliders enabled since the last step are read in full: they are usually configured
    // right after they were added.
    void Follow(std::uint64_t generation) {
        for (int index : fresh) {
            if (Slot& s = slots[static_cast<std::size_t>(index)]; s.collider) {
                movedSinceSync = Sync(s, generation) || movedSinceSync;
            }
        }
        if (Transform::anyChangeCount() != followedChanges) {
            for (Slot& s : slots) {
                if (s.collider && s.collider->transform().version() != s.placedVersion) {
                    movedSinceSync = true;
                    if (Place(s, s.builtShape)) {
                        Reinsert(s);
                    } else {
                        Moved(s);
                    }
                }
            }
            followedChanges = Transform::anyChangeCount();
        }
        RefreshChunks();
    }

    // Notes in changedSinceStep whether anything in the world changed since the last call: a
    // collider came, went, moved, changed shape or changed body.
    void SyncAll(std::uint64_t generation) {
        bool changed = !fresh.empty() || structure != syncedStructure || movedSinceSync;
        for (Slot& s : slots) {
            if (s.collider) {
                changed = Sync(s, generation) || changed;
            }
        }
        fresh.clear();
        syncedStructure = structure;
        movedSinceSync = false;
        followedChanges = Transform::anyChangeCount();
        RefreshChunks();
        changedSinceStep = changedSinceStep || changed;
    }

    // A box that leaves its margin is looked up in the trees for new pairs at once, unless the
    // search is deferred to one pass over the trees when the pairs are asked for. Which is
    // cheaper depends on how many boxes leave their margins: a few creeping bodies (most of
    // them stay inside) or a board of sliding snakes (every moved box leaves). This step's
    // count chooses for the next, motion on the board being much the same from step to step.
    // The choice changes only right after the pairs were brought up to date, so no box moved
    // under one way is searched the other.
    void FindPairs() {
        const unsigned escaped = broadphase.m_updates_done - updatesDoneAtStep;
        const int dynamic = broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].m_leaves;
        world.computeOverlappingPairs();
        broadphase.m_deferedcollide = 4 * static_cast<long>(escaped) > dynamic;
        // The pass above halves Bullet's update counters.
        updatesDoneAtStep = broadphase.m_updates_done;
    }

    static RaycastHit MakeHit(const RayQuery::Found& f, float length) {
        RaycastHit hit;
        hit.collider = f.slot->collider->refAs<Collider>();
        hit.point = FromBullet(f.point);
        hit.normal = FromBullet(f.normal.length2() > 0 ? f.normal.normalized() : f.normal);
        hit.distance = static_cast<float>(f.fraction) * length;
        return hit;
    }

    // Bullet reserves 4,096 contact manifolds and as many pair algorithms up front, 4.4 MB.
    // Only pairs with a box or capsule in them use either (sphere pairs are judged without), and
    // a board holds a few dozen of those; past the pools Bullet takes them from the heap.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
        return info;
    }
    static constexpr int kPooledPairs = 256;

    // Order matters: the world goes first on destruction and still reaches the slots' objects.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    PairDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    // Bumped as colliders come and go, so a step knows the world is as the last one left it.
    std::uint64_t structure = 0;
    std::uint64_t syncedStructure = 0;
    // The touching pairs have been found at least once.
    bool pairsCurrent = false;
    // A query placed colliders that moved since the last full sync.
    bool movedSinceSync = false;
    // Something changed since the touching pairs were last found.
    bool changedSinceStep = false;
    // Deques: Bullet keeps pointers to the objects, so they may never move.
    std::deque<Slot> slots;
    std::deque<Chunk> chunks;
    std::vector<int> freeChunks;
    std::vector<int> movedChunks;
    std::unordered_map<std::uint64_t, std::vector<int>> chunksOfBody;  // in the order made
    // Chunks need a shape for Bullet to take them; their boxes are set from their spheres.
    btSphereShape chunkShape{0.0f};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    BodyFilter filter;
    std::vector<int> freeSlots;
    std::unordered_map<std::uint32_t, int> slotOfSerial;
    std::uint32_t nextSerial = 1;
    std::uint64_t followedChanges = 0;
    unsigned updatesDoneAtStep = 0;  // Bullet's count of boxes that left their margins
    std::vector<int> fresh;          // slots filled since the last step
    ContactTracker tracker;
    std::vector<ContactPair> touching;
    std::vector<RayQuery::Found> rayHits;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : EngineSystem(engine), impl_(std::make_unique<Impl>()) {
    // Taps on colliders come with the colliders.
    engine.System<ColliderPicker>();
}

PhysicsWorld::~PhysicsWorld() {
    for (Impl::Slot& s : impl_->slots) {
        if (s.collider) {
            impl_->Withdraw(s);
            s.collider->world_ = nullptr;
            s.collider->slot_ = -1;
        }
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) {
        return;
    }
    Impl& w = *impl_;
    int index = 0;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        index = static_cast<int>(w.slots.size());
        w.slots.emplace_back();
    }
    Impl::Slot& s = w.slots[static_cast<std::size_t>(index)];
    s.collider = &collider;
    s.serial = w.nextSerial++;
    s.shape.reset();
    s.bodyId = 0;
    s.body.reset();
    s.object.setUserIndex(index);
    s.object.setActivationState(DISABLE_DEACTIVATION);
    w.slotOfSerial.emplace(s.serial, index);
    collider.world_ = this;
    collider.slot_ = index;
    w.Place(s, collider.shape());
    w.ResolveBody(s, bodyGeneration_);
    w.Insert(s);
    w.fresh.push_back(index);
    ++w.structure;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    Impl& w = *impl_;
    Impl::Slot& s = w.slots[static_cast<std::size_t>(collider.slot_)];
    w.Withdraw(s);
    w.tracker.Forget(s.serial);
    w.slotOfSerial.erase(s.serial);
    ++w.structure;
    w.freeSlots.push_back(collider.slot_);
    s.collider = nullptr;
    s.shape.reset();
    s.body.reset();
    s.object.setCollisionShape(nullptr);
    collider.world_ = nullptr;
    collider.slot_ = -1;
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll(bodyGeneration_);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit* nearest) {
    const float length = std::min(maxDistance, kLongestRay);
    if (!(length > 0.0f) || glm::dot(ray.direction, ray.direction) == 0.0f) {
        return false;
    }
    impl_->Follow(bodyGeneration_);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + glm::normalize(ray.direction) * length);
    using Mode = Impl::RayQuery::Mode;
    Impl::RayQuery query(*impl_, from, to, nearest ? Mode::Nearest : Mode::Any);
    query.Run(nullptr);
    if (query.found() && nearest) {
        *nearest = Impl::MakeHit(query.nearest(), length);
    }
    return query.found();
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits) {
    hits.clear();
    const float length = std::min(maxDistance, kLongestRay);
    if (!(length > 0.0f) || glm::dot(ray.direction, ray.direction) == 0.0f) {
        return;
    }
    impl_->Follow(bodyGeneration_);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + glm::normalize(ray.direction) * length);
    Impl::RayQuery query(*impl_, from, to, Impl::RayQuery::Mode::All);
    impl_->rayHits.clear();
    query.Run(&impl_->rayHits);
    for (const Impl::RayQuery::Found& f : impl_->rayHits) {
        hits.push_back(Impl::MakeHit(f, length));
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->slotOfSerial.size());
}

int PhysicsWorld::touchingPairCount() const {
    return static_cast<int>(impl_->tracker.touching().size());
}

void PhysicsWorld::BeforePhysicsStep() {
    SyncTransforms();
}

void PhysicsWorld::WakeBody(Rigidbody& body) {
    movingBodies_.push_back(body.refAs<Rigidbody>());
}

void PhysicsWorld::IntegrateBodies() {
    // Index loop and a compaction in place: the list keeps its storage from step to step.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < movingBodies_.size(); ++i) {
        Rigidbody* body = movingBodies_[i].get();
        if (!body) {
            continue;
        }
        if (body->isActiveAndEnabled() && !body->isDestroying() &&
            body->Integrate(Time::kFixedStep)) {
            movingBodies_[kept++] = movingBodies_[i];
        } else {
            body->listed_ = false;
        }
    }
    movingBodies_.resize(kept);
}

void PhysicsWorld::AfterPhysicsStep() {
    Impl& w = *impl_;
    IntegrateBodies();
    // Physics-step callbacks and moving bodies may have moved things since the step began. A
    // board at rest touches as it did a step ago: no pair can begin or end.
    w.SyncAll(bodyGeneration_);
    if (!w.changedSinceStep && w.pairsCurrent) {
        return;
    }
    w.changedSinceStep = false;
    w.pairsCurrent = true;
    w.FindPairs();
    // Contact points kept from earlier passes can outlive the overlap that made them (a box
    // sliding off another keeps its old points a while), so only this pass's points count.
    for (int m = 0; m < w.dispatcher.getNumManifolds(); ++m) {
        w.dispatcher.getManifoldByIndexInternal(m)->clearManifold();
    }
    w.touching.clear();
    w.dispatcher.dispatchAllCollisionPairs(w.broadphase.getOverlappingPairCache(),
                                           w.world.getDispatchInfo(), &w.dispatcher);
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
        bool overlapping = false;
        for (int p = 0; p < manifold->getNumContacts() && !overlapping; ++p) {
            overlapping = manifold->getContactPoint(p).getDistance() < 0;
        }
        if (!overlapping) {
            continue;
        }
        w.AddTouching(w.SlotOf(manifold->getBody0()), w.SlotOf(manifold->getBody1()));
    }
    w.tracker.Update(w.touching);
    DispatchContacts();
}

void PhysicsWorld::DispatchContacts() {
    Impl& w = *impl_;
    // A callback may disable or destroy colliders further down the list; those pairs are skipped.
    const auto send = [&w, this](const std::vector<ContactPair>& pairs, bool enter) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const ContactPair pair = pairs[i];
            Collider* a = w.ColliderOf(pair.a);
            Collider* b = w.ColliderOf(pair.b);
            if (!a || !b || a->isDestroying() || b->isDestroying()) {
                continue;
            }
            NotifyContact(*a,
                          w.BodyOf(w.slots[static_cast<std::size_t>(a->slot_)], bodyGeneration_),
                          *b, enter);
            if (w.ColliderOf(pair.a) == a && w.ColliderOf(pair.b) == b && !a->isDestroying() &&
                !b->isDestroying()) {
                NotifyContact(
                    *b, w.BodyOf(w.slots[static_cast<std::size_t>(b->slot_)], bodyGeneration_), *a,
                    enter);
            }
        }
    };
    send(w.tracker.began(), true);
    send(w.tracker.ended(), false);
}

}  // namespace engine
