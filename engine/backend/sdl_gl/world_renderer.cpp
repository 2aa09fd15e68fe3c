#include "engine/backend/sdl_gl/world_renderer.h"

#include "engine/backend/sdl_gl/gl_api.h"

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
    const std::string shadowHeader = header + "#define KNOTTED_SHADOW 1\n";
    if (!surface_.Build("surface", header.c_str(), shaders::kSurfaceVertex,
                        shaders::kSurfaceFragment) ||
        !shadow_.Build("shadow", shadowHeader.c_str(), shaders::kSurfaceVertex,
                       shaders::kShadowFragment)) {
        return false;
    }
    surface_.BindBlock("Bones", kBonesBinding);
    shadow_.BindBlock("Bones", kBonesBinding);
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
    culling_ = false;
    // The world and cameras are left-handed (see Camera::viewMatrix), so a face whose corners
    // turn counter-clockwise about its outward side shows clockwise on screen.
    glFrontFace(GL_CW);
    mirrored_ = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (queue_.cameras().empty()) {
        glClearColor(kNoCameraColor.x, kNoCameraColor.y, kNoCameraColor.z, kNoCameraColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const std::vector<Renderer*>& renderers = queue_.renderers();
    for (const Camera* camera : queue_.cameras()) {
        const Vec4 bg = camera->backgroundColor;
        glClearColor(bg.x, bg.y, bg.z, bg.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Mat4 viewProjection = camera->viewProjection();
        const Vec3 eye = camera->transform().position();
        const Vec3 forward = camera->transform().forward();
        const GlProgram::Uniforms& u = surface_.uniforms();
        shadow_.Use();
        glUniformMatrix4fv(shadow_.uniforms().viewProjection, 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        surface_.Use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.eye, 1, glm::value_ptr(eye));
        glUniform3fv(u.viewDirection, 1, glm::value_ptr(forward));
        glUniform1f(u.orthographic, camera->orthographic ? 1.0f : 0.0f);
        // One sorting order at a time: its shadows, then its renderers.
        for (std::size_t from = 0; from < renderers.size();) {
            const int order = renderers[from]->sortingOrder;
            std::size_t to = from + 1;
            while (to < renderers.size() && renderers[to]->sortingOrder == order) {
                ++to;
            }
            if (from > 0) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            DrawShadows(from, to);
            for (std::size_t i = from; i < to; ++i) {
                DrawRenderer(*renderers[i], surface_);
            }
            from = to;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    meshes_.Sweep();
}

void WorldRenderer::DrawShadows(std::size_t from, std::size_t to) {
    // The shadows lie on a plane just above the board: below everything of their own sorting
    // order, so the bodies drawn after them hide them, while lower orders have had their depth
    // cleared and take them. Strict depth keeps overlapping shadows from darkening twice.
    const std::vector<Renderer*>& renderers = queue_.renderers();
    bool any = false;
    for (std::size_t i = from; i < to; ++i) {
        Renderer& renderer = *renderers[i];
        const float h = renderer.shadowHeight;
        if (h <= 0.0f) {
            continue;
        }
        if (!any) {
            shadow_.Use();
            glDepthFunc(GL_LESS);
            any = true;
        }
        glUniform3f(shadow_.uniforms().shadow, h * kShadowDrift.x, kShadowPlane,
                    h * kShadowDrift.y);
        DrawRenderer(renderer, shadow_);
    }
    if (any) {
        glDepthFunc(GL_LEQUAL);
        surface_.Use();
    }
}

void WorldRenderer::DrawRenderer(Renderer& renderer, const GlProgram& program) {
    if (auto* body = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
        if (DrawSkinned(*body, program)) {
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
    SetSurface(program, *renderer.sharedMaterial(), renderer.drawMatrix(), *mesh);
    DrawElements(*gpu);
}

bool WorldRenderer::DrawSkinned(SkinnedMeshRenderer& body, const GlProgram& program) {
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
    SetSurface(program, *body.sharedMaterial(), body.transform().localToWorld(), *rest);
    const GlProgram::Uniforms& u = program.uniforms();
    glUniform1i(u.skinned, 1);
    DrawElements(*gpu);
    glUniform1i(u.skinned, 0);
    return true;
}

void WorldRenderer::DrawElements(const GpuMeshCache::Entry& gpu) {
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    batches_.Add(gpu.indexCount / 3);
}

void WorldRenderer::SetFacing(bool oneSided, const Mat4& model) {
    if (oneSided != culling_) {
        culling_ = oneSided;
        if (oneSided) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (!oneSided) {
        return;
    }
    const bool mirrored = glm::determinant(glm::mat3{model}) < 0.0f;
    if (mirrored != mirrored_) {
        mirrored_ = mirrored;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
}

void WorldRenderer::SetSurface(const GlProgram& program, const Material& material,
                               const Mat4& model, const Mesh& mesh) {
    SetFacing(mesh.oneSided, model);
    const GlProgram::Uniforms& u = program.uniforms();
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
