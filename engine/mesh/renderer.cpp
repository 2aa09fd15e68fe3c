#include "engine/mesh/renderer.h"

#include "engine/core/engine.h"
#include "engine/mesh/visibility_system.h"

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

// Every renderer takes part in visibility from construction to destruction, whatever hooks a
// subclass overrides; the first one made brings the pass into the frame.
Renderer::Renderer() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->System<VisibilitySystem>().Register(*this);
    }
}

Renderer::~Renderer() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<VisibilitySystem>()) {
            system->Unregister(*this);
        }
    }
}

void Renderer::OnDisable() {
    visible_ = false;
}

Renderer::BoundsKey MeshRenderer::boundsKey() const {
    return {transform().version(), mesh ? mesh->version() : 0, mesh.get()};
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) {
        return {transform().position(), Vec3{0.0f}};
    }
    return mesh->bounds.Transformed(transform().localToWorld());
}

}  // namespace engine
