#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Placement of a scene object relative to its parent. World values are derived on demand and
// cached; every change bumps a version that listeners (physics, followers, skinning) compare to
// see what moved.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Turns the forward axis toward `target` keeping up as close to `upHint` as possible.
    void LookAt(Vec3 target, Vec3 upHint = kUp);
    void Translate(Vec3 delta);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    Transform* parent() const { return parent_; }
    // Re-parents. With worldPositionStays the world placement is kept; otherwise the local values
    // are kept and the world placement follows the new parent. A null parent makes a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(const char* path) const;

    // Bumped whenever the world placement of this transform changes.
    std::uint64_t version() const { return version_; }
    // Bumped whenever any transform anywhere changes, so a listener can skip its scan when
    // nothing moved since it last looked.
    static std::uint64_t anyChangeCount() { return anyChangeCount_; }

  private:
    friend class SceneObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();
    bool isIdentity() const {
        localToWorld();
        return identity_;
    }

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
    mutable Mat4 world_{1.0f};
    // Also derived on demand: children placed in world terms ask their parent for both on
    // every move.
    mutable Mat4 worldInverse_{1.0f};
    mutable Quat worldRotation_ = IdentityQuat();
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool identity_ = true;  // whether world_ is the identity matrix
    std::uint64_t version_ = 1;
    inline static std::uint64_t anyChangeCount_ = 0;
};

}  // namespace engine
