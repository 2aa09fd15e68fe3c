#pragma once

#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// A view into the world. The camera looks along its object's forward (+z) with its up as screen
// up. The main camera is the first active one tagged "MainCamera".
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;
    bool orthographic = true;
    float orthographicSize = 9.6f;  // half the visible height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    int depth = 0;  // cameras draw in rising depth order

    static Camera* main();

    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // Screen points are pixels from the top-left corner (see Screen).
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;       // z is the distance along the view
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;  // x, y in 0..1 from bottom-left, z distance
    // Whether any part of the box lies inside the view volume.
    bool SeesBounds(const Bounds& bounds) const { return SeesBounds(viewProjection(), bounds); }
    // The same for a view-projection worked out once for many boxes.
    static bool SeesBounds(const Mat4& viewProjection, const Bounds& bounds);
};

// Every camera alive, in creation order, so per-frame passes need not search the components.
class CameraList : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;
    const std::vector<Camera*>& all() const { return cameras_; }

  private:
    friend class Camera;
    std::vector<Camera*> cameras_;
};

}  // namespace engine
