/*
 * Keeps each scene object's local position, rotation and scale, and derives the world matrix, its
 * inverse and the world rotation from them and the parent chain on demand. A setter stores local
 * values and calls MarkDirty, which flags those three caches for the transform and its whole
 * subtree; the next getter to need one rebuilds it, asking the parent first. World-space setters
 * convert into the parent's space before storing. Parent and child links are raw pointers held on
 * both sides, so SetParent and DetachFromParent update both together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/scene_object.h"

namespace engine {

void Transform::MarkDirty() {
    // Children's world placement depends on ours, so they move too.
    dirty_ = true;
    inverseDirty_ = true;
    rotationDirty_ = true;
    // The counters record calls, not differences: storing an equal value, or touching a transform
    // that is already dirty, still raises them. The shared one rises once for each transform in
    // the subtree.
    ++version_;
    ++anyChangeCount_;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Translation x rotation x scale written out: the products of those three matrices
        // come to exactly these columns, at a fraction of the work.
        const glm::mat3 turn = glm::mat3_cast(localRotation_);
        Mat4 local;
        local[0] = Vec4(turn[0] * localScale_.x, 0.0f);
        local[1] = Vec4(turn[1] * localScale_.y, 0.0f);
        local[2] = Vec4(turn[2] * localScale_.z, 0.0f);
        local[3] = Vec4(localPosition_, 1.0f);
        // Under a parent placed at the identity (a snake's body, which never moves) the
        // product would give `local` back.
        world_ = parent_ && !parent_->isIdentity() ? parent_->localToWorld() * local : local;
        // An exact comparison, so a parent displaced by the smallest amount still takes the full
        // product. The result is current only after this rebuild, which is why isIdentity() calls
        // localToWorld() first.
        identity_ = world_ == Mat4{1.0f};
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    // Has its own flag because localToWorld() clears only dirty_; a transform whose inverse is not
    // asked for never pays for the inversion.
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(localToWorld());
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    if (rotationDirty_) {
        worldRotation_ =
            parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// Multiplies the scales component by component up to the root, uncached and ignoring rotations
// between levels. Under a parent scaled (2, 1, 1), a child of scale 3 reports (6, 3, 3) however it
// is turned.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) {
        p = Vec3(parent_->worldToLocal() * Vec4(p, 1.0f));
    }
    SetLocalPosition(p);
}

void Transform::SetRotation(Quat q) {
    if (parent_) {
        q = glm::inverse(parent_->rotation()) * q;
    }
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    // Followers call this for every bone each frame; under a parent at the identity (a snake's
    // body) the conversions would give p and q back, so they are skipped.
    if (parent_ && !parent_->isIdentity()) {
        p = Vec3(parent_->worldToLocal() * Vec4(p, 1.0f));
    }
    if (parent_) {
        // Tested apart from the matrix, because an identity matrix does not prove an identity
        // rotation: a half turn about z with scale (-1, -1, 1) also multiplies out to the
        // identity.
        if (const Quat turn = parent_->rotation(); turn != IdentityQuat()) {
            q = glm::inverse(turn) * q;
        }
    }
    // Both fields are written directly so that the subtree is walked and the version raised once,
    // not twice as with SetPosition followed by SetRotation.
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Vec3 Transform::forward() const {
    return rotation() * kForward;
}
Vec3 Transform::right() const {
    return rotation() * kRight;
}
Vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::LookAt(Vec3 target, Vec3 upHint) {
    SetRotation(LookRotation(target - position(), upHint));
}

void Transform::Translate(Vec3 delta) {
    SetPosition(position() + delta);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    return rotation() * local;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A transform counts as a child of itself, so SetParent also refuses to make a transform its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Descends one name per pass, taking the first child that matches and never going back to try a
// later sibling of the same name. For "a/b" it finds "a", then looks for "b" among its children; a
// missing name ends in null, and so does an empty path.
Transform* Transform::Find(const char* path) const {
    std::string_view rest(path);
    const Transform* at = this;
    while (at && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->object().name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        return;  // would make a cycle
    }
    // The world placement has to be read while the old parent is still linked, since afterwards
    // the getters would combine the local values with the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vec3(parent_->worldToLocal() * Vec4(worldPos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
            // parent's scale is 0 no division is possible, so the world value is stored as it is.
            localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values are kept, because the caches filled above still describe
    // the old parent. The owner is told last, when links and flags are already consistent.
    MarkDirty();
    owner_.OnParentChanged();
}

}  // namespace engine
