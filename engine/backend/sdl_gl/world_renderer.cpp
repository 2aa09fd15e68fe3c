#include "engine/backend/sdl_gl/world_renderer.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl_gl/shader_sources.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/mesh/skinned_mesh_renderer.h"

namespace engine {
namespace {

// Drawn when no camera is live, so an empty scene is not mistaken for a hung window.
constexpr Vec4 kNoCameraColor{0.12f, 0.12f, 0.14f, 1.0f};
// Light falls from the upper left of the screen, so shadows drift right and down (+x, -z) by
// this much per unit of height, onto a plane just above the board (which lies at y = -0.02).
constexpr glm::vec2 kShadowDrift{0.8f, -1.1f};
constexpr float kShadowPlane = -0.015f;
// A software rasteriser keeps every triangle of a frame binned, with its shaded vertices, until
// the frame is flushed: a crowded board held some 3 MB per snake that way. Handing the driver its
// work in batches of this many triangles bounds that; a hardware driver meets a flush this rare
// only a few times a frame.
constexpr int kTrianglesPerFlush = 4096;

glm::mat3 NormalMatrix(const Mat4& model) {
    const glm::mat3 m{model};
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return m;
    }
    return glm::transpose(glm::inverse(m));
}

}  // namespace

// The bone block's binding point; the world renderer is its only user.
constexpr GLuint kBonesBinding = 0;

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &bonesBuffer_);
}

bool WorldRenderer::Init(const char* glslHeader) {
    const std::string header = std::string(glslHeader) + "#define KNOTTED_MAX_BONES " +
                               std::to_string(shaders::kMaxGpuBones) + "\n";
    if (!surface_.Build("surface", header.c_str(), shaders::kSurfaceVertex,
                        shaders::kSurfaceFragment)) {
        return false;
    }
    surface_.BindBlock("Bones", kBonesBinding);
    glGenBuffers(1, &bonesBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, shaders::kMaxGpuBones * sizeof(Mat4), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kBonesBinding, bonesBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return true;
}

void WorldRenderer::Draw(Engine& engine, int width, int height) {
    queue_.Collect(engine);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    surface_.Use();
    if (queue_.cameras().empty()) {
        glClearColor(kNoCameraColor.x, kNoCameraColor.y, kNoCameraColor.z, kNoCameraColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : queue_.cameras()) {
        const Vec4 bg = camera->backgroundColor;
        glClearColor(bg.x, bg.y, bg.z, bg.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Mat4 viewProjection = camera->viewProjection();
        const Vec3 eye = camera->transform().position();
        const Vec3 forward = camera->transform().forward();
        const GlProgram::Uniforms& u = surface_.uniforms();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.eye, 1, glm::value_ptr(eye));
        glUniform3fv(u.viewDirection, 1, glm::value_ptr(forward));
        glUniform1f(u.orthographic, camera->orthographic ? 1.0f : 0.0f);
        bool first = true;
        int order = 0;
        for (Renderer* renderer : queue_.renderers()) {
            if (!first && renderer->sortingOrder != order) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            first = false;
            order = renderer->sortingOrder;
            if (renderer->shadowHeight > 0.0f) {
                DrawShadow(*renderer);
            }
            DrawRenderer(*renderer);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    meshes_.Sweep();
}

void WorldRenderer::DrawShadow(Renderer& renderer) {
    // The shadow lies on a plane just above the board: below everything of its own sorting
    // order, so its own body hides it, while lower orders have had their depth cleared and take
    // it. Strict depth keeps overlapping parts of one shadow from darkening twice, and the plane
    // keeps what it covered from drawing over later shadows of the same order.
    const float h = renderer.shadowHeight;
    const GlProgram::Uniforms& u = surface_.uniforms();
    glUniform4f(u.shadow, h * kShadowDrift.x, kShadowPlane, h * kShadowDrift.y, 1.0f);
    glDepthFunc(GL_LESS);
    DrawRenderer(renderer);
    glDepthFunc(GL_LEQUAL);
    glUniform4f(u.shadow, 0.0f, 0.0f, 0.0f, 0.0f);
}

void WorldRenderer::DrawRenderer(Renderer& renderer) {
    if (auto* body = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
        if (DrawSkinned(*body)) {
            return;
        }
        body->UpdateSkin();
    }
    const Mesh* mesh = renderer.drawMesh();
    if (!mesh) {
        return;
    }
    const GpuMeshCache::Entry* gpu = meshes_.Prepare(renderer, *mesh);
    if (!gpu) {
        return;
    }
    SetSurface(*renderer.sharedMaterial(), renderer.drawMatrix());
    DrawElements(*gpu);
}

bool WorldRenderer::DrawSkinned(SkinnedMeshRenderer& body) {
    if (body.bones().size() > static_cast<std::size_t>(shaders::kMaxGpuBones)) {
        return false;
    }
    const Mesh* rest = body.sharedMesh().get();
    if (!rest) {
        return true;
    }
    // The skinning pass has posed the body this frame; this only catches a body added since.
    body.UpdatePose();
    const GpuMeshCache::Entry* gpu =
        meshes_.Prepare(body, *rest, &body.blendWeights(), body.setupVersion());
    if (!gpu) {
        return true;
    }
    const std::vector<Mat4>& bones = body.skinMatrices();
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bones.size() * sizeof(Mat4)),
                    bones.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    SetSurface(*body.sharedMaterial(), body.transform().localToWorld());
    const GlProgram::Uniforms& u = surface_.uniforms();
    glUniform1i(u.skinned, 1);
    DrawElements(*gpu);
    glUniform1i(u.skinned, 0);
    return true;
}

void WorldRenderer::DrawElements(const GpuMeshCache::Entry& gpu) {
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    trianglesSinceFlush_ += gpu.indexCount / 3;
    if (trianglesSinceFlush_ >= kTrianglesPerFlush) {
        glFlush();
        trianglesSinceFlush_ = 0;
    }
}

void WorldRenderer::SetSurface(const Material& material, const Mat4& model) {
    const GlProgram::Uniforms& u = surface_.uniforms();
    const glm::mat3 normal = NormalMatrix(model);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(u.color, 1, glm::value_ptr(material.color));
    glUniform4fv(u.secondaryColor, 1, glm::value_ptr(material.secondaryColor));
    glUniform1i(u.shading, static_cast<int>(material.shading));
    glUniform1i(u.pattern, static_cast<int>(material.pattern));
    glUniform4fv(u.patternColor, 1, glm::value_ptr(material.patternColor));
    glUniform4fv(u.glowColor, 1, glm::value_ptr(material.glowColor));
}

}  // namespace engine
