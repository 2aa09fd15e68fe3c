#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/mesh/material.h"
#include "engine/mesh/mesh.h"

namespace engine {

// Something drawn in the world. Renderers report their world bounds so that visibility (both
// modes) and drawing agree on what each camera sees.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    // The renderer's own material instance: reading it makes a private copy of the shared
    // material the first time, so colour changes touch this renderer only.
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Higher orders draw over lower ones where they overlap.
    int sortingOrder = 0;
    // How high above the board the renderer reads as lying: it drops a soft shadow that far
    // toward the lower right, onto the board and whatever lies under it (lower sorting orders).
    // 0 casts none.
    float shadowHeight = 0.0f;
    // Whether any camera sees this renderer; kept by the visibility pass.
    bool isVisible() const { return visible_; }

    virtual Bounds worldBounds() const = 0;
    // What worldBounds is worked out from: while it stays equal, so do the bounds. An unknown
    // key (the default) means the bounds must be asked for each time.
    struct BoundsKey {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        const void* c = nullptr;
        bool known() const { return a != 0 || b != 0 || c != nullptr; }
        bool operator==(const BoundsKey&) const = default;
    };
    virtual BoundsKey boundsKey() const { return {}; }
    // The mesh to draw, already in the space `drawMatrix` expects.
    virtual const Mesh* drawMesh() const = 0;
    virtual Mat4 drawMatrix() const = 0;
    // The draw mesh when other renderers may draw it too (a shared, unchanging mesh), so drawing
    // can keep one copy of it on the GPU for all of them; null for a mesh of this renderer's own.
    virtual std::shared_ptr<const Mesh> sharedDrawMesh() const { return nullptr; }

    // A disabled renderer is seen by no camera.
    void OnDisable() override;

  private:
    friend class VisibilitySystem;
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    bool ownsMaterial_ = false;
    bool visible_ = false;
    std::uint64_t visibilityPass_ = 0;  // the visibility pass that last looked at this renderer
    std::size_t visibilitySlot_ = 0;    // where the visibility pass lists it
    BoundsKey judgedKey_;               // the bounds the visibility pass last judged
};

class MeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> mesh;

    Bounds worldBounds() const override;
    BoundsKey boundsKey() const override;
    const Mesh* drawMesh() const override { return mesh.get(); }
    Mat4 drawMatrix() const override { return transform().localToWorld(); }
    std::shared_ptr<const Mesh> sharedDrawMesh() const override {
        return mesh && !mesh->dynamic ? mesh : nullptr;
    }
};

}  // namespace engine
