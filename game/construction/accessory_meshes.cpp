/*
 * Builds head accessories from simple shapes and hangs them on snake heads. MakeAccessoryParts
 * picks a recipe by the item's mesh name and fills a PartList, which gives each shape a place, a
 * rotation and one of two materials. AddAccessory then creates a hidden object with one child per
 * part, using the meshes and materials already in the list. Positions are in head space, with x to
 * the side, y up and negative z towards the back.
 */
#include "game/construction/accessory_meshes.h"

#include <cmath>

#include "engine/mesh/renderer.h"
#include "engine/render/primitives.h"
#include "game/construction/snake_meshes.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kPi = 3.14159265f;

// A positive angle turns +z towards +x, so 90 degrees lays a shape made along z across the head.
engine::Quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::kUp);
}

// Builds the parts of one accessory from a main and a trim material.
class PartList {
  public:
    PartList(const content::AccessoryItem& item)
        : main_(engine::Material::Make(item.name, item.color)),
          trim_(engine::Material::Make(item.name + "Trim", item.trimColor)) {}

    void Ellipsoid(Vec3 radii, Vec3 at, bool trim = false, engine::Quat rotation = {1, 0, 0, 0}) {
        Add(MakeEllipsoidMesh(radii, 10, 18), at, trim, rotation);
    }
    void Ring(float major, float minor, Vec3 at, bool trim = false,
              engine::Quat rotation = {1, 0, 0, 0}) {
        Add(MakeTorusMesh(major, minor), at, trim, rotation);
    }
    void Add(std::shared_ptr<engine::Mesh> mesh, Vec3 at, bool trim, engine::Quat rotation) {
        parts_.push_back(AccessoryPart{std::move(mesh), trim ? trim_ : main_, at, rotation});
    }
    // Lenses and halos let what is under them show through a little.
    void SeeThroughTrim(float alpha) { trim_->color.w = alpha; }
    // Moves the parts out, so this has to be the last call on the list.
    std::vector<AccessoryPart> take() { return std::move(parts_); }

  private:
    std::shared_ptr<engine::Material> main_;
    std::shared_ptr<engine::Material> trim_;
    std::vector<AccessoryPart> parts_;
};

}  // namespace

// A mesh name that matches no branch, such as "none", gives an empty list.
std::vector<AccessoryPart> MakeAccessoryParts(const content::AccessoryItem& item) {
    PartList p(item);
    const std::string& m = item.mesh;
    if (m == "cap") {
        // Worn backwards, so the brim never hides the eyes.
        p.Ellipsoid({0.34f, 0.16f, 0.34f}, {0.0f, 0.34f, -0.5f});
        p.Ellipsoid({0.28f, 0.03f, 0.2f}, {0.0f, 0.37f, -0.86f});
        p.Ellipsoid({0.06f, 0.04f, 0.06f}, {0.0f, 0.5f, -0.5f}, true);
    } else if (m == "crown") {
        p.Ring(0.24f, 0.05f, {0.0f, 0.42f, -0.5f});
        for (int i = 0; i < 5; ++i) {
            // Five points 72 degrees apart on the ring's own radius. For i = 0 the angle is 0, so
            // the first stands at z = -0.5 + 0.24 = -0.26, the front of the crown.
            const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
            const Vec3 at{0.24f * std::sin(a), 0.5f, -0.5f + 0.24f * std::cos(a)};
            p.Ellipsoid({0.06f, 0.12f, 0.06f}, at);
            p.Ellipsoid({0.045f, 0.045f, 0.045f}, at + Vec3{0.0f, 0.1f, 0.0f}, true);
        }
    } else if (m == "bow") {
        // Opposite yaws mirror the two halves, each outer end swinging towards the snout.
        p.Ellipsoid({0.2f, 0.08f, 0.13f}, {-0.17f, 0.42f, -0.62f}, false, Yaw(20.0f));
        p.Ellipsoid({0.2f, 0.08f, 0.13f}, {0.17f, 0.42f, -0.62f}, false, Yaw(-20.0f));
        p.Ellipsoid({0.08f, 0.08f, 0.08f}, {0.0f, 0.46f, -0.62f}, true);
    } else if (m == "glasses") {
        // Parts hold a pointer to the one trim material, so this reaches both lenses, whether they
        // are added before or after the call.
        p.SeeThroughTrim(0.55f);
        for (float side : {-1.0f, 1.0f}) {
            p.Ring(0.16f, 0.03f, {0.21f * side, 0.43f, -0.03f});
            p.Ellipsoid({0.15f, 0.01f, 0.15f}, {0.21f * side, 0.42f, -0.03f}, true);
        }
        // The capsule lies along z, so the yaw turns it across x to bridge the rings. Each ring
        // reaches 0.19 from its centre at 0.21, which leaves a gap of 0.04.
        p.Add(engine::MakeCapsule(0.025f, 0.08f, 12, 6), {0.0f, 0.43f, -0.03f}, false, Yaw(90.0f));
    } else if (m == "flower") {
        const Vec3 centre{0.24f, 0.42f, -0.6f};
        for (int i = 0; i < 5; ++i) {
            // The same angle is needed twice, in degrees for Yaw and in radians for sin and cos,
            // so that each petal's long axis points away from the centre. For i = 1 the petal sits
            // about 0.095 in x and 0.031 in z from it.
            const float a = static_cast<float>(i) * 72.0f;
            const float r = glm::radians(a);
            p.Ellipsoid({0.06f, 0.04f, 0.1f},
                        centre + Vec3{0.1f * std::sin(r), 0.0f, 0.1f * std::cos(r)}, false, Yaw(a));
        }
        p.Ellipsoid({0.06f, 0.05f, 0.06f}, centre + Vec3{0.0f, 0.02f, 0.0f}, true);
    } else if (m == "horns") {
        for (float side : {-1.0f, 1.0f}) {
            // The sign of `side` in the yaw spreads the horns apart towards the back; the trim
            // tips continue that line, 0.1 further out and 0.18 further back.
            p.Ellipsoid({0.07f, 0.07f, 0.22f}, {0.26f * side, 0.36f, -0.62f}, false,
                        Yaw(-30.0f * side));
            p.Ellipsoid({0.045f, 0.045f, 0.07f}, {0.36f * side, 0.38f, -0.8f}, true,
                        Yaw(-30.0f * side));
        }
    } else if (m == "halo") {
        p.Ring(0.3f, 0.045f, {0.0f, 0.75f, -0.35f});
    } else if (m == "tophat") {
        // Seen from above, an upright hat is only circles; tipped back, its crown and band show.
        const engine::Quat tip = glm::angleAxis(glm::radians(-40.0f), engine::Vec3{1, 0, 0});
        const Vec3 brim{0.0f, 0.4f, -0.45f};
        // Offsets are written for an upright hat and turned about the brim's centre, which keeps
        // the pieces in line. The band, 0.1 up, ends about 0.077 up and 0.064 back.
        const auto at = [&](Vec3 offset) { return brim + tip * offset; };
        p.Ellipsoid({0.36f, 0.035f, 0.36f}, brim, false, tip);
        // The right-hand rotation applies first: it brings the capsule from z to the vertical, and
        // only then is it tipped.
        p.Add(engine::MakeCapsule(0.22f, 0.3f, 24, 10), at({0.0f, 0.34f, 0.0f}), false,
              tip * glm::angleAxis(glm::radians(90.0f), engine::Vec3{1, 0, 0}));
        p.Ring(0.23f, 0.05f, at({0.0f, 0.1f, 0.0f}), true, tip);
    }
    return p.take();
}

engine::SceneObject* AddAccessory(engine::Engine& engine, const std::string& name,
                                  const std::vector<AccessoryPart>& parts,
                                  engine::Transform& parent) {
    engine::SceneObject* accessory = engine.CreateObject(name, &parent);
    // Worn a little larger than made: on a phone the head is small and the accessory must read.
    accessory->transform().SetLocalScale(engine::Vec3{1.15f});
    for (const AccessoryPart& part : parts) {
        // Being children of the accessory, the pieces have their positions scaled as well as their
        // sizes: a height of 0.4 becomes 0.46.
        engine::SceneObject* piece = engine.CreateObject("AccessoryPart", &accessory->transform());
        piece->transform().SetLocalPosition(part.position);
        piece->transform().SetLocalRotation(part.rotation);
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->mesh = part.mesh;
        renderer->SetSharedMaterial(part.material);
    }
    accessory->SetActive(false);
    return accessory;
}

}  // namespace game
