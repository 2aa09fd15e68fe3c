#include "engine/mesh/renderer.h"

namespace engine {

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
    ownsMaterial_ = false;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) {
        return {transform().position(), Vec3{0.0f}};
    }
    return mesh->bounds.Transformed(transform().localToWorld());
}

}  // namespace engine
