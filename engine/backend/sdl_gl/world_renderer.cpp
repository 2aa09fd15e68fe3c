#include "engine/backend/sdl_gl/world_renderer.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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
// The bone texture's unit; the interface draws with unit 0.
constexpr GLuint kBonesUnit = 1;

void CopyVec4(float* out, const Vec4& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

// The direction `m` turns the mesh's up to.
Vec3 UpOf(const Mat4& m) {
    const Vec3 up{m[1]};
    const float length = glm::length(up);
    return length > 1e-6f ? up / length : Vec3{0.0f};
}

// How closely a mesh's up must point at a camera looking straight down for it to be drawn
// without the triangles that face away from up.
constexpr float kFacingCamera = 0.999f;

float LargestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Where a renderer's shadow lies: its box flattened onto the shadow plane and moved by the drift.
Bounds ShadowBounds(const Bounds& bounds, float height) {
    Bounds flat = bounds;
    flat.center.x += height * kShadowDrift.x;
    flat.center.z += height * kShadowDrift.y;
    flat.center.y = kShadowPlane;
    flat.extents.y = 0.0f;
    return flat;
}

// Screen pixels one world unit covers at `at`, seen by `camera` on a screen `height` pixels tall.
float PixelsPerUnit(const Camera& camera, int height, const Vec3& at) {
    if (camera.orthographic) {
        return static_cast<float>(height) / (2.0f * std::max(camera.orthographicSize, 1e-4f));
    }
    const Vec3 eye = camera.transform().position();
    const float distance =
        std::max(glm::dot(at - eye, camera.transform().forward()), camera.nearClip);
    const float halfHeight = distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return static_cast<float>(height) / (2.0f * std::max(halfHeight, 1e-4f));
}

}  // namespace

bool WorldRenderer::Init(const char* glslHeader) {
    return programs_.Init(glslHeader, kBonesUnit);
}

void WorldRenderer::Draw(Engine& engine, int width, int height) {
    queue_.Collect(engine);
    tally_.Reset();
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
    } else {
        Prepare();
    }
    for (const Camera* camera : queue_.cameras()) {
        DrawCamera(*camera, height);
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(0);
    meshes_.Sweep();
}

void WorldRenderer::Prepare() {
    const std::vector<Renderer*>& renderers = queue_.renderers();
    prepared_.resize(renderers.size());
    bones_.Clear();
    layers_ = 0;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // The queue is in rising sorting order: each new order is the next layer up.
        if (i == 0 || renderers[i]->sortingOrder != renderers[i - 1]->sortingOrder) {
            ++layers_;
        }
        prepared_[i] = Prepared{};
        prepared_[i].layer = layers_ - 1;
        PrepareRenderer(*renderers[i], prepared_[i]);
    }
    layers_ = std::max(layers_, 1);
    bones_.Upload(kBonesUnit);
}

void WorldRenderer::PrepareRenderer(Renderer& renderer, Prepared& out) {
    // Out of every view, with no shadow that might reach into one.
    if (!renderer.isVisible() && renderer.shadowHeight <= 0.0f) {
        return;
    }
    const GpuMeshCache::Entry* gpu = nullptr;
    auto* body = dynamic_cast<SkinnedMeshRenderer*>(&renderer);
    if (body && body->bones().size() <= static_cast<std::size_t>(shaders::kMaxGpuBones)) {
        if (!body->sharedMesh()) {
            return;
        }
        // The skinning pass has posed the body this frame; this only catches a body added since.
        body->UpdatePose();
        gpu = meshes_.PrepareSkinned(*body);
        if (!gpu) {
            return;
        }
        out.model = body->transform().localToWorld();
        out.firstBone = bones_.Add(body->skinMatrices());
        // A body lying on the board turns its bones about up only. A bone that pulls nothing
        // may have no pose at all.
        out.up = UpOf(out.model);
        for (const Mat4& bone : body->skinMatrices()) {
            const Vec3 up = UpOf(bone);
            if (up != Vec3{0.0f} && glm::dot(up, out.up) < kFacingCamera) {
                out.up = Vec3{0.0f};
                break;
            }
        }
    } else {
        if (body) {
            body->UpdateSkin();
        }
        const Mesh* mesh = renderer.drawMesh();
        gpu = mesh ? meshes_.Prepare(renderer, *mesh) : nullptr;
        if (!gpu) {
            return;
        }
        out.model = renderer.drawMatrix();
        out.up = UpOf(out.model);
    }
    out.gpu = gpu;
    out.bounds = renderer.worldBounds();
    out.scale = LargestScale(out.model);
    out.opaque = gpu->opaque && renderer.sharedMaterial()->color.w >= 1.0f;
    out.cull = gpu->mesh && gpu->mesh->oneSided;
    out.mirrored = glm::determinant(glm::mat3{out.model}) < 0.0f;
}

Vec3 WorldRenderer::DepthRange(const Mat4& viewProjection) const {
    float lo = 1.0f;
    float hi = -1.0f;
    const auto add = [&](const Bounds& b) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                            corner & 4 ? 1.0f : -1.0f};
            const Vec4 clip = viewProjection * Vec4(b.center + sign * b.extents, 1.0f);
            if (clip.w > 1e-6f) {
                const float z = clip.z / clip.w;
                lo = std::min(lo, z);
                hi = std::max(hi, z);
            }
        }
    };
    const std::vector<Renderer*>& renderers = queue_.renderers();
    for (std::size_t i = 0; i < prepared_.size(); ++i) {
        if (prepared_[i].gpu) {
            add(prepared_[i].bounds);
            if (renderers[i]->shadowHeight > 0.0f) {
                add(ShadowBounds(prepared_[i].bounds, renderers[i]->shadowHeight));
            }
        }
    }
    // A little room either side, within the camera's own range.
    const float margin = std::max(hi - lo, 1e-4f) * 0.02f;
    lo = std::max(lo - margin, -1.0f);
    hi = std::min(hi + margin, 1.0f);
    if (hi <= lo) {
        lo = -1.0f;
        hi = 1.0f;
    }
    return {lo, 1.0f / (hi - lo), static_cast<float>(layers_)};
}

int WorldRenderer::KindOf(const Kind& kind) {
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        if (kinds_[k] == kind) {
            return static_cast<int>(k);
        }
    }
    kinds_.push_back(kind);
    return static_cast<int>(kinds_.size() - 1);
}

void WorldRenderer::AddInstance(const Renderer& renderer, const Prepared& prepared, bool shadow) {
    InstanceData& d = instanceData_.emplace_back();
    const Mat4& m = prepared.model;
    for (int row = 0; row < 3; ++row) {
        CopyVec4(d.model + 4 * row, Vec4{m[0][row], m[1][row], m[2][row], m[3][row]});
    }
    const Material& material = *renderer.sharedMaterial();
    CopyVec4(d.color, material.color);
    CopyVec4(d.secondary, material.secondaryColor);
    CopyVec4(d.patternColor, material.patternColor);
    CopyVec4(d.glow, material.glowColor);
    CopyVec4(d.params,
             Vec4{static_cast<float>(material.shading), static_cast<float>(material.pattern),
                  static_cast<float>(prepared.layer), static_cast<float>(prepared.firstBone)});
    const float h = shadow ? renderer.shadowHeight : 0.0f;
    CopyVec4(d.shadow, Vec4{h * kShadowDrift.x, kShadowPlane, h * kShadowDrift.y, 0.0f});
}

void WorldRenderer::DrawCamera(const Camera& camera, int height) {
    const Vec4 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, bg.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Mat4 viewProjection = camera.viewProjection();

    plan_.Clear();
    kinds_.clear();
    instanceData_.clear();
    const std::vector<Renderer*>& renderers = queue_.renderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const Prepared& p = prepared_[i];
        if (!p.gpu) {
            continue;
        }
        const Renderer& renderer = *renderers[i];
        const float pixels = PixelsPerUnit(camera, height, p.bounds.center) * p.scale;
        const int level = GpuMeshCache::LevelFor(*p.gpu, pixels);
        if (renderer.isVisible()) {
            const Material& material = *renderer.sharedMaterial();
            shaders::SurfaceVariant variant{.shadow = false,
                                            .bones = p.firstBone >= 0 ? p.gpu->bonesPerVertex : 0,
                                            .shading = static_cast<int>(material.shading),
                                            .pattern = 0};
            // The board draws one pattern over the whole screen; bodies may each wear another.
            if (material.shading == Shading::Board) {
                variant.pattern = static_cast<int>(material.pattern);
            } else if (material.shading == Shading::Lit && material.pattern != Pattern::None) {
                variant.pattern = SurfacePrograms::kAnyPattern;
            }
            const bool fromAbove = p.cull && camera.orthographic &&
                                   glm::dot(p.up, -camera.transform().forward()) > kFacingCamera;
            plan_.Add({KindOf({p.gpu, level, variant, fromAbove, p.cull, p.mirrored}), p.layer,
                       p.opaque ? DrawPlan::Pass::Opaque : DrawPlan::Pass::Blended,
                       static_cast<std::uint32_t>(instanceData_.size())});
            AddInstance(renderer, p, false);
        }
        if (renderer.shadowHeight > 0.0f) {
            const int coarser = std::min(level + 1, static_cast<int>(p.gpu->levels.size()) - 1);
            const Bounds shadow = ShadowBounds(p.bounds, renderer.shadowHeight);
            const Vec3 lo = shadow.min();
            const Vec3 hi = shadow.max();
            const shaders::SurfaceVariant variant{
                .shadow = true, .bones = p.firstBone >= 0 ? p.gpu->bonesPerVertex : 0};
            plan_.Add({KindOf({p.gpu, coarser, variant, false, p.cull, p.mirrored}), p.layer,
                       DrawPlan::Pass::Shadow, static_cast<std::uint32_t>(instanceData_.size()),
                       lo.x, lo.z, hi.x, hi.z});
            AddInstance(renderer, p, true);
        }
    }
    plan_.Build();
    upload_.clear();
    for (std::uint32_t payload : plan_.order()) {
        upload_.push_back(instanceData_[payload]);
    }
    instances_.Upload(upload_);

    camera_ = &camera;
    viewProjection_ = viewProjection;
    depth_ = DepthRange(viewProjection);
    cameraSet_.clear();
    // Opaque surfaces replace what they cover, so they skip blending's read of the target.
    glDisable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    bool blending = false;
    bool strict = false;
    const GlProgram* current = nullptr;
    for (const DrawPlan::Draw& draw : plan_.draws()) {
        const Kind& kind = kinds_[static_cast<std::size_t>(draw.kind)];
        const GlProgram* program = programs_.Get(kind.variant);
        if (!program) {
            continue;
        }
        if (program != current) {
            current = program;
            program->Use();
            SetCamera(*program);
        }
        // Strict depth keeps overlapping shadows of one layer from darkening twice.
        if (kind.variant.shadow != strict) {
            strict = kind.variant.shadow;
            glDepthFunc(strict ? GL_LESS : GL_LEQUAL);
        }
        if (!blending && draw.pass != DrawPlan::Pass::Opaque) {
            blending = true;
            glEnable(GL_BLEND);
        }
        Issue(draw);
    }
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
}

void WorldRenderer::SetCamera(const GlProgram& program) {
    if (std::find(cameraSet_.begin(), cameraSet_.end(), &program) != cameraSet_.end()) {
        return;
    }
    cameraSet_.push_back(&program);
    const GlProgram::Uniforms& u = program.uniforms();
    const Vec3 eye = camera_->transform().position();
    const Vec3 forward = camera_->transform().forward();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    glUniform3fv(u.viewDirection, 1, glm::value_ptr(forward));
    glUniform1f(u.orthographic, camera_->orthographic ? 1.0f : 0.0f);
    glUniform3fv(u.depth, 1, glm::value_ptr(depth_));
}

void WorldRenderer::Issue(const DrawPlan::Draw& draw) {
    const Kind& kind = kinds_[static_cast<std::size_t>(draw.kind)];
    const GpuMeshCache::Entry& gpu = *kind.gpu;
    const GpuMeshCache::IndexRange& range =
        (kind.variant.shadow ? gpu.shadowLevels
         : kind.fromAbove    ? gpu.fromAboveLevels
                             : gpu.levels)[static_cast<std::size_t>(kind.level)];
    if (range.count == 0) {
        return;
    }
    SetFacing(kind.cull, kind.mirrored);
    glBindVertexArray(gpu.vao);
    instances_.Point(draw.first, !gpu.instanced);
    gpu.instanced = true;
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.offset),
                            static_cast<GLsizei>(draw.count));
    const int triangles = range.count / 3 * static_cast<int>(draw.count);
    batches_.Add(triangles);
    tally_.Add(triangles);
}

void WorldRenderer::SetFacing(bool cull, bool mirrored) {
    if (cull != culling_) {
        culling_ = cull;
        if (cull) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (cull && mirrored != mirrored_) {
        mirrored_ = mirrored;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
}

}  // namespace engine
