#include "engine/core/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace engine {

Camera::Camera() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->System<CameraList>().cameras_.push_back(this);
    }
}

Camera::~Camera() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* list = engine->FindSystem<CameraList>()) {
            std::erase(list->cameras_, this);
        }
    }
}

Camera* Camera::main() {
    Engine* e = Engine::TryCurrent();
    const CameraList* list = e ? e->FindSystem<CameraList>() : nullptr;
    if (!list) {
        return nullptr;
    }
    for (Camera* c : list->all()) {
        if (c->enabled() && !c->isDestroying() && c->object().activeInHierarchy() &&
            c->object().CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    return engine().screen().aspect();
}

// Objects have right +x, up +y and forward +z, so a camera's own frame is left-handed: it looks
// along +z with +x on the right of the screen. Left-handed view and projection keep world +x on
// the right for a camera looking down with +z up the screen, as levels are authored.
Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Screen& s = engine().screen();
    const float nx = s.width > 0 ? 2.0f * screenPoint.x / static_cast<float>(s.width) - 1.0f : 0.0f;
    const float ny =
        s.height > 0 ? 1.0f - 2.0f * screenPoint.y / static_cast<float>(s.height) : 0.0f;
    const Mat4 inv = glm::inverse(viewProjection());
    Vec4 nearPoint = inv * Vec4(nx, ny, -1.0f, 1.0f);
    Vec4 farPoint = inv * Vec4(nx, ny, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vec3(nearPoint);
    ray.direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
    return ray;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& s = engine().screen();
    Vec4 clip = viewProjection() * Vec4(world, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const Vec3 ndc = Vec3(clip) / w;
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(s.width),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(s.height), distance};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Screen& s = engine().screen();
    const Ray ray = ScreenPointToRay({viewport.x * static_cast<float>(s.width),
                                      (1.0f - viewport.y) * static_cast<float>(s.height)});
    // Walk from the camera plane along the ray until the view distance is reached.
    const Vec3 fwd = transform().forward();
    const float along = glm::dot(ray.direction, fwd);
    const float startDist = glm::dot(ray.origin - transform().position(), fwd);
    const float t = along != 0.0f ? (viewport.z - startDist) / along : 0.0f;
    return ray.origin + ray.direction * t;
}

// A box is outside when all eight corners lie beyond one clip plane. Each plane's test is
// linear in the point, so its largest value over the corners is its value at the centre plus
// the extents weighted by the absolute axis terms: one matrix product instead of eight.
bool Camera::SeesBounds(const Mat4& vp, const Bounds& b) {
    const Vec4 c = vp * Vec4(b.center, 1.0f);
    const Vec4 ex = vp[0] * b.extents.x;
    const Vec4 ey = vp[1] * b.extents.y;
    const Vec4 ez = vp[2] * b.extents.z;
    // Plane p(x) = w + sign * x[axis] >= 0 inside; the box is out when its largest p < 0.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            const float centre = c.w + sign * c[axis];
            const float reach = std::abs(ex.w + sign * ex[axis]) +
                                std::abs(ey.w + sign * ey[axis]) + std::abs(ez.w + sign * ez[axis]);
            if (centre + reach < 0.0f) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
